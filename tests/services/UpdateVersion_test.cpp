/*
 * Tests IsNewerVersion, which compares dotted versions number by number, and ReadVersionFile,
 * which picks keyed values out of a version file. The case table fixes the rules. A missing number
 * counts as 0. A suffix after a hyphen makes an otherwise equal remote newer only when the local
 * version has none. Empty, non-numeric, oversized or over-long versions are never newer.
 */
#include "services/UpdateVersion.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <array>

namespace ledrook {
namespace {

TEST(UpdateVersionTest, VersionsCompareByTheirNumbers)
{
    struct Case {
        const char* remote;
        const char* local;
        bool newer;
    };
    const std::array cases {
        Case { "3.4.3.0", "3.4.3.0", false },
        Case { "3.10.0.0", "3.4.3.0", true }, // a code-unit comparison never offers it
        Case { "3.4.10.0", "3.4.9.0", true },
        Case { "3.4.9.0", "3.4.10.0", false },
        Case { "3.4.3.1", "3.4.3.0", true },
        Case { "4", "3.9.9.9", true },
        Case { "3.4.3", "3.4.3.0", false }, // a missing number counts as 0
        Case { "3.4.3.0-partner", "3.4.3.0", true },
        Case { "3.4.3.0", "3.4.3.0-partner", false },
        Case { "3.4.3.0-other", "3.4.3.0-partner", false },
        Case { "3.4.2.0-partner", "3.4.3.0", false },
        Case { " 3.5.0.0 ", "3.4.3.0", true },
        Case { "", "3.4.3.0", false },
        Case { "abc", "3.4.3.0", false },
        Case { "3..4", "3.4.3.0", false },
        Case { "3.4.x.0", "3.4.3.0", false },
        Case { "99999999999.0", "3.4.3.0", false }, // no version of ours
        Case { "1.2.3.4.5.6.7.8.9", "3.4.3.0", false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.remote) + " vs " + c.local);
        EXPECT_EQ(IsNewerVersion(QString::fromLatin1(c.remote), QString::fromLatin1(c.local)), c.newer);
    }
}

TEST(UpdateVersionTest, TheVersionFileGivesVersionAndDescription)
{
    const UpdateVersionInfo info = ReadVersionFile(
        "; published\r\nVERSION = 3.5.0.0\r\nDescription=Reads more banks = better\r\nversion=9.9.9.9\r\n");
    EXPECT_EQ(info.version, QStringLiteral("3.5.0.0"));
    EXPECT_EQ(info.description, QStringLiteral("Reads more banks = better"));
    // The size and hash keys follow the same first-wins rule, and their values come back as text.
    const UpdateVersionInfo manifest = ReadVersionFile("Size = 12\nsha256 = ab\nsize = 13\n");
    EXPECT_EQ(manifest.size, QStringLiteral("12"));
    EXPECT_EQ(manifest.sha256, QStringLiteral("ab"));
    EXPECT_EQ(ReadVersionFile("no lines of interest\n").version, QString());
    // These are eleven bytes, with a NUL and an invalid byte after the digit; the read must still
    // yield the 1 as the first character of the version.
    EXPECT_EQ(ReadVersionFile(QByteArray("version=1\0\xff", 11)).version.left(1), QStringLiteral("1"));
}

} // namespace
} // namespace ledrook
