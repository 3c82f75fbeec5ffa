// What the controls of the main window do.

#include "common/AnsiCodePage.h"
#include "common/TextLookup.h"
#include "gui/AboutBox.h"
#include "gui/AssumptionBar.h"
#include "gui/CSVMapperDialog.h"
#include "gui/FirstNotice.h"
#include "gui/HelpPage.h"
#include "gui/MainWindow.h"

#include "gui/AssumptionBar.h"
#include "gui/ModalDialogs.h"
#include "gui/PreviewEdits.h"
#include "gui/PreviewModel.h"
#include "gui/RuleTableModel.h"
#include "gui/SourceModels.h"
#include "gui/UndoCommand.h"
#include "iif/ParsedTransactionView.h"
#include "reading/DateHelper.h"
#include "services/MyApp.h"
#include "services/Storage.h"
#include "services/settings_helper.h"
#include "workspace/CSVMapping.h"
#include "workspace/IIFLayoutConversion.h"
#include "workspace/SessionTexts.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QUndoStack>
#include <QUrl>

#include <algorithm>

namespace ledrook {

namespace {

constexpr int kAboutFirstYear = 2008;

bool NamesExistingFile(const QString& text)
{
    return !text.trimmed().isEmpty() && QFileInfo(text.trimmed()).isFile();
}

/// The local files among dropped or pasted addresses.
QStringList LocalFiles(const QMimeData* data)
{
    // Returns an empty list for null data or data without addresses; remote addresses and folders
    // are skipped, so a drag that holds only a folder or a web link is refused by dragEnterEvent.
    QStringList files;
    if (!data || !data->hasUrls())
        return files;
    for (const QUrl& url : data->urls()) {
        if (url.isLocalFile() && QFileInfo(url.toLocalFile()).isFile())
            files.append(url.toLocalFile());
    }
    return files;
}

/// A text field that takes Ctrl+V itself.
bool IsTextField(const QWidget* widget)
{
    // Line edits and spin boxes handle Ctrl+V themselves. A combo box does only when it is
    // editable, so in a fixed-choice combo, or with no focus widget at all (qobject_cast of null
    // gives null), the Paste menu command loads the clipboard as a statement.
    if (qobject_cast<const QLineEdit*>(widget) || qobject_cast<const QAbstractSpinBox*>(widget))
        return true;
    const auto* combo = qobject_cast<const QComboBox*>(widget);
    return combo && combo->isEditable();
}

} // namespace

// A date-order assumption leads to the input date format box; any other kind leads to the checked
// credit-card button. If no button is checked there is nothing to show, and focus stays where it
// was.
void TfmMain::ChangeAssumption(TAssumptionKind kind)
{
    QWidget* choice = kind == TAssumptionKind::DateOrder ? static_cast<QWidget*>(cbInputDateFormat)
                                                          : creditCardButtons->checkedButton();
    if (choice == nullptr)
        return;
    // The chosen control is scrolled into view inside the left column's scroll area, found by its
    // object name, before it gets focus; otherwise a control below the visible part would take
    // focus unseen.
    findChild<QScrollArea*>(QStringLiteral("leftScroll"))->ensureWidgetVisible(choice);
    choice->setFocus(Qt::OtherFocusReason);
}

// If SetAnsiCodePage refuses the name, nothing is stored and no row is checked again. Otherwise
// the order matters: the setting is stored, the session checks every row against the new code page
// and returns a text about lost characters (empty when none), then the preview reloads its marks,
// and the counts and assumption bar follow.
void TfmMain::CodePageChosen()
{
    const QString codePage = cbIIFCodePage->currentText();
    if (!SetAnsiCodePage(codePage))
        return;
    m_settings.WriteString(QStringLiteral("ansicodepage"), codePage);
    const QString lost = m_session.CheckCodePage();
    m_preview->Reload();
    UpdateCounts();
    m_assumptionBar->SetAssumptions(m_session.Assumptions());
    ShowHint(lost.isEmpty()
            ? TranslatedText(9130, QStringLiteral("Every character of the rows can be written in the code page %1.")).arg(codePage)
            : lost);
}

// Expects every control, model and menu action to exist already, since each pointer is used at
// once; most handlers it wires check m_busy themselves, so a click during a load does nothing.
void TfmMain::ConnectHandlers()
{
    connect(btReadFile, &QPushButton::clicked, this, &TfmMain::Browse);
    connect(m_assumptionBar, &AssumptionBar::ChangeRequested, this, &TfmMain::ChangeAssumption);
    connect(mnLoad, &QAction::triggered, this, &TfmMain::Browse);
    connect(btPasteFromClipboard, &QPushButton::clicked, this, &TfmMain::Paste);
    connect(mnPaste, &QAction::triggered, this, &TfmMain::PasteShortcut);
    connect(edFileName, &QLineEdit::returnPressed, this, &TfmMain::FileNameEntered);
    connect(btReviewMapping, &QPushButton::clicked, this, &TfmMain::ReviewMapping);
    connect(cbProfiles, &QComboBox::currentIndexChanged, this, &TfmMain::ProfileChosen);
    // This also fires when code changes the index, and marks the date format as chosen so
    // TakeOptionsFromControls passes it to the session instead of an empty text.
    connect(cbInputDateFormat, &QComboBox::currentIndexChanged, this, [this] {
        m_inputDatesChosen = true;
        ReloadCSVFile();
    });
    // activated, unlike currentIndexChanged, fires only for a user's choice, so setting the
    // encoding from code does not start a reload.
    connect(InputEncoding, &QComboBox::activated, this, &TfmMain::ReloadCSVFile);
    connect(creditCardButtons, &QButtonGroup::idClicked, this, &TfmMain::ReloadCSVFile);
    connect(fieldSeparatorButtons, &QButtonGroup::idClicked, this, &TfmMain::ReloadCSVFile);
    connect(ckNoBodyDetection, &QCheckBox::clicked, this, &TfmMain::ParseAsIsClicked);
    connect(edYear, &QSpinBox::valueChanged, this, &TfmMain::YearChanged);
    connect(SwitchPayeeMemo, &QCheckBox::clicked, this, &TfmMain::PayeeOptionsClicked);
    connect(DuplicatePayeeMemo, &QCheckBox::clicked, this, &TfmMain::PayeeOptionsClicked);
    connect(ShowDates, &QComboBox::currentIndexChanged, this, &TfmMain::ShowDatesChanged);
    connect(cbIIFCodePage, &QComboBox::activated, this, &TfmMain::CodePageChosen);
    connect(btSave, &QPushButton::clicked, this, &TfmMain::Convert);
    connect(mnSave, &QAction::triggered, this, &TfmMain::Convert);
    connect(lvImport->selectionModel(), &QItemSelectionModel::selectionChanged, this, &TfmMain::SelectionChanged);
    connect(m_preview, &QAbstractItemModel::modelReset, this, &TfmMain::SelectionChanged);
    connect(m_preview, &PreviewModel::CountsChanged, this, &TfmMain::UpdateCounts);
    connect(SelectedCheck, &QPushButton::clicked, this, [this] { CheckSelected(true); });
    connect(SelectedUncheck, &QPushButton::clicked, this, [this] { CheckSelected(false); });
    connect(SelectedChangeSign, &QPushButton::clicked, this, &TfmMain::ChangeSignOfSelected);
    connect(mnCheck, &QAction::triggered, this, [this] { CheckSelected(true); });
    connect(mnUncheck, &QAction::triggered, this, [this] { CheckSelected(false); });
    connect(mnChangeSign, &QAction::triggered, this, &TfmMain::ChangeSignOfSelected);
    // Undo and redo are ignored while a load runs, so the history cannot change the session under
    // an operation.
    connect(mnUndo, &QAction::triggered, this, [this] {
        if (!m_busy)
            m_history->undo();
    });
    connect(mnRedo, &QAction::triggered, this, [this] {
        if (!m_busy)
            m_history->redo();
    });
    // The menu entries follow the stack, so Undo is disabled exactly when the stack has nothing to
    // undo.
    connect(m_history, &QUndoStack::canUndoChanged, mnUndo, &QAction::setEnabled);
    connect(m_history, &QUndoStack::canRedoChanged, mnRedo, &QAction::setEnabled);
    connect(lvImport, &QTableView::doubleClicked, this, &TfmMain::PreviewDoubleClicked);
    // Focus changes anywhere in the application are watched so that leaving a rule table can be
    // noticed, wherever focus goes.
    connect(qApp, &QApplication::focusChanged, this, &TfmMain::FocusChanged);
    connect(OpenMappingFolder1, &QAction::triggered, this, &TfmMain::OpenMappingFolder);
    connect(mnExit, &QAction::triggered, this, &QWidget::close);
    connect(mnOnlineHelp, &QAction::triggered, this, &TfmMain::OpenHelp);
    connect(btHint, &QPushButton::clicked, this, [this] { m_dialogs.OpenUrl(QUrl(m_helpLink)); });
    connect(mnAbout, &QAction::triggered, this, &TfmMain::ShowAbout);
    // Cancel only sets the flag that LoadCancelled reports and the load loops check; the button is
    // disabled so a second click has no effect before the load stops.
    connect(btCancelLoad, &QPushButton::clicked, this, [this] {
        m_cancelRequested = true;
        btCancelLoad->setEnabled(false);
    });
    connect(mnConvertIIFLayout, &QAction::triggered, this, &TfmMain::ConvertIIFLayout);
    connect(mnLanguage, &QMenu::aboutToShow, this, &TfmMain::BuildLanguageMenu);
    // An application-wide filter lets eventFilter see hover, key and layout events of every
    // widget, not only of this window.
    qApp->installEventFilter(this);
    connect(mnCheckForUpdates, &QAction::triggered, this, &TfmMain::CheckForUpdates);
    connect(mnAddEditTranslation, &QAction::triggered, this, &TfmMain::EditTranslation);
    connect(Submitselectedtranslation1, &QAction::triggered, this, &TfmMain::SubmitTranslation);
}

// Runs once: m_firstTime is cleared before any window opens, so a later call returns at once.
// Browse opens only when no file name was filled in, for example by the command line.
void TfmMain::FirstIdle()
{
    if (!m_firstTime)
        return;
    m_firstTime = false;
    if (m_firstTimeRun)
        TConverterFirstNotice::Show(m_dialogs, this);
    if (edFileName->text().trimmed().isEmpty())
        Browse();
}

QString TfmMain::DefaultFolder() const
{
    return DownloadsFolder();
}

// The folder comes from the remembered open folder first, then from the typed name's folder if
// that exists, then the default. Example: typed "C:/in/may.csv", no remembered folder, C:/in
// exists, gives folder "C:/in" and file name "may.csv"; the typed file name is proposed even when
// the remembered folder is used.
FileDialogRequest TfmMain::OpenRequest() const
{
    const QString typed = edFileName->text().trimmed();
    FileDialogRequest request { OpenDialogTitle(), m_openFolder, QString(), OpenDialogFilter() };
    if (!typed.isEmpty()) {
        const QFileInfo info(typed);
        if (request.folder.isEmpty())
            request.folder = info.absoluteDir().exists() ? info.absolutePath() : DefaultFolder();
        request.fileName = info.fileName();
    } else if (request.folder.isEmpty()) {
        request.folder = DefaultFolder();
    }
    return request;
}

// A cancelled dialog gives an empty list, and then the session is left as it was.
void TfmMain::Browse()
{
    if (m_busy)
        return;
    const QStringList files = m_dialogs.GetOpenFileNames(this, OpenRequest());
    if (!files.isEmpty())
        LoadFiles(files);
}

// Only the first chosen file is converted. When the output name already exists, declining the
// question stops before anything is written.
void TfmMain::ConvertIIFLayout()
{
    if (m_busy)
        return;
    const QStringList files = m_dialogs.GetOpenFileNames(this, OpenRequest());
    if (files.isEmpty())
        return;
    const QString output = IIFLayoutOutputName(files.first());
    if (QFileInfo::exists(output)
        && !m_dialogs.Ask(this, TranslatedText(10485, QStringLiteral("File %1 exists. Overwrite?")).arg(output)))
        return;
    switch (ConvertIIFLayoutFile(files.first(), output).outcome) {
    case IIFLayoutResult::Outcome::Written:
        m_dialogs.ShowMessage(
            this, QMessageBox::Information, TranslatedText(10486, QStringLiteral("%1 is created.")).arg(output));
        break;
    case IIFLayoutResult::Outcome::NoIIFLayout:
        m_dialogs.ShowMessage(this, QMessageBox::Warning,
            TranslatedText(9544,
                QStringLiteral("%1 has no IIF layout: its first line is not an IIF header such as !TRNS. Nothing "
                               "was written; load a bank statement with Browse instead."))
                .arg(QFileInfo(files.first()).fileName()));
        break;
    case IIFLayoutResult::Outcome::Failed:
        m_dialogs.ShowMessage(this, QMessageBox::Information, Text(texts::kCannotOpenWorkbook));
        break;
    }
}

// Options are read from the controls before the window is locked. The session is cleared once, and
// each file is then added; the name box and the open folder end up naming the last file read. A
// cancel stops before the next file.
void TfmMain::LoadFiles(const QStringList& fileNames)
{
    TakeOptionsFromControls();
    RunBusy(true, [&] {
        m_session.ClearListView();
        for (const QString& file : fileNames) {
            if (m_cancelRequested)
                break;
            edFileName->setText(file);
            m_openFolder = QFileInfo(file).absolutePath();
            LoadOneFile(file);
        }
    });
}

// A false result for a file that exists means its kind was not recognised; a missing file gets no
// hint here.
void TfmMain::LoadOneFile(const QString& fileName)
{
    if (!m_session.LoadStatementFile(fileName) && QFileInfo(fileName).isFile())
        ShowHint(TranslatedText(10487, QStringLiteral("%1 is not a CSV, TXT, XLS or XLSX file and was not read."))
                     .arg(QFileInfo(fileName).fileName()));
}

// The first argument names a profile only when its profile file exists. Selecting it in the box
// also runs ProfileChosen through the box's signal. An index of 0, or -1 when not found, leaves
// the box as it was. Unlike LoadFiles, this neither clears the session nor remembers a folder.
void TfmMain::LoadFromCommandLine(const QStringList& arguments)
{
    if (arguments.isEmpty())
        return;
    qsizetype first = 0;
    if (!arguments.first().isEmpty() && QFileInfo::exists(m_session.ProfileFileName(arguments.first()))) {
        UpdateProfileList();
        const qsizetype index = m_session.ProfileEntries().indexOf(arguments.first());
        if (index > 0)
            cbProfiles->setCurrentIndex(static_cast<int>(index));
        first = 1;
    }
    TakeOptionsFromControls();
    RunBusy(true, [&] {
        for (qsizetype i = first; i < arguments.size() && !m_cancelRequested; ++i) {
            // Arguments that are not existing files are skipped rather than reported.
            if (!QFileInfo(arguments.at(i)).isFile())
                continue;
            edFileName->setText(arguments.at(i));
            LoadOneFile(arguments.at(i));
        }
    });
}

// The clipboard text is read before the lock. The name box is cleared only when something was
// pasted, so a later reload or Convert does not take the old file for the pasted text.
void TfmMain::Paste()
{
    if (m_busy)
        return;
    TakeOptionsFromControls();
    const QString text = QGuiApplication::clipboard()->text();
    RunBusy(true, [&] { m_session.PasteStatement(text); });
    if (!text.isEmpty())
        edFileName->clear();
}

void TfmMain::PasteShortcut()
{
    if (!IsTextField(QApplication::focusWidget()))
        Paste();
}

// Enter in the name box loads an existing file, and otherwise opens Browse, which proposes the
// typed name.
void TfmMain::FileNameEntered()
{
    if (m_busy)
        return;
    const QString name = edFileName->text().trimmed();
    if (NamesExistingFile(name))
        LoadFiles({ name });
    else
        Browse();
}

// Needs at least one load. The mapper dialog edits a copy of the configuration and the name, and
// cancelling it or leaving the name empty stops here. A failed save is shown and stops; a failed
// write of the current-profile setting only shows its message in the help panel and goes on.
void TfmMain::ReviewMapping()
{
    if (m_busy || m_session.LoadCount() == 0)
        return;
    QString name = ProposeProfileName(m_session.SelectedProfileName(), m_session.ProfilesFolder());
    TCSVConfig conf = m_session.Config();
    if (!TfmCSVMapper::DoCSVMapping(m_dialogs, this, m_session.SourceLines(), conf, name) || name.isEmpty())
        return;
    const Status saved = m_session.SaveProfile(name, conf);
    if (!saved) {
        m_dialogs.ShowMessage(this, QMessageBox::Warning, saved.message());
        return;
    }
    try {
        m_settings.WriteString(QStringLiteral("CurrentProfile"), name);
    } catch (const StorageWriteError& error) {
        SetHelpText(error.message(), QString());
    }
    const QString shown = cbProfiles->currentText();
    UpdateProfileList();
    const qsizetype index = m_session.ProfileEntries().indexOf(name);
    // When the box already shows this name, setting the same index would emit no signal, so the
    // profile is selected and the statement reloaded directly.
    if (shown != name) {
        // Choosing the entry reloads the statement with it.
        if (index > 0)
            cbProfiles->setCurrentIndex(static_cast<int>(index));
    } else {
        m_session.SelectProfile(static_cast<int>(index));
        ReloadCSVFile();
    }
}

void TfmMain::ProfileChosen(int index)
{
    m_session.SelectProfile(index);
    ReloadCSVFile();
}

// The signal blocker keeps clearing and refilling the box from firing ProfileChosen and a reload.
// An empty list shows a single "[auto]" entry, and a negative selected index shows entry 0.
void TfmMain::UpdateProfileList()
{
    m_session.UpdateProfileList();
    const QSignalBlocker blocker(cbProfiles);
    cbProfiles->clear();
    const QStringList& entries = m_session.ProfileEntries();
    cbProfiles->addItems(entries.isEmpty() ? QStringList { u'[' + TranslatedText(10421, QStringLiteral("auto")) + u']' } : entries);
    cbProfiles->setCurrentIndex(std::max(0, m_session.SelectedProfileIndex()));
}

void TfmMain::ReloadCSVFile()
{
    if (m_busy)
        return;
    TakeOptionsFromControls();
    RunBusy(true, [&] { m_session.ReloadCSVFile(); });
}

// Reads the named file again when it exists; otherwise the session reloads what it holds, for
// example pasted text.
void TfmMain::ParseAsIsClicked()
{
    if (m_busy)
        return;
    TakeOptionsFromControls();
    const QString name = edFileName->text().trimmed();
    if (NamesExistingFile(name))
        LoadFiles({ name });
    else
        ReloadCSVFile();
}

// The year is given to the session before the rows are read again, so the reread uses it.
void TfmMain::YearChanged(int year)
{
    m_session.SetDefaultYear(year);
    ParseAsIsClicked();
}

// Payee and memo options need no reread: only the derived rows are rebuilt, and only when there
// are rows.
void TfmMain::PayeeOptionsClicked()
{
    if (m_busy)
        return;
    m_session.Mapping().SetOptions({ SwitchPayeeMemo->isChecked(), DuplicatePayeeMemo->isChecked() });
    if (m_session.PreviewRowCount() > 0)
        RunBusy(false, [&] { m_session.UpdateTransactionsView(); });
}

// Changes only how dates are shown: the format is normalised and the preview repainted, without
// rereading or deriving rows.
void TfmMain::ShowDatesChanged()
{
    TViewFormats formats = m_session.ViewFormats();
    formats.date = TDateHelper::NormalizeDateFormat(ShowDates->currentText());
    m_session.SetViewFormats(formats);
    m_preview->RefreshAll();
}

// The input date format stays empty unless the user chose it. A checked button with id 1 means
// charges are positive. checkedId is -1 when no target button is checked, which becomes file type
// 0.
void TfmMain::TakeOptionsFromControls()
{
    SessionOptions& options = m_session.Options();
    options.inputDateFormat = m_inputDatesChosen ? cbInputDateFormat->currentText() : QString();
    options.inputEncoding = InputEncoding->currentText();
    options.chargesPositive = creditCardButtons->checkedId() == 1;
    options.parseAsIs = ckNoBodyDetection->isChecked();
    options.fieldSeparator = FieldSeparatorForChoice(fieldSeparatorButtons->checkedId());
    options.fileType = std::max(0, iifTargetButtons->checkedId());
    options.expensesAccount = edIIFExpensesAccountName->text();
    options.incomeAccount = edIIFIncomeAccountName->text();
    options.iifDateFormat = cbIIFDateFormat->currentText();
    m_session.Mapping().SetOptions({ SwitchPayeeMemo->isChecked(), DuplicatePayeeMemo->isChecked() });
}

// Refuses when there are no rows or none are checked, with a message for each case. The proposed
// name comes from the loaded name: "C:/in/may.csv" gives "may.iif", "C:/in/may.iif" gives
// "may-new.iif" so the source is not proposed for overwriting, and no typed name gives
// "file1.iif".
void TfmMain::Convert()
{
    if (m_busy)
        return;
    if (m_session.PreviewRowCount() == 0 || m_session.CheckedCount() == 0) {
        m_dialogs.ShowMessage(this, QMessageBox::Information,
            m_session.PreviewRowCount() == 0
                ? TranslatedText(9540,
                      QStringLiteral("There is nothing to convert yet: choose a statement with Browse, paste one "
                                     "with Paste, or drop a file on this window."))
                : TranslatedText(9541,
                      QStringLiteral("No row is checked, so there is nothing to convert: check the rows to convert "
                                     "(select them and press Space or Ctrl+K).")));
        return;
    }
    TakeOptionsFromControls();
    const QString typed = edFileName->text().trimmed();
    const QFileInfo loaded(typed);
    FileDialogRequest request { SaveDialogTitle(), m_saveFolder, QString(), QStringLiteral("(*.IIF) (*.iif *.IIF)") };
    if (request.folder.isEmpty() && !typed.isEmpty())
        request.folder = loaded.absolutePath();
    QString proposal = typed.isEmpty() ? QString() : loaded.completeBaseName();
    if (proposal.isEmpty())
        proposal = QStringLiteral("file1");
    proposal += QStringLiteral(".iif");
    if (proposal.compare(loaded.fileName(), Qt::CaseInsensitive) == 0)
        proposal = loaded.completeBaseName() + QStringLiteral("-new.iif");
    request.fileName = proposal;

    QString chosen = m_dialogs.GetSaveFileName(this, request);
    if (chosen.isEmpty())
        return;
    const QFileInfo target(chosen);
    // Any other suffix is replaced: "out.txt" becomes "out.iif", and "out" also becomes "out.iif".
    if (target.suffix().compare(QStringLiteral("iif"), Qt::CaseInsensitive) != 0)
        chosen = QDir(target.absolutePath()).filePath(target.completeBaseName() + QStringLiteral(".iif"));
    m_saveFolder = QFileInfo(chosen).absolutePath();
    m_saveFileName = chosen;
    // The count is taken before converting, for the message afterwards; a failed conversion
    // returns without a hint here.
    const qsizetype written = m_session.CheckedCount();
    if (!m_session.Convert(chosen))
        return;
    ShowHint(TranslatedText(10488, QStringLiteral("%1 transactions were written to %2."))
                 .arg(QLocale().toString(written), QDir::toNativeSeparators(chosen)));
    if (ckOpenAfterSave->isChecked())
        m_dialogs.OpenUrl(QUrl::fromLocalFile(chosen));
}

void TfmMain::OpenMappingFolder()
{
    m_dialogs.OpenUrl(QUrl::fromLocalFile(m_session.ProfilesFolder()));
}

// An empty address means no help page is installed. When the system cannot open the page, it is
// shown in the program's own help window.
void TfmMain::OpenHelp()
{
    const QUrl page = HelpPageUrl();
    if (page.isEmpty())
        m_dialogs.ShowMessage(this, QMessageBox::Information,
            TranslatedText(10489, QStringLiteral("The help page is not installed with this copy of the program.")));
    else if (!m_dialogs.OpenUrl(page))
        ShowHelpWindow(m_dialogs, this, page);
}

void TfmMain::ShowAbout()
{
    TfmAbout::ShowForm(m_dialogs, this, MyApp().Name, MyApp().Version, HelpPageUrl().toString(), kAboutFirstYear);
}

// Also runs after a model reset, which clears the selection, so the panel and the menu commands
// hide or disable with it.
void TfmMain::SelectionChanged()
{
    const bool selected = lvImport->selectionModel()->hasSelection();
    SelectedPanel->setVisible(selected);
    for (QAction* action : { mnCheck, mnUncheck, mnChangeSign })
        action->setEnabled(selected);
}

void TfmMain::CheckSelected(bool checked)
{
    if (!m_busy)
        m_edits->SetChecked(SelectedRows(), checked);
}

void TfmMain::ChangeSignOfSelected()
{
    if (!m_busy)
        m_edits->ChangeSign(SelectedRows());
}

// A double click changes the sign of only the clicked row.
void TfmMain::PreviewDoubleClicked(const QModelIndex& index)
{
    if (index.isValid() && !m_busy)
        m_edits->ChangeSign({ index.row() });
}

// Only the keypad modifier is allowed, so keypad minus works, while Ctrl, Shift or Alt with these
// keys pass on to the table. Space toggles the check marks of the selected rows.
bool TfmMain::PreviewKey(const QKeyEvent& key)
{
    if (m_busy || (key.modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return false;
    if (key.key() == Qt::Key_Space) {
        m_edits->ToggleChecked(SelectedRows());
        return true;
    }
    if (key.key() == Qt::Key_Minus) {
        m_edits->ChangeSign(SelectedRows());
        return true;
    }
    return false;
}

void TfmMain::FocusChanged(QWidget* old, QWidget* now)
{
    // Each rule table fires only when focus moves from it or one of its children, such as a cell
    // editor, to a widget outside it; moving between its own cells does not.
    QTableView* const views[] = { PayeeMapping, PayeeCategoryMapping, CategoryMapping };
    for (int table = 0; table < 3; ++table) {
        QTableView* view = views[table];
        const auto inside = [view](QWidget* widget) { return widget && (widget == view || view->isAncestorOf(widget)); };
        // After the editor has handed its text to the table.
        if (inside(old) && !inside(now))
            QTimer::singleShot(0, this, [this, table] { RuleTableLeft(table); });
    }
}

void TfmMain::RuleTableLeft(int table)
{
    // Deriving every row again gives the same texts while no rule changed.
    RuleTableModel* model = m_ruleModels[table];
    // Nothing is pushed while a load runs or when the table was not edited.
    if (m_busy || !model->IsEdited())
        return;
    // The lines before come from the session and the lines after from the model, so one command
    // holds both, and QUndoStack runs a command as soon as it is pushed.
    const QStringList before = m_session.Mapping().Table(RuleTableKind(table));
    const QStringList after = model->Lines();
    m_history->push(new FunctionCommand(
        [this, table, after] { ApplyRuleTable(table, after); }, [this, table, before] { ApplyRuleTable(table, before); }));
}

// Both the session and the table's model get the lines, so undo also puts back what the table
// shows; every row is then derived again.
void TfmMain::ApplyRuleTable(int table, const QStringList& lines)
{
    m_session.Mapping().SetTable(RuleTableKind(table), lines);
    m_ruleModels[table]->SetLines(lines);
    RunBusy(false, [&] { m_session.RepopulateItems(); });
}

bool TfmMain::eventFilter(QObject* watched, QEvent* event)
{
    // Hint handling comes first, so an event it uses never reaches the key handling below.
    if (HintEvent(watched, event))
        return true;
    if (watched == lvImport && event->type() == QEvent::KeyPress && PreviewKey(*static_cast<QKeyEvent*>(event)))
        return true;
    // Captions and fonts can change a side column's needs after it was fitted: the style's
    // metrics, for one, apply only once the window is shown.
    if (event->type() == QEvent::LayoutRequest) {
        // Only columns 0 and 2 are side columns; a layout request from the content of either one
        // fits that column again.
        for (const int column : { 0, 2 }) {
            const QScrollArea* scroll = SideColumnScroll(column);
            if (scroll && watched == scroll->widget())
                FitSideColumn(column);
        }
    }
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
        // Keys typed into a cell's editor go to the editor, not to the table.
        auto* view = qobject_cast<QTableView*>(watched);
        if (view && (view == PayeeMapping || view == PayeeCategoryMapping || view == CategoryMapping)) {
            std::vector<int> rows;
            for (const QModelIndex& index : view->selectionModel()->selectedIndexes())
                rows.push_back(index.row());
            // selectedIndexes gives one index per cell, so rows are sorted from the bottom and
            // duplicates dropped: cells in rows 2, 2 and 5 give rows 5 and 2. Removing from the
            // bottom keeps the rows still to be removed at their numbers.
            std::sort(rows.begin(), rows.end(), std::greater<>());
            rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
            for (const int row : rows)
                view->model()->removeRows(row, 1);
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void TfmMain::closeEvent(QCloseEvent* event)
{
    if (m_busy) {
        // The load ends at its next row; the window closes then.
        m_cancelRequested = true;
        m_closeRequested = true;
        event->ignore();
        return;
    }
    // Settings are written only on a close that succeeds, never while a load is still running.
    WriteSettings();
    event->accept();
}

void TfmMain::dragEnterEvent(QDragEnterEvent* event)
{
    // Drops are refused while a load runs or when they hold no local file.
    if (!m_busy && !LocalFiles(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void TfmMain::dropEvent(QDropEvent* event)
{
    const QStringList files = LocalFiles(event->mimeData());
    if (m_busy || files.isEmpty())
        return;
    // The drop is accepted now, even though the load runs later.
    event->acceptProposedAction();
    // Loaded once the drop has returned to the source.
    QTimer::singleShot(0, this, [this, files] { LoadFiles(files); });
}

} // namespace ledrook
