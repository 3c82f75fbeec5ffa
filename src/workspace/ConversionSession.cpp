/*
 * Runs a conversion session: statement files, workbooks or clipboard text become lines, the lines
 * are read into parsed transactions with a detected layout or a saved profile, the transactions
 * become preview rows whose texts are derived on two threads, and the checked rows are written as
 * an IIF file block by block. Every load goes through KeepsWhatItHadIfMemoryRunsOut, so a failed
 * allocation rolls the rows back to those before it. m_deferRefresh lets the command line load
 * many files and build the preview and mappings once. The listener receives every message, hint
 * and progress event, and its LoadCancelled answer stops a load.
 */
#include "workspace/ConversionSession.h"

#include "common/DelphiString.h"
#include "common/Formatting.h"
#include "common/RegionalSettings.h"
#include "common/ScopedChange.h"
#include "common/StringLists.h"
#include "common/TextFile.h"
#include "iif/IIFBlockCheck.h"
#include "iif/IIFTextBlock.h"
#include "iif/IIFWriter.h"
#include "iif/MoneyCents.h"
#include "iif/ParsedTransactionView.h"
#include "model/ParsedTransaction.h"
#include "reading/BinaryText.h"
#include "reading/CSVSplitter.h"
#include "reading/ColumnRecognition.h"
#include "reading/DateHelper.h"
#include "reading/RowLoader.h"
#include "reading/TableCheck.h"
#include "reading/TextStatementReader.h"
#include "reading/workbook/WorkbookReader.h"
#include "common/BlockPairs.h"
#include "workspace/ChargeSigns.h"
#include "workspace/LayoutFindings.h"
#include "common/OrderedBlocks.h"
#include "workspace/SessionListener.h"
#include "workspace/SessionTexts.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <array>
#include <filesystem>
#include <functional>
#include <new>
#include <optional>
#include <system_error>
#include <utility>

