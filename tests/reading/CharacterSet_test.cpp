#include "reading/CharacterSet.h"

#include <gtest/gtest.h>

#include <array>

namespace ledrook {
namespace {

// The set may only say "no" when a search, with or without letter case, cannot succeed.
TEST(CharacterSetTest, SaysNoOnlyWhenNoSearchCanSucceed)
{
    struct Case {
        const char16_t* text;
        const char16_t* pattern;
        bool mayHold;
    };
    constexpr std::array cases {
        Case { u"01/15/2018", u"MONDAY", false },
        Case { u"01/15/2018", u"/ ", false },
        Case { u"01/15/2018", u"15/", true },
        Case { u"monday", u"MONDAY", true }, // letter case ignored
        Case { u"\u212A", u"k", true }, // the Kelvin sign folds to k
        Case { u"\u017FEP", u"SEP", true }, // the long s folds to s
        Case { u"K", u"\u212A", true },
        Case { u"abc", u"\u00E9", false },
        Case { u"\u00C9", u"\u00E9", true },
        Case { u"", u"", true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(
            QString::fromUtf16(c.text).toStdString() + " / " + QString::fromUtf16(c.pattern).toStdString());
        const CharacterSet set(QString::fromUtf16(c.text));
        EXPECT_EQ(set.MayHold(QString::fromUtf16(c.pattern)), c.mayHold);
        EXPECT_EQ(set.Covers(CharacterSet::NeededFor(QString::fromUtf16(c.pattern))), c.mayHold);
    }
}

TEST(CharacterSetTest, NoLatinOneCharacterFoldsToAscii)
{
    for (char32_t c = 0x80; c < 0x100; ++c)
        EXPECT_GE(QChar::toCaseFolded(c), char32_t(0x80)) << int(c);
}

TEST(CharacterSetTest, GuardedTextNotesWhatReplacementsInsert)
{
    QString s = QStringLiteral("12 EST");
    GuardedText text(s, u"");
    text.ReplaceFirst(u"EST", u"#");
    EXPECT_TRUE(text.MayHold(u"#"));
    text.RemoveAll(u"#");
    EXPECT_EQ(s, QStringLiteral("12 "));
    EXPECT_FALSE(text.MayHold(u"-"));
    text.Note(u"-");
    EXPECT_TRUE(text.MayHold(u"-"));
}

} // namespace
} // namespace ledrook
