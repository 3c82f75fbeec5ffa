#include "common/DecimalChars.h"

#include "support/TextGenerator.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <charconv>
#include <string>

namespace ledrook {
namespace {

/// Requires `ReadDecimalChars` to agree with `std::from_chars` on `text`, to the bit.
void ExpectSameAsFromChars(const std::string& text)
{
    SCOPED_TRACE(text);
    double expected = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), expected);
    const bool expectedRead = error == std::errc() && end == text.data() + text.size();
    double value = 0;
    ASSERT_EQ(ReadDecimalChars(text.data(), text.data() + text.size(), value), expectedRead);
    if (expectedRead) {
        EXPECT_EQ(std::bit_cast<quint64>(value), std::bit_cast<quint64>(expected));
    }
}

// Plain decimals of up to 15 digits are divided out directly: the shapes at the edges of that
// path, and the ones it leaves to the general reading.
TEST(DecimalCharsTest, ReadsAsFromCharsReads)
{
    constexpr std::array<const char*, 24> texts
        = { "0", "-0", "-0.00", "2685.64", "-66.50", "0.1", "0.3", "999999999999999", "9999999999999.99",
              "1000000000000000", "0.000000000000001", "9007199254740993", "000000000000001.5", "12.", ".5",
              "-", "", "1.2.3", "+1", "1e5", "1,5", "-.5", "5-", "123456789012.345" };
    for (const char* text : texts)
        ExpectSameAsFromChars(text);
}

TEST(DecimalCharsTest, ReadsGeneratedDecimalsAsFromCharsReads)
{
    test::TextGenerator gen(5);
    for (int i = 0; i < 20000; ++i) {
        std::string text = gen.Below(2) == 0 ? "-" : "";
        for (int digits = 1 + gen.Below(17); digits > 0; --digits)
            text += static_cast<char>('0' + gen.Below(10));
        if (gen.Below(3) != 0) {
            text += '.';
            for (int decimals = 1 + gen.Below(8); decimals > 0; --decimals)
                text += static_cast<char>('0' + gen.Below(10));
        }
        ExpectSameAsFromChars(text);
    }
}

} // namespace
} // namespace ledrook