namespace ledrook {

namespace {

// Shortest time between two progress hints, in milliseconds.
constexpr qint64 kProgressIntervalMs = 1000;
/// Rows derived between two looks at the listener's events.
constexpr qsizetype kRowsBetweenEvents = 4096;
/// No statement line is longer: a longer one is a file without line breaks, or one whose
/// stray quote joined all lines after it, and reading it as a row would take minutes.
constexpr qsizetype kLongestLine = 100'000;
const QString kProfileExtension = QStringLiteral(".csvmap");
const QString kClipboardLabel = QStringLiteral("Clipboard");

/// Thrown from the row handler to leave the row loader when the listener cancelled.
struct LoadCancelledSignal { };

/// A row without a readable date, or with a money cell that held no amount: it is shown but
/// left unchecked, so that nothing the bank did not write is converted without a word.
bool IsIncomplete(const TParsedTransaction& t)
{
    return t.Date() == kNoDate || t.AmountUnread();
}

enum class DateAmbiguity { None, SameEitherWay, DayAndMonthSwap };

/// Whether the date of `t` would read as another day with day and month swapped: written with
/// numbers only, not year first, both 12 or less.
DateAmbiguity AmbiguityOf(const TParsedTransaction& t)
{
    const QString raw = Trim(t.RawDate());
    const bool yearFirst = raw.size() >= 4 && std::all_of(raw.begin(), raw.begin() + 4, IsAsciiDigit);
    if (yearFirst || std::any_of(raw.begin(), raw.end(), [](QChar c) { return c.isLetter(); }))
        return DateAmbiguity::None;
    int year = 0;
    int month = 0;
    int day = 0;
    // Day and month come from the date as read, not from its raw text.
    DecodeDate(t.Date(), year, month, day);
    // Day 5 with month 3 gives DayAndMonthSwap, day 4 with month 4 gives SameEitherWay, and any
    // day of 13 or more gives None.
    if (day > 12 || month > 12)
        return DateAmbiguity::None;
    return day == month ? DateAmbiguity::SameEitherWay : DateAmbiguity::DayAndMonthSwap;
}

/// What decided the order of dates that all read both ways, as a sentence after the hint's.
QString DateOrderEvidenceText(DateOrderEvidence evidence)
{
    // NotNeeded and any value outside the switch give an empty text, so nothing is added to the
    // hint.
    switch (evidence) {
    case DateOrderEvidence::NotNeeded:
        break;
    case DateOrderEvidence::DottedDates:
        return u' ' + Text(texts::kDateOrderFromDots);
    case DateOrderEvidence::DecimalComma:
        return u' ' + Text(texts::kDateOrderFromDecimalComma);
    case DateOrderEvidence::ShorterSpan:
        return u' ' + Text(texts::kDateOrderFromSpan);
    case DateOrderEvidence::RegionalOrder:
        return u' ' + Text(texts::kDateOrderFromRegion);
    }
    return QString();
}

/// A workbook row of empty cells exported as commas only (up to 92 of them).
bool IsBlankWorkbookLine(const QString& line)
{
    // Blank text counts as blank whatever its length; only lines of up to 92 characters are tested
    // for commas alone.
    if (TrimSpaces(line).isEmpty())
        return true;
    if (line.size() > 92)
        return false;
    return std::all_of(line.begin(), line.end(), [](QChar c) { return c == u','; });
}

QString FaultMessage(const IIFBlockFault& fault)
{
    const QString row = QString::number(fault.row);
    switch (fault.kind) {
    case IIFBlockFault::Kind::Unbalanced:
        // An unbalanced row also shows how far off it is, its cents turned back into money with
        // two decimals.
        return Text(texts::kRowUnbalanced).arg(row, FormatFloat(QStringLiteral("0.00"), FromCents(fault.offCents)));
    case IIFBlockFault::Kind::InvalidDate:
        return Text(texts::kRowWithoutValidDate).arg(row);
    case IIFBlockFault::Kind::EmptyAccount:
        return Text(texts::kRowWithoutAccount).arg(row);
    case IIFBlockFault::Kind::None:
        break;
    }
    return QString();
}

void ChangeSignOf(TParsedTransaction& t)
{
    t.SetAmount(-t.Amount());
    // Split parts hold amounts of their own; they change sign with the total so that the parts
    // still add up to it.
    for (TParsedTransaction* part : t.Split())
        part->SetSplitAmount(-part->SplitAmount());
}

bool SameFile(const QString& a, const QString& b)
{
    std::error_code error;
    // The error_code overload does not throw: a path that does not exist or cannot be compared
    // gives false, so a new output file never matches an input.
    return std::filesystem::equivalent(a.toStdU16String(), b.toStdU16String(), error);
}

QString Extension(const QString& fileName)
{
    // Only the file name is searched, so a dot in a folder name is not taken; the result keeps its
    // dot, as in ".csv", and is empty without one.
    const QString name = QFileInfo(fileName).fileName();
    const qsizetype dot = name.lastIndexOf(u'.');
    return dot < 0 ? QString() : name.mid(dot);
}

} // namespace

ConversionSession::ConversionSession(SessionListener& listener)
    : m_listener(listener)
{
    // The layout holds its reset values until a load detects or reads one.
    ResetConfig(m_conf);
}

ConversionSession::~ConversionSession() = default;

// ---- profiles ----

void ConversionSession::SetProfilesFolder(const QString& folder)
{
    m_profilesFolder = folder;
}

void ConversionSession::UpdateProfileList()
{
    QStringList names;
    const QFileInfoList files = QDir(m_profilesFolder)
                                    .entryInfoList({ u'*' + kProfileExtension }, QDir::Files | QDir::Readable,
                                        QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo& file : files)
        names.append(file.fileName().chopped(kProfileExtension.size()));
    // With no profile file the list and the selection are left as they were.
    if (names.isEmpty())
        return;
    const QString selected = SelectedProfileName();
    // Entry 0 is the automatic choice; the profiles follow, sorted by name with letter case
    // ignored.
    m_profileEntries = QStringList { u'[' + Text(texts::kAutoProfile) + u']' } + names;
    const qsizetype index = selected.isEmpty() ? -1 : m_profileEntries.indexOf(selected);
    // A profile chosen before is found again by name among the new files; gone, or never chosen,
    // the selection falls back to entry 0.
    m_selectedProfile = index > 0 ? static_cast<int>(index) : 0;
}

void ConversionSession::SelectProfile(int index)
{
    // An index outside the list means no entry, -1; both -1 and entry 0 give an empty
    // SelectedProfileName.
    m_selectedProfile = index >= 0 && index < m_profileEntries.size() ? index : -1;
}

QString ConversionSession::SelectedProfileName() const
{
    return m_selectedProfile >= 1 ? m_profileEntries.at(m_selectedProfile) : QString();
}

QString ConversionSession::ProfileFileName(const QString& profileName) const
{
    return m_profilesFolder + profileName + kProfileExtension;
}

Status ConversionSession::SaveProfile(const QString& profileName, const TCSVConfig& conf)
{
    QStringList lines;
    WriteProfile(conf, lines);
    const Status written = WriteProfileFile(ProfileFileName(profileName), lines);
    // The list is read again only after a successful write, so the new profile shows and the
    // selection is kept by name.
    if (written)
        UpdateProfileList();
    return written;
}

bool ConversionSession::IsInProfilesFolder(const QString& profileName) const
{
    const QString folder = QDir(m_profilesFolder).canonicalPath();
    // Both sides are canonical, so links and ".." are resolved; a missing folder or profile file
    // gives an empty path and fails, and a name with a slash or backslash is refused even when it
    // resolves inside the folder.
    return !folder.isEmpty() && QFileInfo(ProfileFileName(profileName)).canonicalPath() == folder
        && !profileName.contains(u'/') && !profileName.contains(u'\\');
}

// ---- loading ----

bool ConversionSession::KeepsWhatItHadIfMemoryRunsOut(const std::function<void()>& load)
{
    // The rows due in the rule tables are those before this load.
    FillDueRuleRows();
    // These counts are the point a rollback returns to.
    const qsizetype transactionsBefore = m_transactions.Count();
    const int loadsBefore = m_loadCount;
    const qsizetype assumptionsBefore = m_assumptions.size();
    try {
        load();
        return true;
    } catch (const std::bad_alloc&) {
        // The preview may show rows that go now; it is rebuilt from what stays.
        m_previewRows.clear();
        // Rows, load records, kept lines and the derived-text cache go back to before the load;
        // the cache is reset because its last row may be gone.
        m_transactions.Truncate(transactionsBefore);
        ForgetLoadsFrom(transactionsBefore, assumptionsBefore);
        m_sourceLines.clear();
        m_loadCount = loadsBefore;
        m_derived = {};
        // Read by LoadCommandLineFiles after each file; it stops the run on it.
        m_outOfMemory = true;
        m_listener.ShowMessage(MessageKind::Error, Text(texts::kOutOfMemory));
        // With refresh deferred, RefreshAfterLoads rebuilds the preview once at the end.
        if (!m_deferRefresh)
            UpdateTransactionsView();
        return false;
    }
}

bool ConversionSession::LoadStatementFile(const QString& fileName)
{
    const TReadingContext::Use reading(m_reading);
    bool read = false;
    // `read` stays false when memory ran out, since the assignment in the lambda is never reached.
    KeepsWhatItHadIfMemoryRunsOut([&] { read = ReadStatementFile(fileName); });
    return read;
}

bool ConversionSession::ReadStatementFile(const QString& fileName)
{
    bool read = false;
    if (QFileInfo::exists(fileName)) {
        // Every existing file is recorded, whether it is read or not, so that SaveIIFFile refuses
        // to write over it.
        m_loadedFiles.append(fileName);
        const QString extension = UpperCaseAscii(Extension(fileName));
        // A test for containing, not equality: ".XLS" also matches ".XLSX", ".XLSM" and ".XLSB".
        if (extension.contains(u".XLS")) {
            LoadWorkbookStatement(fileName);
            read = true;
        } else if (extension == u".CSV" || extension == u".TXT" || extension == u".DAT") {
            // Some banks name their separated-text exports ".dat".
            LoadTextStatement(fileName);
            read = true;
        }
    }
    m_listener.ShowHint(QString());
    // Unless deferred, the rule rows, the preview and the account mapping are made now for each
    // file; the command line leaves them to RefreshAfterLoads.
    if (!m_deferRefresh) {
        m_mapping.FillPayeeCategoryMapping(m_transactions.Items());
        UpdateTransactionsView();
        m_accountMapping.UpdateAccountMapping(m_transactions.Items());
    }
    return read;
}

void ConversionSession::RefreshAfterLoads()
{
    // Payees are derived with the preview; the rule tables list the derived ones.
    UpdateTransactionsView();
    // The rule rows are filled later, the next time Mapping() or a load asks for them.
    m_ruleRowsDue = true;
    m_accountMapping.UpdateAccountMapping(m_transactions.Items());
}

void ConversionSession::FillDueRuleRows()
{
    if (!m_ruleRowsDue)
        return;
    m_ruleRowsDue = false;
    m_mapping.FillPayeeCategoryMapping(m_transactions.Items());
}

TPayeeCategoryMapping& ConversionSession::Mapping()
{
    FillDueRuleRows();
    return m_mapping;
}

void ConversionSession::PrepareFileLines(QStringList& lines, QChar separator)
{
    QList<qsizetype> firstLines;
    const qsizetype fileLines = lines.size();
    JoinQuotedLines(lines, separator, &firstLines);
    m_joinedFileLines.clear();
    for (qsizetype k = 0; k < firstLines.size(); ++k) {
        const qsizetype end = k + 1 < firstLines.size() ? firstLines[k + 1] : fileLines;
        if (end - firstLines[k] > 1)
            m_joinedFileLines.insert(firstLines[k], end - 1);
    }
    const qsizetype count = lines.size();
    TrimLeadingBlankLines(lines);
    // Trimming leading blank rows drops as many entries from the front of the line numbers, so row
    // i stays paired with its file line.
    firstLines.remove(0, count - lines.size());
    m_sourceLineNumbers = std::move(firstLines);
}

QHash<qsizetype, QString> ConversionSession::JoinedLineTexts() const
{
    QHash<qsizetype, QString> texts;
    // Keys are row positions in the loaded lines; the loop stops at once when no row was joined.
    for (qsizetype position = 0; position < m_sourceLineNumbers.size() && !m_joinedFileLines.isEmpty(); ++position) {
        const auto joined = m_joinedFileLines.constFind(m_sourceLineNumbers[position]);
        // The +1 on both ends turns 0-based file lines into the 1-based numbers a user sees.
        if (joined != m_joinedFileLines.cend())
            texts.insert(position,
                QStringLiteral("lines %1 to %2 joined into one row by a quote that spans them")
                    .arg(joined.key() + 1)
                    .arg(joined.value() + 1));
    }
    return texts;
}

int ConversionSession::FileLineNumber(int sourceLine) const
{
    return static_cast<int>(m_sourceLineNumbers.value(sourceLine - 1, sourceLine - 1)) + 1;
}

void ConversionSession::ReportUnreadable(
    const QString& fileName, const QString& reason, MessageKind kind, const QString& windowText)
{
    // The window's text speaks of its buttons; the command line names the file and the reason.
    if (m_unreadFiles)
        m_unreadFiles->append(QStringLiteral("%1 was not read: %2").arg(fileName, reason));
    else
        m_listener.ShowMessage(kind, windowText);
}

void ConversionSession::LoadTextStatement(const QString& fileName)
{
    const TReadingContext::Use reading(m_reading);
    const InputDecoding decoding = DecodingForInputEncoding(m_options.inputEncoding);
    // refuseBinary returns void, so `return refuseBinary();` shows the message and leaves.
    const auto refuseBinary = [this] { m_listener.ShowMessage(MessageKind::Plain, Text(texts::kNoTransactionsFound)); };
    // Binary data shows in its first block: a disk image is not read whole to learn that.
    const std::optional<QStringList> firstBlock = ReadFirstBlockLines(fileName, decoding);
    if (firstBlock && IsBinaryText(*firstBlock))
        return refuseBinary();
    // A first block that could not be read gives no answer above; the whole file is tested again
    // below.
    Result<QStringList> read = ReadTextStatementLines(fileName, decoding);
    if (!read) {
        ReportUnreadable(fileName, read.message(), MessageKind::Error, Text(texts::kCannotOpenFile));
        return;
    }
    QStringList lines = std::move(read).value();
    if (IsBinaryText(lines))
        return refuseBinary();
    PrepareFileLines(lines, DetectFieldSeparator(lines, Regional().listSeparator));
    // Where every line is the file's line of the same position, as in most files, the
    // positions need no list.
    qsizetype position = 0;
    if (std::all_of(m_sourceLineNumbers.cbegin(), m_sourceLineNumbers.cend(),
            [&position](qsizetype line) { return line == position++; }))
        m_sourceLineNumbers = {};
    if (UpperCaseAscii(Extension(fileName)) == u".TXT")
        ConvertSpacedColumnsToTabs(lines);
    m_sourceLines = std::move(lines);
    m_sourceName = fileName;
    m_sourceHiddenRows = 0;
    // A null separator lets LoadTransactions detect one, unless the user chose one.
    m_sourceSeparator = QChar();
    LoadSourceLines(fileName);
}

void ConversionSession::LoadWorkbookStatement(const QString& fileName)
{
    const TReadingContext::Use reading(m_reading);
    Result<SheetLines> read = ReadWorkbookLines(fileName, Regional().listSeparator);
    if (!read) {
        ReportUnreadable(fileName, read.message(), MessageKind::Information, Text(texts::kCannotOpenWorkbook));
        return;
    }
    QStringList lines = std::move(read.value().lines);
    PrepareFileLines(lines, Regional().listSeparator);
    // Blank workbook rows are dropped in place, each kept line moving down together with its file
    // line number so the two stay paired.
    qsizetype kept = 0;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (IsBlankWorkbookLine(lines[i]))
            continue;
        lines[kept] = std::move(lines[i]);
        m_sourceLineNumbers[kept] = m_sourceLineNumbers[i];
        ++kept;
    }
    lines.resize(kept);
    m_sourceLineNumbers.resize(kept);
    m_sourceLines = std::move(lines);
    m_sourceName = fileName;
    // Hidden rows the workbook reader skipped are only counted, for the load hint.
    m_sourceHiddenRows = read.value().hiddenRows;
    // The workbook's cells were joined with the regional list separator, so the loader is given
    // that one rather than a guess.
    m_sourceSeparator = Regional().listSeparator;
    LoadSourceLines(fileName);
}

