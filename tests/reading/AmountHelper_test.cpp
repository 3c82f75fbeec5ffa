/*
 * Checks how amounts from bank exports are normalized and parsed: credit and debit marks,
 * brackets, dash forms, currency words and codes, apostrophe grouping and either decimal
 * separator, under US and then German regional settings. ExpectAmounts runs a table of texts
 * through ParseAmount in strict or lenient mode and expects each failure to set the output to
 * zero. Lenient mode differs from strict by dropping unknown words around the number, while
 * percentages, exponents and out-of-range values fail in both. The convenience forms and the check
 * for huge numbers in exponent notation are tested alongside.
 */
#include "reading/AmountHelper.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>

namespace ledrook {
namespace {

struct AmountCase {
    const char16_t* text;
    std::optional<double> expected; // nullopt: not an amount
};

void ExpectAmounts(const auto& cases, bool strict)
{
    for (const AmountCase& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.text).toStdString());
        // Preset to a value no case expects, so the check below catches a parse that leaves it
        // untouched: a failing case must set it to 0 and a success to the amount.
        double value = 42;
        const bool ok = ParseAmount(QString::fromUtf16(c.text), value, strict);
        EXPECT_EQ(ok, c.expected.has_value());
        EXPECT_DOUBLE_EQ(value, c.expected.value_or(0.0));
    }
}

class AmountHelperTest : public ::testing::Test {
protected:
    // Held for the fixture's lifetime, so every TEST_F below reads with US regional settings.
    ScopedRegionalSettings m_regional { test::UsRegional() };
};

TEST_F(AmountHelperTest, NormalizesBankNotations)
{
    struct Case {
        const char16_t* text;
        const char16_t* expected;
    };
    // A debit mark becomes a minus sign, before or after the number as the examples show. A credit
    // mark and currency text are dropped. Comma-decimal text loses its grouping and takes a full
    // stop, so "1.234,56" becomes "1234.56".
    constexpr std::array cases {
        Case { u"(1,234.56)", u"-1,234.56" }, Case { u"12.50 DR", u"12.50-" },
        Case { u"12.50 CR", u"12.50 " }, Case { u"12.50D", u"-12.50" }, Case { u"12.50C", u"12.50" },
        Case { u"12.50OD", u"12.50-" }, Case { u"12.50DB", u"12.50-" }, Case { u"1.234,56", u"1234.56" },
        Case { u"R 99.00", u" 99.00" }, Case { u" usd 1'234.00 ", u" 1234.00" },
        Case { u"\u00E2\u201A\u00AC 5,00", u" 5.00" }, // a euro sign read in the wrong code page
        Case { u"12_$50", u"12-50" },
        Case { u"1,2.", u"1.2" }, // the decimal comma stays the decimal point when a dot follows it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.text).toStdString());
        EXPECT_EQ(NormalizeAmountText(QString::fromUtf16(c.text)), QString::fromUtf16(c.expected));
    }
}

TEST_F(AmountHelperTest, ReadsEitherDecimalSeparator)
{
    // With one comma and no full stop, three digits after the comma read as grouping ("1,234" is
    // 1234) while one or four read as decimals ("12,5", "1,2345"). A lone full stop stays decimal,
    // so "1.234" is 1.234.
    constexpr std::array cases {
        AmountCase { u"1,234.56", 1234.56 },
        AmountCase { u"1.234,56", 1234.56 },
        AmountCase { u"1 234,56", 1234.56 },
        AmountCase { u"$1,234.56", 1234.56 },
        AmountCase { u"USD 12.50", 12.5 },
        AmountCase { u"12.50 \u20AC", 12.5 },
        AmountCase { u"1,234", 1234.0 },
        AmountCase { u"12,5", 12.5 },
        AmountCase { u"1,2345", 1.2345 },
        AmountCase { u"1.234", 1.234 },
        AmountCase { u"1.234.56", std::nullopt }, // two full stops before the decimals
        AmountCase { u"1.234.567,89", 1234567.89 },
        AmountCase { u"1,2,3,4,5,6,7,8", 12345678.0 }, // as many digit runs as the fast path holds
        AmountCase { u"1,2,3,4,5,6,7,8,9", 123456789.0 },
    };
    ExpectAmounts(cases, true);
}

