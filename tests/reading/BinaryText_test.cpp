#include "reading/BinaryText.h"

#include <gtest/gtest.h>

namespace ledrook {
namespace {

// Control characters are counted by arithmetic: each character must count as the rule says,
// C0 controls but Tab, form feed and SUB, and DEL with the C1 controls, and nothing else.
TEST(BinaryTextTest, CountsExactlyTheControlCharacters)
{
    for (int u = 0; u <= 0xFFFF; ++u) {
        const bool control = (u < 0x20 && u != '\t' && u != '\f' && u != 0x1A) || (u >= 0x7F && u <= 0x9F);
        // One character in 19 is above the limit of 5 in 100.
        const QStringList lines { QString(9, u'a'), QString(9, u'b') + QChar(static_cast<char16_t>(u)) };
        ASSERT_EQ(IsBinaryText(lines), control) << u;
    }
}

TEST(BinaryTextTest, FivePerHundredIsStillText)
{
    EXPECT_FALSE(IsBinaryText({ QString(19, u'a') + QChar(0x01) }));
    EXPECT_TRUE(IsBinaryText({ QString(18, u'a') + QChar(0x01) }));
    EXPECT_FALSE(IsBinaryText({}));
    EXPECT_FALSE(IsBinaryText({ QString() }));
}

} // namespace
} // namespace ledrook