void ConversionSession::LoadSourceLines(const QString& fileName)
{
    LoadTransactions(QFileInfo(fileName).fileName(), m_sourceLines, SelectedProfileName(), true);
    // The lines are kept only when a reload or preview may still need them; otherwise they are
    // freed after the load.
    if (!m_keepSourceLines)
        m_sourceLines = {};
}

void ConversionSession::PasteStatement(const QString& clipboardText)
{
    if (clipboardText.isEmpty()) {
        m_listener.ShowMessage(MessageKind::Information, Text(texts::kClipboardEmpty));
        return;
    }
    // Pasting replaces the session's rows rather than adding to them.
    ClearListView();
    // Cells copied from a spreadsheet are Tab-separated whatever the regional list separator.
    const ScopedChange tabSeparated(m_reading.regional.listSeparator, QChar(u'\t'));
    KeepsWhatItHadIfMemoryRunsOut([&] { LoadClipboardStatement(clipboardText); });
}

void ConversionSession::LoadClipboardStatement(const QString& text)
{
    const TReadingContext::Use reading(m_reading);
    m_sourceLines = SplitLines(text);
    m_sourceName = kClipboardLabel;
    m_sourceHiddenRows = 0;
    // Clipboard text has no file lines, so the line-number and joined-line records of an earlier
    // file are dropped.
    m_sourceLineNumbers.clear();
    m_joinedFileLines.clear();
    m_sourceSeparator = QChar();
    LoadTransactions(kClipboardLabel, m_sourceLines, SelectedProfileName(), true);
}

