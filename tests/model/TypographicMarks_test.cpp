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
    }
}

} // namespace
} // namespace ledrook
