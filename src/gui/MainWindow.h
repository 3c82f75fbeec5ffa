#pragma once

#include "services/Translatable.h"
#include "workspace/ConversionSession.h"
#include "workspace/SessionListener.h"

#include <QElapsedTimer>
#include <QMainWindow>
#include <QPointer>

#include <functional>

class QAction;
class QButtonGroup;
class QCheckBox;
class QKeyEvent;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListView;
class QMenu;
class QProgressBar;
class QPushButton;
class QScrollArea;
class QSpinBox;
class QSplitter;
class QTabWidget;
class QTableView;
class QUndoStack;

namespace ledrook {

class AccountMappingArea;
class AssumptionBar;
struct FileDialogRequest;
class ModalDialogs;
class PreviewEdits;
class PreviewModel;
class RawLinesModel;
class RuleTableModel;
class SourceTableModel;
class TStorage;

/// The main window: loading statements (Browse, Paste, the file-name box, drag and drop),
/// reviewing the preview, the source, the rules and the account names, and Convert. It owns
/// the conversion session and shows what the session reports; modal windows go through
/// `ModalDialogs`.
///
/// Settings are read from `settings` when the window is made and written when it closes.
/// While a load runs the window stays responsive, but only Cancel acts: nothing else can
/// change the session until the load ends.
class TfmMain : public QMainWindow, public ITranslatable, private SessionListener {
    Q_OBJECT
public:
    TfmMain(ModalDialogs& dialogs, TStorage& settings, QWidget* parent = nullptr);
    ~TfmMain() override;

    /// The rest of an interactive start: loads the statement files among `arguments` (a first
    /// argument naming a profile selects it), takes the remembered account names and the
    /// window's place, and at the first idle moment shows the first-run notice and Browse.
    void Start(const QStringList& arguments);
    /// Loads the statement files among `arguments` as a start with them does.
    void LoadFromCommandLine(const QStringList& arguments);
    /// Whether this start is the first for this user (no "installed" setting was there).
    bool FirstTimeRun() const { return m_firstTimeRun; }
    /// Clears the session and loads the files as Browse does with the files chosen.
    void LoadFiles(const QStringList& fileNames);

    ConversionSession& Session() { return m_session; }

    // ITranslatable: the captions are read by id from the main section's texts, which the
    // translator updates first, so each pass ends by applying them all.
    QString GetTranslateSectionName() const override { return QStringLiteral("TfmMain"); }
    void Translate(quint16 iKey, const QString& value) override;
    void PostTranslate() override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // SessionListener
    void ShowMessage(MessageKind kind, const QString& text) override;
    void ShowHint(const QString& text) override;
    void SourceTableReset(const QStringList& columnNames) override;
    void SourceRowLoaded(int lineIndex) override;
    void ProfileSelectionCleared() override;
    void ProcessEvents() override;
    bool LoadCancelled() const override;

    // building (MainWindowLayout.cpp)
    void BuildWidgets();
    QWidget* BuildTopBar();
    QWidget* BuildLeftColumn();
    QWidget* BuildCentre();
    QWidget* BuildTransactionsPage();
    QWidget* BuildSourcePage();
    QWidget* BuildMappingPage();
    QWidget* BuildRightColumn();
    void BuildMenus();
    void BuildStatusBar();
    void FitSideColumns();
    /// Raises the minimum width of side column `index` (0 left, 2 right) to what its controls
    /// need; returns that width.
    int FitSideColumn(int index);
    QScrollArea* SideColumnScroll(int index) const;
    void ConnectHandlers();

    // texts (MainWindowTexts.cpp)
    /// The captions in the current language, each with an access key.
    void ApplyTexts();
    void ApplyCaptions();
    void AssignAccessKeys();
    static QString OpenDialogTitle();
    static QString SaveDialogTitle();
    static QString OpenDialogFilter();

    void BuildLanguageMenu();
    /// The hint of the control under the mouse (named by itself or its nearest named parent).
    void ShowHintFor(QWidget* widget);
    QString HintFor(QWidget* widget) const;
    /// Hover and tooltip events of this window's controls; true when the event was handled.
    bool HintEvent(QObject* watched, QEvent* event);