int ConversionSession::LoadTransactions(
    const QString& label, QStringList& lines, const QString& profileName, bool remapOnEmpty)
{
    const TReadingContext::Use reading(m_reading);
    const auto overlong = std::find_if(
        lines.cbegin(), lines.cend(), [](const QString& line) { return line.size() > kLongestLine; });
    // A single line over kLongestLine refuses the whole text; the message gives that line's
    // 1-based position and the limit.
    if (overlong != lines.cend()) {
        m_listener.ShowMessage(MessageKind::Error,
            Text(texts::kLineTooLong).arg(overlong - lines.cbegin() + 1).arg(kLongestLine));
        ShowLoadHint(0, {});
        return 0;
    }
    // Each load sets date reading afresh: the input format the user chose or else the regional
    // one, with dots read as date separators.
    m_reading.parseAsIs = m_options.parseAsIs;
    m_reading.dateOrderChosen = !m_options.inputDateFormat.isEmpty();
    TDateHelper::SetPreferredDateFormat(InputDateFormatOrRegional(m_options));
    TDateHelper::ConsiderDotAsSeparator(true);
    m_cancelled = false;
    m_pendingLinesLeftOut.clear();
    // The separator the user chose, else the one that wrote the lines (a workbook's cells).
    const QChar knownSeparator = m_options.fieldSeparator.isNull() ? m_sourceSeparator : m_options.fieldSeparator;

    if (profileName.isEmpty()) {
        DetectLayout(lines, TDateHelper::GetCurrentDateFormat(), m_conf, knownSeparator);
    } else {
        const Result<QStringList> profile = ReadProfileFile(ProfileFileName(profileName));
        QString misfit;
        if (profile) {
            ReadProfile(profile.value(), m_conf);
            // The profile's date format is replaced by the one in force for this load.
            m_conf.CDateFormat = TDateHelper::GetCurrentDateFormat();
            // A profile of another bank would read this table as 0.00 amounts or today's dates.
            const QString missing = MissingProfileColumn(lines, m_conf);
            if (!missing.isEmpty())
                misfit = Text(texts::kProfileMissesColumn).arg(profileName, missing);
        } else {
            misfit = Text(texts::kProfileUnreadable).arg(profileName, profile.message());
        }
        // A profile that cannot be read or misses a column is dropped for this load, the listener
        // is told to clear its selection, and detection takes over.
        if (!misfit.isEmpty()) {
            m_listener.ShowMessage(MessageKind::Information, misfit);
            m_selectedProfile = -1;
            m_listener.ProfileSelectionCleared();
            DetectLayout(lines, TDateHelper::GetCurrentDateFormat(), m_conf, knownSeparator);
        }
    }

    // This load's rows start here; everything after is checked, signed and counted from this
    // index.
    const qsizetype firstNewRow = m_transactions.Count();
    const auto onHeader = [this](const QStringList& header) { LoadCSVHeader(header); };
    const auto onRow = [this](int index, const QStringList&, const QStringList&, const TCSVConfig&,
                           const QString&) { return LoadCSVRow(index); };
    // The quiet conversion lets the lines go as they are read.
    const LineUse lineUse = m_keepSourceLines ? LineUse::Keep : LineUse::LetGo;
    const QHash<qsizetype, QString> joinedLines = JoinedLineTexts();
    int count = 0;
    std::vector<qint32> rowLines;
    TableFindings table;
    // Balance checkpoints added by this load lie past this count; the retry forgets them first.
    const qsizetype checkpointsBefore = m_transactions.Checkpoints().size();
    try {
        count = LoadRows(lines, m_conf, nullptr, label, onRow, onHeader, &m_transactions, lineUse, kLinesPerRowBlock,
            joinedLines.isEmpty() ? nullptr : &joinedLines, &rowLines, &table);
        if (count == 0) {
            // Nothing with this layout: forget the profile and look at the lines afresh.
            if (!profileName.isEmpty() && m_selectedProfile >= 0)
                m_listener.ShowMessage(MessageKind::Information, Text(texts::kProfileFindsNothing).arg(profileName));
            m_selectedProfile = -1;
            m_listener.ProfileSelectionCleared();
            DetectLayout(lines, TDateHelper::GetCurrentDateFormat(), m_conf, knownSeparator);
            // The first attempt's row lines and checkpoints are dropped so that the retry does not
            // count them twice.
            rowLines.clear();
            m_transactions.ForgetCheckpointsFrom(checkpointsBefore);
            count = LoadRows(lines, m_conf, nullptr, label, onRow, onHeader, &m_transactions, lineUse,
                kLinesPerRowBlock, joinedLines.isEmpty() ? nullptr : &joinedLines, &rowLines, &table);
        }
    } catch (const LoadCancelledSignal&) {
        // The signal is thrown from LoadCSVRow inside LoadRows; CancelLoad clears every row, not
        // only this load's.
        CancelLoad();
        return 0;
    }
    // A table fault drops every row of this load, and its message replaces the no-transactions
    // message below.
    const TTableFault fault = FaultOfTable(m_conf, m_transactions, firstNewRow);
    if (fault != TTableFault::None) {
        m_transactions.Truncate(firstNewRow);
        count = 0;
    }
    MarkSignsByPosition(m_conf, m_transactions, firstNewRow);

    if (!m_deferRefresh)
        UpdateTransactionsView();
    // A cancel during UpdateTransactionsView set this flag; no message, mapping or count follows
    // it.
    if (m_cancelled)
        return 0;
    // remapOnEmpty is false for a reload, which stays quiet when nothing is found.
    if (fault != TTableFault::None)
        m_listener.ShowMessage(MessageKind::Plain, TableFaultMessage(fault));
    else if (remapOnEmpty && count == 0)
        m_listener.ShowMessage(MessageKind::Plain, Text(texts::kNoTransactionsFound));
    // With the option on, every new row and its split parts change sign; the charge-sign finding
    // below is then left false.
    if (m_options.chargesPositive) {
        for (qsizetype i = firstNewRow; i < m_transactions.Count(); ++i)
            ChangeSignOf(*m_transactions.At(i));
    }
    QString lostCharacters;
    // Lost-character notes are made only on a refreshed load; a deferred one leaves them empty.
    if (!m_deferRefresh) {
        m_accountMapping.UpdateAccountMapping(m_transactions.Items());
        lostCharacters = NoteLostCharacters(m_transactions.Items().mid(firstNewRow));
    }
    ++m_loadCount;

    int incompleteRows = 0;
    bool anySwappable = false;
    bool anyUnambiguous = false;
    ChargeSignCheck charges;
    int beyondCents = 0;
    int eitherWay = 0;
    // One pass over the new rows gathers every count for the hint.
    for (qsizetype i = firstNewRow; i < m_transactions.Count(); ++i) {
        const TParsedTransaction& t = *m_transactions.At(i);
        if (IsIncomplete(t))
            ++incompleteRows;
        charges.Add(t);
        if (HoldsLessThanACent(t.Amount()))
            ++beyondCents;
        if (t.HasDoubt(TDoubtKind::AmountStyleAssumed))
            ++eitherWay;
        // A date no cell wrote (a pending row's, from its text) says nothing of the order.
        if (t.Date() == kNoDate || t.RawDate().isEmpty())
            continue;
        const DateAmbiguity ambiguity = AmbiguityOf(t);
        // The order is called assumed only when some date could swap and no dated row rules a swap
        // out; rows reading the same either way, such as day 4 of month 4, count for neither.
        anyUnambiguous = anyUnambiguous || ambiguity == DateAmbiguity::None;
        anySwappable = anySwappable || ambiguity == DateAmbiguity::DayAndMonthSwap;
    }
    LoadFindings findings;
    findings.incompleteRows = incompleteRows;
    findings.everyDateAmbiguous = anySwappable && !anyUnambiguous;
    findings.dateOrder = table.dateOrder;
    findings.balanceRows = table.balanceRows;
    findings.chargesLookPositive = !m_options.chargesPositive && charges.LooksLikePositiveCharges();
    findings.amountsBeyondCents = beyondCents;
    findings.amountsReadEitherWay = eitherWay;
    findings.lostCharacters = lostCharacters;
    findings.hiddenRows = m_sourceHiddenRows;
    // Line numbers of pending rows in the table become file line numbers, for the hint and the
    // command line.
    for (const qint32 line : table.pendingLines)
        m_pendingLinesLeftOut.push_back(FileLineNumber(line));
    findings.pendingLines = m_pendingLinesLeftOut;
    const QList<TBalanceCheckpoint> checkpoints = m_transactions.Checkpoints().mid(checkpointsBefore);
    // Balances are reconciled only when a balance column is mapped or the load recorded
    // checkpoints.
    if (!m_conf.BalanceField.isEmpty() || !checkpoints.isEmpty())
        findings.balance = ReconcileRunningBalance(m_transactions.Items(), firstNewRow, checkpoints);
    NoteLoad(firstNewRow, rowLines, findings);
    ShowLoadHint(count, findings);
    return count;
}

