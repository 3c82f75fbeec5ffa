// The captions of the main window, each under the id its translation is found by.

#include "common/TextLookup.h"
#include "gui/AccessKeys.h"
#include "gui/AccountMappingArea.h"
#include "gui/AssumptionBar.h"
#include "gui/MainWindow.h"
#include "gui/RuleTableModel.h"
#include "workspace/SessionOptions.h"

#include <QAbstractButton>
#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTabWidget>

namespace ledrook {

namespace {

// Decodes the English text from UTF-8 and passes it, with the id, to TranslatedText, which gives
// the caption in the current language.
QString T(int id, const char* english)
{
    return TranslatedText(id, QString::fromUtf8(english));
}

// The i-th text goes to the button registered under id i. An id with no button is skipped, and
// texts beyond the group's ids are ignored.
void SetEntries(QButtonGroup* buttons, const QStringList& texts)
{
    for (int i = 0; i < texts.size(); ++i) {
        if (QAbstractButton* button = buttons->button(i))
            button->setText(texts.at(i));
    }
}

// The buttons under the preview and the entries of the Edit menu say the same.
QString CheckText()
{
    return T(9502, "Check");
}

QString UncheckText()
{
    return T(9503, "Uncheck");
}

QString ChangeSignText()
{
    return T(9505, "Change + / -");
}

// Controls in an access-key group are actions, buttons or labels; whatever is neither an action
// nor a button is read as a label.
QString CaptionOf(const QObject* control)
{
    if (const auto* action = qobject_cast<const QAction*>(control))
        return action->text();
    if (const auto* button = qobject_cast<const QAbstractButton*>(control))
        return button->text();
    return qobject_cast<const QLabel*>(control)->text();
}

// Checks the three kinds in the same order as CaptionOf, so a caption read from a control is
// written back to that same control.
void SetCaption(QObject* control, const QString& text)
{
    if (auto* action = qobject_cast<QAction*>(control))
        action->setText(text);
    else if (auto* button = qobject_cast<QAbstractButton*>(control))
        button->setText(text);
    else
        qobject_cast<QLabel*>(control)->setText(text);
}

/// Each control of a group its own key (see `WithAccessKeys`).
void GiveAccessKeys(const QList<QObject*>& group)
{
    QStringList captions;
    for (const QObject* control : group)
        captions.append(CaptionOf(control));
    // keyed[i] is used as the caption of group[i], so WithAccessKeys has to return one caption per
    // input, in the same order.
    const QStringList keyed = WithAccessKeys(captions);
    for (qsizetype i = 0; i < group.size(); ++i)
        SetCaption(group[i], keyed[i]);
}

} // namespace

// Access keys are chosen from the captions just set, so they must come last; a caption set after
// them would replace a keyed caption with an unkeyed one.
void TfmMain::ApplyTexts()
{
    ApplyCaptions();
    m_assumptionBar->ApplyTexts();
    AssignAccessKeys();
}

void TfmMain::AssignAccessKeys()
{
    // Alt and a letter reach these from anywhere in the window; the menu titles come first.
    QList<QObject*> window;
    for (QAction* menu : menuBar()->actions())
        window.append(menu);
    for (QObject* control : std::initializer_list<QObject*> { btReadFile, btPasteFromClipboard, btReviewMapping, btSave,
             SelectedCheck, SelectedUncheck, SelectedChangeSign, laInputDates, laYear, laInputEncoding,
             ckNoBodyDetection, SwitchPayeeMemo, laShowDates, laIIFExpenses, laIIFIncome, laIIFDateFormat, laIIFCodePage,
             DuplicatePayeeMemo, ckOpenAfterSave, btCancelLoad, btHint })
        window.append(control);
    // The assumption bar's buttons join the window's group, so none of them gets a key already
    // given to a window control.
    window.append(m_assumptionBar->Buttons());
    GiveAccessKeys(window);
    // Each menu's entries form a group of their own, apart from the window and from other menus,
    // so the same letter can recur in different menus.
    for (QAction* menu : menuBar()->actions()) {
        QList<QObject*> entries;
        // Separators carry no caption and take no key.
        for (QAction* entry : menu->menu()->actions()) {
            if (!entry->isSeparator())
                entries.append(entry);
        }
        GiveAccessKeys(entries);
    }
}

void TfmMain::ApplyCaptions()
{
    btReadFile->setText(T(10003, "Browse"));
    btPasteFromClipboard->setText(T(10208, "Paste"));
    edFileName->setPlaceholderText(T(10211, "Type a file name here or browse and load..."));
    btReviewMapping->setText(T(10207, "Review Mapping"));
    laInputDates->setText(T(10422, "Input Dates:"));
    laYear->setText(T(10423, "Set year if missing:"));
    laInputEncoding->setText(T(9510, "Input encoding:"));
    rgCreditCardSwitch->setTitle(T(10402, "Charges/Withdrawals"));
    // "Negative" goes to the button with id 0 and "Positive" to id 1.
    SetEntries(creditCardButtons, { T(10403, "Negative"), T(10404, "Positive") });
    ckNoBodyDetection->setText(T(10419, "Parse as is"));
    rgFieldSeparator->setTitle(T(10405, "Field separator"));
    SetEntries(fieldSeparatorButtons,
        { T(10406, "Auto Detect"), T(10407, "Comma (,)"), T(10408, "Semicolon (;)"), T(10409, "Tab") });
    SwitchPayeeMemo->setText(T(9511, "Switch Payee and Memo"));
    // The button uses the same id, 10038, as the Help menu's title, so both show one translation.
    btHint->setText(T(10038, "&Help"));

    // Tab captions are set by index, so they follow the order of the tabs in pcMain.
    pcMain->setTabText(0, T(10015, "Transactions"));
    pcMain->setTabText(1, T(10016, "Source"));
    pcMain->setTabText(2, T(10411, "Payee and Category Mapping"));
    pcSource->setTabText(0, T(10100, "Table View"));
    pcSource->setTabText(1, T(10101, "Raw View"));
    laSelected->setText(T(9512, "Selected:"));
    SelectedCheck->setText(CheckText());
    SelectedUncheck->setText(UncheckText());
    SelectedChangeSign->setText(ChangeSignText());
    laShowDates->setText(T(9515, "Show Dates:"));
    btSave->setText(T(10436, "Convert"));
    // The three rule tables share ids 9516 and 9518 where their columns mean the same, so a shared
    // column title is translated once.
    m_ruleModels[0]->SetTitles(T(9516, "Input Payee"), T(9517, "Output Payee"));
    m_ruleModels[1]->SetTitles(T(9516, "Input Payee"), T(9518, "Output Category"));
    m_ruleModels[2]->SetTitles(T(9519, "Input Category"), T(9518, "Output Category"));
    laMappingForms->setText(T(9520, "Supported forms for \"Input\": Payee, Payee*, *Payee, *Payee*"));

    accountMapping->SetCaptions(T(9521, "Map Accounts:"), T(9522, "Account Name:"));
    gbIIF->setTitle(T(9523, "IIF"));
    laIIFExpenses->setText(T(9524, "Expense Cat.:"));
    laIIFIncome->setText(T(9525, "Income Cat.:"));
    laIIFDateFormat->setText(T(9526, "Date Format:"));
    laIIFCodePage->setText(T(9129, "Code Page:"));
    rgIIFTarget->setTitle(T(9527, "File Type"));
    SetEntries(iifTargetButtons, { T(9530, "Transactions"), T(9531, "Donations"), T(9532, "Bills") });
    DuplicatePayeeMemo->setText(T(10434, "Duplicate Name as Memo when missing"));
    ckOpenAfterSave->setText(T(10084, "Open After Save"));
    btCancelLoad->setText(T(9528, "Cancel"));

    mnFile->setTitle(T(10029, "&File"));
    mnLoad->setText(T(10030, "&Load..."));
    mnSave->setText(T(10031, "&Save..."));
    OpenMappingFolder1->setText(T(10437, "&Open Mapping Folder"));
    mnConvertIIFLayout->setText(T(9529, "Convert Excel with IIF layout to IIF format..."));
    mnExit->setText(T(10032, "E&xit"));
    mnEdit->setTitle(T(10033, "&Edit"));
    mnUndo->setText(T(9500, "Undo"));
    mnRedo->setText(T(9501, "Redo"));
    mnCheck->setText(CheckText());
    mnUncheck->setText(UncheckText());
    mnChangeSign->setText(ChangeSignText());
    mnLanguage->setTitle(T(10036, "&Language"));
    mnAddEditTranslation->setText(T(10037, "&Add/Edit translation..."));
    Submitselectedtranslation1->setText(T(10048, "&Submit selected translation"));
    mnHelp->setTitle(T(10038, "&Help"));
    mnOnlineHelp->setText(T(10040, "&Online Help"));
    mnCheckForUpdates->setText(T(10046, "&Check For Updates..."));
    mnAbout->setText(T(10039, "&About"));
}

// Looked up on each call, so a dialog opened after a language change shows the new language.
QString TfmMain::OpenDialogTitle()
{
    return T(10043, "Select a transaction file(s)");
}

QString TfmMain::SaveDialogTitle()
{
    return T(10044, "Save data to...");
}

QString TfmMain::OpenDialogFilter()
{
    // Only "All Files" is translated. Each pattern is listed in upper and lower case, so the match
    // does not depend on how case is treated, and ";;" separates the two filters.
    return QStringLiteral("(CSV,TXT,Excel Files) (*.CSV *.csv *.TXT *.txt *.XLS* *.xls* *.HTM* *.htm* *.TAB *.tab);;%1 (*)")
        .arg(T(10066, "All Files"));
}

} // namespace ledrook