    // settings (MainWindowSettings.cpp)
    void ReadSettings();
    void WriteSettings();
    void RestoreGeometry();

    // handlers
    void FirstIdle();
    void Browse();
    /// Takes the user to the choice behind a file-wide assumption.
    void ChangeAssumption(TAssumptionKind kind);
    /// Writes the IIF file in the chosen code page from now on, and marks the rows it cannot hold.
    void CodePageChosen();
    /// The open dialog's request, as Browse and the IIF-layout conversion start it.
    FileDialogRequest OpenRequest() const;
    void ConvertIIFLayout();
    void Paste();
    void FileNameEntered();
    void ReviewMapping();
    void ReloadCSVFile();
    void ParseAsIsClicked();
    void YearChanged(int year);
    void PayeeOptionsClicked();
    void ShowDatesChanged();
    void Convert();
    void OpenMappingFolder();
    void OpenHelp();
    void ShowAbout();
    // update and translation commands (MainWindowServices.cpp)
    void CheckForUpdates();
    void EditTranslation();
    /// Switches to `code` and says when its language file was refused.
    void SwitchLanguage(const QString& code);
    void SubmitTranslation();
    /// "Submit selected translation" only for a language read from a file.
    void UpdateSubmitAvailability();
    void SelectionChanged();
    void CheckSelected(bool checked);
    void ChangeSignOfSelected();
    void PreviewDoubleClicked(const QModelIndex& index);
    void RuleTableLeft(int table);
    /// Gives the rules of `table` to the session and derives every row again.
    void ApplyRuleTable(int table, const QStringList& lines);
    /// Space and the minus key on the preview; true when the key was used.
    bool PreviewKey(const QKeyEvent& key);
    void FocusChanged(QWidget* old, QWidget* now);
    void UpdateProfileList();
    void ProfileChosen(int index);
    void PasteShortcut();

    // session glue
    /// Runs a session operation that may take long: the window is locked, a progress bar and
    /// Cancel are shown, and the views are refreshed afterwards (after a `load` also the
    /// source, rules and account names). Nothing happens while another one runs.
    void RunBusy(bool load, const std::function<void()>& operation);
    /// Loads one file of the session; a file of another kind is named in the hint panel.
    void LoadOneFile(const QString& fileName);
    void RefreshAfterLoad();
    void UpdateAvailableControls();
    void UpdateCounts();
    void UpdateColumnRoles();
    /// Adds to what the status bar says about the last load (cleared when the next starts).
    void AddStatusNote(const QString& text);
    void TakeOptionsFromControls();
    void FitPreviewColumns();
    void FitSourceColumns();
    std::vector<qsizetype> SelectedRows() const;
    QString DefaultFolder() const;
    void SetHelpText(const QString& text, const QString& link);
    void ShowDefaultHint();

    ModalDialogs& m_dialogs;
    TStorage& m_settings;
    ConversionSession m_session;
    PreviewModel* m_preview = nullptr;
    SourceTableModel* m_sourceTable = nullptr;
    RawLinesModel* m_rawLines = nullptr;
    /// The rule tables in the order of `m_ruleModels`.
    static TMappingTable RuleTableKind(int table);
    RuleTableModel* m_ruleModels[3] {};
    /// Check marks, sign changes, sorting and rule edits since the rows were read.
    QUndoStack* m_history = nullptr;
    PreviewEdits* m_edits = nullptr;

    /// "Input Dates" was chosen by the user (stored or picked); otherwise it only shows the
    /// regional order, which the session follows until rows overturn it.
    bool m_inputDatesChosen = false;
    bool m_firstTime = false;
    bool m_firstTimeRun = false;
    bool m_busy = false;
    bool m_cancelRequested = false;
    bool m_closeRequested = false;
    QElapsedTimer m_lastEvents;
    qsizetype m_lastLine = 0;
    QString m_openFolder;
    QString m_saveFolder;
    QString m_saveFileName;
    QString m_helpLink;
    QString m_lastBusyHint;

