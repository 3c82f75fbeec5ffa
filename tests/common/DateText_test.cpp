/*
 * Tests reading dates from text against a pattern under German or US regional settings, each
 * applied for the scope of its test. The tests cover round trips through FormatDate for several
 * patterns, rejection of text that does not fit the pattern, the window that places two-digit
 * years, and WithFourDigitYears, which widens the short year fields of a pattern.
 */
#include "common/DateText.h"

#include "common/Formatting.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <array>

namespace ledrook {
namespace {

TEST(TryStrToDateTest, ReadsBackWhatFormatDateWrote)
{
    ScopedRegionalSettings regional(test::GermanRegional());
    constexpr std::array patterns { "dd.MM.yyyy", "d/M/yyyy", "d. MMMM yyyy", "ddd, d. MMM yyyy", "yyyyMMdd",
        "'Tag' d 'im' M/yyyy", "dddd d.M.yy" };
    const std::array dates { EncodeDate(1900, 1, 1), EncodeDate(2024, 2, 29), EncodeDate(2024, 3, 9),
        EncodeDate(9999, 12, 31), EncodeDate(1987, 10, 25) };
    for (const char* pattern : patterns) {
        // Text is written with four-digit years but read with the original pattern, so a "yy" or
        // "y" field must also take a four-digit year such as 1900 or 9999.
        const QString fourDigits = WithFourDigitYears(QString::fromLatin1(pattern));
        for (const TDate date : dates) {
            const QString text = FormatDate(fourDigits, date);
            SCOPED_TRACE(std::string(pattern) + " " + text.toStdString());
            TDate read = kNoDate;
            ASSERT_TRUE(TryStrToDate(text, QString::fromLatin1(pattern), read));
            EXPECT_EQ(read, date);
        }
    }
}

TEST(TryStrToDateTest, RejectsTextThatDoesNotFitThePattern)
{
    ScopedRegionalSettings regional(test::GermanRegional());
    // Each text breaks d.M.yyyy in its own way: an impossible day, letters, trailing characters, a
    // missing year or day, the wrong separator, month 13, a three-digit day or day zero.
    constexpr std::array texts { "31.02.2024", "abc", "", "1.2.2024x", "1.2.", "01/02/2024", "1.13.2024",
        "1..2024", "123.1.2024", "0.1.2024" };
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        // A failed read must leave this marker value in the output untouched.
        TDate read = 7.0;
        EXPECT_FALSE(TryStrToDate(QString::fromLatin1(text), QStringLiteral("d.M.yyyy"), read));
        EXPECT_EQ(read, 7.0);
    }
}

TEST(TryStrToDateTest, TwoDigitYearsFallWithinFiftyYearsOfToday)
{
    ScopedRegionalSettings regional(test::UsRegional());
    const int now = CurrentYear();
    // The years now - 50 and now + 49 are the two ends of a window of 100 years, so every pair of
    // digits maps to exactly one year in it.
    for (const int year : { now - 50, now, now + 49 }) {
        const QString text = QStringLiteral("3/4/%1").arg(year % 100, 2, 10, QChar(u'0'));
        SCOPED_TRACE(text.toStdString());
        TDate read = kNoDate;
        ASSERT_TRUE(TryStrToDate(text, QStringLiteral("M/d/yy"), read));
        EXPECT_EQ(read, EncodeDate(year, 3, 4));
    }
}

TEST(WithFourDigitYearsTest, WidensShortYearsOnly)
{
    struct Case {
        const char* pattern;
        const char* expected;
    };
    // Only unquoted lower-case y runs are widened to yyyy. Upper-case Y and any y inside single or
    // double quotes stay as they are.
    constexpr std::array cases {
        Case { "M/d/yy", "M/d/yyyy" },
        Case { "dd.MM.y", "dd.MM.yyyy" },
        Case { "YYYY-MM-DD", "YYYY-MM-DD" },
        Case { "d 'yy' yy", "d 'yy' yyyy" },
        Case { "\"y\"d", "\"y\"d" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pattern);
        EXPECT_EQ(WithFourDigitYears(QString::fromLatin1(c.pattern)), QString::fromLatin1(c.expected));
    }
}

} // namespace
} // namespace ledrook
