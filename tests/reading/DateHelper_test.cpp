/*
 * Checks the date recogniser TDateHelper through its static calls: ConvertDate on bank-style
 * texts, the two-digit-year window, refusal of non-dates, the preferred and confirmed orders,
 * month-word translation and lookup, and display-pattern normalisation. The recogniser keeps
 * shared state: this year, the default year, whether "." separates and the confirmed order. The
 * fixture therefore pins this year to 2018 and calls Initialize before each test, then undoes both
 * afterwards. The table helpers call Initialize again before every row, so an order confirmed by
 * one row cannot steer how a later ambiguous row is read. Every successful conversion is expected
 * at 13:00 of its day.
 */
#include "reading/DateHelper.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <array>

namespace ledrook {
namespace {

// A TDate holds the day in its whole part and the time of day as a fraction, so 13/24 is 1 pm;
// SuccessfulDatesAreAtOnePm checks this by multiplying the fraction back by 24.
constexpr TDate kOneOClockPm = 13.0 / 24.0;

// The value every successful conversion must equal. For example, At13(2018, 1, 15) is
// EncodeDate(2018, 1, 15) + 0.5417.
TDate At13(int year, int month, int day)
{
    return EncodeDate(year, month, day) + kOneOClockPm;
}

// Pins the regional settings and "this year" (2018), and starts the recogniser afresh.
class DateHelperTest : public ::testing::Test {
protected:
    // The settings come in as a parameter so GermanDateHelperTest can pin another locale.
    // m_regional is built before the body runs, so Initialize already sees the pinned settings.
    explicit DateHelperTest(const RegionalSettings& regional = test::UsRegional())
        : m_regional(regional)
    {
        TDateHelper::SetTodayYearForTesting(2018);
        TDateHelper::Initialize();
    }
    // Runs Initialize again after replacing the pinned year, so the state set by the constructor
    // does not carry into tests that do not use this fixture.
    ~DateHelperTest() override
    {
        TDateHelper::SetTodayYearForTesting(0);
        TDateHelper::Initialize();
    }

    // An empty format means the caller gives no order of its own. A yearToUse of 0 lets a yearless
    // date take the default year, and -1 makes it fail, as DatesWithoutYearTakeTheYearToUse shows.
    static bool Convert(const QString& text, TDate& date, int yearToUse = 0)
    {
        return TDateHelper::ConvertDate(text, date, QString(), yearToUse);
    }

private:
    ScopedRegionalSettings m_regional;
};

// One table row: a text and the date it must give, or year 0 when ConvertDate must return false
// and leave kNoDate.
struct DateCase {
    const char16_t* text;
    int year; // 0: not a date
    int month;
    int day;
};

// Each row starts from a fresh Initialize, so whether it succeeds never depends on the rows before
// it.
void ExpectDates(const auto& cases)
{
    for (const DateCase& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.text).toStdString());
        TDateHelper::Initialize();
        TDate date = -1;
        const bool ok = TDateHelper::ConvertDate(QString::fromUtf16(c.text), date, QString(), 0);
        EXPECT_EQ(ok, c.year != 0);
        EXPECT_EQ(date, c.year != 0 ? At13(c.year, c.month, c.day) : kNoDate);
    }
}

TEST_F(DateHelperTest, ReadsTheWaysBanksWriteDates)
{
    // With US settings, m/d/y is tried first, so 01/02/2018 is January 2 and the six digits 011518
    // read as month, day, year.
    constexpr std::array cases {
        DateCase { u"01/15/2018", 2018, 1, 15 },
        DateCase { u"15/01/2018", 2018, 1, 15 }, // d/m/y is tried second
        DateCase { u"01/02/2018", 2018, 1, 2 },
        DateCase { u"2018-01-15", 2018, 1, 15 },
        DateCase { u"20180115", 2018, 1, 15 },
        DateCase { u"15.01.2018", 2018, 1, 15 },
        DateCase { u"01.15.2018", 2018, 1, 15 },
        DateCase { u"15JAN2018", 2018, 1, 15 },
        DateCase { u"Jan 15, 2018", 2018, 1, 15 },
        DateCase { u"15 janvier 2018", 2018, 1, 15 },
        DateCase { u"Monday 15 January 2018 10:30:00", 2018, 1, 15 },
        DateCase { u"2018-01-15T10:30:00", 2018, 1, 15 },
        DateCase { u"15 Jan 2018 10:30:00 EST", 2018, 1, 15 },
        DateCase { u"January 15th, 2018", 2018, 1, 15 },
        DateCase { u"15 de enero 2018", 2018, 1, 15 },
        DateCase { u"15 de enero de 2018", 0, 0, 0 }, // only the first "DE " goes: "JanuaryDE" is no month
        DateCase { u"15. M\u00E4rz 2018", 2018, 3, 15 },
        DateCase { u"15-Sept-2018", 2018, 9, 15 },
        DateCase { u"01/15/2018 (UTC-5)", 2018, 1, 15 },
        DateCase { u"15'01'2018", 2018, 1, 15 },
        DateCase { u"JAN15/JAN16", 2018, 1, 15 }, // a repeated month keeps the first date
        DateCase { u"011518", 2018, 1, 15 },
    };
    ExpectDates(cases);
}

