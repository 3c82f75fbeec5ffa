// The installing side of an update: whatever reaches it, only a verified newer program is put in
// place of its own files, and it says what it did.
#include "services/UpdateHandOver.h"

#include "services/ProgramInstall.h"
#include "services/UpdatePackage.h"
#include "support/LoopbackHttpServer.h"
#include "support/TestSupport.h"
#include "support/UpdateFixtures.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <array>

namespace ledrook {
namespace {

using test::KeyPair;
using test::MakeZip;
using test::ManifestLines;
using test::ReadFile;
using test::SignManifest;

// The installed version every candidate is compared with; a candidate must be strictly newer.
const QString kRunning = QStringLiteral("3.4.3.0");

class UpdateHandOverTest : public ::testing::Test {
protected:
    // Signs the manifest lines built from the version and the archive with signer, so tests can
    // sign with the expected key or another one.
    UpdatePackage Package(const QByteArray& version, const QByteArray& program, const KeyPair& signer) const
    {
        const QByteArray archive = MakeZip(test::UpdateEntries(program));
        return UpdatePackage { SignManifest(ManifestLines(version, archive), signer), archive };
    }
    // The payload is taken by value, so the buffer reads from a copy this call owns.
    HandOverReport HandOver(QByteArray payload)
    {
        QBuffer input(&payload);
        input.open(QIODevice::ReadOnly);
        return RunUpdateHandOver(input, m_install.Location(), m_keys.publicKey, kRunning);
    }

