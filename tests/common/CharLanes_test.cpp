#include "common/CharLanes.h"

#include <gtest/gtest.h>

#include <array>

namespace ledrook {
namespace {

// A zero lane must show wherever it stands, and no other lane may pass for one: the borrow of
// a subtraction crosses lanes, and lanes with their high bit set look negative.
TEST(CharLanesTest, HasZeroLaneExactlyWhenALaneIsZero)
{
    constexpr std::array<char16_t, 7> values = { 0x0000, 0x0001, 0x0022, 0x007F, 0x0080, 0x8000, 0xFFFF };
    for (const char16_t a : values) {
        for (const char16_t b : values) {
            for (int zeroAt = -1; zeroAt < 4; ++zeroAt) {
                std::array<char16_t, 4> text = { a, b, b, a };
                if (zeroAt >= 0)
                    text[static_cast<std::size_t>(zeroAt)] = 0;
                bool expected = false;
                for (const char16_t c : text)
                    expected = expected || c == 0;
                EXPECT_EQ(lanes::HasZeroLane(lanes::Load(text.data())), expected)
                    << std::hex << int(a) << " " << int(b) << " zero at " << zeroAt;
            }
        }
    }
}

TEST(CharLanesTest, SpreadFindsTheCharacterInEveryLane)
{
    const std::array<char16_t, 4> text = { u'a', u',', u'b', u'"' };
    EXPECT_TRUE(lanes::HasZeroLane(lanes::Load(text.data()) ^ lanes::Spread(u',')));
    EXPECT_TRUE(lanes::HasZeroLane(lanes::Load(text.data()) ^ lanes::Spread(u'"')));
    EXPECT_FALSE(lanes::HasZeroLane(lanes::Load(text.data()) ^ lanes::Spread(u';')));
}

} // namespace
} // namespace ledrook
