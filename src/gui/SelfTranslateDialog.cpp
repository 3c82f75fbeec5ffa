/*
 * Builds the translation editor: a pair of mode buttons, two lists of language codes, and a
 * TranslationGridModel that shows reference texts beside the target language's entries. Load reads
 * the reference and target languages' lines from the Translator, together with the built-in
 * English texts, and hands all three to the grid. A change of list selection reloads only while
 * m_dirty is unset; the grid's Edited signal sets it. Save warns about place-holder mismatches,
 * writes the file through WriteLanguageFile, offers to submit it and accepts the dialog, so
 * ShowSelfTranslate then returns the target code. Visible texts are set in PostTranslate rather
 * than Translate.
 */
#include "gui/SelfTranslateDialog.h"

#include "common/TextLookup.h"
#include "gui/ModalDialogs.h"
#include "gui/TranslationGridModel.h"
#include "gui/WidgetHelpers.h"
#include "services/LanguageChoices.h"
#include "services/LanguageSubmission.h"
#include "services/Translator.h"

#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>

#include <optional>

namespace ledrook {

namespace {

const QString kSection = QStringLiteral("TfmSelfTranslate");

// Texts are looked up by id in this dialog's section, with the English text passed along with the
// id.
QString T(quint16 id, const char* english)
{
    return Translator().Text(kSection, id, QString::fromUtf8(english));
}

/// The raw lines of a language, when it has a translation.
std::optional<QStringList> LanguageLines(const QString& code)
{
    QStringList lines;
    // Nullopt for an empty code, a language without a translation, or a file that cannot be read.
    // The grid can then tell "no lines" from an empty list.
    if (code.isEmpty() || !Translator().IsTranslationAvailable(code)
        || !Translator().GetLanguageFile(code, lines))
        return std::nullopt;
    return lines;
}

/// Fills `box` with `choices` (the code as each entry's data) and selects the first entry whose
/// code is one of `wanted`, tried in order; without a match, the first entry.
void FillList(QComboBox* box, const QList<LanguageChoice>& choices, const QStringList& wanted)
{
    box->clear();
    for (const LanguageChoice& choice : choices)
        box->addItem(choice.caption, choice.code);
    // Codes are tried in the order given, so an earlier code wins even when a later one is also
    // listed.
    for (const QString& code : wanted) {
        const int index = box->findData(code);
        if (index >= 0) {
            box->setCurrentIndex(index);
            return;
        }
    }
    // An empty box gets -1 and no selection, and GetSelectedLanguage then yields an empty code.
    box->setCurrentIndex(box->count() > 0 ? 0 : -1);
}

} // namespace

TfmSelfTranslate::TfmSelfTranslate(ModalDialogs& dialogs, QWidget* parent, const QString& language)
    : QDialog(parent)
    , m_dialogs(dialogs)
{
    setObjectName(QStringLiteral("fmSelfTranslate"));
    setSizeGripEnabled(true);
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(14, 12, 14, 12);
    // Column 0 is a narrow indent, so the lists and the label sit under their radio buttons.
    // Column 2, the existing-language list, takes the spare width.
    layout->setColumnMinimumWidth(0, 18);
    layout->setColumnStretch(2, 1);

    rbCreateNewTranslation = Named(new QRadioButton(this), "rbCreateNewTranslation");
    rbCreateNewTranslation->setChecked(true);
    layout->addWidget(rbCreateNewTranslation, 0, 0, 1, 4);
    cbLanguageLocale = Named(new QComboBox(this), "cbLanguageLocale");
    layout->addWidget(cbLanguageLocale, 1, 1, 1, 2);

    rbEditExistingTranslation = Named(new QRadioButton(this), "rbEditExistingTranslation");
    layout->addWidget(rbEditExistingTranslation, 2, 0, 1, 4);
    laBasedOn = Named(new QLabel(this), "laBasedOn");
    layout->addWidget(laBasedOn, 3, 1);
    cbExistingLanguageLocale = Named(new QComboBox(this), "cbExistingLanguageLocale");
    layout->addWidget(cbExistingLanguageLocale, 3, 2);
    btLoad = Named(new QPushButton(this), "btLoad");
    layout->addWidget(btLoad, 3, 3);
    laBasedOn->setBuddy(cbExistingLanguageLocale);

    laStep3 = Named(new QLabel(this), "laStep3");
    layout->addWidget(laStep3, 4, 0, 1, 4);
    layout->setRowMinimumHeight(4, 28);
    m_grid = new TranslationGridModel(this);
    listTranslation = Named(new QTableView(this), "listTranslation");
    listTranslation->setModel(m_grid);
    listTranslation->verticalHeader()->hide();
    listTranslation->verticalHeader()->setDefaultSectionSize(listTranslation->fontMetrics().height() + 6);
    listTranslation->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    listTranslation->setSelectionMode(QAbstractItemView::SingleSelection);
    // AnyKeyPressed lets typing into a selected cell start editing at once, without a double click
    // first.
    listTranslation->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
        | QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
    listTranslation->setWordWrap(false);
    listTranslation->setMinimumSize(680, 340);
    layout->addWidget(listTranslation, 5, 0, 1, 4);
    layout->setRowStretch(5, 1);

    btSave = Named(new QPushButton(this), "btSave");
    btSave->setDefault(true);
    btSave->setAutoDefault(true);
    auto* saveRow = new QHBoxLayout;
    saveRow->addStretch();
    saveRow->addWidget(btSave);
    layout->addLayout(saveRow, 6, 0, 1, 4);

    // Filled before the signals are connected, so filling does not fire SelectionChanged. The
    // single Load below then fills the grid once.
    FillLists(language);
    connect(
        rbCreateNewTranslation, &QRadioButton::toggled, this, [this](bool on) { ShowBasedOnControls(on); });
    connect(cbLanguageLocale, &QComboBox::currentIndexChanged, this, &TfmSelfTranslate::SelectionChanged);
    connect(
        cbExistingLanguageLocale, &QComboBox::currentIndexChanged, this, &TfmSelfTranslate::SelectionChanged);
    connect(btLoad, &QPushButton::clicked, this, &TfmSelfTranslate::Load);
    connect(btSave, &QPushButton::clicked, this, &TfmSelfTranslate::Save);
    // After the first edit, SelectionChanged no longer reloads, so typed entries survive a change
    // of list.
    connect(m_grid, &TranslationGridModel::Edited, this, [this] { m_dirty = true; });
    Load();
    // Runs last because PostTranslate writes to the widgets and to m_grid, which must exist by
    // then.
    Translator().Translate(*this);
}

QString TfmSelfTranslate::ShowSelfTranslate(ModalDialogs& dialogs, QWidget* parent, const QString& language,
    const QString& appName, const QString& appVersion, const QString& urlHome)
{
    TfmSelfTranslate dialog(dialogs, parent, language);
    // These are read only by Save, so setting them after construction is enough.
    dialog.m_urlHome = urlHome;
    dialog.m_appName = appName;
    dialog.m_appVersion = appVersion;
    // The user's own language is most likely one to improve, not to start.
    if (language == Translator().GetDefaultLanguage())
        dialog.rbEditExistingTranslation->setChecked(true);
    if (dialogs.Exec(dialog) != QDialog::Accepted)
        return language;
    return dialog.TargetLanguage();
}

bool TfmSelfTranslate::SendLanguageFile(ModalDialogs& dialogs, QWidget* parent, const QString& language,
    const QString& fileName, const QString& appName, const QString& appVersion, const QString& urlHome)
{
    SubmissionResult result;
    {
        // The scope ends the wait cursor before the message box opens.
        WaitCursor waiting;
        result = ledrook::SendLanguageFile(
            LanguageSubmission { appName, appVersion, language, fileName }, urlHome);
    }
    dialogs.ShowMessage(parent, QMessageBox::Information, result.message);
    return result.ok;
}

void TfmSelfTranslate::Translate(quint16 iKey, const QString& value)
{
    // Applied in PostTranslate, which also has the English texts of the ids a language lacks.
    (void)iKey;
    (void)value;
}

void TfmSelfTranslate::PostTranslate()
{
    setWindowTitle(T(32001, "Translate yourself! (Thank you in advance!)"));
    rbCreateNewTranslation->setText(T(32002, "Create New Translation"));
    rbEditExistingTranslation->setText(T(32003, "Edit Existing Translation"));
    laBasedOn->setText(T(32004, "Based on:"));
    laStep3->setText(T(32005, "Translation:"));
    btLoad->setText(T(32007, "Load"));
    m_grid->SetTitles(T(32008, "Original"), T(32009, "Translation"));
    m_grid->SetPlaceholderWarning(
        T(32016, "The place-holders of this translation differ from those of the English text: %s"));
    btSave->setText(T(32010, "Save"));
}

QString TfmSelfTranslate::GetSelectedLanguage(const QComboBox* cb) const
{
    // Guards the empty box: a missing selection gives an empty code rather than stray item data.
    return cb->currentIndex() < 0 ? QString() : cb->currentData().toString();
}

QString TfmSelfTranslate::TargetLanguage() const
{
    return GetSelectedLanguage(
        rbCreateNewTranslation->isChecked() ? cbLanguageLocale : cbExistingLanguageLocale);
}

void TfmSelfTranslate::ShowBasedOnControls(bool show)
{
    laBasedOn->setVisible(show);
    cbLanguageLocale->setVisible(show);
}

void TfmSelfTranslate::FillLists(const QString& language)
{
    const TTarvellTranslator& translator = Translator();
    // A language without a translation of its own is shown against English.
    FillList(cbExistingLanguageLocale, EditorLanguageChoices(translator, true),
        { language, QStringLiteral("en") });
    const QString userLanguage = translator.GetDefaultLanguage();
    FillList(cbLanguageLocale, EditorLanguageChoices(translator, false),
        { userLanguage, userLanguage.section(u'-', 0, 0), language });
}

void TfmSelfTranslate::SelectionChanged()
{
    // Typed translations are kept: only "Load" replaces them.
    if (!m_dirty)
        Load();
}

void TfmSelfTranslate::Load()
{
    // The reference is always the existing-language list. In edit mode the target is that same
    // list, so one read serves both columns.
    const QString reference = GetSelectedLanguage(cbExistingLanguageLocale);
    const QString target = TargetLanguage();
    const std::optional<QStringList> referenceLines = LanguageLines(reference);
    // Place-holders are checked against the designed English texts, whatever file overrides them.
    QStringList english;
    Translator().GetBuiltInLanguage(QStringLiteral("en"), english);
    // In create mode a target with no translation passes nullopt, so the grid shows the reference
    // texts with no translated entries yet.
    m_grid->Load(referenceLines, target == reference ? referenceLines : LanguageLines(target),
        TLanguageFileContent::Parse(english));
}

void TfmSelfTranslate::Save()
{
    // Counts the rows whose place-holders differ from the English text.
    const qsizetype differing = m_grid->Grid().RowsWithOtherPlaceholders().size();
    if (differing > 0
        && !m_dialogs.Ask(this,
            FillPlaceholders(T(32017,
                                 "Translations whose place-holders differ from those of the English text: %d. "
                                 "The program would show them wrongly. Save anyway?"),
                { QString::number(differing) })))
        return;
    const QString fileName = WriteLanguageFile();
    // An empty name means the user gave up in the save dialog; the editor stays open with its
    // edits.
    if (fileName.isEmpty())
        return;
    // The offer to submit is made only when the file is actually on disk.
    if (QFileInfo::exists(fileName)
        && m_dialogs.Ask(this,
            T(32014,
                "Would you like to send the language file to us to be included on the official release?")))
        SendLanguageFile(m_dialogs, this, TargetLanguage(), fileName, m_appName, m_appVersion, m_urlHome);
    // Closes as accepted whether or not the file was sent, so the caller switches to the target
    // code.
    accept();
}

QString TfmSelfTranslate::WriteLanguageFile()
{
    const QString code = TargetLanguage();
    const QString folder = Translator().GetPathToWrite();
    // The folder is used as a prefix, so it must end in a separator. With a folder ".../lang/" and
    // code "fr" the name is ".../lang/fr.lng". A missing folder or code leaves it empty, which
    // goes straight to asking.
    QString fileName
        = folder.isEmpty() || code.isEmpty() ? QString() : folder + code + QStringLiteral(".lng");
    for (;;) {
        // An empty grid is never written: the user is asked for a place until they give up.
        if (!fileName.isEmpty() && !m_grid->Grid().IsEmpty()) {
            if (m_grid->Grid().Save(fileName))
                return fileName;
            // After a failed write the loop falls through to the save dialog, so the user can pick
            // another place.
            m_dialogs.ShowMessage(this, QMessageBox::Critical,
                T(32011, "Could not save the language file. Please select another location"));
        }
        // Even without a name, the dialog opens at the would-be folder and file name.
        const QFileInfo proposed(fileName.isEmpty() ? folder + code + QStringLiteral(".lng") : fileName);
        fileName = m_dialogs.GetSaveFileName(this,
            FileDialogRequest { QStringLiteral("Save the language file"), proposed.absolutePath(),
                proposed.fileName(), QStringLiteral("*.lng (*.lng);;* (*)") });
        // Cancelling returns empty; any other name is tried on the next pass.
        if (fileName.isEmpty())
            return QString();
    }
}

} // namespace ledrook
