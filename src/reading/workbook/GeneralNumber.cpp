/*
 * Renders a double as the General format shows it in a given number of characters, with the sign
 * counted in that number. FormatGeneralNumber takes the digits from DecimalForm and first tries a
 * plain form rounded to the room left. It falls back to ExponentForm when the exponent is below
 * -4, when the exponent is at or over the width, or when rounding adds an integer digit that no
 * longer fits. Both forms use the regional decimal separator.
 */
#include "reading/workbook/GeneralNumber.h"

#include "common/DecimalDigits.h"
#include "common/RegionalSettings.h"

#include <cmath>
#include <cstdlib>

namespace ledrook {

namespace {

// Plain form from 1E-4; smaller magnitudes switch to exponent form.
constexpr int kSmallestPlainExponent = -4;

QString PlainForm(const DecimalDigits& number)
{
    const DigitParts parts = SplitAtPoint(number);
    QString text = parts.integer.isEmpty() ? QStringLiteral("0") : parts.integer;
    if (!parts.fraction.isEmpty())
        text += Regional().decimalSeparator + parts.fraction;
    return text;
}

QString ExponentForm(const DecimalDigits& number, int exponent, int width)
{
    // A three-digit exponent takes one more character, which leaves one fewer decimal.
    const int exponentDigits = std::abs(exponent) >= 100 ? 3 : 2;
    // d.ddddE+xx: one digit, the point, the decimals, "E", the sign and the exponent digits.
    const int decimals = std::max(0, width - 4 - exponentDigits);
    // Rounds at the power decimals - exponent, which keeps decimals digits after the first one:
    // width 11 and 4123456789012345 give 5 and 15, so the result is 4.12346E+15.
    const DecimalDigits mantissa = RoundDigits(number, decimals - exponent);
    exponent = mantissa.intDigits - 1; // 9.999995E+15 rounds up to 1E+16
    QString text = mantissa.digits.left(1);
    if (mantissa.digits.size() > 1)
        text += Regional().decimalSeparator + mantissa.digits.mid(1);
    text += exponent < 0 ? QStringLiteral("E-") : QStringLiteral("E+");
    text += QStringLiteral("%1").arg(std::abs(exponent), 2, 10, QChar(u'0'));
    return text;
}

} // namespace

DigitParts SplitAtPoint(const DecimalDigits& number)
{
    const int k = number.intDigits;
    DigitParts parts;
    if (k > 0)
        parts.integer = number.digits.left(k).leftJustified(k, u'0');
    parts.fraction = k >= 0 ? number.digits.mid(k) : QString(-k, u'0') + number.digits;
    return parts;
}

QString FormatGeneralNumber(double value)
{
    return FormatGeneralNumber(value, kGeneralNumberWidth);
}

QString FormatGeneralNumber(double value, int width)
{
    if (!std::isfinite(value))
        return QStringLiteral("#NUM!");
    if (value == 0.0)
        return QStringLiteral("0");
    const QString sign = value < 0 ? QStringLiteral("-") : QString();
    width -= static_cast<int>(sign.size());
    const DecimalDigits number = DecimalForm(value);
    const int exponent = number.intDigits - 1;
    if (exponent >= kSmallestPlainExponent && exponent < width) {
        // Leaves room for the integer digits and the point, or for "0." below 1: 0.00012345 keeps
        // 9 decimals and fills all 11 characters.
        const int decimals = std::max(0, exponent >= 0 ? width - exponent - 2 : width - 2);
        const DecimalDigits plain = RoundDigits(number, decimals);
        // 99999999999.6 rounds to 100000000000, which has twelve digits, so it goes to exponent
        // form.
        if (plain.intDigits <= width)
            return sign + PlainForm(plain);
    }
    return sign + ExponentForm(number, exponent, width);
}

} // namespace ledrook
