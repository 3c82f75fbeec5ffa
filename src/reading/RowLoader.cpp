#include "reading/RowLoader.h"

#include "common/CompactText.h"
#include "common/DelphiString.h"
#include "common/RegionalSettings.h"
#include "model/ParsedTransaction.h"
#include "model/TransactionList.h"
#include "reading/AmbiguousDateOrder.h"
#include "reading/BalanceRows.h"
#include "reading/CSVSplitter.h"
#include "reading/ColumnRecognition.h"
#include "reading/DateCellCache.h"
#include "reading/DecimalStyle.h"
#include "reading/DateHelper.h"
#include "reading/KeywordLists.h"
#include "reading/ReadingContext.h"
#include "reading/MatchHelper.h"
#include "reading/RowBlocks.h"
#include "reading/RowFiller.h"

#include <memory>
#include <optional>

namespace ledrook {

namespace {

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

/// What the rows of a table say about its indicator column and the signs written beside it.
struct IndicatorsSeen {
    QString debit;
    QString credit;
    /// A row marked as a debit, or not marked at all, holds an amount written negative: the
    /// table's minus means money out.
    bool minusOnDebit = false;
    bool unmarkedRows = false;
    bool contradicted = false;
    int knownCodes = 0;
    int unknownValues = 0;

    void Note(const TParsedTransaction& t, const TRowFiller& filler, const QStringList& row)
    {
        if (t.TransType().isEmpty()) {
            unmarkedRows = true;
            minusOnDebit = minusOnDebit || t.Amount() < 0;
            return;
        }
        if (t.HasDoubt(TDoubtKind::UnknownIndicator)) {
            ++unknownValues;
            return;
        }
        ++knownCodes;
        contradicted = contradicted || t.HasDoubt(TDoubtKind::IndicatorContradictsSign);
        if (t.TransactionType() == kDebitRow) {
            if (debit.isEmpty())
                debit = t.TransType();
            minusOnDebit = minusOnDebit || filler.WritesNegativeAmount(row);
        } else if (t.TransactionType() == kCreditRow && credit.isEmpty()) {
            credit = t.TransType();
        }
    }
    bool OnlyCreditsMarked() const { return debit.isEmpty() && !credit.isEmpty(); }
    /// Every minus stands beside a credit code, and debits are written without: the table marks
    /// its credits with the minus, as some card statements do, and the codes decide.
    bool MinusMarksCredits() const { return contradicted && !minusOnDebit && (!debit.isEmpty() || unmarkedRows); }
};

/// Appends `t`, filled from `row` by `FillCells`, to `transactions` when it is a transaction.
/// A pending row that nothing dates is not appended but noted in `pendingLines`.
bool LoadTransaction(const TRowFiller& filler, const QStringList& row, std::unique_ptr<TParsedTransaction> t,
    qsizetype lineIndex, TTransactionList& transactions, IndicatorsSeen& indicators,
    const QHash<qsizetype, QString>* joinedLines, std::vector<qint32>& pendingLines)
{
    const TRowFiller::Result filled = filler.FillInOrder(row, *t);
    if (filled.pendingUndated) {
        pendingLines.push_back(static_cast<qint32>(lineIndex) + 1);
        return false;
    }
    if (!filled.keep || IsSummaryRow(*t) || IsUndatedTotalRow(row, *t))
        return false;
    t->SwitchAccount(filled.account);
    TParsedTransaction* kept = t.release();
    transactions.Append(kept);
    kept->SetRow(static_cast<int>(transactions.Count()));
    bool joined = false;
    if (joinedLines) {
        const auto said = joinedLines->constFind(lineIndex);
        joined = said != joinedLines->cend();
        if (joined)
            kept->AddDoubt(TDoubtKind::RowsJoined, *said);
    }
    if (kept->Date() == kNoDate || kept->AmountUnread() || joined)
        kept->SetSourceLine(static_cast<int>(lineIndex) + 1);
    if (kept->Date() == kNoDate) {
        // Only to let the date recogniser learn the date order from this text.
        TDate ignored = kNoDate;
        TDateHelper::ConvertDate(kept->RawDate(), ignored, 0);
    }
    indicators.Note(*kept, filler, row);
    return true;
}

/// Signs the indicator column decides only for the table as a whole, on the transactions of
/// this table (from `first` on): an indicator column that marks only credits leaves the debits
/// unmarked, whose amounts are negated unless the table writes its debits with a minus itself;
/// a table that marks credits with the minus has its credits made positive; and values that
/// are no codes are doubtful only in a column of codes.
void ApplyTableIndicators(const QList<TParsedTransaction*>& items, qsizetype first, const IndicatorsSeen& seen)
{
    const bool negateUnmarked = seen.OnlyCreditsMarked() && !seen.minusOnDebit;
    const bool minusMarksCredits = seen.MinusMarksCredits();
    const bool codesColumn = seen.knownCodes >= seen.unknownValues;
    if (!negateUnmarked && !minusMarksCredits && codesColumn)
        return;
    for (qsizetype i = first; i < items.size(); ++i) {
        TParsedTransaction* t = items[i];
        if (negateUnmarked && t->TransType().isEmpty())
            t->SetAmount(-t->Amount());
        if (minusMarksCredits && t->HasDoubt(TDoubtKind::IndicatorContradictsSign)) {
            t->SetAmount(-t->Amount());
            t->RemoveDoubts(TDoubtKind::IndicatorContradictsSign);
        }
        if (!codesColumn)
            t->RemoveDoubts(TDoubtKind::UnknownIndicator);
    }
}

/// Rows whose date reads both ways carry that only the regional order decided it.
void MarkOrderAssumed(const QList<TParsedTransaction*>& items, qsizetype first)
{
    const QString order = TDateHelper::GetCurrentDateFormat().startsWith(u'd') ? QStringLiteral("day first")
                                                                                 : QStringLiteral("month first");
    for (qsizetype i = first; i < items.size(); ++i) {
        TParsedTransaction* t = items[i];
        if (t->Date() != kNoDate && !t->RawDate().isEmpty())
            t->AddDoubt(TDoubtKind::DateOrderAssumed, QStringLiteral("read %1 %2").arg(t->RawDate(), order));
    }
}

/// The order the table's dates settle on: the confirmed one, or, when its dates confirmed both
/// the day-first and the month-first order, the one more of them confirmed (the preferred one
/// on a tie). The dates from `first` on are read again when the order changed. A table that
/// contradicts itself is read in its order only: a date that reads in the other order alone
/// loses its date, so that no file is converted with two orders. A table none of whose dates
/// confirms an order takes it from its own evidence; says what decided.
DateOrderEvidence SettleDateOrder(const TTransactionList* transactions, qsizetype first, bool decimalCommaProven)
{
    const QStringList& orders = TDateHelper::GetDefaultDateFormats();
    const QString& monthFirst = orders[0];
    const QString& dayFirst = orders[1];
    const QString& yearFirst = orders[2];
    const int monthFirstCount = TDateHelper::ConfirmationCount(monthFirst);
    const int dayFirstCount = TDateHelper::ConfirmationCount(dayFirst);
    const bool contradicts = monthFirstCount > 0 && dayFirstCount > 0;
    DateOrderEvidence evidence = DateOrderEvidence::NotNeeded;
    if (transactions && monthFirstCount == 0 && dayFirstCount == 0 && !ReadingInForce().dateOrderChosen) {
        const DateOrderChoice choice = ChooseAmbiguousDateOrder(
            transactions->Items(), first, decimalCommaProven, TDateHelper::GetCurrentDateFormat());
        evidence = choice.evidence;
        TDateHelper::SetConfirmedDateFormat(choice.order);
    }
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
    if (evidence == DateOrderEvidence::RegionalOrder)
        MarkOrderAssumed(transactions->Items(), first);
    if (!transactions || (!rescan && !contradicts))
        return evidence;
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
    return evidence;
}

} // namespace

int LoadRows(QStringList& lines, const TCSVConfig& conf, QStringList* names, const QString& label,
    const RowHandler& onRow, const HeaderHandler& onHeader, TTransactionList* transactions, LineUse use,
    qsizetype linesPerBlock, const QHash<qsizetype, QString>* joinedLines, std::vector<qint32>* rowLines,
    TableFindings* found)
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
    const TDecimalStyle style = WrittenDecimalStyle(lines, first, columnNames, conf, written.decimalSeparator);
    if (style.separator != written.decimalSeparator) {
        written.decimalSeparator = style.separator;
        written.thousandSeparator = style.separator == u',' ? u'.' : u',';
    }
    const ScopedRegionalSettings amounts(written);
    const qsizetype countBefore = transactions ? transactions->Count() : 0;
    std::optional<TRowFiller> filler;
    if (transactions) {
        filler.emplace(columnNames, conf, label, *transactions,
            style.proven ? TAmountStyle::Proven : TAmountStyle::Assumed);
        if (!filler->ReadsStatement())
            filler.reset();
    }
    IndicatorsSeen indicators;
    TableFindings findings;
    int count = 0;
    std::optional<TCompactText::CopyingParts> copyingParts;
    if (use == LineUse::LetGo)
        copyingParts.emplace();
    RowBlockReading how;
    how.separator = conf.CFieldSeparator;
    how.columns = columnNames.size();
    how.filler = filler ? &*filler : nullptr;
    how.lettingGo = use == LineUse::LetGo;
    how.linesPerBlock = linesPerBlock;
    ReadRowBlocks(
        lines, first, how,
        [&](qsizetype i, const QStringList& row, std::unique_ptr<TParsedTransaction> t) {
            // A closing "Total:" line under a table that starts further down is no transaction.
            if (i == last && first > 1 && HoldsTotal(row))
                return false;
            if (onRow)
                onRow(static_cast<int>(i), columnNames, row, conf, label);
            if (t && LoadTransaction(
                         *filler, row, std::move(t), i, *transactions, indicators, joinedLines, findings.pendingLines)) {
                ++count;
                if (rowLines)
                    rowLines->push_back(static_cast<qint32>(i) + 1);
            }
            return true;
        },
        [&](qsizetype i) {
            // Until a row has become a transaction, the caller may still read the lines with
            // another layout.
            if (use == LineUse::LetGo && count > 0)
                lines[i] = QString();
        });
    // Only the transactions of this table: the list may hold those of other files.
    if (transactions) {
        findings.balanceRows = SetAsideBalanceRows(*transactions, countBefore, !conf.BalanceField.isEmpty(), rowLines);
        count -= findings.balanceRows;
        ApplyTableIndicators(transactions->Items(), countBefore, indicators);
    }
    const bool decimalCommaProven = style.proven && style.separator == u',';
    findings.dateOrder = SettleDateOrder(transactions, countBefore, decimalCommaProven);
    if (found)
        *found = findings;
    return count;
}

} // namespace ledrook