TEST_F(DateHelperTest, ReadsTwoDigitYearsInsideTheWindow)
{
    // With this year at 2018, 18 gives 2018, 47 gives 2047 and 75 gives 1975, while 48 and 55 are
    // refused. A four-digit year must be after 1901.
    constexpr std::array cases {
        DateCase { u"01/15/18", 2018, 1, 15 }, DateCase { u"01/15/75", 1975, 1, 15 },
        DateCase { u"01/15/47", 2047, 1, 15 },
        DateCase { u"01/15/48", 0, 0, 0 }, // 2048 is not before 2018 + 30
        DateCase { u"01/15/55", 0, 0, 0 }, DateCase { u"01/15/1901", 0, 0, 0 },
        DateCase { u"01/15/1902", 1902, 1, 15 }, DateCase { u"01/15/02018", 0, 0, 0 }, // five characters
    };
    ExpectDates(cases);
}

TEST_F(DateHelperTest, RejectsWhatIsNoDate)
{
    // Amounts, balance lines and texts whose parts cannot form a date are refused, even where a
    // valid date follows the words, as in the OPENING BALANCE row.
    constexpr std::array cases {
        DateCase { u"Mon, 15 Jan 2018", 0, 0, 0 }, // the comma left by the weekday makes a fourth part
        DateCase { u"$15.00", 0, 0, 0 },
        DateCase { u"+15.00", 0, 0, 0 },
        DateCase { u"0/0/0000", 0, 0, 0 },
        DateCase { u"OPENING BALANCE 01/01/2018", 0, 0, 0 },
        DateCase { u"BAL#ANCE 01/01/2018", 0, 0, 0 }, // becomes BALANCE once "#" is gone
        DateCase { u"12.50", 0, 0, 0 },
        DateCase { u"1234.56", 0, 0, 0 },
        DateCase { u"Amazon", 0, 0, 0 },
        DateCase { u"", 0, 0, 0 },
        DateCase { u"13/13/2018", 0, 0, 0 },
        DateCase { u"1/2/3/4", 0, 0, 0 },
    };
    ExpectDates(cases);
}

// MayBeDate is a filter run before any parsing. Text without a digit 1-9 is refused: zeros only,
// the letter O, or full-width digits. ConvertDate refuses the same texts.
TEST_F(DateHelperTest, TextsWithoutADigitFromOneToNineAreNoDates)
{
    constexpr std::array<const char16_t*, 8> texts { u"0/0/0000", u"JAN", u"January 00", u"O/O/OOOO",
        u"Monday", u"00.00.00", u"\uFF11/\uFF12/\uFF12\uFF10\uFF11\uFF18", u"" };
    for (const char16_t* text : texts) {
        SCOPED_TRACE(QString::fromUtf16(text).toStdString());
        EXPECT_FALSE(TDateHelper::MayBeDate(QString::fromUtf16(text)));
        TDate date = -1;
        EXPECT_FALSE(Convert(QString::fromUtf16(text), date));
    }
    EXPECT_TRUE(TDateHelper::MayBeDate(u"1/2"));
}

// February 29 of a non-leap year still returns true but yields kNoDate, so a caller must check the
// date as well as the result.
TEST_F(DateHelperTest, TwentyNinthOfFebruaryWithoutLeapYearIsADateWithoutDay)
{
    TDate date = -1;
    EXPECT_TRUE(Convert(QStringLiteral("02/29/2019"), date));
    EXPECT_EQ(date, kNoDate);
    EXPECT_TRUE(Convert(QStringLiteral("02/29/2020"), date));
    EXPECT_EQ(date, At13(2020, 2, 29));
}

