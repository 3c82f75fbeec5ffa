#pragma once

// The order of the preview rows: sorting by a column the way the preview's header does.

#include <QList>
#include <QtGlobal>

#include <vector>

namespace ledrook {

class TParsedTransaction;
struct TViewFormats;

/// One row of the preview: a transaction, its check state, and whether the user changed its
/// sign (an odd number of times).
struct PreviewRow {
    TParsedTransaction* transaction = nullptr;
    bool checked = true;
    bool signChanged = false;
};

/// The preview rows made again over `transactions` after their texts are derived anew: when
/// `rows` stand for the leading transactions of the list (each row's transaction sits at its
/// 1-based `Row()` there), those rows keep their order, check marks and sign marks, and the
/// transactions added since follow in list order. Otherwise every row starts afresh in list
/// order. A new row is checked when `checkedByDefault` says so. True when the rows were kept.
bool RebuildPreviewRows(std::vector<PreviewRow>& rows, const QList<TParsedTransaction*>& transactions,
    bool (*checkedByDefault)(const TParsedTransaction&));

/// The 0-based list positions of the rows' transactions, in preview order.
std::vector<qsizetype> PreviewOrder(const std::vector<PreviewRow>& rows);
/// Puts `rows` in the order `PreviewOrder` gave; false, with the rows untouched, when `order`
/// is not an order of these very rows.
bool RestorePreviewOrder(std::vector<PreviewRow>& rows, const std::vector<qsizetype>& order);

/// Orders `rows` by the preview column at position `column`: "Date", "Amount", "Deposit",
/// "Withdrawal" and "Row #" by the transaction's value, every other column by its text with
/// letter case ignored, as `formats` show it. Equal rows keep their order, so sorting by one
/// column and then by another groups by the second and keeps the first order inside each group.
void SortPreviewRows(std::vector<PreviewRow>& rows, int column, bool ascending, const TViewFormats& formats);

} // namespace ledrook
