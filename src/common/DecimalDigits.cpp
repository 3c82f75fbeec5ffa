/*
 * Turns a double into its 15-significant-digit decimal form by printing it in scientific notation
 * with std::to_chars and keeping the mantissa digits and the exponent. RoundDigits then rounds
 * such a form on its digit string, so half away from zero applies to the decimal digits shown and
 * not to the binary value. Normalized ends both, keeping the invariant of no leading or trailing
 * zeros.
 */
#include "common/DecimalDigits.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace ledrook {

namespace {

constexpr int kSignificantDigits = 15;

/// Drops trailing zeros; a form of zeros only is zero.
DecimalDigits Normalized(QString digits, int intDigits)
{
    qsizetype end = digits.size();
    while (end > 0 && digits[end - 1] == u'0')
        --end;
    qsizetype lead = 0;
    // Each leading zero dropped lowers intDigits by one, so the value stays the same.
    while (lead < end && digits[lead] == u'0')
        ++lead;
    if (lead == end)
        return DecimalDigits();
    digits.truncate(end);
    digits.remove(0, lead);
    return DecimalDigits { std::move(digits), intDigits - static_cast<int>(lead) };
}

} // namespace

DecimalDigits DecimalForm(double value)
{
    value = std::fabs(value);
    if (value == 0.0 || !std::isfinite(value))
        return DecimalDigits();
    // d.dddddddddddddde[+-]xx
    char buffer[32];
    const auto written = std::to_chars(
        buffer, buffer + sizeof buffer, value, std::chars_format::scientific, kSignificantDigits - 1);
    const char* e = std::find(buffer, written.ptr, 'e');
    int exponent = 0;
    // The exponent follows the "e"; a "+" is skipped because std::from_chars reads no leading plus
    // sign.
    std::from_chars(e + (e[1] == '+' ? 2 : 1), written.ptr, exponent);
    QString digits;
    digits.reserve(kSignificantDigits);
    for (const char* p = buffer; p < e; ++p) {
        if (*p != '.')
            digits.append(QLatin1Char(*p));
    }
    // 2685.64 prints as "2.68564000000000e+03", giving the digits "268564000000000" and intDigits
    // 4, which normalize to "268564".
    return Normalized(std::move(digits), exponent + 1);
}

DecimalDigits RoundDigits(const DecimalDigits& number, int decimals)
{
    // The number of digits that stay: "268564" with intDigits 4 rounded to one place keeps 5, and
    // the dropped "4" leaves "26856", 2685.6.
    const qsizetype keep = qsizetype(number.intDigits) + decimals;
    if (keep >= number.digits.size())
        return number;
    // The rounding place lies above the first digit, so the number rounds to zero: 0.004 ("4",
    // intDigits -2) to 0 places keeps -2.
    if (keep < 0)
        return DecimalDigits();
    QString digits = number.digits.left(keep);
    int intDigits = number.intDigits;
    if (number.digits[keep] >= u'5') {
        qsizetype i = keep - 1;
        // Carrying turns trailing nines into zeros; 9.96 ("996", intDigits 1) to one place keeps
        // "99", which becomes "00".
        while (i >= 0 && digits[i] == u'9')
            digits[i--] = u'0';
        if (i >= 0) {
            digits[i] = QChar(digits[i].unicode() + 1);
        } else {
            // Every kept digit was a nine, so a new leading 1 is added: "00" becomes "100" with
            // intDigits 2, normalized to "1", which is 10. With keep 0, 0.6 rounds to "1" with
            // intDigits 1 this way.
            digits.prepend(u'1');
            ++intDigits;
        }
    }
    return Normalized(std::move(digits), intDigits);
}

DecimalDigits RoundedDigits(double value, int decimals)
{
    return RoundDigits(DecimalForm(value), decimals);
}

} // namespace ledrook
