#include "common/DecimalDigits.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace ledrook {

DecimalDigits RoundedDigits(double value, int decimals)
{
    DecimalDigits result;
    value = std::fabs(value);
    if (value == 0.0 || !std::isfinite(value))
        return result;
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%.14e", value);
    // buffer: d.dddddddddddddde[+-]xx
    std::string text(buffer);
    const auto ePos = text.find('e');
    const int exponent = std::atoi(text.c_str() + ePos + 1);
    std::string digits;
    for (size_t i = 0; i < ePos; ++i) {
        if (text[i] != '.')
            digits.push_back(text[i]);
    }
    int intDigits = exponent + 1;
    const int keep = intDigits + decimals;
    if (keep < 0)
        return result;
    if (keep < static_cast<int>(digits.size())) {
        const bool roundUp = digits[static_cast<size_t>(keep)] >= '5';
        digits.resize(static_cast<size_t>(keep));
        if (roundUp) {
            int i = keep - 1;
            while (i >= 0 && digits[static_cast<size_t>(i)] == '9') {
                digits[static_cast<size_t>(i)] = '0';
                --i;
            }
            if (i >= 0) {
                ++digits[static_cast<size_t>(i)];
            } else {
                digits.insert(digits.begin(), '1');
                ++intDigits;
            }
        }
    }
    // Strip trailing zeros; an all-zero result is zero.
    while (!digits.empty() && digits.back() == '0')
        digits.pop_back();
    size_t lead = 0;
    while (lead < digits.size() && digits[lead] == '0')
        ++lead;
    if (lead == digits.size())
        return result;
    digits.erase(0, lead);
    intDigits -= static_cast<int>(lead);
    result.digits = QString::fromLatin1(digits.data(), static_cast<qsizetype>(digits.size()));
    result.intDigits = intDigits;
    return result;
}

} // namespace ledrook
