#pragma once

#include "iif/IIFBlockCheck.h"
#include "iif/IIFWriter.h"
#include "iif/ParsedTransactionView.h"
#include "model/TransactionList.h"
#include "reading/CSVConfig.h"
#include "reading/DateHelper.h"
#include "reading/ReadingContext.h"
#include "reading/RowLoader.h"
#include "workspace/AccountMapping.h"
#include "workspace/DoubtReport.h"
#include "workspace/PayeeCategoryMapping.h"
#include "workspace/PreviewOrder.h"
#include "workspace/RunningBalance.h"
#include "workspace/SessionOptions.h"

#include <QElapsedTimer>
#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace ledrook {

class AnsiTextFile;

class SessionListener;
enum class MessageKind;
class TParsedTransaction;

/// One conversion: the statement lines that are loaded, the layout they were read with, the
/// transactions found in them with their preview rows, and the writing of the checked rows as
/// an IIF file. A window, or a quiet command-line run, owns one session and shows it through
/// its `SessionListener`; the session itself never shows anything.
///
/// Call order: set the options (`Options`, or `ReadSessionOptions`), `SetProfilesFolder` and
/// `UpdateProfileList`; then any number of loads (`LoadStatementFile`, `PasteStatement`),
/// which append transactions; review through `PreviewRows` (check, sign, order); and
/// `SaveIIFFile`. `ClearListView` empties the session; Browse, Paste and reloads start with it.
///
/// A window reads the preview by row position only (`PreviewRowCount`, `PreviewText`,
/// `IsChecked`, ...), never through the transactions, so their storage can change behind it.
///
/// A load asks its listener between rows whether it was cancelled; a cancelled load leaves
/// the session empty.
class ConversionSession {
public:
    using PreviewRow = ledrook::PreviewRow;

    explicit ConversionSession(SessionListener& listener);
    ~ConversionSession();
    ConversionSession(const ConversionSession&) = delete;
    ConversionSession& operator=(const ConversionSession&) = delete;

    SessionOptions& Options() { return m_options; }
    /// The regional settings, date reading state and parse-as-is switch the session reads
    /// with; taken from the settings in force when the session is made, kept across loads.
    TReadingContext& Reading() { return m_reading; }
    const TReadingContext& Reading() const { return m_reading; }
    /// The year given to dates written without one (the window's year box); takes effect for
    /// the next load.
    void SetDefaultYear(int year) { m_reading.dates.defaultYear = year; }
    const SessionOptions& Options() const { return m_options; }
    /// The payee and category rules with the payee and memo options; their tables list the
    /// payees and categories of the rows loaded so far.
    TPayeeCategoryMapping& Mapping();
    /// The target account names.
    TAccountMapping& AccountMapping() { return m_accountMapping; }

    // ---- profiles ----
    /// The folder of the mapping profiles ("CSV Mappings"), with a trailing separator.
    void SetProfilesFolder(const QString& folder);
    const QString& ProfilesFolder() const { return m_profilesFolder; }
    /// Lists "[auto]" and the profiles of the folder in name order; leaves the entries as they
    /// are when the folder holds none.
    void UpdateProfileList();
    const QStringList& ProfileEntries() const { return m_profileEntries; }
    int SelectedProfileIndex() const { return m_selectedProfile; }
    /// Selects a profile entry (-1 or 0: automatic detection) without reloading.
    void SelectProfile(int index);
    /// The selected profile's name; empty when "[auto]" or nothing is selected.
    QString SelectedProfileName() const;
    QString ProfileFileName(const QString& profileName) const;
    /// Saves `conf` as the profile `profileName` (replacing a profile of that name) and lists
    /// the profiles again; the selection stays. The failure message names the file.
    Status SaveProfile(const QString& profileName, const TCSVConfig& conf);
    /// The profile's file lies in the profiles folder itself: a name such as "../x" that
    /// reaches outside it names no profile.
    bool IsInProfilesFolder(const QString& profileName) const;

