#include "services/UpdateHandOver.h"

#include "support/TestSupport.h"
#include "support/UpdateFixtures.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace ledrook {
namespace {

class UpdateHandOverTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        QDir().mkpath(m_dir.filePath(QStringLiteral("tmp")));
        QDir().mkpath(m_dir.filePath(QStringLiteral("opt")));
        m_source = m_dir.filePath(QStringLiteral("tmp/ledrook"));
        m_dest = m_dir.filePath(QStringLiteral("opt/ledrook"));
        Write(m_source, "new program");
        Write(m_dest, "old program");
        QFile::setPermissions(m_dest, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
            | QFileDevice::ReadGroup | QFileDevice::ExeGroup);
        SetUpdateHandOverFailed(false);
    }
    void TearDown() override { SetUpdateHandOverFailed(false); }

    static void Write(const QString& path, const QByteArray& bytes) { ASSERT_TRUE(test::WriteFile(path, bytes)); }
    static QByteArray Read(const QString& path) { return test::ReadFile(path); }
    HandOverEnvironment Environment(bool writable, bool rightsGranted)
    {
        return HandOverEnvironment {
            [writable](const QString&) { return writable; },
            [this, rightsGranted](const QString& program, const QStringList& arguments) {
                m_askedForRights.append(program + u' ' + arguments.join(u' '));
                return rightsGranted;
            },
            [this](const QString& program) {
                m_started.append(program);
                return true;
            },
            [this](int milliseconds) { m_waited += milliseconds; },
            false,
        };
    }

    QTemporaryDir m_dir;
    QString m_source;
    QString m_dest;
    QStringList m_askedForRights;
    QStringList m_started;
    int m_waited = 0;
};

TEST_F(UpdateHandOverTest, OnlyTwoArgumentsStartingWithLowerCaseSetupHandOver)
{
    EXPECT_TRUE(IsUpdateHandOver({ "setup", "/opt/ledrook/ledrook" }));
    EXPECT_FALSE(IsUpdateHandOver({ "Setup", "/opt/ledrook/ledrook" }));
    EXPECT_FALSE(IsUpdateHandOver({ "setup" }));
    EXPECT_FALSE(IsUpdateHandOver({ "setup", "a", "b" }));
}

TEST_F(UpdateHandOverTest, ReplacesTheProgramKeepingTheOldOneAndItsRunBitsThenStartsIt)
{
    const QFileDevice::Permissions before = QFile::permissions(m_dest);
    EXPECT_EQ(RunUpdateHandOver(m_source, m_dest, Environment(true, false)), HandOverResult::Installed);
    EXPECT_EQ(Read(m_dest), QByteArray("new program"));
    EXPECT_EQ(Read(m_dir.filePath(QStringLiteral("opt/ledrook_previous"))), QByteArray("old program"));
    EXPECT_EQ(QFile::permissions(m_dest) & before, before);
    EXPECT_TRUE(QFileInfo(m_dest).isExecutable());
    EXPECT_EQ(m_started, QStringList { m_dest });
    EXPECT_TRUE(m_askedForRights.isEmpty());
    EXPECT_FALSE(UpdateHandOverFailed());
    // Nothing else is left beside the program.
    EXPECT_EQ(QDir(m_dir.filePath(QStringLiteral("opt"))).entryList(QDir::Files | QDir::Hidden).size(), 2);
}

TEST_F(UpdateHandOverTest, WithoutRightsNothingIsCopiedAndTheProgramStartsNormally)
{
    EXPECT_EQ(RunUpdateHandOver(m_source, m_dest, Environment(false, false)), HandOverResult::StartNormally);
    EXPECT_EQ(m_askedForRights, QStringList { m_source + QStringLiteral(" setup ") + m_dest });
    EXPECT_EQ(Read(m_dest), QByteArray("old program"));
    EXPECT_FALSE(QFileInfo::exists(m_dir.filePath(QStringLiteral("opt/ledrook_previous"))));
    EXPECT_TRUE(m_started.isEmpty());
    EXPECT_TRUE(UpdateHandOverFailed());
}

TEST_F(UpdateHandOverTest, RightsGrantedLetTheProgramRunWithThemCopyAndThisOneStart)
{
    EXPECT_EQ(RunUpdateHandOver(m_source, m_dest, Environment(false, true)), HandOverResult::Installed);
    EXPECT_EQ(m_started, QStringList { m_dest });
}

TEST_F(UpdateHandOverTest, RefusesADestinationThatIsNoProgramOfOurs)
{
    Write(m_dir.filePath(QStringLiteral("opt/sudo")), "other");
    for (const QString& dest : { m_dir.filePath(QStringLiteral("opt/sudo")), m_dir.filePath(QStringLiteral("opt/missing")),
             QStringLiteral("opt/ledrook"), m_source }) {
        SCOPED_TRACE(dest.toStdString());
        EXPECT_FALSE(CopyMe(m_source, dest, Environment(true, true)));
    }
    EXPECT_EQ(Read(m_dir.filePath(QStringLiteral("opt/sudo"))), QByteArray("other"));
    EXPECT_TRUE(m_askedForRights.isEmpty());
}

TEST_F(UpdateHandOverTest, BackupNames)
{
    EXPECT_EQ(BackupPath(QStringLiteral("/opt/ledrook")), QStringLiteral("/opt/ledrook_previous"));
    EXPECT_EQ(BackupPath(QStringLiteral("/opt/Ledrook.bin")), QStringLiteral("/opt/Ledrook_previous.bin"));
}

} // namespace
} // namespace ledrook