// A yearless date takes this year, 2018, until SetDefaultYear changes it. A positive yearToUse
// overrides both, and -1 makes the call fail with kNoDate.
TEST_F(DateHelperTest, DatesWithoutYearTakeTheYearToUse)
{
    TDate date = 0;
    EXPECT_TRUE(Convert(QStringLiteral("01/15"), date));
    EXPECT_EQ(date, At13(2018, 1, 15));
    TDateHelper::SetDefaultYear(2016);
    EXPECT_TRUE(Convert(QStringLiteral("01/15"), date));
    EXPECT_EQ(date, At13(2016, 1, 15));
    EXPECT_TRUE(Convert(QStringLiteral("01/15"), date, 2012));
    EXPECT_EQ(date, At13(2012, 1, 15));
    EXPECT_FALSE(Convert(QStringLiteral("01/15"), date, -1));
    EXPECT_EQ(date, kNoDate);
}

// Clearing the dot takes "." out of the separator list, so dotted dates fail. Turning it back on
// restores "." to third place.
TEST_F(DateHelperTest, DotsStopSeparatingOnceClearedForTheFile)
{
    TDateHelper::ConsiderDotAsSeparator(false);
    TDate date = 0;
    EXPECT_FALSE(Convert(QStringLiteral("15.01.2018"), date));
    EXPECT_EQ(TDateHelper::GetDateSeparators(), QStringList({ "/", "-", "'" }));
    TDateHelper::ConsiderDotAsSeparator(true);
    EXPECT_TRUE(Convert(QStringLiteral("15.01.2018"), date));
    EXPECT_EQ(TDateHelper::GetDateSeparators(), QStringList({ "/", "-", ".", "'" }));
}

// An order passed by the caller is tried before the preferred m/d/y, so 01/02/2018 under d/m/y is
// February 1.
TEST_F(DateHelperTest, OrderGivenByTheCallerIsTriedFirst)
{
    TDate date = 0;
    EXPECT_TRUE(TDateHelper::ConvertDate(QStringLiteral("01/02/2018"), date, QStringLiteral("d/m/y"), 0));
    EXPECT_EQ(date, At13(2018, 2, 1));
    EXPECT_TRUE(TDateHelper::ConvertDate(QStringLiteral("2018/02/01"), date, QStringLiteral("y/m/d"), 0));
    EXPECT_EQ(date, At13(2018, 2, 1));
    // Eight digits that do not start with a year above 1900 are read year first only for a
    // format written with a capital Y.
    EXPECT_TRUE(TDateHelper::ConvertDate(QStringLiteral("00450102"), date, QStringLiteral("Y/M/D"), 0));
    EXPECT_EQ(date, At13(2045, 1, 2));
    // Under lower-case y/m/d, 00450102 is not read year first, and no other reading fits, so the
    // call fails.
    EXPECT_FALSE(TDateHelper::ConvertDate(QStringLiteral("00450102"), date, QStringLiteral("y/m/d"), 0));
    // 19990102 starts with a year above 1900, so it is read year first even though the caller
    // asked for d/m/y.
    EXPECT_TRUE(TDateHelper::ConvertDate(QStringLiteral("19990102"), date, QStringLiteral("d/m/y"), 0));
    EXPECT_EQ(date, At13(1999, 1, 2));
}

// After one conversion from a fresh state, ConfirmedDateFormat names the order the text proved.
// When nothing is proved, it stays at the US preferred m/d/y.
TEST_F(DateHelperTest, UnambiguousDatesConfirmTheirOrder)
{
    struct Case {
        const char16_t* text;
        const char16_t* confirmed;
    };
    constexpr std::array cases {
        Case { u"01/15/2018", u"m/d/y" },
        Case { u"15/01/2018", u"d/m/y" },
        Case { u"01/02/2018", u"m/d/y" }, // day 2 confirms nothing
        Case { u"15/01/18", u"d/m/y" }, // 18 is this year's two digits
        Case { u"15/01/13", u"d/m/y" }, // whatever the year
        Case { u"23/02/1999", u"d/m/y" },
        Case { u"23.02.1999", u"d/m/y" },
        Case { u"23-02-75", u"d/m/y" },
        Case { u"15 Jan 2018", u"m/d/y" }, // a month in words tells nothing about the order
        Case { u"150118", u"m/d/y" }, // a plain number tells nothing either
        Case { u"15012018", u"m/d/y" },
        Case { u"15-01-2018", u"d/m/y" },
        Case { u"2018/01/15", u"y/m/d" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.text).toStdString());
        TDateHelper::Initialize();
        TDate date = 0;
        EXPECT_TRUE(Convert(QString::fromUtf16(c.text), date));
        EXPECT_EQ(TDateHelper::ConfirmedDateFormat(), QString::fromUtf16(c.confirmed));
    }
}