    // ---- loading ----
    /// Loads a statement file by its extension (CSV, TXT, DAT, or one that contains XLS) and
    /// refreshes the preview and the mappings; other files are not read. True when a reader
    /// took the file. When memory runs out, the session keeps what it had before the load.
    bool LoadStatementFile(const QString& fileName);
    void LoadTextStatement(const QString& fileName);
    void LoadWorkbookStatement(const QString& fileName);
    /// The Paste command: clears the session and loads the text, Tab-separated first.
    void PasteStatement(const QString& clipboardText);
    void LoadClipboardStatement(const QString& text);
    /// Parses `lines` into transactions appended to the session; returns how many were added.
    int LoadTransactions(
        const QString& label, QStringList& lines, const QString& profileName, bool remapOnEmpty);
    /// Parses the loaded source lines again with the current options.
    void ReloadCSVFile();
    /// Empties the session: transactions, preview rows, loads and mapped accounts.
    void ClearListView();
    /// The mapping dialog's preview: walks the loaded lines with `conf` as a load would, on a
    /// copy of the session's reading state, so the session stays exactly as it was. Returns
    /// the number of rows shown to `onRow`.
    int PreviewLayout(const TCSVConfig& conf, const RowHandler& onRow, const HeaderHandler& onHeader) const;

    const QStringList& SourceLines() const { return m_sourceLines; }
    /// Whether the lines of a loaded file stay for a reload and the mapping dialog (the
    /// default); a run that only converts lets them go once they are read.
    void SetKeepSourceLines(bool keep) { m_keepSourceLines = keep; }
    const TCSVConfig& Config() const { return m_conf; }
    /// Number of loads since the last clear ("Review Mapping" is enabled when not 0).
    int LoadCount() const { return m_loadCount; }
    const TTransactionList& Transactions() const { return m_transactions; }

    // ---- preview ----
    /// Rebuilds the preview rows from the transactions and derives each one's payee, memo and
    /// mapped names. Rows there were keep their order, check mark and sign; rows added since
    /// follow in load order, checked (except those without a date or with an unreadable amount).
    void UpdateTransactionsView();
    /// Derives the payee, memo and mapped names of every row again (after a rule edit).
    void RepopulateItems();
    /// Test only: the rows per block of the derivation on two threads (blocks of a statement
    /// shorter than two blocks are derived on the calling thread alone).
    void SetDerivationBlockRowsForTesting(qsizetype rows) { m_derivationBlockRows = rows; }
    /// The rows whose IIF text is formatted as one block when a file is written.
    void SetIIFBlockRowsForTesting(qsizetype rows) { m_iifBlockRows = rows; }
    const std::vector<PreviewRow>& PreviewRows() const { return m_previewRows; }
    qsizetype PreviewRowCount() const { return static_cast<qsizetype>(m_previewRows.size()); }
    /// The text of the preview column at position `column` of `TParsedTransactionView::Header`,
    /// in the view formats; empty for a position that is no column.
    QString PreviewText(qsizetype row, int column) const;
    bool IsChecked(qsizetype row) const { return m_previewRows[row].checked; }
    /// Whether the loader could not read the row completely (it has no date): such a row
    /// starts unchecked.
    bool IsUnreadable(qsizetype row) const;
    qsizetype CheckedCount() const;
    qsizetype UnreadableCount() const;
    void SetChecked(qsizetype row, bool checked);
    /// Changes the sign of the amount of each row's transaction and of its split parts.
    void ChangeSign(const std::vector<qsizetype>& rows);
    /// Whether the user changed the row's sign or its check mark from the one it started with.
    /// Check marks, sign changes and order stay while the rows are derived again (payee options,
    /// rules); a reload reads new rows, which start afresh.
    bool IsChangedByUser(qsizetype row) const;
    bool HasUserChanges() const;
    /// The order of the rows, to be given back to `RestorePreviewOrder` (undoing a sort).
    std::vector<qsizetype> PreviewOrder() const;
    /// False, with the order unchanged, when `order` is not one of the current rows.
    bool RestorePreviewOrder(const std::vector<qsizetype>& order);
    /// The patterns the preview shows dates and numbers with ("Show Dates").
    void SetViewFormats(const TViewFormats& formats) { m_viewFormats = formats; }
    const TViewFormats& ViewFormats() const { return m_viewFormats; }
    /// Orders the preview by a column (see `SortPreviewRows`); Convert writes in this order.
    void SortPreview(int column, bool ascending);
    /// The doubtful rows of every load since the last clear, in load and line order, counted
    /// per kind, with the assumptions the loads rest on. Built on each call, in time linear in
    /// the number of rows.
    TDoubtReport DoubtReport() const;
    /// Marks again the rows whose texts the IIF code page in use cannot hold, after it changed;
    /// returns the hint that counts the characters lost, empty when none is.
    QString CheckCodePage();
    /// The file-wide readings of the loads so far, in load order.
    const QList<TAssumption>& Assumptions() const { return m_assumptions; }
    /// Whether the last load was cancelled by the listener.
    bool LoadWasCancelled() const { return m_cancelled; }
    /// The transactions of the checked rows, in preview order.
    QList<TParsedTransaction*> PrepareTransactionList() const;
    /// Writes the checked rows as an IIF file, replacing an existing file. On failure the
    /// listener shows "Cannot save to this file", nothing is left on disk, and false returns.
    /// A transaction that would not balance, or lacks a valid date or an account, is such a
    /// failure.
    bool SaveIIFFile(const QString& fileName);
    /// Why the last `SaveIIFFile` failed, with the file's name or the faulty row; empty after
    /// a success.
    const QString& LastSaveFailure() const { return m_lastSaveFailure; }
    /// The Convert command once the user chose `fileName`: writes the checked rows with the IIF
    /// date format of the options, then remembers the chosen account names (also after a
    /// failed write). Nothing happens when no row is checked.
    bool Convert(const QString& fileName);

