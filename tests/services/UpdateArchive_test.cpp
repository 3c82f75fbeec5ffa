#include "services/UpdateArchive.h"

#include "support/TestSupport.h"
#include "support/UpdateFixtures.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <array>

namespace ledrook {
namespace {

using test::MakeZip;
using test::ZipEntry;

class UpdateArchiveTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }
    QString Archive(const QByteArray& bytes) const
    {
        const QString path = m_dir.filePath(QStringLiteral("ledrook.zip"));
        EXPECT_TRUE(test::WriteFile(path, bytes));
        return path;
    }
    QString Executable() const { return m_dir.filePath(QStringLiteral("ledrook")); }

    QTemporaryDir m_dir;
};

TEST_F(UpdateArchiveTest, TheProgramIsFoundByItsNameWhereverTheArchiveWasMade)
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
        const QString archive = Archive(MakeZip({ { "notes.txt", "x" }, { QString::fromLatin1(c.entry), "program", c.stored } }));
        const Result<QString> extracted = ExtractUpdateExecutable(archive);
        ASSERT_TRUE(extracted.ok()) << extracted.message().toStdString();
        EXPECT_EQ(extracted.value(), Executable());
        EXPECT_EQ(test::ReadFile(Executable()), QByteArray("program"));
        EXPECT_TRUE(QFileInfo(Executable()).isExecutable());
        QFile::remove(Executable());
    }
}

TEST_F(UpdateArchiveTest, RefusesArchivesThatDoNotHoldAUsableProgram)
{
    const QByteArray good = MakeZip({ { "ledrook", QByteArray(5000, 'p') } });
    struct Case {
        const char* what;
        QByteArray bytes;
        qint64 cap;
    };
    const std::array cases {
        Case { "no entry", MakeZip({ { "other", "x" } }), kMaxUpdateExecutableBytes },
        Case { "entry in a folder", MakeZip({ { "bin/ledrook", "x" } }), kMaxUpdateExecutableBytes },
        Case { "not an archive", QByteArray("PK\x03\x04 not really"), kMaxUpdateExecutableBytes },
        Case { "empty file", QByteArray(), kMaxUpdateExecutableBytes },
        Case { "cut short", good.left(good.size() / 2), kMaxUpdateExecutableBytes },
        Case { "over the cap", good, 4999 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Result<QString> extracted = ExtractUpdateExecutable(Archive(c.bytes), c.cap);
        EXPECT_FALSE(extracted.ok());
        EXPECT_FALSE(QFileInfo::exists(Executable()));
    }
    EXPECT_TRUE(ExtractUpdateExecutable(Archive(good), 5000).ok());
}

TEST_F(UpdateArchiveTest, ADamagedEntryLeavesNoProgram)
{
    QByteArray bytes = MakeZip({ { "ledrook", QByteArray(20000, 'q'), true } });
    const qsizetype data = bytes.indexOf(QByteArray(100, 'q'));
    ASSERT_GT(data, 0);
    bytes[data + 50] = 'X'; // the stored content no longer matches its checksum
    EXPECT_FALSE(ExtractUpdateExecutable(Archive(bytes)).ok());
    EXPECT_FALSE(QFileInfo::exists(Executable()));
}

TEST(UpdateExecutablePathTest, TheArchivesPathWithoutExtension)
{
    EXPECT_EQ(UpdateExecutablePath(QStringLiteral("/tmp/x/ledrook.zip")), QStringLiteral("/tmp/x/ledrook"));
    EXPECT_EQ(UpdateExecutablePath(QStringLiteral("/tmp/x/ledrook")), QStringLiteral("/tmp/x/ledrook"));
}

} // namespace
} // namespace ledrook
