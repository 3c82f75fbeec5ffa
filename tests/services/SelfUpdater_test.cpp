/*
 * Checks the update path end to end against a LoopbackHttpServer. CheckForUpdates or
 * TSelfUpdater::DoUpdate fetch the version file named by UpdateEndpoints, check its signature with
 * the public key and its version against the running one, and call the dialog function only for a
 * newer version. When the dialog proceeds, the archive is downloaded with progress and cancel
 * callbacks and compared with the archive the version file names. It is then installed directly or
 * through a run with administrator rights and started, while quitting waits for an explicit Quit.
 * The Environment given to TSelfUpdater supplies the location, the writability test, the rights
 * runner, the starter and the quit call, so each test records what happened.
 */
#include "services/SelfUpdater.h"

#include "services/HttpClient.h"
#include "services/MyApp.h"
#include "services/ProgramInstall.h"
#include "support/LoopbackHttpServer.h"
#include "support/UpdateFixtures.h"
#include "support/TestSupport.h"

#include <QBuffer>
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
using test::ManifestLines;
using test::SignManifest;
using test::UpdateEntries;

/// What the dialog saw and did.
struct DialogLog {
    // How many times the dialog function ran.
    int shown = 0;
    QString version;
    QString description;
    // Each percentage passed to the progress callback, in order.
    QList<int> progress;
    // Each reason passed to the failure callback, including the empty one given after a finished
    // install.
    QStringList failures;
    bool proceeded = false;
};

class SelfUpdaterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        test::TestApplication();
        ASSERT_TRUE(m_dir.isValid());
    }

    UpdateEndpoints Endpoints() const
    {
        // The public key is the one m_keys signs with, so a version file published with another
        // KeyPair fails its check.
        return UpdateEndpoints { m_server.Url("/ledrook.inf"), m_server.Url("/ledrook.zip"), m_keys.publicKey };
    }
    /// A manifest of `version` signed by `signer` for `archive`, and `served` (the same archive
    /// unless said otherwise) at the download address.
    void Publish(const QByteArray& version, const QByteArray& archive, const KeyPair& signer,
        LoopbackHttpServer::Response served = {}, const QByteArray& servedArchive = {})
    {
        // Served with status 200; a test that routes nothing here sees the version file as
        // missing.
        m_server.Route("/ledrook.inf", { 200, SignManifest(ManifestLines(version, archive), signer) });
        // The download carries the body chosen here whatever body served held; the rest of served,
        // such as whether a length is announced, is kept.
        served.body = servedArchive.isEmpty() ? archive : servedArchive;
        m_server.Route("/ledrook.zip", served);
    }
    /// A dialog that presses "Update Now" at once (or "Later" when `press` is false) and
    /// closes as the real one does: Ok after an installed update, else Abort.
    ShowUpdateFunction Dialog(DialogLog& log, bool press = true, int cancelAfterBlocks = -1)
    {
        return [&log, press, cancelAfterBlocks](const QString& version, const QString& description,
                   const ProceedFunction& proceed) {
            ++log.shown;
            log.version = version;
            log.description = description;
            // Later: the download function is never called.
            if (!press)
                return UpdateDialogResult::Cancel;
            bool failed = false;
            const bool installed = proceed(UpdateProgress {
                [&log](int percent) { log.progress.append(percent); },
                [&log, cancelAfterBlocks] { return cancelAfterBlocks >= 0 && log.progress.size() > cancelAfterBlocks; },
                [&log, &failed](const QString& reason) {
                    failed = true;
                    log.failures.append(reason);
                },
            });
            log.proceeded = true;
            // installed is checked first because the failure callback is also called, with an
            // empty reason, after a successful install.
            return installed ? UpdateDialogResult::Ok : (failed ? UpdateDialogResult::Abort : UpdateDialogResult::Cancel);
        };
    }
    /// The program's folder is writable unless a way to get rights is given.
    TSelfUpdater Updater(TSelfUpdater::Environment::RunWithRightsFunction runWithRights = {}, bool startWorks = true)
    {
        // Passing a rights runner makes every folder test as unwritable, so the install has to go
        // through that runner.
        const bool writable = !runWithRights;
        return TSelfUpdater(TSelfUpdater::Environment {
            m_install.Location(),
            [writable](const QString&) { return writable; },
            runWithRights,
            [this, startWorks](const QString& program) {
                // The path and the bytes are taken at the moment of starting, so a test sees which
                // file was started and what it held then.
                m_started.append(program);
                m_startedContent = test::ReadFile(program);
                return startWorks;
            },
            [this] { ++m_quits; },
        });
    }
    UpdateCheckResult Check(TSelfUpdater& updater, DialogLog& log)
    {
        return CheckForUpdates(Endpoints(), Dialog(log), updater);
    }
    void ExpectNothingInstalled() const
    {
        // Nothing installed means the old files, no backup of the program, nothing started and no
        // quit.
        EXPECT_EQ(m_install.Contents(), test::TestInstall::OldContents());
        EXPECT_FALSE(QFileInfo::exists(BackupPath(m_program)));
        EXPECT_TRUE(m_started.isEmpty());
        EXPECT_EQ(m_quits, 0);
    }

    QTemporaryDir m_dir;
    test::TestInstall m_install;
    // A reference into m_install, so it must be declared after m_install, which is initialised
    // before it.
    const QString& m_program = m_install.Location().program;
    LoopbackHttpServer m_server;
    KeyPair m_keys;
    QStringList m_started;
    QByteArray m_startedContent;
    int m_quits = 0;
};

