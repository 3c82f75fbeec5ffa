#include "common/DecimalChars.h"

#include <array>
#include <charconv>

namespace ledrook {

namespace {

/// Digits that a double holds exactly, with room to spare: 10^15 < 2^53.
constexpr int kExactDigits = 15;
/// The powers of ten that a double holds exactly.
constexpr std::array<double, 23> kExactPowers { 1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11,
    1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22 };

/// "-2685.64" as its digits, 268564, and the places after the point, 2; false for any other
/// shape or for more digits than a double holds exactly.
bool SplitPlainDecimal(
    const char* first, const char* last, bool& negative, unsigned long long& digits, int& decimals)
{
    negative = first != last && *first == '-';
    const char* c = negative ? first + 1 : first;
    digits = 0;
    decimals = -1;
    int count = 0;
    bool digitBeforePoint = false;
    for (; c != last; ++c) {
        if (*c == '.' && decimals < 0 && digitBeforePoint) {
            decimals = 0;
            continue;
        }
        if (*c < '0' || *c > '9' || ++count > kExactDigits)
            return false;
        digits = digits * 10 + static_cast<unsigned>(*c - '0');
        digitBeforePoint = true;
        if (decimals >= 0)
            ++decimals;
    }
    // "12." and "-" are left to the general reading.
    return count > 0 && decimals != 0;
}

} // namespace

bool ReadDecimalChars(const char* first, const char* last, double& value)
{
    bool negative = false;
    unsigned long long digits = 0;
    int decimals = 0;
    if (SplitPlainDecimal(first, last, negative, digits, decimals)) {
        // Both operands exact: the division rounds once, to the double nearest the decimal.
        const double magnitude = static_cast<double>(digits)
            / kExactPowers[static_cast<std::size_t>(decimals < 0 ? 0 : decimals)];
        value = negative ? -magnitude : magnitude;
        return true;
    }
    double parsed = 0;
    const auto [end, error] = std::from_chars(first, last, parsed);
    if (error != std::errc() || end != last)
        return false;
    value = parsed;
    return true;
}

} // namespace ledrook
