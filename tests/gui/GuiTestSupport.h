#pragma once

// What the window tests share: dialogs that answer without blocking, and a fixture that gives
// each test its own settings folder and a main window.

#include "gui/MainWindow.h"
#include "gui/ModalDialogs.h"
#include "support/TestSupport.h"

#include <QDialog>
#include <QStringList>
#include <QTemporaryDir>
#include <QUrl>

#include <functional>
#include <memory>

namespace ledrook::test {

/// Answers every modal window at once from queued answers, and records what was shown.
class FakeDialogs : public ModalDialogs {
public:
    void ShowMessage(QWidget*, QMessageBox::Icon, const QString& text) override { messages.append(text); }
    bool Ask(QWidget*, const QString& text) override
    {
        questions.append(text);
        return answerYes;
    }
    QStringList GetOpenFileNames(QWidget*, const FileDialogRequest& request) override
    {
        openRequests.append(request);
        return openAnswers.isEmpty() ? QStringList() : openAnswers.takeFirst();
    }
    QString GetSaveFileName(QWidget*, const FileDialogRequest& request) override
    {
        saveRequests.append(request);
        return saveAnswers.isEmpty() ? QString() : saveAnswers.takeFirst();
    }
    /// Without a handler the dialog is cancelled at once.
    int Exec(QDialog& dialog) override
    {
        shownDialogs.append(dialog.objectName());
        return execHandler ? execHandler(dialog) : QDialog::Rejected;
    }
    bool OpenUrl(const QUrl& url) override
    {
        openedUrls.append(url);
        return openUrlSucceeds;
    }

    QStringList messages;
    QStringList questions;
    bool answerYes = true;
    std::function<int(QDialog&)> execHandler;
    QList<FileDialogRequest> openRequests;
    QList<QStringList> openAnswers;
    QList<FileDialogRequest> saveRequests;
    QStringList saveAnswers;
    QStringList shownDialogs;
    QList<QUrl> openedUrls;
    /// Whether a browser or file manager took the address.
    bool openUrlSucceeds = true;
};

/// The control named `name` inside `parent` (a dialog), failing the test when there is none.
template <typename Widget> Widget* ChildNamed(const QWidget& parent, const char* name)
{
    auto* widget = parent.findChild<Widget*>(QString::fromLatin1(name));
    EXPECT_NE(widget, nullptr) << name;
    return widget;
}
/// Clicks the button named `name` inside `parent` on the start of its caption (a radio button
/// takes clicks on its text only) and lets the click's work run.
void ClickNamed(const QWidget& parent, const char* name);

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    /// A new main window on this test's settings, started without arguments and shown.
    TfmMain& OpenWindow(const QStringList& arguments = {});
    /// Closes the window as the user would (its settings are written).
    void CloseWindow();

    template <typename Widget> Widget* Find(const char* name) const
    {
        Widget* widget = m_window->findChild<Widget*>(QString::fromLatin1(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    /// Types a file name into the file-name box and presses Enter.
    void LoadThroughFileNameBox(const QString& fileName);
    /// A small checking-account statement: five rows, the fourth without a readable date.
    static QString Statement() { return FixturePath(QStringLiteral("gui/data/checking.csv")); }
    /// Opens the window, loads `Statement` through the file-name box.
    void OpenWithStatement();
    /// The texts of the preview column captioned `caption`, top to bottom.
    QStringList Column(const QString& caption) const;
    /// The amounts of the TRNS lines of an IIF file, in file order.
    static QStringList WrittenAmounts(const QString& fileName);
    /// Selects preview rows `first` to `last` with a click and a shift-click.
    void SelectRows(int first, int last);
    void ClickButton(const char* name);
    void ClickHeader(const char* view, int column);
    /// The text of a preview cell.
    QString Cell(int row, int column) const;
    int PreviewColumn(const QString& caption) const;
    QString Work(const QString& name) const { return m_work.filePath(name); }

    QTemporaryDir m_home;
    QTemporaryDir m_work;
    FakeDialogs m_dialogs;
    std::unique_ptr<TfmMain> m_window;
    ScopedRegionalSettings m_regional { UsRegional() };
    QByteArray m_savedConfigHome;
};

} // namespace ledrook::test
