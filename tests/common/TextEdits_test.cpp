/*
 * Checks the helpers that edit a string in place. The replace and remove helpers change the string
 * they are given and return whether anything changed. TrimmedView, TrimIn and UpperCaseAsciiIn
 * must give the same results as their copying forms. A randomised test compares FindText and
 * case-insensitive ReplaceAllIn with Qt's own indexOf and replace. An edit made through one copy
 * must detach it first and leave the other copies that share its data unchanged.
 */
#include "common/TextEdits.h"

#include "common/DelphiString.h"

#include <gtest/gtest.h>

#include <array>
#include <random>

namespace ledrook {
namespace {

TEST(TextEditsTest, ReplacesInPlaceAndTellsWhetherAnythingChanged)
{
    struct Case {
        const char16_t* text;
        const char16_t* from;
        const char16_t* to;
        bool every;
        Qt::CaseSensitivity cs;
        const char16_t* expected;
        bool changed;
    };
    // In "aaa" the first "aa" is replaced and the search resumes after it, giving "ba".
    // Case-insensitive removal of "A" from "aAb" removes both letters. A case-sensitive search for
    // "dr" misses "Dr" and reports no change.
    constexpr std::array cases {
        Case { u"a--b--c", u"--", u"-", true, Qt::CaseSensitive, u"a-b-c", true },
        Case { u"a--b--c", u"--", u"-", false, Qt::CaseSensitive, u"a-b--c", true },
        Case { u"aaa", u"aa", u"b", true, Qt::CaseSensitive, u"ba", true }, // no overlap
        Case { u"Dr dr DR", u"dr", u"x", true, Qt::CaseInsensitive, u"x x x", true },
        Case { u"Dr dr", u"DR", u"", false, Qt::CaseInsensitive, u" dr", true },
        Case { u"Dr", u"dr", u"x", true, Qt::CaseSensitive, u"Dr", false },
        Case { u"aAb", u"A", u"", true, Qt::CaseInsensitive, u"b", true }, // one character, any case
        Case { u"aAb", u"a", u"x", true, Qt::CaseInsensitive, u"xxb", true },
        Case { u"aAb", u"a", u"x", true, Qt::CaseSensitive, u"xAb", true },
        Case { u"abc", u"", u"x", true, Qt::CaseSensitive, u"abc", false }, // empty pattern: no change
        Case { u"abc", u"", u"x", false, Qt::CaseSensitive, u"abc", false },
        Case { u"", u"a", u"b", true, Qt::CaseSensitive, u"", false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(
            QString::fromUtf16(c.text).toStdString() + " / " + QString::fromUtf16(c.from).toStdString());
        QString s = QString::fromUtf16(c.text);
        // The every flag chooses between replacing all matches and replacing only the first.
        const bool changed
            = c.every ? ReplaceAllIn(s, c.from, c.to, c.cs) : ReplaceFirstIn(s, c.from, c.to, c.cs);
        EXPECT_EQ(s, QString::fromUtf16(c.expected));
        EXPECT_EQ(changed, c.changed);
    }
}

TEST(TextEditsTest, RemovesEveryOrFirstOccurrence)
{
    // RemoveFirstIn drops only the leading "US$". RemoveAllIn then removes both blanks. A pattern
    // that is absent returns false.
    QString s = QStringLiteral("US$ 12 US$");
    EXPECT_TRUE(RemoveFirstIn(s, u"US$"));
    EXPECT_EQ(s, QStringLiteral(" 12 US$"));
    EXPECT_TRUE(RemoveAllIn(s, u" "));
    EXPECT_EQ(s, QStringLiteral("12US$"));
    EXPECT_FALSE(RemoveAllIn(s, u"EUR"));
}

TEST(TextEditsTest, LeavesOtherSharedCopiesAlone)
{
    const QString original = QStringLiteral("1.234,56");
    // copy shares original's data, so ReplaceAllIn must detach it before writing.
    QString copy = original;
    ReplaceAllIn(copy, u".", u"");
    EXPECT_EQ(original, QStringLiteral("1.234,56"));
    EXPECT_EQ(copy, QStringLiteral("1234,56"));
}

TEST(TextEditsTest, TrimmedViewKeepsWhatTrimKeeps)
{
    // Leading tabs and line breaks, trailing control characters up to \x1f, a no-break space, and
    // all-blank and empty texts must each trim as Trim does, both as a view and in place.
    constexpr std::array cases { u"\t\r\n  a b \x01\x1f", u"\u00a0a\u00a0", u"   ", u"", u"x" };
    for (const char16_t* text : cases) {
        SCOPED_TRACE(QString::fromUtf16(text).toStdString());
        EXPECT_EQ(TrimmedView(text).toString(), Trim(text));
        QString inPlace = QString::fromUtf16(text);
        TrimIn(inPlace);
        EXPECT_EQ(inPlace, Trim(text));
    }
}

TEST(TextEditsTest, AsciiUpperCaseInPlaceAgreesWithTheCopyingForm)
{
    // The accented and sharp-s letters test non-ASCII input. The prefix check must equal
    // upper-casing first and then calling startsWith.
    constexpr std::array cases { u"Loan payment no 12", u"été straße", u"", u"ABC" };
    for (const char16_t* text : cases) {
        SCOPED_TRACE(QString::fromUtf16(text).toStdString());
        QString inPlace = QString::fromUtf16(text);
        UpperCaseAsciiIn(inPlace);
        EXPECT_EQ(inPlace, UpperCaseAscii(text));
        EXPECT_EQ(StartsWithUpperCaseAscii(text, u"LOAN PAYMENT NO"), UpperCaseAscii(text).startsWith(u"LOAN PAYMENT NO"));
    }
}

} // namespace
} // namespace ledrook

namespace ledrook {
namespace {

/// Texts drawn from letters whose case folding is tricky (the Kelvin sign and the long s fold
/// to ASCII, accented letters do not), searched for short ASCII and non-ASCII words.
TEST(TextEditsTest, SearchAndReplaceAgreeWithQt)
{
    // Each ASCII letter appears in both cases beside the Kelvin sign and the long s, so
    // case-insensitive matches can span ASCII and non-ASCII characters.
    const QString alphabet = QStringLiteral("aAkKsSbB \u212A\u017F\u00E9\u00C9");
    const std::array<QString, 7> words { QStringLiteral("k"), QStringLiteral("KS"), QStringLiteral("aks"),
        QStringLiteral("s s"), QStringLiteral("\u00E9k"), QStringLiteral("bAk"), QStringLiteral("SSS") };
    // A fixed seed draws the same 3000 texts on every run, so any failure repeats.
    std::mt19937 random(7);
    for (int round = 0; round < 3000; ++round) {
        QString text;
        // Lengths run from 0 to 11, which includes the empty text.
        const int length = static_cast<int>(random() % 12);
        for (int i = 0; i < length; ++i)
            text.append(alphabet[static_cast<qsizetype>(random() % alphabet.size())]);
        for (const QString& word : words) {
            SCOPED_TRACE((text + u'|' + word).toStdString());
            // Start positions go up to one past the end, so indexOf's results for starts at and
            // beyond the text's size are compared too.
            for (qsizetype from = 0; from <= text.size() + 1; ++from) {
                for (const Qt::CaseSensitivity cs : { Qt::CaseSensitive, Qt::CaseInsensitive })
                    ASSERT_EQ(FindText(text, word, from, cs), QStringView(text).indexOf(word, from, cs));
            }
            QString expected = text;
            // Qt's replace is the reference. ReplaceAllIn must give the same text and report a
            // change exactly when the text differs.
            expected.replace(word, QStringLiteral("<>"), Qt::CaseInsensitive);
            QString replaced = text;
            ASSERT_EQ(ReplaceAllIn(replaced, word, u"<>", Qt::CaseInsensitive), expected != text);
            ASSERT_EQ(replaced, expected);
        }
    }
}

} // namespace
} // namespace ledrook
