// The main window's language: retranslation, the Language menu and the context hints.

#include "gui/MainWindow.h"
#include "gui/PreviewModel.h"
#include "services/LanguageChoices.h"
#include "services/LocaleInfo.h"
#include "services/MyApp.h"
#include "services/Translator.h"
#include "workspace/HintHelper.h"

#include <QAbstractItemView>
#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCollator>
#include <QHelpEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QToolTip>

#include <algorithm>

namespace ledrook {

namespace {

/// Entries made from the system's locales; the designed entries have none.
const char* const kLanguageCode = "languageCode";
// How long a context hint stays up as a tool tip, in milliseconds: 10000 is ten seconds, unless
// the pointer leaves the widget first.
constexpr int kHintMilliseconds = 10000;

/// "Deutsch (de)", "English (Canada) (en-ca)": the name its speakers know first, then the code.
QString NativeCaption(const LanguageChoice& choice)
{
    // Only the first letter is raised. An empty native name still gives a caption, " (code)", with
    // nothing before the code.
    QString name = choice.nativeName;
    if (!name.isEmpty())
        name[0] = name[0].toUpper();
    return QStringLiteral("%1 (%2)").arg(name, choice.code);
}

} // namespace

// Both arguments are dropped on purpose: a single key's text is not applied here, and the whole
// window is refreshed at once in PostTranslate.
void TfmMain::Translate(quint16 iKey, const QString& value)
{
    // Applied in PostTranslate, through the section's texts.
    (void)iKey;
    (void)value;
}

// The texts are applied first, because the counts, the column widths and the hint that follow are
// measured from or built on the new captions. FitSideColumns, for example, sizes each side column
// from the size hints of its relabelled controls.
void TfmMain::PostTranslate()
{
    ApplyTexts();
    UpdateCounts();
    UpdateColumnRoles();
    m_preview->RetranslateHeader();
    FitPreviewColumns();
    FitSideColumns();
    ShowDefaultHint();
    UpdateSubmitAvailability();
}

// Rebuilds the language entries each time it is called. Only actions tagged with kLanguageCode are
// deleted, so the designed entries and the separator stay at the top, and the new entries are
// appended below them. The entries are sorted by their visible caption.
void TfmMain::BuildLanguageMenu()
{
    UpdateSubmitAvailability();
    for (QAction* action : mnLanguage->actions()) {
        if (action->property(kLanguageCode).isValid())
            delete action;
    }
    struct Entry {
        QString caption;
        LanguageChoice choice;
    };
    QList<Entry> entries;
    for (const LanguageChoice& choice : MenuLanguageChoices(Translator()))
        entries.append({ NativeCaption(choice), choice });
    // Sorting follows the collation of the default locale and ignores case, so "deutsch" and
    // "Deutsch" compare as equal and accented names sort where a reader expects them.
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::sort(entries.begin(), entries.end(),
        [&collator](const Entry& a, const Entry& b) { return collator.compare(a.caption, b.caption) < 0; });
    for (const Entry& entry : entries) {
        QAction* action = mnLanguage->addAction(entry.caption);
        action->setProperty(kLanguageCode, entry.choice.code);
        action->setCheckable(true);
        // Each entry is checkable, and the ticked one is whichever the choice list marks as
        // current.
        action->setChecked(entry.choice.current);
        action->setStatusTip(entry.choice.code);
        const QString code = entry.choice.code;
        // The code is captured by value, so each action switches to its own language even after
        // the entries list goes out of scope.
        connect(action, &QAction::triggered, this, [this, code] { SwitchLanguage(code); });
    }
}

// Walks up from the widget to the first ancestor with an object name and stops below the window
// itself. The hint of that first named widget is returned even when it is empty: an unnamed child
// of a named group gets the group's hint, and the search does not go further up.
QString TfmMain::HintFor(QWidget* widget) const
{
    for (QWidget* named = widget; named && named != this; named = named->parentWidget()) {
        if (!named->objectName().isEmpty())
            return THintHelper::GetHint(named->objectName(), MyApp().Name).Hint;
    }
    return QString();
}

// Uses the same walk as HintFor, but shows the result in the help panel and falls back to the
// default hint when the named widget has none. When no named widget is found before the window,
// the help panel keeps its current text.
void TfmMain::ShowHintFor(QWidget* widget)
{
    for (QWidget* named = widget; named && named != this; named = named->parentWidget()) {
        if (named->objectName().isEmpty())
            continue;
        const THintPackage hint = THintHelper::GetHint(named->objectName(), MyApp().Name);
        SetHelpText(hint.Hint.isEmpty() ? THintHelper::DefaultHint() : hint.Hint, hint.ButtonURL);
        return;
    }
}

// Consumes the event, by returning true, only when it has shown a tool tip itself. The function
// ignores widgets in other windows and does nothing while m_busy is set. On Enter it updates the
// help panel and still lets the event through.
bool TfmMain::HintEvent(QObject* watched, QEvent* event)
{
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || widget->window() != this || m_busy)
        return false;
    if (event->type() == QEvent::Enter) {
        ShowHintFor(widget);
        return false;
    }
    if (event->type() != QEvent::ToolTip)
        return false;
    // A cell's own tip (an unreadable row) goes first.
    if (auto* view = qobject_cast<QAbstractItemView*>(widget->parentWidget()); view && view->viewport() == widget) {
        const QModelIndex index = view->indexAt(static_cast<QHelpEvent*>(event)->pos());
        if (index.isValid() && !index.data(Qt::ToolTipRole).toString().isEmpty())
            return false;
    }
    const QString hint = HintFor(widget);
    if (hint.isEmpty())
        return false;
    const auto* help = static_cast<QHelpEvent*>(event);
    // The hint is HTML-escaped, so its text shows literally. The max-width paragraph makes a long
    // hint wrap at about 200 pixels instead of running across the screen.
    QToolTip::showText(help->globalPos(), QStringLiteral("<p style='max-width:200px'>%1</p>").arg(hint.toHtmlEscaped()),
        widget, QRect(), kHintMilliseconds);
    return true;
}

} // namespace ledrook