void ConversionSession::LoadCSVHeader(const QStringList& header)
{
    m_listener.SourceTableReset(header);
}

bool ConversionSession::LoadCSVRow(int rowNumber)
{
    // The clock is read every so many rows: reading it costs more than a row's other bookkeeping.
    constexpr int kRowsPerClockReading = 64;
    // An invalid timer shows a hint at once and starts the clock; after that the clock is read
    // once every 64 rows, and a hint is shown when more than a second has passed.
    if (!m_lastProgress.isValid() || ++m_rowsSinceClockReading >= kRowsPerClockReading) {
        m_rowsSinceClockReading = 0;
        if (!m_lastProgress.isValid() || m_lastProgress.elapsed() > kProgressIntervalMs) {
            m_listener.ShowHint(LoadedRowHint(rowNumber));
            m_lastProgress.start();
        }
    }
    // Events are processed for every row, so a cancel takes effect at the next row; the throw
    // unwinds LoadRows back to LoadTransactions.
    m_listener.SourceRowLoaded(rowNumber);
    m_listener.ProcessEvents();
    if (m_listener.LoadCancelled())
        throw LoadCancelledSignal();
    return false;
}

bool ConversionSession::PauseForEvents(qsizetype row)
{
    if (row % kRowsBetweenEvents != 0)
        return false;
    m_listener.ProcessEvents();
    return m_listener.LoadCancelled();
}

void ConversionSession::CancelLoad()
{
    ClearListView();
    m_cancelled = true;
}

void ConversionSession::ShowLoadHint(int count, const LoadFindings& findings)
{
    QString pending;
    // Pending line numbers are listed in full, comma-separated, after their count.
    if (!findings.pendingLines.empty()) {
        QStringList lines;
        for (const int line : findings.pendingLines)
            lines.append(QString::number(line));
        pending = u' ' + Text(texts::kPendingRowsLeftOut).arg(findings.pendingLines.size()).arg(lines.join(u", "));
    }
    // A file of pending rows only still says why nothing was found.
    if (count < 1) {
        m_listener.ShowHint(Text(texts::kLoadedNothing) + pending);
        return;
    }
    // These texts carry "%d" and "%s" placeholders that are replaced directly rather than through
    // arg.
    QString hint = Text(texts::kLoadedCount).replace(QStringLiteral("%d"), QString::number(count));
    const auto withCount = [](const SessionText& text, int count) {
        return u' ' + Text(text).replace(QStringLiteral("%d"), QString::number(count));
    };
    if (findings.incompleteRows > 0)
        hint += withCount(texts::kRowsIncomplete, findings.incompleteRows);
    // The assumed order is shown as the current date format in capitals, followed by what decided
    // it.
    if (findings.everyDateAmbiguous)
        hint += u' '
            + Text(texts::kDateOrderAssumed)
                  .replace(QStringLiteral("%s"), UpperCaseAscii(TDateHelper::GetCurrentDateFormat()))
            + DateOrderEvidenceText(findings.dateOrder);
    if (findings.balanceRows > 0)
        hint += withCount(texts::kBalanceRowsSetAside, findings.balanceRows);
    if (findings.chargesLookPositive)
        hint += u' ' + Text(texts::kChargesLookPositive);
    if (findings.amountsBeyondCents > 0)
        hint += withCount(texts::kAmountsBeyondCents, findings.amountsBeyondCents);
    // This text takes both a count and the regional decimal separator.
    if (findings.amountsReadEitherWay > 0)
        hint += withCount(texts::kAmountStyleAssumed, findings.amountsReadEitherWay)
                    .replace(QStringLiteral("%s"), QString(Regional().decimalSeparator));
    if (findings.balance.checked > 0)
        hint += u' ' + Text(texts::kRowsAgreeWithBalance).arg(findings.balance.agreeing).arg(findings.balance.checked);
    if (findings.balance.signsFlipped)
        hint += u' ' + Text(texts::kBalanceAgreesFlipped);
    if (!findings.lostCharacters.isEmpty())
        hint += u' ' + findings.lostCharacters;
    if (findings.hiddenRows > 0)
        hint += u' ' + Text(texts::kHiddenRowsLeftOut).arg(findings.hiddenRows);
    hint += pending;
    hint += SignsByPositionHint(m_conf);
    m_listener.ShowHint(hint);
}

