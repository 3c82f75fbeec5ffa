#pragma once

// Money in whole cents, as the IIF file writes it: the lines of a transaction must add up to
// zero to the cent.

#include <QtGlobal>

#include <algorithm>
#include <cmath>
#include <vector>

namespace ledrook {

/// The amount rounded to whole cents, halves away from zero.
inline qint64 Cents(double amount)
{
    return std::llround(amount * 100.0);
}

inline double FromCents(qint64 cents)
{
    return static_cast<double>(cents) / 100.0;
}

/// Whether the IIF file, which holds whole cents, would round `amount` ("1.234", "0.125").
inline bool HoldsLessThanACent(double amount)
{
    return std::fabs(amount * 100.0 - static_cast<double>(Cents(amount))) > 1e-6 * std::max(1.0, std::fabs(amount));
}

/// Whole cents for each of `amounts` that add up to `total` when the amounts add up to it:
/// each amount rounded down, and the cents still missing given one each to the amounts with
/// the largest remainders (the earlier one first on a tie).
std::vector<qint64> CentsByLargestRemainder(const std::vector<double>& amounts, qint64 total);

} // namespace ledrook
