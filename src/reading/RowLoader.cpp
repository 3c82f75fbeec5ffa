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
    if (!filled.keep || IsSummaryRow(*t) || IsUndatedTotalRow(row, *t))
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
    qsizetype linesPerBlock, DateOrderEvidence* dateOrder)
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
    const QChar proven = WrittenDecimalSeparator(lines, first, columnNames, conf, QChar());
    const QChar decimal = proven.isNull() ? written.decimalSeparator : proven;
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
            if (t && LoadTransaction(*filler, row, std::move(t), i, *transactions, indicators))
                ++count;
            return true;
        },
        [&](qsizetype i) {
            // Until a row has become a transaction, the caller may still read the lines with
            // another layout.
            if (use == LineUse::LetGo && count > 0)
                lines[i] = QString();
        });
    // Only the transactions of this table: the list may hold those of other files.
    if (transactions)
        SetAsideBalanceRows(*transactions, countBefore, !conf.BalanceField.isEmpty());
    if (transactions && indicators.OnlyCreditsMarked())
        NegateUnmarked(transactions->Items(), countBefore);
    const DateOrderEvidence evidence = SettleDateOrder(transactions, countBefore, proven == u',');
    if (dateOrder)
        *dateOrder = evidence;
    return count;
}

} // namespace ledrook