TEST_F(AmountHelperTest, ReadsSigns)
{
    // Each dash form counts as a minus before or after the number: hyphen U+2010, en dash, em
    // dash, fullwidth hyphen-minus and the minus sign. A sign with no digits, or a minus on both
    // sides, is rejected.
    constexpr std::array cases {
        AmountCase { u"(12.50)", -12.5 },
        AmountCase { u"-12.50", -12.5 },
        AmountCase { u"12.50-", -12.5 },
        AmountCase { u"12.50 DR", -12.5 },
        AmountCase { u"12.50D", -12.5 },
        AmountCase { u"12.50C", 12.5 },
        AmountCase { u"+12.50", 12.5 },
        AmountCase { u"\u2212123,45", -123.45 }, // the minus sign of Nordic exports
        AmountCase { u"123.45\u2212", -123.45 },
        AmountCase { u"\u2010""12.50", -12.5 },
        AmountCase { u"\u2013""12.50", -12.5 },
        AmountCase { u"\u2014""12.50", -12.5 },
        AmountCase { u"\uFF0D""12.50", -12.5 },
        AmountCase { u"12.50\u2013", -12.5 },
        AmountCase { u"-", std::nullopt },
        AmountCase { u"-12.50-", std::nullopt },
    };
    ExpectAmounts(cases, true);
}

// "12.50 CR" read as money out while "12.50C" read as money in.
TEST_F(AmountHelperTest, CreditMarksAreMoneyInAndDebitMarksMoneyOutWhereverWritten)
{
    // Credit marks, in either case and before or after the number, leave it positive; the debit
    // marks DR, D and DB make it negative.
    constexpr std::array cases {
        AmountCase { u"12.50 CR", 12.5 },
        AmountCase { u"12.50CR", 12.5 },
        AmountCase { u"12.50cr", 12.5 },
        AmountCase { u"CR 12.50", 12.5 },
        AmountCase { u"12.50C", 12.5 },
        AmountCase { u"12.50 DR", -12.5 },
        AmountCase { u"12.50DR", -12.5 },
        AmountCase { u"DR 12.50", -12.5 },
        AmountCase { u"12.50D", -12.5 },
        AmountCase { u"12.50 DB", -12.5 },
        AmountCase { u"1,234.50 CR", 1234.5 },
    };
    ExpectAmounts(cases, true);
}

// "-(12.50)" lost both signs and read as +12.50.
TEST_F(AmountHelperTest, BracketsAndAMinusAreOneNegativeSign)
{
    // A minus next to the brackets, inside or outside them, gives the same single negative sign as
    // brackets alone rather than cancelling it.
    constexpr std::array cases {
        AmountCase { u"-(12.50)", -12.5 },
        AmountCase { u"(-12.50)", -12.5 },
        AmountCase { u"\u2212(12.50)", -12.5 },
        AmountCase { u"(12.50)-", -12.5 },
        AmountCase { u"(12.50)", -12.5 },
        AmountCase { u"USD (12.50)", -12.5 },
    };
    ExpectAmounts(cases, true);
}

// "12,50 zł" read as 1250: the word after the comma hid the decimals.
TEST_F(AmountHelperTest, CurrencyWordsAndSymbolsAroundTheNumberAreNoPartOfIt)
{
    // Currency words and symbols may stand on either side, with or without a space, and the full
    // stop ending "kr." or "Rs." is not read as a decimal point. Unknown words such as "apples" or
    // "krone" make strict parsing fail.
    constexpr std::array cases {
        AmountCase { u"12,50 z\u0142", 12.5 },
        AmountCase { u"-12,50 Z\u0141", -12.5 },
        AmountCase { u"1 234,56 \u0440\u0443\u0431.", 1234.56 },
        AmountCase { u"Rs. 450.00", 450.0 },
        AmountCase { u"Rs.450.00", 450.0 },
        AmountCase { u"99,00 kr", 99.0 },
        AmountCase { u"kr 99,00", 99.0 },
        AmountCase { u"-99,00 kr.", -99.0 },
        AmountCase { u"\u20AC 12,50", 12.5 },
        AmountCase { u"12,50\u20AC", 12.5 },
        AmountCase { u"\u20BD 120.00", 120.0 },
        AmountCase { u"\u20B9 1,20,000.00", 120000.0 },
        AmountCase { u"120 \u5143", 120.0 },
        AmountCase { u"12.50 apples", std::nullopt }, // no currency
        AmountCase { u"krone 12.50", std::nullopt },
    };
    ExpectAmounts(cases, true);
}

