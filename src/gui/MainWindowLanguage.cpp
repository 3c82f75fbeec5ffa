// The main window's language: retranslation, the Language menu and the context hints.

#include "gui/MainWindow.h"
#include "gui/PreviewModel.h"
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
#include <QSet>
#include <QToolTip>

#include <algorithm>

namespace ledrook {

namespace {

/// Entries made from the system's locales; the designed entries have none.
const char* const kLanguageCode = "languageCode";
constexpr int kHintMilliseconds = 10000;

} // namespace

void TfmMain::Translate(quint16 iKey, const QString& value)
{
    // Applied in PostTranslate, through the section's texts.
    (void)iKey;
    (void)value;
}

void TfmMain::PostTranslate()
{
    ApplyTexts();
    m_preview->RetranslateHeader();
    FitPreviewColumns();
    FitSideColumns();
    ShowDefaultHint();
    UpdateSubmitAvailability();
}

void TfmMain::BuildLanguageMenu()
{
    UpdateSubmitAvailability();
    for (QAction* action : mnLanguage->actions()) {
        if (action->property(kLanguageCode).isValid())
            delete action;
    }
    TTarvellTranslator& translator = Translator();
    struct Entry {
        QString caption;
        QString code;
    };
    QList<Entry> entries;
    QSet<QString> captions;
    for (const QLocale& locale : SystemLocales()) {
        TMyLocaleInfo info = GetMyLocaleInfo(locale, true);
        if (!translator.IsTranslationAvailable(info.CountryLanguage))
            info = GetMyLocaleInfo(locale, false);
        if (!translator.IsTranslationAvailable(info.CountryLanguage) || captions.contains(info.Caption))
            continue;
        captions.insert(info.Caption);
        entries.append({ info.Caption, info.CountryLanguage });
    }
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::sort(entries.begin(), entries.end(),
        [&collator](const Entry& a, const Entry& b) { return collator.compare(a.caption, b.caption) < 0; });
    for (const Entry& entry : entries) {
        QAction* action = mnLanguage->addAction(entry.caption);
        action->setProperty(kLanguageCode, entry.code);
        action->setCheckable(true);
        action->setChecked(entry.code.compare(translator.Language(), Qt::CaseInsensitive) == 0);
        action->setStatusTip(entry.code);
        const QString code = entry.code;
        connect(action, &QAction::triggered, this, [this, code] { SwitchLanguage(code); });
    }
}

QString TfmMain::HintFor(QWidget* widget) const
{
    for (QWidget* named = widget; named && named != this; named = named->parentWidget()) {
        if (!named->objectName().isEmpty())
            return THintHelper::GetHint(named->objectName(), MyApp().Name).Hint;
    }
    return QString();
}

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
    QToolTip::showText(help->globalPos(), QStringLiteral("<p style='max-width:200px'>%1</p>").arg(hint.toHtmlEscaped()),
        widget, QRect(), kHintMilliseconds);
    return true;
}

} // namespace ledrook
