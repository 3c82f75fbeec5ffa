#include "common/AsciiBytes.h"

#include <QByteArray>

#include <gtest/gtest.h>

namespace ledrook {
namespace {

// The test goes a word and a block at a time: a high byte must count wherever it stands,
// in the first block, in a later one or in the tail that is not a whole block.
TEST(AsciiBytesTest, EveryHighByteAnywhereMakesItNotAscii)
{
    for (const qsizetype size : { 1, 7, 8, 63, 64, 65, 130, 200 }) {
        const QByteArray ascii(size, 'a');
        EXPECT_TRUE(IsAsciiBytes(ascii)) << size;
        for (qsizetype at = 0; at < size; ++at) {
            for (const char high : { '\x80', '\xA9', '\xFF' }) {
                QByteArray bytes = ascii;
                bytes[at] = high;
                EXPECT_FALSE(IsAsciiBytes(bytes)) << "size " << size << " at " << at;
            }
        }
    }
    QByteArray all(0x80, '\0');
    for (int b = 0; b < 0x80; ++b)
        all[b] = static_cast<char>(b);
    EXPECT_TRUE(IsAsciiBytes(all));
    EXPECT_TRUE(IsAsciiBytes(QByteArray()));
}

} // namespace
} // namespace ledrook
