/*
 * Tests one-based string helpers. They trim control characters and spaces, change case for ASCII
 * only or in full, and find text with Pos. They replace the first or every occurrence, and Copy,
 * Delete and Insert clamp their positions. The tests also cover integer parsing with a default and
 * the check for DEL and C1 controls.
 */
#include "common/DelphiString.h"

#include <gtest/gtest.h>

#include <array>

namespace ledrook {
namespace {

TEST(TrimTest, RemovesEveryCharacterUpToTheSpace)
{
    // Trim removes every character up to and including the space, U+0000 to U+0020, from both
    // ends, while inner spaces stay.
    EXPECT_EQ(Trim(u"\t\r\n  a b \x01\x1f"), QStringLiteral("a b"));
    EXPECT_EQ(Trim(u"\u00a0a\u00a0"), QStringLiteral("\u00a0a\u00a0")); // no-break space stays
    EXPECT_EQ(TrimLeft(u" \ta "), QStringLiteral("a "));
    EXPECT_EQ(TrimRight(u" a\t "), QStringLiteral(" a"));
    // TrimSpaces removes only the space character, so the tabs stay.
    EXPECT_EQ(TrimSpaces(u" \ta\t "), QStringLiteral("\ta\t"));
    // A text made only of spaces trims to an empty string.
    EXPECT_EQ(Trim(u"   "), QString());
}

TEST(UpperCaseTest, AsciiOnlyVersusFull)
{
    // ASCII-only casing leaves é and ß alone.
    EXPECT_EQ(UpperCaseAscii(u"abc é ß z"), QStringLiteral("ABC é ß Z"));
    EXPECT_EQ(UpperCaseFull(u"abc é ß z"), QStringLiteral("ABC É ß Z")); // one to one: ß keeps its length
    EXPECT_EQ(LowerCaseAscii(u"ABC É"), QStringLiteral("abc É"));
    // Full casing also maps a character outside the basic plane, written as a surrogate pair, from
    // U+10428 to U+10400.
    EXPECT_EQ(UpperCaseFull(u"д\U00010428"), QStringLiteral("Д\U00010400"));
}

TEST(PosTest, IsOneBasedAndZeroWhenAbsent)
{
    struct Case {
        const char16_t* sub;
        const char16_t* text;
        int from;
        int expected;
    };
    // from is one-based: starting at 3 finds the second b at position 4. An empty sub, a from of 0
    // or a from past the end gives 0.
    constexpr std::array cases {
        Case { u"b", u"abcb", 1, 2 },
        Case { u"b", u"abcb", 3, 4 },
        Case { u"x", u"abc", 1, 0 },
        Case { u"", u"abc", 1, 0 },
        Case { u"a", u"abc", 0, 0 },
        Case { u"c", u"abc", 4, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.text).toStdString());
        EXPECT_EQ(Pos(QStringView(c.sub), QStringView(c.text), c.from), c.expected);
    }
    // PosText ignores case, so "B" is found at position 2 of "abc".
    EXPECT_EQ(PosText(u"B", u"abc"), 2);
}

TEST(ReplaceTest, FirstAndEveryOccurrence)
{
    EXPECT_EQ(ReplaceAll(QStringLiteral("a--b--c"), u"--", u"-"), QStringLiteral("a-b-c"));
    EXPECT_EQ(ReplaceFirst(QStringLiteral("a--b--c"), u"--", u"-"), QStringLiteral("a-b--c"));
    EXPECT_EQ(ReplaceAll(QStringLiteral("aaa"), u"aa", u"b"), QStringLiteral("ba")); // no overlap
    EXPECT_EQ(
        ReplaceAll(QStringLiteral("Dr dr DR"), u"dr", u"x", Qt::CaseInsensitive), QStringLiteral("x x x"));
    EXPECT_EQ(
        ReplaceFirst(QStringLiteral("Dr dr"), u"dr", u"x", Qt::CaseInsensitive), QStringLiteral("x dr"));
    EXPECT_EQ(ReplaceAll(QStringLiteral("Dr"), u"dr", u"x"), QStringLiteral("Dr"));
    // An empty pattern replaces nothing.
    EXPECT_EQ(ReplaceAll(QStringLiteral("abc"), u"", u"x"), QStringLiteral("abc"));
}

TEST(CopyDeleteInsertTest, ClampLikeTheOneBasedOriginals)
{
    // Copy counts from 1 and clamps: an index of 0 reads as 1, a count running past the end stops
    // at the end, and an index past the end gives an empty string.
    EXPECT_EQ(Copy(u"abcdef", 2, 3), QStringLiteral("bcd"));
    EXPECT_EQ(Copy(u"abcdef", 0, 2), QStringLiteral("ab"));
    EXPECT_EQ(Copy(u"abcdef", 5, 100), QStringLiteral("ef"));
    EXPECT_EQ(Copy(u"abcdef", 7, 1), QString());
    QString s = QStringLiteral("abcdef");
    Delete(s, 2, 2);
    EXPECT_EQ(s, QStringLiteral("adef"));
    // Deleting past the end leaves the string unchanged.
    Delete(s, 10, 2);
    EXPECT_EQ(s, QStringLiteral("adef"));
    Insert(u"XY", s, 1);
    EXPECT_EQ(s, QStringLiteral("XYadef"));
    // Inserting past the end appends.
    Insert(u"Z", s, 100);
    EXPECT_EQ(s, QStringLiteral("XYadefZ"));
}

TEST(StrToIntTest, ReadsDecimalAndOptionalHexadecimal)
{
    struct Case {
        const char16_t* text;
        int expected;
    };
    // Leading spaces and a plus sign are accepted. Overflow, a trailing space, a fraction, an
    // empty text, a lone sign, letters or a hex prefix give the default instead.
    constexpr std::array decimal {
        Case { u"12", 12 },
        Case { u"  -7", -7 },
        Case { u"+3", 3 },
        Case { u"2147483647", 2147483647 },
        Case { u"-2147483648", -2147483647 - 1 },
        Case { u"2147483648", -1 },
        Case { u"12 ", -1 },
        Case { u"1.5", -1 },
        Case { u"", -1 },
        Case { u"-", -1 },
        Case { u"abc", -1 },
        Case { u"0x1F", -1 },
    };
    for (const Case& c : decimal) {
        SCOPED_TRACE(QString::fromUtf16(c.text).toStdString());
        EXPECT_EQ(StrToIntDef(c.text, -1), c.expected);
    }
    // The Hex variant accepts a 0x or 0X prefix with hex digits in either case, still reads plain
    // decimals, and falls back to the default on a bad hex digit.
    EXPECT_EQ(StrToIntDefHex(u"0x1F", -1), 31);
    EXPECT_EQ(StrToIntDefHex(u"0XfF", -1), 255);
    EXPECT_EQ(StrToIntDefHex(u"0xG", -1), -1);
    EXPECT_EQ(StrToIntDefHex(u"42", -1), 42);
}

TEST(CharacterClassTest, DeleteAndC1ControlsOnly)
{
    // DEL (0x7F) and 0x80 to 0x9F count; C0 controls, printable ASCII and 0xA0 and above do not.
    for (const char16_t u : { 0x7F, 0x80, 0x85, 0x9F })
        EXPECT_TRUE(IsDeleteOrC1Control(u)) << int(u);
    for (const char16_t u : { 0x00, 0x1F, 0x20, 0x7E, 0xA0, 0xFF, 0xFFFF })
        EXPECT_FALSE(IsDeleteOrC1Control(u)) << int(u);
}

} // namespace
} // namespace ledrook