TEST_F(SelfUpdaterTest, ASignedVersionThatIsNotNewerIsUpToDateWithoutADialog)
{
    // The running version itself and two others are all reported up to date without showing the
    // dialog.
    for (const QByteArray& version : { MyApp().Version.toLatin1(), QByteArray("3.4.2.0"), QByteArray("1.0") }) {
        SCOPED_TRACE(version.toStdString());
        Publish(version, "archive", m_keys);
        DialogLog log;
        TSelfUpdater updater = Updater();
        const UpdateCheckResult result = Check(updater, log);
        EXPECT_EQ(result.outcome, UpdateOutcome::UpToDate);
        EXPECT_EQ(result.message, QStringLiteral("The application is up to date"));
        EXPECT_EQ(log.shown, 0);
    }
}

TEST_F(SelfUpdaterTest, ANewerVersionIsOfferedWithItsDescription)
{
    Publish("3.10.0.0", "archive", m_keys);
    DialogLog log;
    TSelfUpdater updater = Updater();
    const UpdateOutcome outcome = updater.DoUpdate(QStringLiteral("3.4.3.0"), Endpoints(), Dialog(log, false));
    EXPECT_EQ(outcome, UpdateOutcome::NotAnswered); // "Later"
    EXPECT_EQ(log.shown, 1);
    EXPECT_EQ(log.version, QStringLiteral("3.10.0.0"));
    // The description comes from the signed version file.
    EXPECT_EQ(log.description, QStringLiteral("Faster reading"));
    ExpectNothingInstalled();
}

TEST_F(SelfUpdaterTest, AMissingVersionFileSaysNothing)
{
    DialogLog log;
    TSelfUpdater updater = Updater();
    const UpdateCheckResult result = Check(updater, log);
    EXPECT_EQ(result.outcome, UpdateOutcome::NotAnswered);
    EXPECT_EQ(result.message, QString());
    // With the version file missing, the archive is never requested and no message is given.
    ASSERT_EQ(m_server.Requests().size(), 1);
    EXPECT_EQ(m_server.Requests()[0].path, QByteArray("/ledrook.inf"));
}

TEST_F(SelfUpdaterTest, AVersionFileTheMakerDidNotSignOffersNothing)
{
    QByteArray tampered = SignManifest(ManifestLines("3.5.0.0", "archive"), m_keys);
    tampered.replace("Faster", "Better");
    // Three files the check refuses: one without a signature, one signed with a key other than the
    // endpoints' key, and a signed one changed after signing.
    const std::array<QByteArray, 3> files {
        QByteArray("version=3.5.0.0\r\ndescription=Faster reading\r\n"), // the old unsigned file
        SignManifest(ManifestLines("3.5.0.0", "archive"), KeyPair()),
        tampered,
    };
    for (const QByteArray& file : files) {
        m_server.Route("/ledrook.inf", { 200, file });
        DialogLog log;
        TSelfUpdater updater = Updater();
        const UpdateCheckResult result = Check(updater, log);
        EXPECT_EQ(result.outcome, UpdateOutcome::Failed);
        EXPECT_EQ(result.message, QStringLiteral("Updates are not available at this moment"));
        EXPECT_EQ(log.shown, 0);
    }
    // None of them led to an archive download.
    for (const LoopbackHttpServer::Request& request : m_server.Requests())
        EXPECT_EQ(request.path, QByteArray("/ledrook.inf"));
    ExpectNothingInstalled();
}