    test::TestInstall m_install;
    // Refers into m_install, so it must stay declared after it; members are initialised in
    // declaration order.
    const QString& m_own = m_install.Location().program;
    KeyPair m_keys;
};

TEST_F(UpdateHandOverTest, AVerifiedNewerProgramReplacesItsOwnFiles)
{
    const HandOverReport report = HandOver(HandOverPayload(Package("3.5.0.0", "new program", m_keys)));
    EXPECT_TRUE(report.installed);
    EXPECT_EQ(report.message, QStringLiteral("version 3.5.0.0 was installed in ") + m_own);
    EXPECT_EQ(m_install.Contents(), QList<QByteArray>({ "new program", "new libledrook_engine.so",
                                        "new libledrook_online.so", "new ledrook-window.so" }));
    // The old program is kept at BackupPath of the program's location.
    EXPECT_EQ(ReadFile(BackupPath(m_own)), QByteArray("old program"));
}

TEST_F(UpdateHandOverTest, InstallsNothingThatIsNotAVerifiedNewerUpdate)
{
    const UpdatePackage good = Package("3.5.0.0", "new program", m_keys);
    // The archive is replaced after signing, while the manifest still names the original.
    UpdatePackage swapped = good;
    swapped.archive = MakeZip(test::UpdateEntries("other program"));
    UpdatePackage tampered = good;
    // Changing the version text without signing again breaks the signature.
    tampered.manifest.replace("3.5.0.0", "3.6.0.0");
    QByteArray longer = HandOverPayload(good);
    // One trailing byte beyond the archive the manifest names.
    longer.append(QByteArray(1, 'x'));
    struct Case {
        const char* what;
        QByteArray payload;
        QString message;
    };
    const std::array cases {
        Case { "no manifest at all", QByteArray(), "no verified update was handed over" },
        Case { "an archive without its manifest", good.archive, "no verified update was handed over" },
        Case { "a manifest cut short", HandOverPayload(good).left(40), "the update handed over is incomplete" },
        Case { "an archive swapped after the verification", HandOverPayload(swapped),
            QStringLiteral("the archive has %1 bytes where the version file names %2")
                .arg(swapped.archive.size())
                .arg(good.archive.size()) },
        Case { "a byte more than the manifest names", longer,
            QStringLiteral("the archive has %1 bytes where the version file names %2")
                .arg(good.archive.size() + 1)
                .arg(good.archive.size()) },
        Case { "a tampered manifest", HandOverPayload(tampered), "the signature of the version file does not hold" },
        Case { "signed by another key", HandOverPayload(Package("3.5.0.0", "new program", KeyPair())),
            "the signature of the version file does not hold" },
        Case { "a rollback to an older signed version", HandOverPayload(Package("3.4.2.9", "old signed", m_keys)),
            "version 3.4.2.9 is not newer than the installed 3.4.3.0" },
        Case { "the same version again", HandOverPayload(Package("3.4.3.0", "same", m_keys)),
            "version 3.4.3.0 is not newer than the installed 3.4.3.0" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const HandOverReport report = HandOver(c.payload);
        EXPECT_FALSE(report.installed);
        EXPECT_EQ(report.message, QStringLiteral("nothing was installed: ") + c.message);
        // After each refusal the files and their contents stay as they were.
        EXPECT_EQ(m_install.Contents(), test::TestInstall::OldContents());
        EXPECT_EQ(m_install.Files(),
            (QStringList { "ledrook", "ledrook-window.so", "libledrook_engine.so", "libledrook_online.so" }));
    }
}

TEST_F(UpdateHandOverTest, AnArchiveWhoseHashDiffersIsRefused)
{
    UpdatePackage package = Package("3.5.0.0", "new program", m_keys);
    package.archive[package.archive.size() - 1] = package.archive.back() ^ 1; // same size, other bytes
    // The size still matches, so only the hash comparison can catch this.
    const HandOverReport report = HandOver(HandOverPayload(package));
    EXPECT_EQ(report.message, QStringLiteral("nothing was installed: the archive is not the one the version file names"));
    EXPECT_EQ(m_install.Contents(), test::TestInstall::OldContents());
}

/// A pkexec on PATH that keeps its arguments and its input and ends with `status`.
class FakePkexecTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        test::TestApplication();
        ASSERT_TRUE(m_dir.isValid());
        // PATH is saved here and put back in TearDown, because InstallFake replaces it.
        m_path = qgetenv("PATH");
    }
    void TearDown() override { qputenv("PATH", m_path); }
    void InstallFake(int status)
    {
        const QString script = m_dir.filePath(QStringLiteral("pkexec"));
        // The script writes each argument on a line of its own, copies its standard input to a
        // file, prints a refusal line to standard error and exits with status.
        ASSERT_TRUE(test::WriteFile(script,
            QStringLiteral("#!/bin/sh\nprintf '%s\\n' \"$@\" > '%1/arguments'\n/bin/cat > '%1/input'\n"
                           "echo 'ledrook: nothing was installed: a reason' >&2\nexit %2\n")
                .arg(m_dir.path())
                .arg(status)
                .toUtf8()));
        // Owner read and execute are enough for the shell to run it.
        QFile::setPermissions(script, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        // PATH holds only the temporary folder, so this pkexec is the one found.
        qputenv("PATH", QFile::encodeName(m_dir.path()));
    }

    QTemporaryDir m_dir;
    QByteArray m_path;
};

TEST_F(FakePkexecTest, ArgumentsStayAListAndTheInputArrives)
{
    InstallFake(kRightsDismissed);
    // Spaces and shell characters in the path must reach pkexec unchanged as a single argument.
    const QString program = QStringLiteral("/opt/my apps/ledrook; rm -rf ~");
    const RightsRun run = RunWithRights(program, { QStringLiteral("--install-update") }, "payload bytes");
    EXPECT_TRUE(run.started);
    // The fake's exit status and error output come back in the run result.
    EXPECT_EQ(run.exitCode, kRightsDismissed);
    EXPECT_EQ(run.errorOutput, QStringLiteral("ledrook: nothing was installed: a reason\n"));
    EXPECT_EQ(ReadFile(m_dir.filePath(QStringLiteral("arguments"))), program.toUtf8() + "\n--install-update\n");
    EXPECT_EQ(ReadFile(m_dir.filePath(QStringLiteral("input"))), QByteArray("payload bytes"));
}

TEST_F(FakePkexecTest, WithoutPkexecNothingStarts)
{
    // The folder holds no pkexec here, so the lookup finds nothing.
    qputenv("PATH", QFile::encodeName(m_dir.path()));
    EXPECT_FALSE(RunWithRights(QStringLiteral("/opt/ledrook"), {}, "x").started);
}

} // namespace
} // namespace ledrook