void ConversionSession::ReloadCSVFile()
{
    const TReadingContext::Use reading(m_reading);
    // Without kept lines there is nothing to read again, and the rows stay as they are.
    if (m_sourceLines.isEmpty())
        return;
    // A reload replaces every row with those read again from the kept lines.
    ClearListView();
    // A reload has no file label: accounts are found again by their account label.
    KeepsWhatItHadIfMemoryRunsOut([&] { LoadTransactions(QString(), m_sourceLines, SelectedProfileName(), false); });
}

void ConversionSession::ClearListView()
{
    // Rule rows still due are filled from the old rows before those are cleared.
    FillDueRuleRows();
    m_previewRows.clear();
    m_transactions.Clear();
    ForgetLoadsFrom(0, 0);
    m_derived = {};
    m_accountMapping.Clear();
    m_loadCount = 0;
    m_loadedFiles.clear();
}

int ConversionSession::PreviewLayout(
    const TCSVConfig& conf, const RowHandler& onRow, const HeaderHandler& onHeader) const
{
    // Copies of the reading context and of the lines keep the session's date state and its lines
    // unchanged; every row the loader hands over is counted.
    TReadingContext preview = m_reading;
    const TReadingContext::Use reading(preview);
    QStringList lines = m_sourceLines;
    int shown = 0;
    const auto countingRow = [&](int index, const QStringList& names, const QStringList& row,
                                 const TCSVConfig& layout, const QString& label) {
        ++shown;
        // Without a handler a row still counts and loading goes on.
        return onRow ? onRow(index, names, row, layout, label) : true;
    };
    LoadRows(lines, conf, nullptr, QString(), countingRow, onHeader, nullptr);
    return shown;
}

// ---- preview ----

ConversionSession::DerivationInputs ConversionSession::CurrentDerivationInputs() const
{
    // The rule-table generation and the date-reading state are what derived texts depend on; a
    // change to either makes cached texts stale.
    return { m_mapping.Generation(), TDateHelper::ReadingState(m_reading.dates) };
}

void ConversionSession::UpdateTransactionsView()
{
    const TReadingContext::Use reading(m_reading);
    // Deriving a row's texts again gives the same texts while its raw texts, the rules and the
    // state of date reading (payee cleanup reads dates) are unchanged.
    const DerivationInputs before = CurrentDerivationInputs();
    // When rows were only appended the cache holds and only rows past it are derived; when the
    // count shrank or the last derived row is no longer at its place, every row is derived again.
    const bool keep = m_derived.inputs == before && m_derived.count <= m_transactions.Count()
        && (m_derived.count == 0 || m_transactions.At(m_derived.count - 1) == m_derived.last);
    const qsizetype derived = keep ? m_derived.count : 0;
    // The user's check marks, sign changes and order stay while the rows are the same; a row
    // not read completely is not converted unless the user checks it.
    RebuildPreviewRows(m_previewRows, m_transactions.Items(), [](const TParsedTransaction& t) { return !IsIncomplete(t); });
    // Deriving runs in block pairs, with events processed and a cancel checked between pairs.
    const bool whole = DeriveTexts(derived, [this] {
        m_listener.ProcessEvents();
        return !m_listener.LoadCancelled();
    });
    // A cancel clears every row, so nothing is recorded in the cache.
    if (!whole) {
        CancelLoad();
        return;
    }
    // Texts derived while the inputs changed midway are derived again next time.
    const DerivationInputs after = CurrentDerivationInputs();
    m_derived = { 0, nullptr, after };
    // The whole list is recorded as derived only when the inputs did not move while deriving;
    // otherwise the next call starts at row 0.
    if (after == before && !m_transactions.Items().isEmpty())
        m_derived = { m_transactions.Count(), m_transactions.Items().back(), after };
}

void ConversionSession::RepopulateItems()
{
    const TReadingContext::Use reading(m_reading);
    // Derives every row again, with no pause for events and no cancel.
    DeriveTexts(0, [] { return true; });
}

bool ConversionSession::DeriveTexts(qsizetype first, const std::function<bool()>& between)
{
    // The helper reads dates with a copy of the reading state in force: payee cleanup only asks
    // whether a text is a date, which changes no state, so both threads read as one would.
    TReadingContext helperReading = ReadingInForce();
    TextPool helperPayees;
    const auto derive = [&](BlockThread thread, qsizetype begin, qsizetype end) {
        std::optional<TReadingContext::Use> use;
        if (thread == BlockThread::Helper)
            use.emplace(helperReading);
        // The calling thread uses the mapping's own payee pool; the helper fills one of its own,
        // so the threads share no pool.
        TextPool* payees = thread == BlockThread::Helper ? &helperPayees : nullptr;
        for (qsizetype row = begin; row < end; ++row) {
            TParsedTransaction& t = *m_previewRows[static_cast<std::size_t>(row)].transaction;
            if (payees)
                m_mapping.FillTransactionListItem(t, *payees);
            else
                m_mapping.FillTransactionListItem(t);
        }
    };
    // The count handed to `between` is not needed: it only asks the caller whether to go on.
    return RunInBlockPairs(first, PreviewRowCount(), m_derivationBlockRows, derive,
        [&between](qsizetype) { return between(); });
}

QString ConversionSession::PreviewText(qsizetype row, int column) const
{
    return TParsedTransactionView::ColumnValue(*m_previewRows[row].transaction, column, m_viewFormats);
}

bool ConversionSession::IsUnreadable(qsizetype row) const
{
    return IsIncomplete(*m_previewRows[row].transaction);
}

qsizetype ConversionSession::CheckedCount() const
{
    return std::count_if(m_previewRows.begin(), m_previewRows.end(), [](const PreviewRow& row) { return row.checked; });
}