// A rate in a money cell ("12.50%") was read as 12.50 of money.
TEST_F(AmountHelperTest, APercentageIsNoAmount)
{
    // Percentages fail in both modes, so lenient parsing does not drop the percent sign as a stray
    // character.
    constexpr std::array cases {
        AmountCase { u"12.50%", std::nullopt },
        AmountCase { u"% 12.50", std::nullopt },
        AmountCase { u"-0,5 %", std::nullopt },
    };
    ExpectAmounts(cases, true);
    ExpectAmounts(cases, false);
}

TEST_F(AmountHelperTest, ApostrophesGroupThousands)
{
    constexpr std::array cases {
        AmountCase { u"1'234.50", 1234.5 },
        AmountCase { u"1\u2019234.50", 1234.5 },
        AmountCase { u"-1\u2019234\u2019567.05", -1234567.05 },
    };
    ExpectAmounts(cases, true);
}

TEST_F(AmountHelperTest, CurrencyCodesAroundTheNumberCarryNoSign)
{
    // Codes ending in D, such as CAD or NZD, are not taken as a trailing debit mark, while D, OD
    // and DB after the number still make it negative. A code with no number fails.
    constexpr std::array cases {
        AmountCase { u"100.00 CAD", 100.0 },
        AmountCase { u"25.00 AUD", 25.0 },
        AmountCase { u"25.00AUD", 25.0 },
        AmountCase { u"NZD 7.50", 7.5 },
        AmountCase { u"-12.00 HKD", -12.0 },
        AmountCase { u"CAD", std::nullopt },
        AmountCase { u"CHF 40.00 CR", 40.0 },
        AmountCase { u"12.50 D", -12.5 },
        AmountCase { u"12.50OD", -12.5 },
        AmountCase { u"12.50DB", -12.5 },
        AmountCase { u"12.50 ABD", std::nullopt }, // no currency
    };
    ExpectAmounts(cases, true);
    // AmountOrZero reads this text as -12.5, though the strict parse above rejects it.
    EXPECT_EQ(AmountOrZero(QStringLiteral("12.50 ABD")), -12.5);
}

TEST_F(AmountHelperTest, RejectsWhatIsNoAmount)
{
    // The largest magnitude accepted is 999999999999.99, and 1000000000000 fails with either sign.
    // Exponent, hexadecimal, infinity and NaN forms, and a tab between digits, fail in both modes.
    constexpr std::array cases {
        AmountCase { u"1E5", std::nullopt },
        AmountCase { u"ABC", std::nullopt },
        AmountCase { u"1000000000000", std::nullopt }, // beyond the limit either way
        AmountCase { u"-1000000000000", std::nullopt },
        AmountCase { u"-99999999999999999999999999999999999999.00", std::nullopt },
        AmountCase { u"999999999999.99", 999999999999.99 },
        AmountCase { u"-999999999999.99", -999999999999.99 },
        AmountCase { u"", std::nullopt },
        AmountCase { u".", std::nullopt },
        AmountCase { u"inf", std::nullopt },
        AmountCase { u"nan", std::nullopt },
        AmountCase { u"0x1A", std::nullopt },
        AmountCase { u"1\t2", std::nullopt },
    };
    ExpectAmounts(cases, true);
    ExpectAmounts(cases, false);
}

TEST_F(AmountHelperTest, LenientModeDropsStrayCharacters)
{
    // Strict parsing accepts only known currency codes and rejects labels. Lenient parsing drops
    // unknown letters and labels around the number but still needs digits, so "ABC" fails.
    constexpr std::array strict {
        AmountCase { u"12.50 USD", 12.5 }, // the code goes before the test
        AmountCase { u"12.50 ABC", std::nullopt },
        AmountCase { u"Total: 7.00", std::nullopt },
    };
    constexpr std::array lenient {
        AmountCase { u"12.50 ABC", 12.5 },
        AmountCase { u"Total: 7.00", 7.0 },
        AmountCase { u"ABC", std::nullopt },
    };
    ExpectAmounts(strict, true);
    ExpectAmounts(lenient, false);
}

