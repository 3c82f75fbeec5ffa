/*
 * Splits a total into whole cents per amount by the largest-remainder rule, so the cents of the
 * lines of an IIF transaction still add up to the total's cents.
 */
#include "iif/MoneyCents.h"

#include <algorithm>
#include <numeric>

namespace ledrook {

std::vector<qint64> CentsByLargestRemainder(const std::vector<double>& amounts, qint64 total)
{
    std::vector<qint64> cents(amounts.size());
    std::vector<double> remainders(amounts.size());
    qint64 floored = 0;
    for (size_t i = 0; i < amounts.size(); ++i) {
        const double exact = amounts[i] * 100.0;
        // Rounding first keeps an amount such as 0.29, stored just below 29 cents, at 29.
        const double nearest = std::round(exact);
        // Within a millionth of a cent of a whole cent, the amount counts as whole and has no
        // remainder to compete with.
        const double scaled = std::fabs(exact - nearest) < 1e-6 ? nearest : exact;
        cents[i] = static_cast<qint64>(std::floor(scaled));
        remainders[i] = scaled - std::floor(scaled);
        floored += cents[i];
    }
    std::vector<size_t> order(amounts.size());
    std::iota(order.begin(), order.end(), size_t { 0 });
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return remainders[a] > remainders[b]; });
    const qint64 missing = total - floored;
    // Each amount gets at most one cent, and none are given when the floors already reach the
    // total: 0.333, 0.333 and 0.334 to a total of 100 floor to 99, so the largest remainder (0.4)
    // gets the cent, giving 33, 33, 34.
    const qint64 given = std::clamp<qint64>(missing, 0, static_cast<qint64>(amounts.size()));
    for (qint64 k = 0; k < given; ++k)
        ++cents[order[static_cast<size_t>(k)]];
    return cents;
}

} // namespace ledrook
