#include "common/CharCount.h"

#include "support/TextGenerator.h"

#include <QString>

#include <gtest/gtest.h>

#include <array>

namespace ledrook {
namespace {

// Counted many characters at a time in 16-bit sums: every count must be Qt's, at the ends of
// the wide steps, for characters of either half of the range, and past the chunk that a
// 16-bit sum can hold.
TEST(CharCountTest, CountsAsQtCounts)
{
    struct Case {
        qsizetype size;
        char16_t filler;
        char16_t counted;
    };
    constexpr std::array cases { Case { 0, u'a', u'"' }, Case { 1, u'"', u'"' }, Case { 7, u'a', u'"' },
        Case { 33, u'a', u'\uFFFF' }, Case { 65, u'\u8000', u'\u8000' }, Case { 0xFFFF, u'"', u'"' },
        Case { 0x10000, u'"', u'"' }, Case { 0x20003, u'"', u'"' } };
    test::TextGenerator gen(7);
    for (const Case& c : cases) {
        QString text(c.size, QChar(c.filler));
        // A few counted and uncounted characters put anywhere; a text of the counted character
        // keeps it all through.
        for (int k = 0; k < 5 && c.size > 0 && c.filler != c.counted; ++k) {
            const qsizetype at = gen.Below(static_cast<int>(c.size));
            text[at] = QChar(k % 2 == 0 ? c.counted : u'x');
        }
        SCOPED_TRACE(c.size);
        EXPECT_EQ(CountChar(text, QChar(c.counted)), QStringView(text).count(QChar(c.counted)));
        EXPECT_EQ(CountChar(text, QChar(u'x')), QStringView(text).count(QChar(u'x')));
    }
}

} // namespace
} // namespace ledrook