TEST_F(SelfUpdaterTest, WithoutEndpointsUpdatesAreNotAvailableAndNothingIsAsked)
{
    DialogLog log;
    TSelfUpdater updater = Updater();
    for (const UpdateEndpoints& endpoints : {
             // Refused before any request: no endpoints at all, no public key, and plain http to a
             // host that is not a loopback address.
             UpdateEndpoints {},
             UpdateEndpoints { m_server.Url("/ledrook.inf"), m_server.Url("/ledrook.zip"), QByteArray() },
             UpdateEndpoints { QUrl(QStringLiteral("http://updates.example/ledrook.inf")),
                 QUrl(QStringLiteral("https://updates.example/ledrook.zip")), m_keys.publicKey },
         }) {
        const UpdateCheckResult result = CheckForUpdates(endpoints, Dialog(log), updater);
        EXPECT_EQ(result.outcome, UpdateOutcome::Failed);
        EXPECT_EQ(result.message, QStringLiteral("Updates are not available at this moment"));
    }
    // The server saw no request in any of the three cases.
    EXPECT_TRUE(m_server.Requests().isEmpty());
}

TEST_F(SelfUpdaterTest, AVerifiedUpdateIsInstalledOverTheProgramStartedAndSaid)
{
    QList<test::ZipEntry> entries = UpdateEntries("#!/bin/sh\necho new\n");
    // The program entry is renamed to capitals and placed after another entry, and it is still
    // found as the program.
    entries.front().name = QStringLiteral("LEDROOK");
    const QByteArray archive = MakeZip(QList<test::ZipEntry> { { "readme.txt", "x" } } + entries);
    Publish("3.5.0.0", archive, m_keys, { 200, {}, false, 0, 0 }); // no length announced
    DialogLog log;
    TSelfUpdater updater = Updater();
    const UpdateCheckResult result = Check(updater, log);
    EXPECT_EQ(result.outcome, UpdateOutcome::Started);
    EXPECT_EQ(result.message,
        QStringLiteral("Version 3.5.0.0 was installed in %1 and started. This window closes now.").arg(m_program));
    EXPECT_EQ(log.progress.value(0), 100); // no length: 100 at the first block
    EXPECT_EQ(log.failures, QStringList { QString() }); // the last call, as the dialog expects
    EXPECT_EQ(m_started, QStringList { m_program });
    EXPECT_EQ(m_startedContent, QByteArray("#!/bin/sh\necho new\n"));
    EXPECT_EQ(test::ReadFile(BackupPath(m_program)), QByteArray("old program"));
    // mid(1) skips the program, whose new content is checked through m_startedContent.
    EXPECT_EQ(m_install.Contents().mid(1), QList<QByteArray>({ "new libledrook_engine.so", "new libledrook_online.so",
                                               "new ledrook-window.so" }));
    EXPECT_EQ(m_quits, 0); // the window ends once the message was shown
    // Only Quit calls the quit function of the Environment.
    updater.Quit();
    EXPECT_EQ(m_quits, 1);
}

TEST_F(SelfUpdaterTest, AnInstalledUpdateThatDoesNotStartIsSaid)
{
    const QByteArray archive = MakeZip(UpdateEntries("new program"));
    Publish("3.5.0.0", archive, m_keys);
    DialogLog log;
    TSelfUpdater updater = Updater({}, false);
    const UpdateCheckResult result = Check(updater, log);
    EXPECT_EQ(result.outcome, UpdateOutcome::InstalledNotStarted);
    EXPECT_EQ(result.message,
        QStringLiteral("Version 3.5.0.0 was installed in %1, but it could not be started. Please start it yourself.")
            .arg(m_program));
    // Starting was attempted on the new program, which stays installed even though it did not
    // start.
    EXPECT_EQ(m_started, QStringList { m_program });
    EXPECT_EQ(test::ReadFile(m_program), QByteArray("new program"));
}

TEST_F(SelfUpdaterTest, ProgressFollowsTheAnnouncedLength)
{
    QByteArray program;
    // 40000 numbers of up to five digits keep the zip large enough to arrive in several 16 KiB
    // blocks.
    for (int i = 0; i < 40000; ++i)
        program += QByteArray::number(i * 7919 % 10007); // compresses poorly enough to come in blocks
    const QByteArray archive = MakeZip(UpdateEntries(program));
    // Blocks far enough apart that even a busy machine reads them one by one.
    Publish("3.5.0.0", archive, m_keys, { 200, {}, true, 16 * 1024, 100 });
    DialogLog log;
    TSelfUpdater updater = Updater();
    EXPECT_EQ(updater.DoUpdate(QStringLiteral("3.4.3.0"), Endpoints(), Dialog(log)), UpdateOutcome::Started);
    // At least two reports, ending at 100 and never going back.
    ASSERT_GE(log.progress.size(), 2);
    EXPECT_LT(log.progress.first(), 100);
    EXPECT_EQ(log.progress.last(), 100);
    EXPECT_TRUE(std::is_sorted(log.progress.cbegin(), log.progress.cend()));
    EXPECT_EQ(m_startedContent, program);
}

