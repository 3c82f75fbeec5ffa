#include "reading/RowLoader.h"

#include "common/CompactText.h"
#include "common/OrderedBlocks.h"
#include "common/SharedText.h"
#include "common/DelphiString.h"
#include "common/RegionalSettings.h"
#include "model/ParsedTransaction.h"
#include "model/RecordPool.h"
#include "model/TransactionList.h"
#include "reading/CSVSplitter.h"
#include "reading/ColumnRecognition.h"
#include "reading/DateCellCache.h"
#include "reading/DecimalStyle.h"
#include "reading/DateHelper.h"
#include "reading/KeywordLists.h"
#include "reading/MatchHelper.h"
#include "reading/ReadingContext.h"
#include "reading/RowFiller.h"

#include <QScopeGuard>

#include <algorithm>
#include <array>
#include <memory>
#include <optional>
#include <vector>

namespace ledrook {

namespace {

bool AllEmpty(const QStringList& row)
{
    for (const QString& field : row) {
        if (!field.isEmpty())
            return false;
    }
    return true;
}

bool HoldsTotal(const QStringList& row)
{
    return UpperCaseAscii(row.join(u'\n')).contains(u"TOTAL:");
}

/// A row such as "Total Withdrawals" with no date and no amount sums up the statement.
bool IsSummaryRow(const TParsedTransaction& t)
{
    static const TKeywordList totals(keywords::TotalsWords());
    return t.Date() == kNoDate && t.Amount() == 0 && TMatchHelper::Match(t.RawMemo(), totals, false, true);
}

/// The first debit and credit indicator texts met in the rows.
struct IndicatorsSeen {
    QString debit;
    QString credit;

    void Note(const TParsedTransaction& t)
    {
        if (t.TransType().isEmpty())
            return;
        if (t.TransactionType() == kDebitRow && debit.isEmpty())
            debit = t.TransType();
        else if (t.TransactionType() == kCreditRow && credit.isEmpty())
            credit = t.TransType();
    }
    bool OnlyCreditsMarked() const { return debit.isEmpty() && !credit.isEmpty(); }
};

/// Appends `t`, filled from `row` by `FillCells`, to `transactions` when it is a transaction.
bool LoadTransaction(const TRowFiller& filler, const QStringList& row, std::unique_ptr<TParsedTransaction> t,
    qsizetype lineIndex, TTransactionList& transactions, IndicatorsSeen& indicators)
{
    const TRowFiller::Result filled = filler.FillInOrder(row, *t);
    if (!filled.keep || IsSummaryRow(*t))
        return false;
    t->SwitchAccount(filled.account);
    TParsedTransaction* kept = t.release();
    transactions.Append(kept);
    kept->SetRow(static_cast<int>(transactions.Count()));
    if (kept->Date() == kNoDate || kept->AmountUnread())
        kept->SetSourceLine(static_cast<int>(lineIndex) + 1);
    if (kept->Date() == kNoDate) {
        // Only to let the date recogniser learn the date order from this text.
        TDate ignored = kNoDate;
        TDateHelper::ConvertDate(kept->RawDate(), ignored, 0);
    }
    indicators.Note(*kept);
    return true;
}

/// The rows of a block of lines, split and filled from their own cells.
struct RowBlock {
    /// The rows read, `used` of them: the lines without the separator or with empty fields only
    /// are left out.
    qsizetype used = 0;
    std::vector<qsizetype> lines;
    /// Reused from block to block: their storage outlives the rows.
    std::vector<QStringList> rows;
    /// The rows' transactions, filled from their own cells; null when none are read.
    std::vector<std::unique_ptr<TParsedTransaction>> transactions;
    /// A copy of the block's lines, which the fields share instead of the file's text.
    QString text;
    std::vector<QString> lineCopies;

    /// Copies the lines [from, to) into `text`, each of `lineCopies` sharing its part.
    void CopyLines(const QString* from, const QString* to)
    {
        qsizetype size = 0;
        for (const QString* line = from; line != to; ++line)
            size += line->size();
        text = QString(size, Qt::Uninitialized);
        lineCopies.resize(static_cast<std::size_t>(to - from));
        QChar* out = text.data();
        for (const QString* line = from; line != to; ++line) {
            std::copy(line->cbegin(), line->cend(), out);
            lineCopies[static_cast<std::size_t>(line - from)]
                = SharedPart(text, QStringView(out, line->size()));
            out += line->size();
        }
    }

