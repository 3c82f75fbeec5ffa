#pragma once

// The check of a statement's amounts against its running balance: each row's balance is the
// one before it plus the row's amount. One wrong sign, a swallowed row, an amount read a
// thousand times too large or a row that moved no money shows as a row that does not agree.

#include "model/BalanceCheckpoint.h"

#include <QList>
#include <QtGlobal>

namespace ledrook {

class TParsedTransaction;

/// What the running balance said of the rows of one table.
struct TBalanceCheck {
    /// Rows whose balance could be checked against an earlier one (balances of 0 are no
    /// balances: some banks write one only on a day's last row).
    qsizetype checked = 0;
    qsizetype agreeing = 0;
    /// The balance agrees better with every amount's sign flipped: an amount owed, such as a
    /// card's, or money in and money out read the wrong way round.
    bool signsFlipped = false;
    /// The newest row comes first.
    bool newestFirst = false;
};

/// Checks the rows `first` to the end of `rows`, in file order, against their balances, each
/// account on its own. The file order is taken oldest first or newest first, and the signs as
/// read or flipped, whichever of the four readings the most rows agree with (as read and
/// oldest first on a tie). Rows that do not agree with it carry a `NotReconciled` doubt that
/// says what was expected. `checkpoints` (in file order, positions in `rows`) are balances the
/// file states in rows that are no transactions: an opening one starts the run, and one after a
/// row without a balance of its own checks that row. Linear in the number of rows.
TBalanceCheck ReconcileRunningBalance(
    const QList<TParsedTransaction*>& rows, qsizetype first, const QList<TBalanceCheckpoint>& checkpoints = {});

} // namespace ledrook
