#include "reading/RowLoader.h"

#include "common/DelphiString.h"
#include "model/ParsedTransaction.h"
#include "model/TransactionList.h"
#include "reading/CSVSplitter.h"
#include "reading/ColumnRecognition.h"
#include "reading/DateHelper.h"
#include "reading/KeywordLists.h"
#include "reading/MatchHelper.h"
#include "reading/RowFiller.h"

#include <memory>
#include <optional>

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

/// Reads the row into a new transaction and appends it to `transactions` when it is one.
bool LoadTransaction(const TRowFiller& filler, const QStringList& row, qsizetype lineIndex,
    TTransactionList& transactions, IndicatorsSeen& indicators)
{
    auto t = std::make_unique<TParsedTransaction>();
    const TRowFiller::Result filled = filler.Fill(row, *t);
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

/// When the table showed that its dates are in another order, that order becomes the
/// preferred one and the dates from `first` on are read again.
void RescanDates(const TTransactionList* transactions, qsizetype first)
{
    if (!TDateHelper::RescanNeeded())
        return;
    TDateHelper::SetConfirmedAsPreferredDateFormat();
    if (!transactions)
        return;
    const QList<TParsedTransaction*>& items = transactions->Items();
    for (qsizetype i = first; i < items.size(); ++i) {
        TParsedTransaction* t = items[i];
        TDate date = kNoDate;
        if (TDateHelper::ConvertDate(t->RawDate(), date, 0))
            t->SetDate(date);
    }
}

} // namespace

int LoadRows(QStringList& lines, const TCSVConfig& conf, QStringList* names, const QString& label,
    const RowHandler& onRow, const HeaderHandler& onHeader, TTransactionList* transactions)
{
    TDateHelper::ConsiderDotAsSeparator(true);
    TrimLeadingBlankLines(lines);
    QStringList ownNames;
    QStringList& columnNames = names ? *names : ownNames;
    BuildColumnNames(lines, columnNames, conf);
    if (onHeader)
        onHeader(columnNames);

    const qsizetype first = IsParseAsIs() ? 0 : FirstDataLine(conf);
    const qsizetype last = lines.size() - 1;
    DecideDotDateSeparator(lines, columnNames, conf);
    const qsizetype countBefore = transactions ? transactions->Count() : 0;
    std::optional<TRowFiller> filler;
    if (transactions)
        filler.emplace(columnNames, conf, label, *transactions);
    IndicatorsSeen indicators;
    int count = 0;
    QStringList row; // reused: its storage outlives the rows
    for (qsizetype i = first; i <= last; ++i) {
        const QString& line = lines[i];
        if (!line.contains(conf.CFieldSeparator))
            continue;
        SplitCSVLine(line, row, conf.CFieldSeparator);
        while (row.size() < columnNames.size())
            row.append(QString());
        if (AllEmpty(row))
            continue;
        // A closing "Total:" line under a table that starts further down is no transaction.
        if (i == last && first > 1 && HoldsTotal(row))
            break;
        if (onRow)
            onRow(static_cast<int>(i), columnNames, row, conf, label);
        if (filler && LoadTransaction(*filler, row, i, *transactions, indicators))
            ++count;
    }
    // Only the transactions of this table: the list may hold those of other files.
    if (transactions && indicators.OnlyCreditsMarked())
        NegateUnmarked(transactions->Items(), countBefore);
    RescanDates(transactions, countBefore);
    return count;
}

} // namespace ledrook
