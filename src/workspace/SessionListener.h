#pragma once

// What the conversion session tells whoever shows it: the main window (message boxes, the
// hint panel, the source table) or a quiet command-line run (stderr).

#include <QString>
#include <QStringList>

namespace ledrook {

enum class MessageKind { Information, Error, Plain };

class SessionListener {
public:
    virtual ~SessionListener() = default;

    /// A message the user must see: a message box in the window, a line on stderr when quiet.
    virtual void ShowMessage(MessageKind kind, const QString& text) = 0;
    /// The text of the hint panel: load results and progress.
    virtual void ShowHint(const QString& text) { (void)text; }
    /// The columns of the source table, before its rows are loaded.
    virtual void SourceTableReset(const QStringList& columnNames) { (void)columnNames; }
    /// A row of the source table was loaded; `lineIndex` is its 0-based source line.
    virtual void SourceRowLoaded(int lineIndex) { (void)lineIndex; }
    /// The profile choice lost its selection after a load that found nothing with it.
    virtual void ProfileSelectionCleared() { }
    /// Lets the window repaint during long loads; called often, so it must be cheap.
    virtual void ProcessEvents() { }
    /// Asked during a load: true stops it, and the session is left empty.
    virtual bool LoadCancelled() const { return false; }
};

} // namespace ledrook