// 02/03/2018 confirms nothing. 13/02/2018 can only be d/m/y, which sets RescanNeeded. Adopting the
// confirmed order clears the flag and makes d/m/y current, so 02/03/2018 then reads as March 2.
TEST_F(DateHelperTest, RescanIsNeededUntilTheConfirmedOrderIsAdopted)
{
    TDate date = 0;
    EXPECT_TRUE(Convert(QStringLiteral("02/03/2018"), date));
    EXPECT_FALSE(TDateHelper::RescanNeeded());
    EXPECT_TRUE(Convert(QStringLiteral("13/02/2018"), date));
    EXPECT_TRUE(TDateHelper::RescanNeeded());
    TDateHelper::SetConfirmedAsPreferredDateFormat();
    EXPECT_FALSE(TDateHelper::RescanNeeded());
    EXPECT_EQ(TDateHelper::GetCurrentDateFormat(), QStringLiteral("d/m/y"));
    EXPECT_TRUE(Convert(QStringLiteral("02/03/2018"), date));
    EXPECT_EQ(date, At13(2018, 3, 2));
}

// The index comes from the pattern's first letter in either case: m gives 0, d gives 1, y gives 2.
// Any other letter gives -1, and an empty pattern gives the preferred order's index.
// GetDateFormatByIndex turns -1 into m/d/y and an index past the end into an empty string, and
// reads from the caller's list when one is passed.
TEST_F(DateHelperTest, FormatIndexFollowsTheFirstLetter)
{
    struct Case {
        const char16_t* pattern;
        int index;
    };
    constexpr std::array cases {
        Case { u"dd.MM.yyyy", 1 }, Case { u"yyyy-MM-dd", 2 }, Case { u"MMM d", 0 }, Case { u"D/M/Y", 1 },
        Case { u"x", -1 }, Case { u"", 0 }, // the preferred order
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.pattern).toStdString());
        EXPECT_EQ(TDateHelper::GetDateFormatIndex(QString::fromUtf16(c.pattern)), c.index);
    }
    EXPECT_EQ(TDateHelper::GetDateFormatByIndex(-1), QStringLiteral("m/d/y"));
    EXPECT_EQ(TDateHelper::GetDateFormatByIndex(2), QStringLiteral("y/m/d"));
    EXPECT_EQ(TDateHelper::GetDateFormatByIndex(3), QString());
    const QStringList own = { "a", "b" };
    EXPECT_EQ(TDateHelper::GetDateFormatByIndex(1, &own), QStringLiteral("b"));
}

// A display pattern sets the preferred and the confirmed order together. An unreadable pattern
// falls back to m/d/y, and adopting a confirmed order that matches none leaves m/d/y current.
TEST_F(DateHelperTest, PreferredOrderComesFromAPatternAndIsConfirmedWithIt)
{
    TDateHelper::SetPreferredDateFormat(QStringLiteral("dd.MM.yyyy"));
    EXPECT_EQ(TDateHelper::PreferredDateFormat(), QStringLiteral("d/m/y"));
    EXPECT_EQ(TDateHelper::ConfirmedDateFormat(), QStringLiteral("d/m/y"));
    TDateHelper::SetPreferredDateFormat(QStringLiteral("?"));
    EXPECT_EQ(TDateHelper::PreferredDateFormat(), QStringLiteral("m/d/y"));
    TDateHelper::SetConfirmedDateFormat(QStringLiteral("whatever"));
    TDateHelper::SetConfirmedAsPreferredDateFormat();
    EXPECT_EQ(TDateHelper::GetCurrentDateFormat(), QStringLiteral("m/d/y")); // matches none
}

TEST_F(DateHelperTest, SuccessfulDatesAreAtOnePm)
{
    TDate date = 0;
    ASSERT_TRUE(Convert(QStringLiteral("01/15/2018"), date));
    EXPECT_EQ(date, At13(2018, 1, 15));
    EXPECT_NEAR((date - EncodeDate(2018, 1, 15)) * 24, 13.0, 1e-6);
    EXPECT_TRUE(TDateHelper::IsDate(QStringLiteral("01/15/2018")));
    EXPECT_FALSE(TDateHelper::IsDate(QStringLiteral("Amount"), true));
}

