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
    return nullptr;
}

/// The positions of `rows` in sorted order; keys are taken once per row, not per comparison.
template <typename Key, typename Less>
std::vector<qsizetype> SortedPositions(const std::vector<Key>& keys, Less less, bool ascending)
{
    std::vector<qsizetype> order(keys.size());
    std::iota(order.begin(), order.end(), 0);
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
    std::vector<PreviewRow> sorted;
    sorted.reserve(rows.size());
    for (const qsizetype position : order)
        sorted.push_back(rows[position]);
    rows = std::move(sorted);
}

} // namespace ledrook