    // Controls, named as their object names.
    QLineEdit* edFileName = nullptr;
    QPushButton* btReadFile = nullptr;
    QPushButton* btPasteFromClipboard = nullptr;
    QComboBox* cbProfiles = nullptr;
    QPushButton* btReviewMapping = nullptr;
    QLabel* laInputDates = nullptr;
    QComboBox* cbInputDateFormat = nullptr;
    QLabel* laYear = nullptr;
    QSpinBox* edYear = nullptr;
    QLabel* laInputEncoding = nullptr;
    QComboBox* InputEncoding = nullptr;
    QGroupBox* rgCreditCardSwitch = nullptr;
    QButtonGroup* creditCardButtons = nullptr;
    QCheckBox* ckNoBodyDetection = nullptr;
    QGroupBox* rgFieldSeparator = nullptr;
    QButtonGroup* fieldSeparatorButtons = nullptr;
    QCheckBox* SwitchPayeeMemo = nullptr;
    QLabel* laHelpHint = nullptr;
    QPushButton* btHint = nullptr;
    QTabWidget* pcMain = nullptr;
    QWidget* tsGrid = nullptr;
    /// Which source column feeds which part of the rows below.
    QLabel* laColumnRoles = nullptr;
    AssumptionBar* m_assumptionBar = nullptr;
    QTableView* lvImport = nullptr;
    QWidget* SelectedPanel = nullptr;
    QLabel* laSelected = nullptr;
    QPushButton* SelectedCheck = nullptr;
    QPushButton* SelectedUncheck = nullptr;
    QPushButton* SelectedChangeSign = nullptr;
    QLabel* laShowDates = nullptr;
    QComboBox* ShowDates = nullptr;
    QPushButton* btSave = nullptr;
    QWidget* tsSource = nullptr;
    QTabWidget* pcSource = nullptr;
    QTableView* CSVView = nullptr;
    QListView* meFileSource = nullptr;
    QWidget* tsPayeeMapping = nullptr;
    QSplitter* mappingSplitter = nullptr;
    QTableView* PayeeMapping = nullptr;
    QTableView* PayeeCategoryMapping = nullptr;
    QTableView* CategoryMapping = nullptr;
    QLabel* laMappingForms = nullptr;
    QScrollArea* rightColumn = nullptr;
    QSplitter* m_columns = nullptr;
    AccountMappingArea* accountMapping = nullptr;
    QGroupBox* gbIIF = nullptr;
    QLabel* laIIFExpenses = nullptr;
    QLineEdit* edIIFExpensesAccountName = nullptr;
    QLabel* laIIFIncome = nullptr;
    QLineEdit* edIIFIncomeAccountName = nullptr;
    QLabel* laIIFDateFormat = nullptr;
    QComboBox* cbIIFDateFormat = nullptr;
    QLabel* laIIFCodePage = nullptr;
    QComboBox* cbIIFCodePage = nullptr;
    QGroupBox* rgIIFTarget = nullptr;
    QButtonGroup* iifTargetButtons = nullptr;
    QCheckBox* DuplicatePayeeMemo = nullptr;
    QCheckBox* ckOpenAfterSave = nullptr;
    QLabel* laCounts = nullptr;
    QLabel* laStatusNote = nullptr;
    QProgressBar* progressBar = nullptr;
    QPushButton* btCancelLoad = nullptr;

    QMenu* mnFile = nullptr;
    QAction* mnLoad = nullptr;
    QAction* mnSave = nullptr;
    QAction* OpenMappingFolder1 = nullptr;
    QAction* mnConvertIIFLayout = nullptr;
    QAction* mnExit = nullptr;
    QMenu* mnEdit = nullptr;
    QAction* mnPaste = nullptr;
    QAction* mnUndo = nullptr;
    QAction* mnRedo = nullptr;
    QAction* mnCheck = nullptr;
    QAction* mnUncheck = nullptr;
    QAction* mnChangeSign = nullptr;
    QMenu* mnLanguage = nullptr;
    QAction* mnAddEditTranslation = nullptr;
    QAction* Submitselectedtranslation1 = nullptr;
    QMenu* mnHelp = nullptr;
    QAction* mnOnlineHelp = nullptr;
    QAction* mnCheckForUpdates = nullptr;
    QAction* mnAbout = nullptr;
};

} // namespace ledrook
