/*
 * Keeps the order of the preview's rows: it sorts by a column with keys taken once per row,
 * rebuilds the rows after texts are derived anew while keeping what the user set, and saves and
 * restores an order as 0-based list positions. All of it rests on each transaction's `Row()` being
 * its 1-based position in the session's list. `RebuildPreviewRows` sets that for every row it
 * adds, and the other functions read it back.
 */
#include "workspace/PreviewOrder.h"

#include "iif/ParsedTransactionView.h"
#include "model/ParsedTransaction.h"

#include <QString>

#include <algorithm>
#include <numeric>

namespace ledrook {

namespace {

using ValueOf = double (*)(const TParsedTransaction&);

/// The value a column compares by, or none for the columns compared by text.
ValueOf ValueColumn(int column)
{
    // `is` compares against where the view places each kind of column, so the choice of value
    // follows the view's column layout and not fixed numbers.
    const auto is = [column](ViewColumn kind) { return column == TParsedTransactionView::PositionOf(kind); };
    if (is(ViewColumn::Date))
        return [](const TParsedTransaction& t) { return t.Date(); };
    if (is(ViewColumn::Amount))
        return [](const TParsedTransaction& t) { return t.Amount(); };
    if (is(ViewColumn::Deposit))
        return [](const TParsedTransaction& t) { return t.AmountIn(); };
    if (is(ViewColumn::Withdrawal))
        return [](const TParsedTransaction& t) { return t.AmountOut(); };
    if (is(ViewColumn::RowNumber))
        return [](const TParsedTransaction& t) { return static_cast<double>(t.Row()); };
    // Every other column sorts by the text the view shows for it.
    return nullptr;
}

/// The positions of `rows` in sorted order; keys are taken once per row, not per comparison.
template <typename Key, typename Less>
std::vector<qsizetype> SortedPositions(const std::vector<Key>& keys, Less less, bool ascending)
{
    // `order` starts as 0, 1, ..., n-1 and is what gets sorted; the keys themselves stay in place.
    std::vector<qsizetype> order(keys.size());
    std::iota(order.begin(), order.end(), 0);
    // Descending swaps the arguments rather than reversing the result, so ties keep their incoming
    // order in both directions: keys 5, 3, 5 sorted descending give positions 0, 2, 1.
    if (ascending)
        std::stable_sort(order.begin(), order.end(), [&](qsizetype a, qsizetype b) { return less(keys[a], keys[b]); });
    else
        std::stable_sort(order.begin(), order.end(), [&](qsizetype a, qsizetype b) { return less(keys[b], keys[a]); });
    return order;
}

} // namespace

void SortPreviewRows(std::vector<PreviewRow>& rows, int column, bool ascending, const TViewFormats& formats)
{
    std::vector<qsizetype> order;
    // Numeric columns compare as doubles, so dates and amounts order by value rather than by their
    // formatted text, where "10.00" would sort before "9.00".
    if (const ValueOf value = ValueColumn(column)) {
        std::vector<double> keys;
        keys.reserve(rows.size());
        for (const PreviewRow& row : rows)
            keys.push_back(value(*row.transaction));
        order = SortedPositions(keys, std::less<double>(), ascending);
    } else {
        std::vector<QString> keys;
        keys.reserve(rows.size());
        for (const PreviewRow& row : rows)
            keys.push_back(TParsedTransactionView::ColumnValue(*row.transaction, column, formats));
        const auto less = [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; };
        order = SortedPositions(keys, less, ascending);
    }
    // The sort ran on positions, so the rows are copied into a new vector in that order and then
    // moved in.
    std::vector<PreviewRow> sorted;
    sorted.reserve(rows.size());
    for (const qsizetype position : order)
        sorted.push_back(rows[position]);
    rows = std::move(sorted);
}

bool RebuildPreviewRows(std::vector<PreviewRow>& rows, const QList<TParsedTransaction*>& transactions,
    bool (*checkedByDefault)(const TParsedTransaction&))
{
    // Transactions are only ever appended to the list, so the rows of a preview stand for a
    // prefix of it, each at a position below their count.
    const qsizetype count = static_cast<qsizetype>(rows.size());
    // A row stands at its row when its 1-based `Row()` minus one is below the old row count and
    // the list holds the very same transaction there. For example, 3 rows with `Row()` 1, 2, 3
    // over a list now 5 long are kept, and positions 3 and 4 are appended as rows 4 and 5.
    const auto standsAtItsRow = [&transactions, count](const PreviewRow& row) {
        const qsizetype position = row.transaction->Row() - 1;
        return position >= 0 && position < count && transactions[position] == row.transaction;
    };
    const bool keep = count <= transactions.size() && std::all_of(rows.begin(), rows.end(), standsAtItsRow);
    // When the rows are not kept, all of them are made again from position 0, and their check and
    // sign marks are lost.
    if (!keep)
        rows.clear();
    const qsizetype kept = static_cast<qsizetype>(rows.size());
    rows.reserve(transactions.size());
    for (qsizetype position = kept; position < transactions.size(); ++position) {
        TParsedTransaction* t = transactions[position];
        rows.push_back({ t, checkedByDefault(*t) });
        // Records the 1-based position that the keep test, `PreviewOrder` and
        // `RestorePreviewOrder` read back later.
        t->SetRow(static_cast<int>(position + 1));
    }
    // Rows that were empty before the call count as not kept, even though they passed the test.
    return keep && kept > 0;
}

std::vector<qsizetype> PreviewOrder(const std::vector<PreviewRow>& rows)
{
    std::vector<qsizetype> order;
    order.reserve(rows.size());
    for (const PreviewRow& row : rows)
        order.push_back(row.transaction->Row() - 1);
    return order;
}

bool RestorePreviewOrder(std::vector<PreviewRow>& rows, const std::vector<qsizetype>& order)
{
    if (order.size() != rows.size())
        return false;
    // Rows by list position; the positions of the rows are 0 .. size - 1 in some order.
    std::vector<const PreviewRow*> byPosition(rows.size(), nullptr);
    for (const PreviewRow& row : rows) {
        const qsizetype position = row.transaction->Row() - 1;
        if (position < 0 || position >= static_cast<qsizetype>(rows.size()) || byPosition[position])
            return false;
        byPosition[position] = &row;
    }
    std::vector<PreviewRow> ordered;
    ordered.reserve(rows.size());
    // Second pass: clearing each slot after use refuses an order that names a position twice. With
    // equal sizes and no repeats, every row is placed. `rows` is only replaced at the end, so any
    // false return leaves it untouched.
    for (const qsizetype position : order) {
        if (position < 0 || position >= static_cast<qsizetype>(rows.size()) || !byPosition[position])
            return false;
        ordered.push_back(*byPosition[position]);
        byPosition[position] = nullptr;
    }
    rows = std::move(ordered);
    return true;
}

} // namespace ledrook
