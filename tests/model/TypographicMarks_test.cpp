#include "model/TypographicMarks.h"

#include <gtest/gtest.h>

#include <array>

namespace ledrook {
namespace {

TEST(ReplaceSpecialCharsTest, ReplacesDotsBulletsAndTheLeftQuoteOnly)
{
    struct Case {
        const char16_t* text;
        const char16_t* expected;
    };
    constexpr std::array cases {
        Case { u"A\u00b7B\u2022C", u"A-B-C" },
        Case { u"\u2018quoted\u2019", u"'quoted\u2019" }, // the right quotation mark stays
        Case { u"\u00b7\u00b7", u"--" },
        Case { u"plain", u"plain" },
        Case { u"", u"" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.text).toStdString());
        EXPECT_EQ(ReplaceSpecialChars(QString::fromUtf16(c.text)), QString::fromUtf16(c.expected));
        QString inPlace = QString::fromUtf16(c.text);
        ReplaceSpecialCharsIn(inPlace);
        EXPECT_EQ(inPlace, QString::fromUtf16(c.expected));
    }
}

// Texts are first told apart by a quick test for characters above the marks' range: every
// character must still be replaced or kept as before, alone or at the end of a longer text.
TEST(ReplaceSpecialCharsTest, EveryOtherCharacterStays)
{
    const QString prefix(40, u'a');
    for (int u = 0; u <= 0xFFFF; ++u) {
        const QChar c(static_cast<char16_t>(u));
        const QChar expected = u == 0x00B7 || u == 0x2022 ? QChar(u'-') : u == 0x2018 ? QChar(u'\'') : c;
        ASSERT_EQ(ReplaceSpecialChars(QString(c)), QString(expected)) << u;
        ASSERT_EQ(ReplaceSpecialChars(prefix + c), prefix + expected) << u;
        QString inPlace = prefix + c;
        ReplaceSpecialCharsIn(inPlace);
        ASSERT_EQ(inPlace, prefix + expected) << u;
    }
}

} // namespace
} // namespace ledrook