    // ---- command line ----
    /// Whether the arguments ask for a conversion without window: at least two, the last
    /// with the extension ".iif".
    static bool isCommandLineQuiet(const QStringList& arguments);
    /// What a command-line conversion did.
    struct CommandLineResult {
        bool conversionDue = false;
        int inputsLoaded = 0;
        /// Existing files whose extension names no statement format.
        QStringList notStatements;
        /// Why the arguments were refused before anything was read; empty when they were not.
        QString refusal;
        /// Memory ran out during a load: the conversion stopped there.
        bool outOfMemory = false;
        /// One message for each statement argument that is missing or could not be read.
        QStringList unread;
        /// One message for each row that was not read completely or was joined from several
        /// lines, with its file and line.
        QStringList incompleteRows;
        bool written = false;
    };
    /// Selects the profile named by the first argument (when its file exists; one outside the
    /// profiles folder refuses the arguments), loads every
    /// existing input file in order, and writes the output file named by a last ".iif"
    /// argument. Nothing is written when no checked transaction was found.
    CommandLineResult LoadFromCommandLine(const QStringList& arguments);
    /// Whether a command-line argument names a stored profile.
    bool NamesProfile(const QString& argument) const;

private:
    void PrepareFileLines(QStringList& lines, QChar separator);
    /// What to say of each source line joined from several file lines, by its position.
    QHash<qsizetype, QString> JoinedLineTexts() const;
    /// Loads `m_sourceLines`, read from `fileName`.
    void LoadSourceLines(const QString& fileName);
    /// The 1-based line of the statement file that a 1-based position in the source lines
    /// starts at, quoted line breaks and leading blank lines counted.
    int FileLineNumber(int sourceLine) const;
    void ReportUnreadable(const QString& fileName, const QString& reason, MessageKind kind, const QString& windowText);
    void LoadCSVHeader(const QStringList& header);
    bool LoadCSVRow(int rowNumber);
    /// What a load found that the user should know about.
    struct LoadFindings {
        int incompleteRows = 0;
        bool everyDateAmbiguous = false;
        DateOrderEvidence dateOrder = DateOrderEvidence::NotNeeded;
        int balanceRows = 0;
        bool chargesLookPositive = false;
        int amountsBeyondCents = 0;
        int amountsReadEitherWay = 0;
        TBalanceCheck balance;
        QString lostCharacters;
        qsizetype hiddenRows = 0;
        /// File lines of pending rows left out undated.
        std::vector<int> pendingLines;
    };
    void ShowLoadHint(int count, const LoadFindings& findings);
    /// Notes the rows a load appended from `firstRow` on, read from the 1-based `rowLines` of
    /// the source lines, and the assumptions the load's findings rest on.
    void NoteLoad(qsizetype firstRow, const std::vector<qint32>& rowLines, const LoadFindings& findings);
    /// Marks the rows whose texts the IIF code page cannot hold and notes the code page as an
    /// assumption; the rows' earlier marks go first. Returns the hint that says how many
    /// characters are lost, empty when none is.
    QString NoteLostCharacters(const QList<TParsedTransaction*>& rows);
    /// Forgets the rows from `firstRow` on and the assumptions from `firstAssumption` on.
    void ForgetLoadsFrom(qsizetype firstRow, qsizetype firstAssumption);
    /// The preview and both mappings made again over all transactions.
    void RefreshAfterLoads();
    void FillDueRuleRows();
    /// Loads the statement arguments of a command line into `result`; false when memory ran
    /// out, which ends the conversion.
    bool LoadCommandLineFiles(const QStringList& files, CommandLineResult& result);
    bool ReadStatementFile(const QString& fileName);
    /// Runs a load. When memory runs out it drops what the load added, says so, and keeps the
    /// transactions the session had; false then.
    bool KeepsWhatItHadIfMemoryRunsOut(const std::function<void()>& load);
    /// Lets the listener repaint every few thousand rows; true when it cancelled the load.
    bool PauseForEvents(qsizetype row);
    void CancelLoad();