TEST_F(SelfUpdaterTest, AnArchiveOtherThanTheManifestNamesIsRefused)
{
    const QByteArray archive = MakeZip(UpdateEntries("new program"));
    const QByteArray other = MakeZip(UpdateEntries("evil program"));
    // Flips the lowest bit of the last byte, so only the content differs from the named archive,
    // not the length.
    QByteArray sameSize = archive;
    sameSize[sameSize.size() - 1] = sameSize.back() ^ 1;
    // Served in turn: another valid update, the altered archive of the same size, and the named
    // archive with one extra byte.
    for (const QByteArray& served : { other, sameSize, archive + "x" }) {
        Publish("3.5.0.0", archive, m_keys, {}, served);
        DialogLog log;
        TSelfUpdater updater = Updater();
        const UpdateCheckResult result = Check(updater, log);
        EXPECT_EQ(result.outcome, UpdateOutcome::Failed);
        EXPECT_EQ(result.message, QStringLiteral("Updates are not available at this moment"));
        // An archive longer than the named one fails with only the empty final failure call; the
        // other two are reported with kNotVerified's text.
        EXPECT_EQ(log.failures, QStringList { served.size() > archive.size() ? QString() : UpdateText(update_texts::kNotVerified) });
        ExpectNothingInstalled();
    }
}

TEST_F(SelfUpdaterTest, AnArchiveWithoutTheProgramFails)
{
    // A program entry counts only at the top of the archive: sub/ledrook is not taken for it.
    Publish("3.5.0.0", MakeZip({ { "other", "x" }, { "sub/ledrook", "x" } }), m_keys);
    DialogLog log;
    TSelfUpdater updater = Updater();
    const UpdateCheckResult result = Check(updater, log);
    EXPECT_EQ(result.outcome, UpdateOutcome::Failed);
    EXPECT_EQ(log.failures, QStringList { UpdateText(update_texts::kNotVerified) });
    ExpectNothingInstalled();
}

TEST_F(SelfUpdaterTest, CancellingDuringTheDownloadInstallsNothing)
{
    // 512 KiB served in 16 KiB blocks, so cancelling after the second progress report stops the
    // download well before its end.
    const QByteArray archive = QByteArray(512 * 1024, 'z');
    Publish("3.5.0.0", archive, m_keys, { 200, {}, true, 16 * 1024, 20 });
    DialogLog log;
    TSelfUpdater updater = Updater();
    const UpdateCheckResult result = CheckForUpdates(Endpoints(), Dialog(log, true, 1), updater);
    EXPECT_EQ(result.outcome, UpdateOutcome::Failed);
    EXPECT_EQ(result.message, QStringLiteral("Updates are not available at this moment"));
    EXPECT_GE(log.progress.size(), 2);
    // The last report stays below 100, so the download did not finish.
    EXPECT_LT(log.progress.last(), 100);
    ExpectNothingInstalled();
}

