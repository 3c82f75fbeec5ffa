/*
 * Checks that CodePageDecoderName maps a Windows code page number to a decoder name, and that
 * numbers without a mapping fall back to windows-1252.
 */
#include "reading/workbook/CodePages.h"

#include <QStringDecoder>

#include <gtest/gtest.h>

#include <array>

namespace ledrook {
namespace {

TEST(CodePageDecoderNameTest, NamesWindowsCodePages)
{
    struct Case {
        int codePage;
        const char* name;
    };
    constexpr std::array cases {
        Case { 1252, "windows-1252" }, Case { 1251, "windows-1251" }, Case { 874, "windows-874" },
        Case { 936, "GBK" }, Case { 950, "Big5" }, Case { 932, "Shift_JIS" }, Case { 850, "IBM850" },
        Case { 32769, "windows-1252" }, Case { 12345, "windows-1252" }, // unknown
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.codePage);
        const QByteArray name = CodePageDecoderName(c.codePage);
        EXPECT_EQ(name, QByteArray(c.name));
        // A name only helps if Qt can build a decoder from it, so validity is checked as well as
        // spelling.
        EXPECT_TRUE(QStringDecoder(name.constData()).isValid());
    }
}

} // namespace
} // namespace ledrook
