#include "services/UpdateArchive.h"

#include "support/TestSupport.h"
#include "support/UpdateFixtures.h"

#include <gtest/gtest.h>

#include <array>

namespace ledrook {
namespace {

using test::MakeZip;
using test::ZipEntry;

TEST(UpdateArchiveTest, TheProgramIsFoundByItsNameWhereverTheArchiveWasMade)
{
    struct Case {
        const char* entry;
        bool stored;
    };
    const std::array cases {
        Case { "ledrook", false },
        Case { "Ledrook", true },
        Case { "/ledrook", false },
        Case { "\\LEDROOK", false },
        Case { "C:\\ledrook", true },
        Case { "c:/ledrook", false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        const QByteArray archive
            = MakeZip({ { "notes.txt", "x" }, { QString::fromLatin1(c.entry), "program", c.stored } });
        const Result<QByteArray> extracted = ExtractUpdateExecutable(archive);
        ASSERT_TRUE(extracted.ok()) << extracted.message().toStdString();
        EXPECT_EQ(extracted.value(), QByteArray("program"));
    }
}

TEST(UpdateArchiveTest, RefusesArchivesThatDoNotHoldAUsableProgram)
{
    const QByteArray good = MakeZip({ { "ledrook", QByteArray(5000, 'p') } });
    struct Case {
        const char* what;
        QByteArray bytes;
        qint64 cap;
        const char* message;
    };
    const std::array cases {
        Case { "no entry", MakeZip({ { "other", "x" } }), kMaxUpdateExecutableBytes,
            "the update archive does not hold ledrook" },
        Case { "entry in a folder", MakeZip({ { "bin/ledrook", "x" } }), kMaxUpdateExecutableBytes,
            "the update archive does not hold ledrook" },
        Case { "not an archive", QByteArray("PK\x03\x04 not really"), kMaxUpdateExecutableBytes,
            "the update archive cannot be read" },
        Case { "empty", QByteArray(), kMaxUpdateExecutableBytes, "the update archive does not hold ledrook" },
        Case { "cut short", good.left(good.size() / 2), kMaxUpdateExecutableBytes,
            "the update archive cannot be read" },
        Case { "over the cap", good, 4999, "the update archive's executable is too large" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Result<QByteArray> extracted = ExtractUpdateExecutable(c.bytes, c.cap);
        EXPECT_FALSE(extracted.ok());
        EXPECT_EQ(extracted.message(), QString::fromLatin1(c.message));
    }
    EXPECT_EQ(ExtractUpdateExecutable(good, 5000).value(), QByteArray(5000, 'p'));
}

TEST(UpdateArchiveTest, ADamagedEntryGivesNoProgram)
{
    QByteArray bytes = MakeZip({ { "ledrook", QByteArray(20000, 'q'), true } });
    const qsizetype data = bytes.indexOf(QByteArray(100, 'q'));
    ASSERT_GT(data, 0);
    bytes[data + 50] = 'X'; // the stored content no longer matches its checksum
    const Result<QByteArray> extracted = ExtractUpdateExecutable(bytes);
    EXPECT_FALSE(extracted.ok());
    EXPECT_EQ(extracted.message(), QStringLiteral("the update archive is damaged"));
}

} // namespace
} // namespace ledrook