qsizetype ConversionSession::UnreadableCount() const
{
    return std::count_if(m_previewRows.begin(), m_previewRows.end(),
        [](const PreviewRow& row) { return IsIncomplete(*row.transaction); });
}

void ConversionSession::SortPreview(int column, bool ascending)
{
    SortPreviewRows(m_previewRows, column, ascending, m_viewFormats);
}

void ConversionSession::SetChecked(qsizetype row, bool checked)
{
    if (row >= 0 && row < static_cast<qsizetype>(m_previewRows.size()))
        m_previewRows[row].checked = checked;
}

void ConversionSession::ChangeSign(const std::vector<qsizetype>& rows)
{
    for (const qsizetype row : rows) {
        if (row >= 0 && row < static_cast<qsizetype>(m_previewRows.size())) {
            PreviewRow& preview = m_previewRows[row];
            ChangeSignOf(*preview.transaction);
            // The flag toggles, so changing a row's sign twice counts as no change.
            preview.signChanged = !preview.signChanged;
        }
    }
}

bool ConversionSession::IsChangedByUser(qsizetype row) const
{
    const PreviewRow& preview = m_previewRows[row];
    // The default mark is checked for a complete row and unchecked for an incomplete one; `checked
    // == IsIncomplete` is true exactly when the mark differs from that default, for example a
    // complete row left unchecked.
    return preview.signChanged || preview.checked == IsIncomplete(*preview.transaction);
}

bool ConversionSession::HasUserChanges() const
{
    for (qsizetype row = 0; row < PreviewRowCount(); ++row) {
        if (IsChangedByUser(row))
            return true;
    }
    return false;
}

std::vector<qsizetype> ConversionSession::PreviewOrder() const
{
    return ledrook::PreviewOrder(m_previewRows);
}

bool ConversionSession::RestorePreviewOrder(const std::vector<qsizetype>& order)
{
    return ledrook::RestorePreviewOrder(m_previewRows, order);
}

QList<TParsedTransaction*> ConversionSession::PrepareTransactionList() const
{
    QList<TParsedTransaction*> list;
    for (const PreviewRow& row : m_previewRows) {
        // Only checked rows are converted, in preview order; null transactions are skipped.
        if (row.checked && row.transaction)
            list.append(row.transaction);
    }
    return list;
}

bool ConversionSession::SaveIIFFile(const QString& fileName)
{
    // Through a link the output may be one of the statements: writing would replace it.
    for (const QString& input : m_loadedFiles) {
        if (SameFile(input, fileName)) {
            // m_lastSaveFailure keeps the reason for the caller, while the window gets the general
            // message.
            m_lastSaveFailure = Text(texts::kOutputIsInput).arg(fileName, input);
            m_listener.ShowMessage(MessageKind::Information, Text(texts::kCannotSave));
            return false;
        }
    }

    const TReadingContext::Use reading(m_reading);
    // Said before the file is written, so that the rows are named whatever happens to it.
    if (const QString lost = NoteLostCharacters(PrepareTransactionList()); !lost.isEmpty())
        m_listener.ShowHint(lost);
    // The expense and income accounts are taken from the options at each save.
    m_iifSettings.expensesAccount = m_options.expensesAccount;
    m_iifSettings.incomeAccount = m_options.incomeAccount;
    // Written as the lines are made: the IIF text of a large statement never sits in memory.
    // Every block is checked on the way; a file with one that would be refused is not kept.
    AnsiTextFile file(fileName);
    // The header lines go through the same check the row blocks start from.
    IIFBlockCheck headerCheck(m_iifSettings.dateFormat);
    WriteIIFHeader(
        [&file, &headerCheck](QStringView line) {
            headerCheck.Take(line);
            file.Write(line);
        },
        m_options.fileType);
    const IIFBlockFault fault = WriteIIFRows(file, headerCheck);
    // Commit is called only when no block was faulty; a failure of Commit itself is reported the
    // same way.
    const Status written = fault.kind == IIFBlockFault::Kind::None ? file.Commit() : Status::Fail(FaultMessage(fault));
    // Cleared after a good save, so that an old reason is not shown again.
    m_lastSaveFailure = written ? QString() : written.message();
    if (!written) {
        m_listener.ShowMessage(MessageKind::Information, Text(texts::kCannotSave));
        return false;
    }
    return true;
}

IIFBlockFault ConversionSession::WriteIIFRows(AnsiTextFile& file, const IIFBlockCheck& headerCheck)
{
    // The helper formats dates and amounts with a copy of the regional settings in force; the
    // transactions, the settings and the code page are only read on both threads.
    TReadingContext helperReading = ReadingInForce();
    // One encoder per thread, picked by which thread formats the block, so no encoder is shared.
    std::array<CodePageEncoder, 2> encoders;
    // A few blocks in flight: the IIF text of a large statement never sits in memory whole.
    constexpr int kBlocksInFlight = 4;
    std::array<IIFTextBlock, kBlocksInFlight> blocks;
    const qsizetype rows = PreviewRowCount();
    const qsizetype blockRows = std::max<qsizetype>(m_iifBlockRows, 1);
    const IIFRowSource rowAt = [this](qsizetype row) -> const TParsedTransaction* {
        const PreviewRow& preview = m_previewRows[static_cast<std::size_t>(row)];
        return preview.checked ? preview.transaction : nullptr;
    };
    IIFBlockFault fault;
    // The block count rounds up: 10,001 rows in blocks of 1,000 make 11 blocks, the last holding
    // one row. Blocks are formatted into four slots in turn and written by the second callback.
    RunOrderedBlocks((rows + blockRows - 1) / blockRows, kBlocksInFlight,
        [&](BlockThread thread, qsizetype block, int slot) {
            std::optional<TReadingContext::Use> use;
            if (thread == BlockThread::Helper)
                use.emplace(helperReading);
            const qsizetype first = block * blockRows;
            // The last block ends at `rows`, not at a full block.
            FormatIIFBlock(blocks[static_cast<std::size_t>(slot)], first, std::min(rows, first + blockRows), rowAt,
                headerCheck, encoders[thread == BlockThread::Helper ? 1 : 0], m_options.fileType, m_iifSettings);
        },
        [&](qsizetype, int slot) {
            const IIFTextBlock& text = blocks[static_cast<std::size_t>(slot)];
            // The first faulty block in row order names its first faulty row, as one thread would.
            if (text.fault.kind != IIFBlockFault::Kind::None) {
                // The fault is kept and false returned, so this block's bytes are not written.
                fault = text.fault;
                return false;
            }
            file.WriteEncoded(text.bytes);
            return true;
        });
    return fault;
}

