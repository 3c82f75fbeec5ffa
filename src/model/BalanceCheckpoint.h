#pragma once

// A balance a statement states in a row that moves no money ("Saldo anterior", "Closing
// balance"): a point the running balance of the transactions must pass through.

#include "common/DateUtils.h"

#include <QtGlobal>

namespace ledrook {

struct TBalanceCheckpoint {
    TDate date = kNoDate;
    double balance = 0;
    /// Index in the list of the transaction that followed it in the file: 0 before the first,
    /// the list's count after the last.
    qsizetype position = 0;

    bool operator==(const TBalanceCheckpoint&) const = default;
};

} // namespace ledrook
