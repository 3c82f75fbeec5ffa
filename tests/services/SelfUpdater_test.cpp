#include "services/SelfUpdater.h"

#include "services/HttpClient.h"
#include "services/UpdateVersion.h"
#include "support/LoopbackHttpServer.h"
#include "support/UpdateFixtures.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>

namespace ledrook {
namespace {

using test::KeyPair;
using test::LoopbackHttpServer;
using test::MakeZip;

/// What the dialog saw and did.
struct DialogLog {
    int shown = 0;
    QString version;
    QString description;
    QList<int> progress;
    QStringList failures;
    bool proceeded = false;
};

class SelfUpdaterTest : public ::testing::Test {
protected:
    void SetUp() override { test::TestApplication(); }

    UpdateEndpoints Endpoints() const
    {
        return UpdateEndpoints { m_server.Url("/ledrook.inf"), m_server.Url("/ledrook.zip"), m_keys.publicKey };
    }
    void Publish(const QByteArray& version, const QByteArray& archive, const QByteArray& signature,
        LoopbackHttpServer::Response archiveResponse = {})
    {
        m_server.Route("/ledrook.inf", { 200, "version=" + version + "\r\ndescription=Faster reading\r\n" });
        archiveResponse.body = archive;
        m_server.Route("/ledrook.zip", archiveResponse);
        m_server.Route("/ledrook.zip.sig", { 200, signature });
    }
    /// A dialog that presses "Update Now" at once (or "Later" when `press` is false) and
    /// closes as the real one does: Ok after a started update, else Abort.
    ShowUpdateFunction Dialog(DialogLog& log, bool press = true, int cancelAfterBlocks = -1)
    {
        return [&log, press, cancelAfterBlocks](const QString& version, const QString& description,
                   const ProceedFunction& proceed) {
            ++log.shown;
            log.version = version;
            log.description = description;
            if (!press)
                return UpdateDialogResult::Cancel;
            bool failed = false;
            const bool started = proceed(UpdateProgress {
                [&log](int percent) { log.progress.append(percent); },
                [&log, cancelAfterBlocks] { return cancelAfterBlocks >= 0 && log.progress.size() > cancelAfterBlocks; },
                [&log, &failed](const QString& reason) {
                    failed = true;
                    log.failures.append(reason);
                },
            });
            log.proceeded = true;
            return started ? UpdateDialogResult::Ok : (failed ? UpdateDialogResult::Abort : UpdateDialogResult::Cancel);
        };
    }
    TSelfUpdater Updater()
    {
        return TSelfUpdater(TSelfUpdater::Environment {
            [this](const QString& program, const QStringList& arguments) {
                m_started = program;
                m_startedArguments = arguments;
                m_startedContent = QFileInfo(program).isExecutable() ? test::ReadFile(program) : QByteArray();
                return true;
            },
            [this] { ++m_quits; },
        });
    }