bool ConversionSession::Convert(const QString& fileName)
{
    const TReadingContext::Use reading(m_reading);
    // With no checked row nothing is written and the account mapping is not memorized.
    if (PrepareTransactionList().isEmpty())
        return false;
    m_iifSettings.dateFormat = TDateHelper::NormalizeDateFormat(m_options.iifDateFormat);
    const bool written = SaveIIFFile(fileName);
    // Target names are memorized even when the save failed.
    m_accountMapping.MemorizeAccountMapping();
    return written;
}

// ---- command line ----

bool ConversionSession::isCommandLineQuiet(const QStringList& arguments)
{
    // Quiet means at least two arguments, the last ending in .iif with letter case ignored.
    return arguments.size() >= 2 && LowerCaseAscii(Extension(arguments.last())) == u".iif";
}

bool ConversionSession::NamesProfile(const QString& argument) const
{
    // An argument names a profile when a file of that name plus .csvmap exists in the profiles
    // folder; whether it lies inside the folder is tested separately.
    return !argument.isEmpty() && QFileInfo::exists(ProfileFileName(argument));
}

ConversionSession::CommandLineResult ConversionSession::LoadFromCommandLine(const QStringList& arguments)
{
    const TReadingContext::Use reading(m_reading);
    CommandLineResult result;
    if (arguments.isEmpty())
        return result;
    qsizetype first = 0;
    // A leading profile argument must lie inside the profiles folder; it is then selected and
    // applied to any lines already kept, and the input files start after it.
    if (NamesProfile(arguments.first())) {
        if (!IsInProfilesFolder(arguments.first())) {
            result.refusal = Text(texts::kProfileOutsideFolder).arg(arguments.first(), m_profilesFolder);
            return result;
        }
        UpdateProfileList();
        SelectProfile(static_cast<int>(IndexOfText(m_profileEntries, arguments.first())));
        ReloadCSVFile();
        first = 1;
    }
    qsizetype last = arguments.size() - 1;
    QString output;
    // The last argument is taken as the output only when at least one input comes before it: for
    // ["a.csv", "out.iif"] first is 0 and last 1, so out.iif is the output and a.csv the only
    // input.
    if (first < last && LowerCaseAscii(Extension(arguments.at(last))) == u".iif") {
        output = arguments.at(last);
        --last;
        result.conversionDue = true;
    }
    {
        // The preview and the mappings are made once for all files: remade after each, they
        // would cost the square of the number of files.
        const ScopedChange deferRefresh(m_deferRefresh, true);
        const ScopedChange unreadFiles(m_unreadFiles, &result.unread);
        // mid(first, last - first + 1) takes the inputs between the profile and the output; an
        // out-of-memory stop returns before any refresh or conversion.
        if (!LoadCommandLineFiles(arguments.mid(first, last - first + 1), result))
            return result;
    }
    // The preview, the rule rows and the account mapping are made here once, after the deferral
    // and the list of unread files have ended.
    RefreshAfterLoads();
    // The output is written only when at least one row is checked.
    if (result.conversionDue && !PrepareTransactionList().isEmpty()) {
        m_iifSettings.dateFormat = TDateHelper::NormalizeDateFormat(m_options.iifDateFormat);
        result.written = SaveIIFFile(output);
    }
    return result;
}

bool ConversionSession::LoadCommandLineFiles(const QStringList& files, CommandLineResult& result)
{
    for (const QString& file : files) {
        // Missing paths and folders are reported and skipped, and are not counted as statements.
        if (!QFileInfo(file).isFile()) {
            result.unread.append(QFileInfo::exists(file) ? QStringLiteral("%1 is not a file and was not read.").arg(file)
                                                         : QStringLiteral("%1 does not exist.").arg(file));
            continue;
        }
        // The counts before the file mark which messages and rows belong to it.
        const qsizetype unreadBefore = result.unread.size();
        const qsizetype rowsBefore = m_transactions.Count();
        // Cleared for each file, so that only this file's failure is seen.
        m_outOfMemory = false;
        const bool read = LoadStatementFile(file);
        if (m_outOfMemory) {
            // A conversion that leaves out a statement would look complete.
            result.outOfMemory = true;
            return false;
        }
        // A file of an extension the session does not read counts as not a statement; a read file
        // counts as loaded only when it added no unread message.
        if (!read)
            result.notStatements.append(file);
        else if (result.unread.size() == unreadBefore)
            ++result.inputsLoaded;
        // Rows past the first few are counted, not named: a file of 100,000 such rows would
        // bury every other message.
        constexpr qsizetype kNamedRows = 20;
        // Pending lines and incomplete rows share one counter and one limit of 20 named lines;
        // joined rows have a count of their own.
        qsizetype incomplete = 0;
        qsizetype joined = 0;
        for (const int line : m_pendingLinesLeftOut) {
            if (++incomplete <= kNamedRows)
                result.incompleteRows.append(
                    QStringLiteral("%1, line %2: a pending row without a date; the row is not converted.").arg(file).arg(line));
        }
        for (qsizetype row = rowsBefore; row < m_transactions.Count(); ++row) {
            const TParsedTransaction& t = *m_transactions.At(row);
            for (const TDoubt& doubt : t.Doubts()) {
                if (doubt.kind == TDoubtKind::RowsJoined && ++joined <= kNamedRows)
                    result.incompleteRows.append(
                        QStringLiteral("%1, line %2: %3.").arg(file).arg(FileLineNumber(t.SourceLine())).arg(doubt.detail));
            }
            // Each incomplete row is counted but only the first 20 in all are named: 25 pending or
            // incomplete rows name 20 and report 5 more.
            if (!IsIncomplete(t) || ++incomplete > kNamedRows)
                continue;
            result.incompleteRows.append(QStringLiteral("%1, line %2: %3; the row is not converted.")
                                             .arg(file)
                                             .arg(FileLineNumber(t.SourceLine()))
                                             .arg(t.Date() == kNoDate ? QStringLiteral("no readable date")
                                                                      : QStringLiteral("a money cell holds no amount")));
        }
        // Joined rows beyond the 20 named get one summary line per file.
        if (joined > kNamedRows)
            result.incompleteRows.append(
                QStringLiteral("%1: %2 more rows are joined from several lines.").arg(file).arg(joined - kNamedRows));
        if (incomplete > kNamedRows)
            result.incompleteRows.append(QStringLiteral("%1: %2 more rows are not converted for the same reasons.")
                                             .arg(file)
                                             .arg(incomplete - kNamedRows));
    }
    return true;
}

} // namespace ledrook
