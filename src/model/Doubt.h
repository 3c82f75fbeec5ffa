#pragma once

// Why a row that was read may not be what the bank meant. A doubt stays with its row: the
// command line lists it, the preview marks it, and the row is still converted.

#include <QString>
#include <QtGlobal>

#include <array>

namespace ledrook {

enum class TDoubtKind : quint8 {
    /// Every date reads either way round; the order came from other evidence.
    DateOrderAssumed,
    /// Money out and money in were told apart by column position, not by header words.
    SignByPosition,
    /// The sign was decided by the running balance.
    SignByBalance,
    /// A debit/credit indicator says the opposite of the sign written in the amount.
    IndicatorContradictsSign,
    /// An indicator value that is no known debit or credit code: the written sign stands.
    UnknownIndicator,
    /// The decimal style is not proven by the file; the amount was read one of two ways.
    AmountStyleAssumed,
    /// A row with fewer fields than the header was lined up at both ends.
    RowRealigned,
    /// A line was joined with the next one into one record.
    RowsJoined,
    /// The row reads like an opening or closing balance but moved money.
    BalanceRowKept,
    /// A pending row whose date came from its own text.
    Pending,
    /// Characters the IIF code page cannot hold are written as "?".
    CharactersLost,
    /// Previous balance plus this amount is not this row's balance.
    NotReconciled,
};

inline constexpr int kDoubtKindCount = static_cast<int>(TDoubtKind::NotReconciled) + 1;

/// One doubt: its kind and what the reader saw, in English ("read 03/04/2024 day first").
struct TDoubt {
    TDoubtKind kind = TDoubtKind::DateOrderAssumed;
    QString detail;
    bool operator==(const TDoubt&) const = default;
};

/// The kind as the command line names it: "date order assumed", "not reconciled", ...
QString DoubtKindName(TDoubtKind kind);

} // namespace ledrook