    LoopbackHttpServer m_server;
    KeyPair m_keys;
    QString m_started;
    QStringList m_startedArguments;
    QByteArray m_startedContent;
    int m_quits = 0;
};

TEST_F(SelfUpdaterTest, TheSameVersionIsUpToDateWithoutADialog)
{
    Publish("3.4.3.0", {}, {});
    DialogLog log;
    TSelfUpdater updater = Updater();
    const UpdateCheckResult result = CheckForUpdates(Endpoints(), Dialog(log), updater);
    EXPECT_EQ(result.outcome, UpdateOutcome::UpToDate);
    EXPECT_EQ(result.message, QStringLiteral("The application is up to date"));
    EXPECT_EQ(log.shown, 0);
}

TEST_F(SelfUpdaterTest, ANewerVersionIsOfferedWithItsDescription)
{
    Publish("3.10.0.0", {}, {});
    DialogLog log;
    TSelfUpdater updater = Updater();
    const UpdateOutcome outcome = updater.DoUpdate(
        QStringLiteral("3.4.3.0"), Endpoints(), {}, QStringLiteral("ledrook.zip"), Dialog(log, false));
    EXPECT_EQ(outcome, UpdateOutcome::NotAnswered); // "Later"
    EXPECT_EQ(log.shown, 1);
    EXPECT_EQ(log.version, QStringLiteral("3.10.0.0"));
    EXPECT_EQ(log.description, QStringLiteral("Faster reading"));
}

TEST_F(SelfUpdaterTest, AMissingVersionFileSaysNothing)
{
    DialogLog log;
    TSelfUpdater updater = Updater();
    const UpdateCheckResult result = CheckForUpdates(Endpoints(), Dialog(log), updater);
    EXPECT_EQ(result.outcome, UpdateOutcome::NotAnswered);
    EXPECT_EQ(result.message, QString());
    ASSERT_EQ(m_server.Requests().size(), 1);
    EXPECT_EQ(m_server.Requests()[0].path, QByteArray("/ledrook.inf"));
}

TEST_F(SelfUpdaterTest, WithoutEndpointsUpdatesAreNotAvailableAndNothingIsAsked)
{
    DialogLog log;
    TSelfUpdater updater = Updater();
    for (const UpdateEndpoints& endpoints : {
             UpdateEndpoints {},
             UpdateEndpoints { m_server.Url("/ledrook.inf"), m_server.Url("/ledrook.zip"), QByteArray() },
             UpdateEndpoints { QUrl(QStringLiteral("http://updates.example/ledrook.inf")),
                 QUrl(QStringLiteral("https://updates.example/ledrook.zip")), m_keys.publicKey },
         }) {
        const UpdateCheckResult result = CheckForUpdates(endpoints, Dialog(log), updater);
        EXPECT_EQ(result.outcome, UpdateOutcome::Failed);
        EXPECT_EQ(result.message, QStringLiteral("Updates are not available at this moment"));
    }
    EXPECT_TRUE(m_server.Requests().isEmpty());
}

TEST_F(SelfUpdaterTest, ASignedArchiveIsExtractedAndTheNewProgramStartedWithTheHandOver)
{
    const QByteArray archive = MakeZip({ { "readme.txt", "x" }, { "LEDROOK", "#!/bin/sh\necho new\n" } });
    Publish("3.5.0.0", archive, m_keys.Sign(archive), { 200, {}, false, 0, 0 }); // no length announced
    DialogLog log;
    TSelfUpdater updater = Updater();
    const QStringList arguments { "setup", "/opt/ledrook/ledrook" };
    const UpdateOutcome outcome = updater.DoUpdate(
        QStringLiteral("3.4.3.0"), Endpoints(), arguments, QStringLiteral("ledrook.zip"), Dialog(log));
    EXPECT_EQ(outcome, UpdateOutcome::Started);
    EXPECT_EQ(log.progress.value(0), 100); // no length: 100 at the first block
    EXPECT_EQ(log.failures, QStringList { QString() }); // the last call, as the dialog expects
    EXPECT_EQ(m_started, updater.WorkFolder() + QStringLiteral("/ledrook"));
    EXPECT_EQ(m_startedArguments, arguments);
    EXPECT_EQ(m_startedContent, QByteArray("#!/bin/sh\necho new\n"));
    EXPECT_EQ(m_quits, 1);
    QDir(updater.WorkFolder()).removeRecursively();
}

TEST_F(SelfUpdaterTest, ProgressFollowsTheAnnouncedLength)
{
    QByteArray program;
    for (int i = 0; i < 40000; ++i)
        program += QByteArray::number(i * 7919 % 10007); // compresses poorly enough to come in blocks
    const QByteArray archive = MakeZip({ { "ledrook", program } });
    // Blocks far enough apart that even a busy machine reads them one by one.
    Publish("3.5.0.0", archive, m_keys.Sign(archive), { 200, {}, true, 16 * 1024, 100 });
    DialogLog log;
    TSelfUpdater updater = Updater();
    EXPECT_EQ(updater.DoUpdate(QStringLiteral("3.4.3.0"), Endpoints(), {}, QStringLiteral("ledrook.zip"), Dialog(log)),
        UpdateOutcome::Started);
    ASSERT_GE(log.progress.size(), 2);
    EXPECT_LT(log.progress.first(), 100);
    EXPECT_EQ(log.progress.last(), 100);
    EXPECT_TRUE(std::is_sorted(log.progress.cbegin(), log.progress.cend()));
    EXPECT_EQ(m_startedContent, program);
    QDir(updater.WorkFolder()).removeRecursively();
}

TEST_F(SelfUpdaterTest, ABadSignatureIsRefusedAndTheArchiveDeleted)
{
    const QByteArray archive = MakeZip({ { "ledrook", "evil" } });
    KeyPair other;
    for (const QByteArray& signature : { other.Sign(archive), QByteArray(), m_keys.Sign(archive).left(63) }) {
        Publish("3.5.0.0", archive, signature);
        DialogLog log;
        TSelfUpdater updater = Updater();
        const UpdateCheckResult result = CheckForUpdates(Endpoints(), Dialog(log), updater);
        EXPECT_EQ(result.outcome, UpdateOutcome::Failed);
        EXPECT_EQ(result.message, QStringLiteral("Updates are not available at this moment"));
        ASSERT_EQ(log.failures.size(), 1);
        EXPECT_EQ(log.failures[0], UpdateText(update_texts::kNotVerified));
        EXPECT_FALSE(QFileInfo::exists(updater.WorkFolder()));
        EXPECT_TRUE(m_started.isEmpty());
        EXPECT_EQ(m_quits, 0);
    }
}

TEST_F(SelfUpdaterTest, AnArchiveWithoutTheProgramFails)
{
    const QByteArray archive = MakeZip({ { "other", "x" }, { "sub/ledrook", "x" } });
    Publish("3.5.0.0", archive, m_keys.Sign(archive));
    DialogLog log;
    TSelfUpdater updater = Updater();
    const UpdateCheckResult result = CheckForUpdates(Endpoints(), Dialog(log), updater);
    EXPECT_EQ(result.outcome, UpdateOutcome::Failed);
    EXPECT_EQ(log.failures, QStringList { QString() });
    EXPECT_TRUE(m_started.isEmpty());
}

TEST_F(SelfUpdaterTest, CancellingDuringTheDownloadDeletesThePartialArchive)
{
    const QByteArray archive = QByteArray(512 * 1024, 'z');
    Publish("3.5.0.0", archive, m_keys.Sign(archive), { 200, {}, true, 16 * 1024, 20 });
    DialogLog log;
    TSelfUpdater updater = Updater();
    const UpdateCheckResult result = CheckForUpdates(Endpoints(), Dialog(log, true, 1), updater);
    EXPECT_EQ(result.outcome, UpdateOutcome::Failed);
    EXPECT_EQ(result.message, QStringLiteral("Updates are not available at this moment"));
    EXPECT_GE(log.progress.size(), 2);
    EXPECT_LT(log.progress.last(), 100);
    EXPECT_FALSE(QFileInfo::exists(updater.WorkFolder() + QStringLiteral("/ledrook.zip")));
    EXPECT_TRUE(m_started.isEmpty());
}

TEST(HttpClientTest, OnlyHttpsOrLoopbackAddresses)
{
    struct Case {
        const char* url;
        bool allowed;
    };
    const std::array cases {
        Case { "https://updates.example/ledrook.inf", true },
        Case { "http://127.0.0.1:8080/x", true },
        Case { "http://127.1.2.3/x", true },
        Case { "http://[::1]:99/x", true },
        Case { "http://updates.example/x", false },
        Case { "http://localhost/x", false }, // a name could resolve anywhere
        Case { "http://10.0.0.1/x", false },
        Case { "ftp://127.0.0.1/x", false },
        Case { "file:///etc/passwd", false },
        Case { "", false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(IsAllowedUrl(QUrl(QString::fromLatin1(c.url))), c.allowed);
    }
}

} // namespace
} // namespace ledrook