TEST_F(SelfUpdaterTest, WhereRightsAreNeededTheOutcomeOfTheInstallingSideIsSaid)
{
    const QByteArray archive = MakeZip(UpdateEntries("new program"));
    // Builds a rights runner that plays the side run with rights in this process. It checks the
    // program and the --install-update argument, installs from the handed-over bytes through
    // RunUpdateHandOver, and reports back with exit code 0 only when it installed.
    const auto installing = [this](bool swapArchive) {
        // The installing side in process, on the bytes it was handed (swapped on the way or not).
        return [this, swapArchive](const QString& program, const QStringList& arguments, const QByteArray& input) {
            EXPECT_EQ(program, m_program);
            EXPECT_EQ(arguments, QStringList { QStringLiteral("--install-update") });
            QByteArray payload = input;
            // Replacing the program's bytes inside the handed-over archive makes it differ from
            // the archive the version file names.
            if (swapArchive)
                payload.replace("new program", "bad program");
            QBuffer buffer(&payload);
            buffer.open(QIODevice::ReadOnly);
            const HandOverReport report = RunUpdateHandOver(buffer, m_install.Location(), m_keys.publicKey, MyApp().Version);
            // RightsRun holds whether the runner started, its exit code and its output.
            return RightsRun { true, report.installed ? 0 : 1, QStringLiteral("ledrook: ") + report.message + u'\n' };
        };
    };
    struct Case {
        const char* what;
        TSelfUpdater::Environment::RunWithRightsFunction run;
        QString failure;
    };
    // Each case must fail with a message beginning Nothing was installed and giving its reason. A
    // zero exit code alone does not count as installed: the case that returns it without
    // installing fails because the installed program is unchanged.
    const std::array cases {
        Case { "pkexec missing", [](const QString&, const QStringList&, const QByteArray&) { return RightsRun {}; },
            "Nothing was installed: the program that asks for administrator rights (pkexec) could not be started." },
        Case { "the prompt dismissed",
            [](const QString&, const QStringList&, const QByteArray&) { return RightsRun { true, kRightsDismissed, {} }; },
            "Nothing was installed: administrator rights were not given." },
        Case { "success said but nothing done",
            [](const QString&, const QStringList&, const QByteArray&) { return RightsRun { true, 0, {} }; },
            "Nothing was installed: the installed program is unchanged." },
        Case { "the archive swapped on its way", installing(true),
            "Nothing was installed: the archive is not the one the version file names" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Publish("3.5.0.0", archive, m_keys);
        DialogLog log;
        TSelfUpdater updater = Updater(c.run);
        const UpdateCheckResult result = Check(updater, log);
        EXPECT_EQ(result.outcome, UpdateOutcome::Failed);
        EXPECT_EQ(log.failures, QStringList { c.failure });
        ExpectNothingInstalled();
    }
    // With the archive handed over unchanged, the install through the runner succeeds, libraries
    // included.
    Publish("3.5.0.0", archive, m_keys);
    DialogLog log;
    TSelfUpdater updater = Updater(installing(false));
    EXPECT_EQ(Check(updater, log).outcome, UpdateOutcome::Started);
    EXPECT_EQ(test::ReadFile(m_program), QByteArray("new program"));
    EXPECT_EQ(test::ReadFile(m_install.Location().libraryFolder + QStringLiteral("/ledrook-window.so")),
        QByteArray("new ledrook-window.so"));
}

TEST_F(SelfUpdaterTest, ALibraryFolderThatNeedsRightsGoesThroughTheInstallingSide)
{
    // A writable program folder alone must not let the libraries stay behind.
    Publish("3.5.0.0", MakeZip(UpdateEntries("new program")), m_keys);
    QStringList asked;
    TSelfUpdater updater(TSelfUpdater::Environment {
        m_install.Location(),
        [this](const QString& folder) { return folder != m_install.Location().libraryFolder; },
        [&asked](const QString& program, const QStringList&, const QByteArray&) {
            asked.append(program);
            return RightsRun { true, kRightsDismissed, {} };
        },
        [this](const QString& program) {
            m_started.append(program);
            return true;
        },
        [this] { ++m_quits; },
    });
    DialogLog log;
    EXPECT_EQ(Check(updater, log).outcome, UpdateOutcome::Failed);
    // The rights runner is asked once, for the program, even though the program's folder itself is
    // writable.
    EXPECT_EQ(asked, QStringList { m_program });
    EXPECT_EQ(log.failures, QStringList { QStringLiteral("Nothing was installed: administrator rights were not given.") });
    ExpectNothingInstalled();
}

TEST_F(SelfUpdaterTest, ADismissedPromptOfTheRealPkexecInstallsNothing)
{
    // A pkexec on PATH that reads what it is given and ends as a dismissed prompt does.
    const QString fake = m_dir.filePath(QStringLiteral("bin/pkexec"));
    ASSERT_TRUE(QDir().mkpath(m_dir.filePath(QStringLiteral("bin"))));
    ASSERT_TRUE(test::WriteFile(fake, "#!/bin/sh\n/bin/cat > /dev/null\nexit 126\n"));
    QFile::setPermissions(fake, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    const QByteArray path = qgetenv("PATH");
    // Only the temporary bin folder is on PATH, so no other pkexec can be found.
    qputenv("PATH", QFile::encodeName(m_dir.filePath(QStringLiteral("bin"))));
    Publish("3.5.0.0", MakeZip(UpdateEntries("new program")), m_keys);
    DialogLog log;
    // The real RunWithRights is used here, not a test double.
    TSelfUpdater updater = Updater(RunWithRights);
    const UpdateCheckResult result = Check(updater, log);
    // PATH is restored before any expectation is checked.
    qputenv("PATH", path);
    EXPECT_EQ(result.outcome, UpdateOutcome::Failed);
    EXPECT_EQ(log.failures, QStringList { QStringLiteral("Nothing was installed: administrator rights were not given.") });
    ExpectNothingInstalled();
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