    /// How many leading transactions have their texts derived, and under which rules and date
    /// reading: a rebuild after a load derives only the rows it added.
    struct DerivationInputs {
        int mappingGeneration = -1;
        TDateHelper::TReadingState dates;
        bool operator==(const DerivationInputs&) const = default;
    };
    struct DerivedTexts {
        qsizetype count = 0;
        /// The last of them, to notice a list that changed otherwise than at its end.
        const TParsedTransaction* last = nullptr;
        DerivationInputs inputs;
    };
    DerivationInputs CurrentDerivationInputs() const;
    /// Derives the texts of the preview rows from `first` on, on two threads; `between` runs
    /// on this thread between blocks, while no row is being derived, and stops the derivation
    /// by returning false (then false).
    bool DeriveTexts(qsizetype first, const std::function<bool()>& between);
    /// Writes the IIF text of the checked preview rows after the header, formatted in blocks on
    /// two threads, and stops at the first faulty block, whose fault it returns.
    IIFBlockFault WriteIIFRows(AnsiTextFile& file, const IIFBlockCheck& headerCheck);

    SessionListener& m_listener;
    SessionOptions m_options;
    TReadingContext m_reading;
    /// The options as the last write used them; the date format is set by a conversion.
    TIIFWriterSettings m_iifSettings;
    QString m_profilesFolder;
    QStringList m_profileEntries;
    int m_selectedProfile = -1;
    QStringList m_sourceLines;
    /// The file (as named to the session) or "Clipboard" the source lines come from.
    QString m_sourceName;
    /// Rows with cells that the source workbook hides, left out of the source lines.
    qsizetype m_sourceHiddenRows = 0;
    bool m_keepSourceLines = true;
    /// For each source line, the 0-based line of the file it starts at; empty for pasted text.
    QList<qsizetype> m_sourceLineNumbers;
    /// The source lines joined from several lines of the file: the 0-based file line each starts
    /// at, and the last one it took.
    QHash<qsizetype, qsizetype> m_joinedFileLines;
    /// While the command line loads its files: where unreadable files are noted instead of shown.
    QStringList* m_unreadFiles = nullptr;
    /// The separator that wrote `m_sourceLines` from a workbook's cells; null when it is guessed.
    QChar m_sourceSeparator;
    TCSVConfig m_conf;
    TTransactionList m_transactions;
    /// For each transaction, the 1-based line of its file it was read from.
    std::vector<qint32> m_rowLines;
    /// The file lines of the pending rows the last load left out undated.
    std::vector<int> m_pendingLinesLeftOut;
    /// Where each load's rows start in the transactions, and what it read.
    struct LoadedRows {
        qsizetype firstRow = 0;
        QString file;
    };
    std::vector<LoadedRows> m_loadedRows;
    QList<TAssumption> m_assumptions;
    std::vector<PreviewRow> m_previewRows;
    TPayeeCategoryMapping m_mapping;
    TAccountMapping m_accountMapping;
    int m_loadCount = 0;
    DerivedTexts m_derived;
    qsizetype m_derivationBlockRows = 4096;
    qsizetype m_iifBlockRows = 4096;
    QString m_lastSaveFailure;
    /// The statement files loaded since the last clear: never the file to write.
    QStringList m_loadedFiles;
    /// While set, loads leave the preview and the mappings to one `RefreshAfterLoads`.
    bool m_deferRefresh = false;
    /// The unmapped payees and categories of the rows wait to be added to the rule tables until
    /// the tables are shown or saved: a conversion from the command line never reads them.
    bool m_ruleRowsDue = false;
    /// Set when memory ran out during a load.
    bool m_outOfMemory = false;
    QElapsedTimer m_lastProgress;
    int m_rowsSinceClockReading = 0;
    bool m_cancelled = false;
    TViewFormats m_viewFormats = TViewFormats::Shown();
};

} // namespace ledrook
