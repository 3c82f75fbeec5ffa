#pragma once

// The order of the preview rows: sorting by a column the way the preview's header does.

#include <QtGlobal>

#include <vector>

namespace ledrook {

class TParsedTransaction;
struct TViewFormats;

/// One row of the preview: a transaction and its check state.
struct PreviewRow {
    TParsedTransaction* transaction = nullptr;
    bool checked = true;
};

/// Orders `rows` by the preview column at position `column`: "Date", "Amount", "Deposit",
/// "Withdrawal" and "Row #" by the transaction's value, every other column by its text with
/// letter case ignored, as `formats` show it. Equal rows keep their order, so sorting by one
/// column and then by another groups by the second and keeps the first order inside each group.
void SortPreviewRows(std::vector<PreviewRow>& rows, int column, bool ascending, const TViewFormats& formats);

} // namespace ledrook
