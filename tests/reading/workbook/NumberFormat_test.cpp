/*
 * Tests NumberFormat::Parse and the FormatNumber and FormatText results it gives for spreadsheet
 * format codes. ExpectFormats runs a table of code, value and expected text, optionally in the
 * 1904 date system. Each test fixes the regional settings first so that separators are
 * predictable. The cases cover the General 11-character rule, number sections, how a negative
 * keeps its minus, dates in one fixed form, regional separators and the text section.
 */
#include "reading/workbook/NumberFormat.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <array>

namespace ledrook {
namespace {

struct FormatCase {
    const char* code;
    double value;
    const char* expected;
};

// Parses each code afresh and formats its value. The trace names the code and value, so a failing
// row in a long table is easy to find.
void ExpectFormats(const FormatCase* begin, const FormatCase* end, bool date1904 = false)
{
    for (const FormatCase* c = begin; c != end; ++c) {
        SCOPED_TRACE(std::string(c->code) + " | " + std::to_string(c->value));
        EXPECT_EQ(NumberFormat::Parse(QString::fromUtf8(c->code)).FormatNumber(c->value, date1904),
            QString::fromUtf8(c->expected));
    }
}

TEST(NumberFormatTest, GeneralFitsElevenCharacters)
{
    ScopedRegionalSettings regional(test::UsRegional());
    // Results never exceed 11 characters including the sign. For example, -2.0 / 3 keeps eight
    // digits as "-0.66666667", and 99999999999.5 rounds up to twelve digits, so it switches to
    // "1E+11". An empty code, "@" and the fraction code "# ?/?" also give General's form.
    constexpr std::array cases {
        FormatCase { "General", 0, "0" },
        FormatCase { "General", 1234.5, "1234.5" },
        FormatCase { "General", -1234.5, "-1234.5" },
        FormatCase { "General", 0.1 + 0.2, "0.3" },
        FormatCase { "General", 1.0 / 3, "0.333333333" },
        FormatCase { "General", -2.0 / 3, "-0.66666667" },
        FormatCase { "General", 123456.789012, "123456.789" },
        FormatCase { "General", 12345678901, "12345678901" },
        FormatCase { "General", 123456789012, "1.23457E+11" },
        FormatCase { "General", -12345678901, "-1.2346E+10" },
        FormatCase { "General", 99999999999.5, "1E+11" },
        FormatCase { "General", 4123456789012345, "4.12346E+15" }, // a card number
        FormatCase { "General", 0.0001, "0.0001" },
        FormatCase { "General", 0.00001, "1E-05" },
        FormatCase { "General", 0.000123456789, "0.000123457" },
        FormatCase { "General", 1e-10, "1E-10" },
        FormatCase { "General", 1.5e100, "1.5E+100" },
        FormatCase { "", 42, "42" },
        FormatCase { "@", 42, "42" },
        FormatCase { "# ?/?", 1.5, "1.5" },
    };
    ExpectFormats(cases.begin(), cases.end());
}

TEST(NumberFormatTest, NumberSections)
{
    ScopedRegionalSettings regional(test::UsRegional());
    constexpr std::array cases {
        FormatCase { "0", 2.5, "3" },
        FormatCase { "0", -2.5, "-3" },
        FormatCase { "0.00", 2.675, "2.68" }, // the 15-digit decimal form rounds half up
        FormatCase { "0.00", -0.001, "0.00" }, // rounds to zero: no minus
        FormatCase { "#,##0.00", 1234567.891, "1,234,567.89" },
        FormatCase { "#,##0.00", 0.5, "0.50" },
        FormatCase { "#,##0.00;(#,##0.00)", -1234.5, "(1,234.50)" },
        FormatCase { "#,##0.00;(#,##0.00)", 1234.5, "1,234.50" },
        FormatCase { "#,##0.00;(#,##0.00);\"-\"", 0, "-" },
        FormatCase { "0.00;-0.00;;@", 0, "" },
        FormatCase { "[Red]#,##0.00;[Blue]-#,##0.00", -5, "-5.00" },
        FormatCase { "[>=100]0.0;0.00", 5, "5.0" }, // conditions are ignored
        FormatCase { "0.00%", 0.125, "12.50%" },
        FormatCase { "#,##0,", 1234567, "1,235" },
        FormatCase { "0.0,,", 2500000, "2.5" },
        FormatCase { "0.00E+00", 12345, "1.23E+04" },
        FormatCase { "0.00E+00", 0.00012345, "1.23E-04" },
        FormatCase { "0.00E+00", 9.999, "1.00E+01" },
        FormatCase { "##0.0E+0", 12345, "12.3E+3" },
        FormatCase { "000-000", 12345, "012-345" },
        FormatCase { "#.##", 0.5, ".5" },
        FormatCase { "0.0#", 1, "1.0" },
        FormatCase { "0.0#", 1.25, "1.25" },
        FormatCase { "???.??", 5.5, "  5.5 " },
        FormatCase { "\"EUR \"#,##0.00", 5, "EUR 5.00" },
        FormatCase { "\\$#,##0.00", -5, "-$5.00" },
        FormatCase { "#,##0.00 [$€-407]", 5, "5.00 €" },
        FormatCase { "#,##0.00\\ \"kr\"", 1000, "1,000.00 kr" },
        FormatCase { "0.00*-", 1, "1.00" },
        FormatCase { "_(* #,##0.00_);_(* \\(#,##0.00\\);_(* \"-\"??_);_(@_)", 1234.5, " 1,234.50 " },
        FormatCase { "_(* #,##0.00_);_(* \\(#,##0.00\\);_(* \"-\"??_);_(@_)", -1234.5, " (1,234.50)" },
        FormatCase { "_(* #,##0.00_);_(* \\(#,##0.00\\);_(* \"-\"??_);_(@_)", 0, " -   " },
        FormatCase { "\"Total: \"General", -7.5, "-Total: 7.5" },
    };
    ExpectFormats(cases.begin(), cases.end());
}

// "#,##0.00;[Red]#,##0.00" showed a debit of -45 as "45.00", read as money in.
TEST(NumberFormatTest, ANegativeShownByColourAloneKeepsItsMinus)
{
    ScopedRegionalSettings regional(test::UsRegional());
    // These cases expect the minus to stay when the negative section shows the value bare, as with
    // colour alone or a "CR" suffix. They expect it to go when that section shows its own sign:
    // parentheses, a U+2212 sign, a "DR" suffix, or text with no digits such as "none".
    constexpr std::array cases {
        FormatCase { "#,##0.00;[Red]#,##0.00", -45, "-45.00" },
        FormatCase { "#,##0.00;[Red]#,##0.00", 45, "45.00" },
        FormatCase { "0.00;0.00", -0.001, "0.00" }, // rounds to zero: no minus
        FormatCase { "#,##0.00 \"DR\";#,##0.00 \"CR\"", -45, "-45.00 CR" },
        FormatCase { "#,##0.00 \"CR\";#,##0.00 \"DR\"", -45, "45.00 DR" },
        FormatCase { "0;\"none\"", -3, "none" },
        FormatCase { "#,##0.00;[Red]\\(#,##0.00\\)", -45, "(45.00)" },
        FormatCase { "#,##0.00;[Red]\u2212#,##0.00", -45, "\u221245.00" },
    };
    ExpectFormats(cases.begin(), cases.end());
}

TEST(NumberFormatTest, DatesAndTimesShowInOneFixedForm)
{
    ScopedRegionalSettings regional(test::UsRegional());
    // Every date code gives yyyy/mm/dd, with a time added only when the code has hours. "[h]"
    // counts elapsed hours, so 1.5 days shows as 36:00:00, and AM/PM still gives 24-hour time.
    // Serials below 0 or past the year 9999 fall back to the plain number, and serial 0 shows day
    // 00 of January 1900.
    constexpr std::array cases {
        FormatCase { "m/d/yyyy", 45000, "2023/03/15" }, FormatCase { "dd.mm.yyyy", 45000.75, "2023/03/15" },
        FormatCase { "yyyy\\-mm\\-dd", 45000, "2023/03/15" },
        FormatCase { "[$-409]mmmm d, yyyy;@", 45000, "2023/03/15" },
        FormatCase { "mmm-yy", 45000, "2023/03/15" },
        FormatCase { "yyyy-mm-dd hh:mm", 45000.75, "2023/03/15 18:00" },
        FormatCase { "dd/mm/yyyy hh:mm:ss", 45000.5 + 1.0 / 86400, "2023/03/15 12:00:01" },
        FormatCase { "hh:mm", 0.5, "12:00" }, // "mm" after "hh" counts minutes
        FormatCase { "h:mm AM/PM", 0.75, "18:00" },
        FormatCase { "mm:ss", 61.0 / 86400, "00:01:01" }, // "mm" before "ss" counts minutes
        FormatCase { "[h]:mm:ss", 1.5, "36:00:00" }, FormatCase { "\"Booked \"d/m", 45000, "2023/03/15" },
        FormatCase { "0.00 \"d\"", 45000, "45000.00 d" }, // quoted letters are no date
        FormatCase { "m/d/yyyy", 1, "1900/01/01" }, FormatCase { "m/d/yyyy", 59, "1900/02/28" },
        FormatCase { "m/d/yyyy", 60, "1900/02/29" }, // the day that 1900 did not have
        FormatCase { "m/d/yyyy", 61, "1900/03/01" }, FormatCase { "m/d/yyyy", 0, "1900/01/00" },
        FormatCase { "m/d/yyyy", -1, "-1" },
        FormatCase { "m/d/yyyy", 2958466, "2958466" }, // past the year 9999
    };
    ExpectFormats(cases.begin(), cases.end());
}

TEST(NumberFormatTest, DateSystem1904)
{
    ScopedRegionalSettings regional(test::UsRegional());
    // Serial 43538 here is 2023/03/15, the same day as 45000 in the 1900 system, so the two
    // systems are 45000 - 43538 = 1462 days apart.
    constexpr std::array cases {
        FormatCase { "yyyy-mm-dd", 0, "1904/01/01" },
        FormatCase { "yyyy-mm-dd", 43538, "2023/03/15" },
        FormatCase { "yyyy-mm-dd hh:mm", 1.25, "1904/01/02 06:00" },
    };
    ExpectFormats(cases.begin(), cases.end(), true);
}

TEST(NumberFormatTest, UsesTheRegionalSeparators)
{
    // German settings swap the group and decimal marks in every number form, including General and
    // exponents, but leave the fixed date form unchanged.
    ScopedRegionalSettings regional(test::GermanRegional());
    constexpr std::array cases {
        FormatCase { "#,##0.00", 1234.5, "1.234,50" },
        FormatCase { "#,##0.00;(#,##0.00)", -1234567.5, "(1.234.567,50)" },
        FormatCase { "General", 1234.5, "1234,5" },
        FormatCase { "General", 4123456789012345, "4,12346E+15" },
        FormatCase { "0.00E+00", 12345, "1,23E+04" },
        FormatCase { "dd.mm.yyyy", 45000, "2023/03/15" },
    };
    ExpectFormats(cases.begin(), cases.end());
}

TEST(NumberFormatTest, TextUsesTheTextSection)
{
    struct TextCase {
        const char* code;
        const char* expected;
    };
    // Text goes through the fourth section, or through a lone section holding "@". There "@"
    // stands for the text, and "_(" and "_)" pad it with spaces. Purely numeric codes show the
    // text unchanged, and the semicolon inside the text is never read as a section break.
    constexpr std::array cases {
        TextCase { "General", "a;b" },
        TextCase { "0.00", "a;b" },
        TextCase { "@", "a;b" },
        TextCase { "0.00;-0.00;0;\"Note: \"@", "Note: a;b" },
        TextCase { "0;-0;0;\"fixed\"", "fixed" },
        TextCase { "_(@_)", " a;b " },
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(NumberFormat::Parse(QString::fromUtf8(c.code)).FormatText(QStringLiteral("a;b")),
            QString::fromUtf8(c.expected));
    }
}

} // namespace
} // namespace ledrook
