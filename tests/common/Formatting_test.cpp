/*
 * Checks the number and date formatting helpers under fixed regional settings, which each test
 * installs for its own duration so that separators and month names do not depend on the machine. A
 * float pattern may hold a negative section after ';', and ',' turns on digit grouping. Rounding
 * works on the decimal form, so 2.675 and 1.005 round up even though their nearest doubles lie
 * just below the half. Dates mix pattern letters with quoted literals, and text-to-float parsing
 * must follow the regional decimal separator.
 */
#include "common/Formatting.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <array>

namespace ledrook {
namespace {

TEST(FormatFloatTest, RoundsTheDecimalFormHalfAwayFromZero)
{
    // With US settings the decimal mark is '.' and the group mark ',', so every expected string
    // below can be written literally.
    ScopedRegionalSettings regional(test::UsRegional());
    struct Case {
        const char* pattern;
        double value;
        const char* expected;
    };
    // 9.995 carries into a new integer digit and gives 10.00. 999999999999.99 keeps all fifteen
    // digits in plain decimal form. -0.004 rounds to zero and loses its sign.
    constexpr std::array cases {
        Case { "0.00;-0.00", 2.675, "2.68" },
        Case { "0.00;-0.00", -2.675, "-2.68" },
        Case { "0.00;-0.00", 1.005, "1.01" },
        Case { "0.00;-0.00", 0.125, "0.13" },
        Case { "0.00;-0.00", -0.004, "0.00" }, // rounds to zero: never "-0.00"
        Case { "0.00;-0.00", -0.0, "0.00" },
        Case { "0.00;-0.00", 0.5, "0.50" },
        Case { "0.00;-0.00", 1234567.891, "1234567.89" },
        Case { "0.00;-0.00", 9.995, "10.00" },
        Case { "0.00;-0.00", 999999999999.99, "999999999999.99" },
        Case { ",0.00;-,0.00", -1234.5, "-1,234.50" },
        Case { ",0.00;-,0.00", 1234567.5, "1,234,567.50" },
        Case { ",0.00;-,0.00", 123.0, "123.00" },
        Case { ",0.000000;-,0.000000", 1234.5, "1,234.500000" },
        Case { "0.00", -3.2, "-3.20" }, // no negative section: a minus in front
        Case { "0.##", 1.5, "1.5" },
        Case { "#,##0.00", 0.1, "0.10" },
    };
    // The trace names the failing pattern and value, because one test runs every case.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pattern + std::string(" ") + std::to_string(c.value));
        EXPECT_EQ(FormatFloat(QString::fromLatin1(c.pattern), c.value), QString::fromLatin1(c.expected));
    }
}

TEST(FormatFloatTest, UsesTheRegionalSeparators)
{
    // German settings swap the marks, so -1234.5 with grouping becomes "-1.234,50".
    ScopedRegionalSettings regional(test::GermanRegional());
    EXPECT_EQ(FormatFloat(QStringLiteral(",0.00;-,0.00"), -1234.5), QStringLiteral("-1.234,50"));
    EXPECT_EQ(FormatFloat(QStringLiteral("0.00;-0.00"), 12.5), QStringLiteral("12,50"));
}

TEST(FormatDateTest, PatternLettersAndQuotedLiterals)
{
    ScopedRegionalSettings regional(test::GermanRegional()); // date separator "."
    // The date 5 January 2018 has a one-digit day and month, so padded and unpadded letters give
    // different results.
    const TDate date = EncodeDate(2018, 1, 5);
    struct Case {
        const char* pattern;
        const char* expected;
    };
    // Quoted text is copied as it stands, so a quoted '/' stays a slash. D and M drop the leading
    // zero, YY keeps two year digits, and MMM gives the regional short month name, which carries
    // its own dot.
    constexpr std::array cases {
        Case { "MM\"/\"DD\"/\"YYYY", "01/05/2018" },
        Case { "MM\"/\"DD\"'\"YYYY", "01/05'2018" },
        Case { "YYYY\"-\"MM\"-\"DD", "2018-01-05" },
        Case { "D\".\"M\".\"YY", "5.1.18" },
        Case { "dd/mm/yyyy", "05.01.2018" }, // unquoted "/" is the regional date separator
        Case { "DD\"-\"MMM\"-\"YYYY", "05-Jan.-2018" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pattern);
        // The expected text is read as UTF-8 because regional month names may not be ASCII.
        EXPECT_EQ(FormatDate(QString::fromLatin1(c.pattern), date), QString::fromUtf8(c.expected));
    }
}

TEST(FloatTextTest, RoundTripsWithTheRegionalDecimalSeparator)
{
    ScopedRegionalSettings regional(test::GermanRegional());
    EXPECT_EQ(FloatToStr(1.5), QStringLiteral("1,5"));
    double value = 0;
    // Surrounding blanks are accepted, but under German settings "1.25" is rejected rather than
    // read as a number.
    EXPECT_TRUE(TryStrToFloat(QStringLiteral(" 1,25 "), value));
    EXPECT_EQ(value, 1.25);
    EXPECT_FALSE(TryStrToFloat(QStringLiteral("1.25"), value));
    EXPECT_FALSE(TryStrToFloat(QStringLiteral("abc"), value));
    EXPECT_FALSE(TryStrToFloat(QStringLiteral("inf"), value));
    // A null string fails as the non-numeric texts do; the test does not check what the out value
    // holds after a failure.
    EXPECT_FALSE(TryStrToFloat(QString(), value));
}

} // namespace
} // namespace ledrook