    QStringList& NextRow(qsizetype line)
    {
        if (static_cast<std::size_t>(used) == rows.size()) {
            rows.emplace_back();
            lines.push_back(line);
            transactions.emplace_back();
        }
        lines[static_cast<std::size_t>(used)] = line;
        return rows[static_cast<std::size_t>(used)];
    }
};

/// An indicator column that marks only credits leaves the debits unmarked: their amounts are
/// negated.
void NegateUnmarked(const QList<TParsedTransaction*>& items, qsizetype first)
{
    for (qsizetype i = first; i < items.size(); ++i) {
        TParsedTransaction* t = items[i];
        if (t->TransType().isEmpty())
            t->SetAmount(-t->Amount());
    }
}

/// The order the table's dates settle on: the confirmed one, or, when its dates confirmed both
/// the day-first and the month-first order, the one more of them confirmed (the preferred one
/// on a tie). The dates from `first` on are read again when the order changed. A table that
/// contradicts itself is read in its order only: a date that reads in the other order alone
/// loses its date, so that no file is converted with two orders.
void SettleDateOrder(const TTransactionList* transactions, qsizetype first)
{
    const QStringList& orders = TDateHelper::GetDefaultDateFormats();
    const QString& monthFirst = orders[0];
    const QString& dayFirst = orders[1];
    const QString& yearFirst = orders[2];
    const int monthFirstCount = TDateHelper::ConfirmationCount(monthFirst);
    const int dayFirstCount = TDateHelper::ConfirmationCount(dayFirst);
    const bool contradicts = monthFirstCount > 0 && dayFirstCount > 0;
    if (contradicts) {
        const QString preferred = TDateHelper::GetCurrentDateFormat();
        const QString& winner = monthFirstCount == dayFirstCount
            ? (preferred == dayFirst ? dayFirst : monthFirst)
            : (dayFirstCount > monthFirstCount ? dayFirst : monthFirst);
        TDateHelper::SetConfirmedDateFormat(winner);
    }
    const bool rescan = TDateHelper::RescanNeeded();
    if (rescan)
        TDateHelper::SetConfirmedAsPreferredDateFormat();
    if (!transactions || (!rescan && !contradicts))
        return;
    const QString order = TDateHelper::GetCurrentDateFormat();
    const QList<TParsedTransaction*>& items = transactions->Items();
    // The rows repeat their dates: each distinct text is read once.
    TDateCellCache dates;
    QString shared;
    for (qsizetype i = first; i < items.size(); ++i) {
        TParsedTransaction* t = items[i];
        if (t->RawDate().isEmpty())
            continue;
        TDate date = kNoDate;
        if (!contradicts) {
            if (dates.Convert(t->RawDate(), TDateHelper::GetCurrentDateFormat(), date, shared))
                t->SetDate(date);
            continue;
        }
        if (TDateHelper::ConvertDateInOrder(t->RawDate(), date, order)
            || TDateHelper::ConvertDateInOrder(t->RawDate(), date, yearFirst))
            t->SetDate(date);
        else
            t->SetDate(kNoDate);
    }
    TDateHelper::SetConfirmedDateFormat(order);
}

} // namespace

int LoadRows(QStringList& lines, const TCSVConfig& conf, QStringList* names, const QString& label,
    const RowHandler& onRow, const HeaderHandler& onHeader, TTransactionList* transactions, LineUse use,
    qsizetype linesPerBlock)
{
    TDateHelper::ConsiderDotAsSeparator(true);
    TDateHelper::ResetConfirmationCounts();
    TrimLeadingBlankLines(lines);
    QStringList ownNames;
    QStringList& columnNames = names ? *names : ownNames;
    BuildColumnNames(lines, columnNames, conf);
    if (onHeader)
        onHeader(columnNames);

    const qsizetype first = IsParseAsIs() ? 0 : FirstDataLine(conf);
    const qsizetype last = lines.size() - 1;
    DecideDotDateSeparator(lines, columnNames, conf);
    // The amounts are read with the decimal separator the table writes.
    RegionalSettings written = Regional();
    const QChar decimal = WrittenDecimalSeparator(lines, first, columnNames, conf, written.decimalSeparator);
    if (decimal != written.decimalSeparator) {
        written.decimalSeparator = decimal;
        written.thousandSeparator = decimal == u',' ? u'.' : u',';
    }
    const ScopedRegionalSettings amounts(written);
    const qsizetype countBefore = transactions ? transactions->Count() : 0;
    std::optional<TRowFiller> filler;
    if (transactions) {
        filler.emplace(columnNames, conf, label, *transactions);
        if (!filler->ReadsStatement())
            filler.reset();
    }
    IndicatorsSeen indicators;
    int count = 0;
    std::optional<TCompactText::CopyingParts> copyingParts;
    if (use == LineUse::LetGo)
        copyingParts.emplace();
    // Blocks of lines are split and filled from their cells on two threads and taken in line
    // order on this one, which reads what the rows share: dates, securities, accounts, the list.
    // Fields sharing the file's text would have both threads count references to one storage,
    // slower than one thread alone, so each block's lines are copied first; only when the
    // transactions copy their texts out anyway, else the copies would double the text kept.
    const bool twoThreads = use == LineUse::LetGo;
    // The helper reads amounts with the table's settings; it reads no dates.
    TReadingContext helperReading = ReadingInForce();
    helperReading.regional = Regional();
    std::array<TRowFiller::CellPools, 2> pools;
    constexpr int kBlocksInFlight = 4;
    std::array<RowBlock, kBlocksInFlight> blocks;
    const qsizetype lineCount = std::max<qsizetype>(last + 1 - first, 0);
    const qsizetype blockLines = std::max<qsizetype>(linesPerBlock, 1);
    // Other threads read the lines this one empties: no copy of the list may be made meanwhile.
    QString* const text = lines.data();
    const QChar separator = conf.CFieldSeparator;
    const auto make = [&](BlockThread thread, qsizetype block, int slot) {
        std::optional<TReadingContext::Use> reading;
        std::optional<TCompactText::CopyingParts> copying;
        if (thread == BlockThread::Helper) {
            reading.emplace(helperReading);
            if (use == LineUse::LetGo)
                copying.emplace();
        }
        const TRecordPool::ThreadRuns records;
        TRowFiller::CellPools& own = pools[thread == BlockThread::Helper ? 1 : 0];
        RowBlock& rows = blocks[static_cast<std::size_t>(slot)];
        rows.used = 0;
        const qsizetype begin = first + block * blockLines;
        const qsizetype end = std::min(last + 1, begin + blockLines);
        if (twoThreads)
            rows.CopyLines(text + begin, text + end);
        for (qsizetype i = begin; i < end; ++i) {
            if (!text[i].contains(separator))
                continue;
            QStringList& row = rows.NextRow(i);
            SplitCSVLine(twoThreads ? rows.lineCopies[static_cast<std::size_t>(i - begin)] : text[i], row, separator);
            while (row.size() < columnNames.size())
                row.append(QString());
            if (AllEmpty(row))
                continue;
            auto& t = rows.transactions[static_cast<std::size_t>(rows.used)];
            t.reset();
            if (filler) {
                t = std::make_unique<TParsedTransaction>();
                filler->FillCells(row, *t, own);
            }
            ++rows.used;
        }
    };
    const auto take = [&](qsizetype block, int slot) {
        RowBlock& rows = blocks[static_cast<std::size_t>(slot)];
        const qsizetype begin = first + block * blockLines;
        const qsizetype end = std::min(last + 1, begin + blockLines);
        qsizetype next = 0;
        for (qsizetype i = begin; i < end; ++i) {
            // Until a row has become a transaction, the caller may still read the lines with
            // another layout.
            const auto readLine = qScopeGuard([&] {
                if (use == LineUse::LetGo && count > 0)
                    text[i] = QString();
            });
            if (next == rows.used || rows.lines[static_cast<std::size_t>(next)] != i)
                continue;
            const auto at = static_cast<std::size_t>(next++);
            const QStringList& row = rows.rows[at];
            // A closing "Total:" line under a table that starts further down is no transaction.
            if (i == last && first > 1 && HoldsTotal(row))
                return false;
            if (onRow)
                onRow(static_cast<int>(i), columnNames, row, conf, label);
            if (filler && LoadTransaction(*filler, row, std::move(rows.transactions[at]), i, *transactions, indicators))
                ++count;
        }
        return true;
    };
    const qsizetype blockCount = (lineCount + blockLines - 1) / blockLines;
    if (twoThreads) {
        RunOrderedBlocks(blockCount, kBlocksInFlight, make, take);
    } else {
        for (qsizetype block = 0; block < blockCount; ++block) {
            make(BlockThread::Calling, block, 0);
            if (!take(block, 0))
                break;
        }
    }
    // Only the transactions of this table: the list may hold those of other files.
    if (transactions && indicators.OnlyCreditsMarked())
        NegateUnmarked(transactions->Items(), countBefore);
    SettleDateOrder(transactions, countBefore);
    return count;
}

} // namespace ledrook
