#pragma once

#include <QString>

namespace ledrook {

/// Characters of a standard-width cell that "General" fills at most.
inline constexpr int kGeneralNumberWidth = 11;

/// A number as the "General" format shows it in a standard-width cell: at most 11 characters
/// counting the sign and the decimal separator. Numbers from 0.0001 up to 11 integer digits
/// are written plainly, rounded to fit; others in exponent form with as many mantissa digits
/// as fit (4123456789012345 gives "4.12346E+15", 0.00001 gives "1E-05"). The decimal
/// separator is the regional one.
QString FormatGeneralNumber(double value);
/// The same in a given number of characters (a section that writes its own minus sign
/// leaves one fewer for the number).
QString FormatGeneralNumber(double value, int width);

/// The decimal digits of a number split at its decimal point: "" for no integer digits.
struct DigitParts {
    QString integer;
    QString fraction;
};
struct DecimalDigits;
DigitParts SplitAtPoint(const DecimalDigits& number);

} // namespace ledrook
