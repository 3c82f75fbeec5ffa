// The captions of the main window, each under the id its translation is found by.

#include "common/TextLookup.h"
#include "gui/AccountMappingArea.h"
#include "gui/MainWindow.h"
#include "gui/RuleTableModel.h"
#include "iif/IIFWriter.h"
#include "workspace/SessionOptions.h"

#include <QAbstractButton>
#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>

namespace ledrook {

namespace {

QString T(int id, const char* english)
{
    return TranslatedText(id, QString::fromUtf8(english));
}

void SetEntries(QButtonGroup* buttons, const QStringList& texts)
{
    for (int i = 0; i < texts.size(); ++i) {
        if (QAbstractButton* button = buttons->button(i))
            button->setText(texts.at(i));
    }
}

} // namespace

void TfmMain::ApplyTexts()
{
    btReadFile->setText(T(10003, "Browse"));
    btPasteFromClipboard->setText(T(10208, "Paste"));
    edFileName->setPlaceholderText(T(10211, "Type a file name here or browse and load..."));
    btReviewMapping->setText(T(10207, "Review Mapping"));
    laInputDates->setText(T(10422, "Input Dates:"));
    laYear->setText(T(10423, "Set year if missing:"));
    laInputEncoding->setText(T(0, "Input encoding:"));
    rgCreditCardSwitch->setTitle(T(10402, "Charges/Withdrawals"));
    SetEntries(creditCardButtons, { T(10403, "Negative"), T(10404, "Positive") });
    ckNoBodyDetection->setText(T(10419, "Parse as is"));
    rgFieldSeparator->setTitle(T(10405, "Field separator"));
    SetEntries(fieldSeparatorButtons,
        { T(10406, "Auto Detect"), T(10407, "Comma (,)"), T(10408, "Semicolon (;)"), T(10409, "Tab") });
    SwitchPayeeMemo->setText(T(0, "Switch Payee and Memo"));
    btHint->setText(T(10038, "Help"));

    pcMain->setTabText(0, T(10015, "Transactions"));
    pcMain->setTabText(1, T(10016, "Source"));
    pcMain->setTabText(2, T(10411, "Payee and Category Mapping"));
    pcSource->setTabText(0, T(10100, "Table View"));
    pcSource->setTabText(1, T(10101, "Raw View"));
    laSelected->setText(T(0, "Selected:"));
    SelectedCheck->setText(T(0, "Check"));
    SelectedUncheck->setText(T(0, "Uncheck"));
    SelectedChangeSign->setText(T(10205, "Change + / -"));
    laShowDates->setText(T(0, "Show Dates:"));
    btSave->setText(T(10436, "Convert"));
    m_ruleModels[0]->SetTitles(T(0, "Input Payee"), T(0, "Output Payee"));
    m_ruleModels[1]->SetTitles(T(0, "Input Payee"), T(0, "Output Category"));
    m_ruleModels[2]->SetTitles(T(0, "Input Category"), T(0, "Output Category"));
    laMappingForms->setText(T(0, "Supported forms for \"Input\": Payee, Payee*, *Payee, *Payee*"));

    accountMapping->SetCaptions(T(0, "Map Accounts:"), T(0, "Account Name:"));
    gbIIF->setTitle(T(0, "IIF"));
    laIIFExpenses->setText(T(0, "Expense Cat.:"));
    laIIFIncome->setText(T(0, "Income Cat.:"));
    laIIFDateFormat->setText(T(0, "Date Format:"));
    rgIIFTarget->setTitle(T(0, "File Type"));
    SetEntries(iifTargetButtons, GetIIFFileTypes());
    DuplicatePayeeMemo->setText(T(10434, "Duplicate Name as Memo when missing"));
    ckOpenAfterSave->setText(T(10084, "Open After Save"));
    btCancelLoad->setText(T(0, "Cancel"));

    mnFile->setTitle(T(10029, "File"));
    mnLoad->setText(T(10030, "Load..."));
    mnSave->setText(T(10031, "Save..."));
    OpenMappingFolder1->setText(T(10437, "Open Mapping Folder"));
    mnConvertIIFLayout->setText(T(0, "Convert Excel with IIF layout to IIF format..."));
    mnExit->setText(T(10032, "Exit"));
    mnEdit->setTitle(T(10033, "Edit"));
    mnLanguage->setTitle(T(10036, "Language"));
    mnAddEditTranslation->setText(T(10037, "Add/Edit translation..."));
    Submitselectedtranslation1->setText(T(10048, "Submit selected translation"));
    mnHelp->setTitle(T(10038, "Help"));
    mnOnlineHelp->setText(T(10040, "Online Help"));
    mnCheckForUpdates->setText(T(10046, "Check For Updates..."));
    mnAbout->setText(T(10039, "About"));
}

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
    return QStringLiteral("(CSV,TXT,Excel Files) (*.CSV *.csv *.TXT *.txt *.XLS* *.xls* *.HTM* *.htm* *.TAB *.tab);;%1 (*)")
        .arg(T(10066, "All Files"));
}

} // namespace ledrook