// MonthToEnglish replaces only the first foreign month word, in any letter case; an abbreviation
// becomes the English abbreviation, and an English name is left as it is.
TEST_F(DateHelperTest, TranslatesForeignMonthWords)
{
    struct Case {
        const char16_t* text;
        const char16_t* expected;
    };
    constexpr std::array cases {
        Case { u"15 janvier 2018", u"15 January 2018" },
        Case { u"15 JANVIER 2018", u"15 January 2018" },
        Case { u"1 f\u00E9v", u"1 Feb" },
        Case { u"1 F\u017DVR", u"1 Feb" },
        Case { u"M\u00C4RZ", u"March" },
        Case { u"Januar", u"January" },
        Case { u"January", u"January" }, // not "Januaryy"
        Case { u"mai mai", u"May mai" }, // first occurrence only
        Case { u"marzo", u"March" },
        Case { u"Oktober", u"October" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.text).toStdString());
        EXPECT_EQ(TDateHelper::MonthToEnglish(QString::fromUtf16(c.text)), QString::fromUtf16(c.expected));
    }
}

struct MonthCase {
    const char16_t* word;
    int month;
};

// LocateMonth returns the month number 1 to 12, or 0 when the word is no month.
void ExpectMonths(const auto& cases)
{
    for (const MonthCase& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.word).toStdString());
        EXPECT_EQ(TDateHelper::LocateMonth(QString::fromUtf16(c.word)), c.month);
    }
}

TEST_F(DateHelperTest, LocatesEnglishMonthWords)
{
    // Under US settings a month needs three letters, so MA gives 0. Blanks and letter case are
    // ignored, extra letters after a name are refused, French janvier is found, and German OKT is
    // not.
    constexpr std::array cases {
        MonthCase { u"SEPT", 9 },
        MonthCase { u"MA", 0 },
        MonthCase { u"MAR", 3 },
        MonthCase { u"march", 3 },
        MonthCase { u" dec ", 12 },
        MonthCase { u"janvier", 1 },
        MonthCase { u"OKT", 0 },
        MonthCase { u"JANX", 0 },
    };
    ExpectMonths(cases);
}

TEST_F(DateHelperTest, NormalizesDisplayPatterns)
{
    // Separators between pattern letters are wrapped in double quotes, and text that is already
    // quoted stays untouched.
    EXPECT_EQ(
        TDateHelper::NormalizeDateFormat(QStringLiteral("MM/DD/YYYY")), QStringLiteral(R"(MM"/"DD"/"YYYY)"));
    EXPECT_EQ(TDateHelper::NormalizeDateFormat(QStringLiteral("d.m.yy")), QStringLiteral(R"(d"."m"."yy)"));
    EXPECT_EQ(TDateHelper::NormalizeDateFormat(QStringLiteral(R"("x"D)")), QStringLiteral(R"("x"D)"));
}

class GermanDateHelperTest : public DateHelperTest {
protected:
    // Runs the same fixture with German regional settings pinned in place of US ones.
    GermanDateHelperTest()
        : DateHelperTest(test::GermanRegional())
    {
    }
};

// German settings start day first, with the regional "." put ahead of the other separators, so
// 01.02.2018 is February 1.
TEST_F(GermanDateHelperTest, StartsDayFirstWithTheRegionalSeparator)
{
    EXPECT_EQ(TDateHelper::PreferredDateFormat(), QStringLiteral("d/m/y"));
    EXPECT_EQ(TDateHelper::GetDateSeparators(), QStringList({ ".", "/", "-", "'" }));
    TDate date = 0;
    EXPECT_TRUE(Convert(QStringLiteral("01.02.2018"), date));
    EXPECT_EQ(date, At13(2018, 2, 1));
}

// The regional month names and abbreviations are found as well, and "Okt." with its trailing dot
// still converts to October 3.
TEST_F(GermanDateHelperTest, LocatesRegionalMonthNames)
{
    constexpr std::array cases {
        MonthCase { u"OKT", 10 },
        MonthCase { u"Dez", 12 },
        MonthCase { u"M\u00C4R", 3 },
        MonthCase { u"Mai", 5 },
        MonthCase { u"Juni", 6 },
    };
    ExpectMonths(cases);
    TDate date = 0;
    EXPECT_TRUE(Convert(QStringLiteral("3. Okt. 2018"), date));
    EXPECT_EQ(date, At13(2018, 10, 3));
}

// Without the fixture: a year-first regional pattern does not make y/m/d preferred. The start is
// m/d/y, and "." still separates.
TEST(DateHelperStartTest, YearFirstRegionalPatternStartsMonthFirst)
{
    RegionalSettings regional = test::UsRegional();
    regional.shortDateFormat = QStringLiteral("yyyy-MM-dd");
    const ScopedRegionalSettings pinned(regional);
    TDateHelper::Initialize();
    EXPECT_EQ(TDateHelper::PreferredDateFormat(), QStringLiteral("m/d/y"));
    EXPECT_TRUE(TDateHelper::IsDotConsideredAsSeparator());
}

} // namespace
} // namespace ledrook
