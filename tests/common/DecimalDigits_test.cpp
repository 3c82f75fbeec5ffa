/*
 * Tests RoundedDigits, which rounds a value to a count of decimals (negative for tens, hundreds
 * and beyond) and returns its significant digits without sign or trailing zeros, together with
 * intDigits, the position of the decimal point. It also tests DecimalForm, which gives the 15
 * significant digits of a value.
 */
#include "common/DecimalDigits.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <array>
#include <limits>

namespace ledrook {
namespace {

TEST(DecimalDigitsTest, RoundsTheFifteenDigitFormHalfAwayFromZero)
{
    struct Case {
        double value;
        int decimals;
        const char* digits;
        int intDigits;
    };
    // intDigits counts the digits before the point: 1200 has 4, and 0.01 has -1 because one zero
    // stands between the point and the first digit.
    constexpr std::array cases {
        Case { 2.675, 2, "268", 1 }, // 2.67499999999999982 reads 2.675 in 15 digits
        Case { -2.675, 2, "268", 1 }, // the sign is dropped
        Case { 0.1 + 0.2, 15, "3", 0 },
        Case { 9.995, 2, "1", 2 }, // carries into a new digit: 10.00
        Case { 0.006, 2, "1", -1 }, // 0.01
        Case { 0.004, 2, "", 0 }, // rounds to zero
        Case { 1234.5, -2, "12", 4 }, // to hundreds: 1200
        Case { 4123456789012345, -10, "412346", 16 },
        Case { 0.0, 2, "", 0 },
        Case { 1e-300, 2, "", 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.value) + " to " + std::to_string(c.decimals));
        const DecimalDigits rounded = RoundedDigits(c.value, c.decimals);
        EXPECT_EQ(rounded.digits, QString::fromLatin1(c.digits));
        // A zero result has no digits, so its intDigits is not checked.
        if (!rounded.IsZero()) {
            EXPECT_EQ(rounded.intDigits, c.intDigits);
        }
    }
}

TEST(DecimalDigitsTest, DecimalFormKeepsFifteenSignificantDigits)
{
    const DecimalDigits form = DecimalForm(1.0 / 3);
    EXPECT_EQ(form.digits, QStringLiteral("333333333333333"));
    EXPECT_EQ(form.intDigits, 0);
    // Infinity gives no digits at all.
    EXPECT_EQ(DecimalForm(std::numeric_limits<double>::infinity()).digits, QString());
    EXPECT_EQ(DecimalForm(123e-7).intDigits, -4); // 0.0000123
}

} // namespace
} // namespace ledrook