TEST_F(AmountHelperTest, OverlongTextFailsAndKeepsTheValue)
{
    // 121 characters exceed the length limit, so the output is left untouched. 120 non-digit
    // characters are still parsed and fail with the output set to 0.
    const QString longText = QString(121, u'1');
    double value = 7;
    EXPECT_FALSE(ParseAmount(longText, value, false));
    EXPECT_EQ(value, 7);
    EXPECT_EQ(AmountOrZero(longText), 0);
    EXPECT_FALSE(ParseAmount(QString(120, u'x'), value, false));
    EXPECT_EQ(value, 0);
}

TEST_F(AmountHelperTest, ConvenienceForms)
{
    // AmountOrZero gives 0 for text that is no amount; IsPlainAmount is false for empty text and
    // for text with trailing words.
    EXPECT_EQ(AmountOrZero(QStringLiteral("(3.25)")), -3.25);
    EXPECT_EQ(AmountOrZero(QStringLiteral("n/a")), 0);
    EXPECT_TRUE(IsPlainAmount(QStringLiteral("12")));
    EXPECT_FALSE(IsPlainAmount(QString()));
    EXPECT_FALSE(IsPlainAmount(QStringLiteral("12 apples")));
}

TEST_F(AmountHelperTest, RecognisesHugeNumbersInExponentNotation)
{
    struct Case {
        const char16_t* text;
        bool expected;
    };
    // Only exponent notation counts: 1E13 is huge while 1.5E+3 is not, nor is the plain
    // sixteen-digit number. The mantissa must use the regional decimal separator, with nothing but
    // spaces around the number.
    constexpr std::array cases {
        Case { u"4.12345E+15", true }, Case { u"4.12345e15", true }, Case { u" 1E13 ", true },
        Case { u"1.5E+3", false }, Case { u"4123450000000000", false }, // no exponent
        Case { u"4,12345E+15", false }, // not the regional decimal separator
        Case { u"E15", false }, Case { u"4.1E", false },
        Case { u"4E15\n", false }, // only spaces may surround the number
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.text).toStdString());
        EXPECT_EQ(IsHugeScientificNumber(QString::fromUtf16(c.text)), c.expected);
    }
}

TEST(AmountHelperGermanTest, ConvertsWithTheRegionalDecimalComma)
{
    const ScopedRegionalSettings regional(test::GermanRegional());
    // Under German settings a lone comma is the decimal separator, so "1,234" is 1.234. Full stops
    // before three-digit groups group thousands, so "1.234" is 1234, but four digits after a stop
    // make it decimal, as in "1.2345".
    constexpr std::array cases {
        AmountCase { u"1,234.56", 1234.56 },
        AmountCase { u"1.234,56", 1234.56 },
        AmountCase { u"12,50-", -12.5 },
        AmountCase { u"1,234", 1.234 }, // the comma that stays is the regional decimal separator
        // Full stops that group thousands, as a comma-decimal region writes them.
        AmountCase { u"1.234", 1234.0 },
        AmountCase { u"-2.500", -2500.0 },
        AmountCase { u"1.234.567", 1234567.0 },
        AmountCase { u"12.50", 12.5 },
        AmountCase { u"1.2345", 1.2345 },
        AmountCase { u"1.234.56", std::nullopt },
    };
    ExpectAmounts(cases, true);
    ExpectAmounts(cases, false);
    // The regional decimal comma flips which exponent form counts as huge compared with US
    // settings.
    EXPECT_TRUE(IsHugeScientificNumber(QStringLiteral("4,12345E+15")));
    EXPECT_FALSE(IsHugeScientificNumber(QStringLiteral("4.12345E+15")));
}

// Under comma-decimal settings "1234.500" read as 1234500: a full stop groups thousands only
// after a first group of one to three digits.
TEST(AmountHelperGermanTest, AFullStopAfterFourDigitsIsTheDecimalSeparator)
{
    const ScopedRegionalSettings regional(test::GermanRegional());
    // After four or more digits the stop is the decimal point, so a second stop, as in
    // "1234.567.890", fails. One to three leading digits keep it as grouping.
    constexpr std::array cases {
        AmountCase { u"1234.500", 1234.5 },
        AmountCase { u"-1234.500", -1234.5 },
        AmountCase { u"12345.678", 12345.678 },
        AmountCase { u"1234.567.890", std::nullopt },
        AmountCase { u"-1.250", -1250.0 }, // one reading of two: the regional one
        AmountCase { u"123.456", 123456.0 },
    };
    ExpectAmounts(cases, true);
    ExpectAmounts(cases, false);
}

} // namespace
} // namespace ledrook
