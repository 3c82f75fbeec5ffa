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

/// The 15-significant-digit decimal form of |value|, rounded half away from zero to
/// `decimals` places (a negative count rounds to tens, hundreds, ...). Zero, infinities and
/// NaN give zero.
DecimalDigits RoundedDigits(double value, int decimals);

} // namespace ledrook
