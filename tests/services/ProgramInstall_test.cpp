#include "services/ProgramInstall.h"

#include "support/TestSupport.h"
#include "support/UpdateFixtures.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace ledrook {
namespace {

using test::ReadFile;

class ProgramInstallTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_target = m_dir.filePath(QStringLiteral("ledrook"));
        ASSERT_TRUE(test::WriteFile(m_target, "old program"));
        QFile::setPermissions(m_target, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
            | QFileDevice::ReadGroup | QFileDevice::ExeGroup);
    }
    QStringList Files() const { return QDir(m_dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot); }

    QTemporaryDir m_dir;
    QString m_target;
};

TEST_F(ProgramInstallTest, ReplacesTheProgramKeepingTheOldOneAndItsPermissions)
{
    const QFileDevice::Permissions before = QFile::permissions(m_target);
    ASSERT_TRUE(test::WriteFile(BackupPath(m_target), "older backup"));
    const Status installed = InstallProgram(m_target, "new program");
    ASSERT_TRUE(installed.ok()) << installed.message().toStdString();
    EXPECT_EQ(ReadFile(m_target), QByteArray("new program"));
    EXPECT_EQ(ReadFile(BackupPath(m_target)), QByteArray("old program"));
    EXPECT_EQ(QFile::permissions(m_target), before);
    EXPECT_TRUE(HoldsProgram(m_target, "new program"));
    EXPECT_FALSE(HoldsProgram(m_target, "old program"));
    EXPECT_EQ(Files(), (QStringList { "ledrook", "ledrook_previous" }));
}

TEST_F(ProgramInstallTest, ABackupThatCannotBeWrittenInstallsNothing)
{
    // A folder where the backup goes: the rename over it fails.
    ASSERT_TRUE(QDir().mkpath(BackupPath(m_target) + QStringLiteral("/kept")));
    const Status installed = InstallProgram(m_target, "new program");
    EXPECT_EQ(installed.message(), BackupPath(m_target) + QStringLiteral(" could not be written: Is a directory"));
    EXPECT_EQ(ReadFile(m_target), QByteArray("old program"));
    EXPECT_EQ(Files(), (QStringList { "ledrook", "ledrook_previous" }));
}

TEST_F(ProgramInstallTest, OnlyAnExistingRegularFileIsReplaced)
{
    const QString link = m_dir.filePath(QStringLiteral("link"));
    ASSERT_TRUE(QFile::link(m_target, link));
    for (const QString& target : { m_dir.filePath(QStringLiteral("missing")), m_dir.path(), link }) {
        SCOPED_TRACE(target.toStdString());
        EXPECT_EQ(InstallProgram(target, "new program").message(), target + QStringLiteral(" is no installed program"));
    }
    EXPECT_EQ(ReadFile(m_target), QByteArray("old program"));
    EXPECT_EQ(Files(), (QStringList { "ledrook", "link" }));
}

TEST(BackupPathTest, TheOldProgramsNameGainsPrevious)
{
    EXPECT_EQ(BackupPath(QStringLiteral("/opt/ledrook")), QStringLiteral("/opt/ledrook_previous"));
    EXPECT_EQ(BackupPath(QStringLiteral("/opt/Ledrook.bin")), QStringLiteral("/opt/Ledrook_previous.bin"));
}

} // namespace
} // namespace ledrook
