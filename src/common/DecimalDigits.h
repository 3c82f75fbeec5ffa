#pragma once

// Numbers as the decimal digits a spreadsheet or a format pattern shows: the 15-significant-
// digit form, rounded half away from zero.

#include <QString>

namespace ledrook {

/// A non-negative number as decimal digits: value = 0.digits * 10^intDigits.
struct DecimalDigits {
    QString digits; // no leading or trailing zeros; "" for zero
    int intDigits = 0;
    bool IsZero() const { return digits.isEmpty(); }
};

/// The 15-significant-digit decimal form of |value|. Zero, infinities and NaN give zero.
DecimalDigits DecimalForm(double value);
/// A decimal form rounded half away from zero to `decimals` places (a negative count rounds
/// to tens, hundreds, ...).
DecimalDigits RoundDigits(const DecimalDigits& number, int decimals);
/// `RoundDigits(DecimalForm(value), decimals)`.
DecimalDigits RoundedDigits(double value, int decimals);

} // namespace ledrook
