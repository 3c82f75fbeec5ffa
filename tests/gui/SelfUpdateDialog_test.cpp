// The "Auto Update" dialog on a loopback server: what the user sees and what the buttons do.

#include "GuiTestSupport.h"

#include "gui/SelfUpdateDialog.h"
#include "services/MyApp.h"
#include "services/Translator.h"
#include "support/LoopbackHttpServer.h"
#include "support/UpdateFixtures.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <array>

namespace ledrook::test {
namespace {

// Message expected when a check ends without installing anything: a reply with no version in it, a
// download stopped with Later, a refused archive, or the menu check with no address.
const QString kNotAvailable = QStringLiteral("Updates are not available at this moment");
// Result the dialog ends with when the 20-second guard fires. It differs from QDialog's Accepted
// (1) and Rejected (0), so a hung dialog shows up as a distinct result.
constexpr int kHung = 99;

// Serves a signed manifest and archive from a loopback server and runs the update check against a
// test install. Records what the dialog showed, which program was started and how many times the
// app was asked to quit.
class SelfUpdateDialogTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        // English is set so that texts can be compared with English literals. The language test
        // changes it per case, and each test's SetUp sets English again.
        Translator().SetLanguage(QStringLiteral("en"));
    }

    UpdateEndpoints Endpoints() const
    {
        // The manifest and archive URLs point at this server. The public key is the one that
        // PublishVersion and PublishArchive sign with, so their manifests verify.
        return UpdateEndpoints { m_server.Url("/ledrook.inf"), m_server.Url("/ledrook.zip"),
            m_keys.publicKey };
    }
    void PublishVersion(const QByteArray& version, int status = 200)
    {
        // The manifest names the literal bytes "archive" and no archive route is set, so only the
        // version comparison and the offer can be exercised.
        m_server.Route("/ledrook.inf", { status, SignManifest(ManifestLines(version, "archive"), m_keys) });
    }
    /// A signed manifest of version 3.10.0.0 naming an archive that holds the program; the archive
    /// served is another when `swapped`.
    void PublishArchive(LoopbackHttpServer::Response archive = {}, bool swapped = false)
    {
        // Any body the caller passed is replaced here. Only the response's other fields are kept.
        archive.body = MakeZip(UpdateEntries(m_program));
        // The manifest is signed over the real archive bytes before the swap below, so a swapped
        // archive no longer matches it.
        m_server.Route("/ledrook.inf", { 200, SignManifest(ManifestLines("3.10.0.0", archive.body), m_keys) });
        if (swapped) // as many bytes, other ones
            archive.body[archive.body.size() - 1] = archive.body.back() ^ 1;
        m_server.Route("/ledrook.zip", archive);
    }

    /// Runs "Check For Updates..."; `drive` acts on the dialog when it opens, as the user would.
    /// With `modal` the dialog runs its own modal loop, in which `drive` acts.
    void Check(const std::function<void(QDialog&)>& drive = {}, bool modal = false)
    {
        // Called synchronously inside RunUpdateCheck below, so the [&] captures of drive and modal
        // are still alive while it runs. It reads the headline, description and caption as soon as
        // the dialog opens, before drive changes anything.
        m_dialogs.execHandler = [&](QDialog& dialog) {
            m_headline = ChildNamed<QLabel>(dialog, "laVersion")->text();
            m_description = ChildNamed<QPlainTextEdit>(dialog, "meDescription")->toPlainText();
            m_caption = dialog.windowTitle();
            if (modal) {
                // Posted with zero delay so that drive runs inside the dialog's own exec loop once
                // it has started, not before it.
                QTimer::singleShot(0, &dialog, [&] { drive(dialog); });
                // A dialog that never closes ends the test rather than hanging it.
                QTimer::singleShot(20000, &dialog, [&] { dialog.done(kHung); });
                // Returns the code set by done() or by the buttons, or kHung if the guard fired.
                return dialog.exec();
            }
            dialog.show();
            // Lets the shown dialog handle its pending events before drive clicks in it.
            QCoreApplication::processEvents();
            if (drive)
                drive(dialog);
            return dialog.result();
        };
        // The fourth member is called to start a program. It records the path, reads the file at
        // that moment and reports success. The fifth member counts quit requests.
        TSelfUpdater updater(TSelfUpdater::Environment {
            m_install.Location(),
            [](const QString&) { return true; },
            {},
            [this](const QString& program) {
                m_started = QStringList { program };
                m_startedContent = ReadFile(program);
                return true;
            },
            [this] { ++m_quits; },
        });
        // Valid only while RunUpdateCheck runs. It is cleared afterwards so it never points at the
        // destroyed local.
        m_updater = &updater;
        RunUpdateCheck(m_dialogs, nullptr, Endpoints(), updater);
        m_updater = nullptr;
    }

    LoopbackHttpServer m_server;
    KeyPair m_keys;
    QByteArray m_program = "#!/bin/sh\necho new\n";
    QString m_headline;
    QString m_description;
    QString m_caption;
    QStringList m_started;
    QByteArray m_startedContent;
    int m_quits = 0;
    /// The running program, which an update replaces.
    TestInstall m_install;
    // Path of the installed program. Tests read it to see whether an update replaced it and expect
    // "old program" there when nothing was installed.
    const QString& m_installed = m_install.Location().program;
    TSelfUpdater* m_updater = nullptr;
};

TEST_F(SelfUpdateDialogTest, WithoutANewerVersionNoDialogOpens)
{
    struct Case {
        const char* name;
        QByteArray version;
        int status;
        QStringList messages;
    };
    // A 404 says nothing even though it offers a higher version. A 200 reply with an empty version
    // reports that updates are not available.
    const std::array cases {
        Case { "the same version", MyApp().Version.toLatin1(), 200,
            { QStringLiteral("The application is up to date") } },
        Case { "a file without a version", QByteArray(), 200, { kNotAvailable } },
        Case { "no version file: nothing is said", "9.0.0.0", 404, {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // m_dialogs keeps its messages across checks, so each case clears them first.
        m_dialogs.messages.clear();
        PublishVersion(c.version, c.status);
        Check();
        EXPECT_EQ(m_dialogs.messages, c.messages);
        EXPECT_TRUE(m_dialogs.shownDialogs.isEmpty());
    }
}

TEST_F(SelfUpdateDialogTest, ANewerVersionIsOfferedInTheUsersLanguageAndLaterDownloadsNothing)
{
    struct Case {
        const char* language;
        QString caption;
        QString headline;
        QString later;
    };
    const std::array cases {
        Case { "en", "Auto Update", "New version 3.10.0.0 is available!", "Later" },
        Case { "de", "Automatische Aktualisierung",
            QString::fromUtf8("Die neue Version 3.10.0.0 ist verfügbar!"), QString::fromUtf8("Später") },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        // The language is set before publishing and checking, so the dialog is built with this
        // language's texts.
        Translator().SetLanguage(QString::fromLatin1(c.language));
        PublishVersion("3.10.0.0");
        QString later;
        Check([&](QDialog& dialog) {
            EXPECT_FALSE(ChildNamed<QProgressBar>(dialog, "ProgressBar1")->isVisible());
            EXPECT_TRUE(ChildNamed<QPushButton>(dialog, "btUpdate")->isDefault());
            later = ChildNamed<QPushButton>(dialog, "btLater")->text();
            // Later closes the offer without downloading. The loop after the cases confirms that
            // only the manifest was fetched.
            ClickNamed(dialog, "btLater");
        });
        EXPECT_EQ(m_caption, c.caption);
        EXPECT_EQ(m_headline, c.headline);
        EXPECT_EQ(later, c.later);
        EXPECT_EQ(m_description, QStringLiteral("Faster reading"));
        EXPECT_TRUE(m_dialogs.messages.isEmpty());
        EXPECT_TRUE(m_started.isEmpty());
    }
    // Requests() holds every request of both checks, and none of them may ask for the archive.
    for (const LoopbackHttpServer::Request& request : m_server.Requests())
        EXPECT_EQ(request.path, QByteArray("/ledrook.inf"));
}

TEST_F(SelfUpdateDialogTest, AnArchiveWithoutLengthFillsTheBarInstallsAndSaysSo)
{
    PublishArchive({ 200, {}, false, 0, 0 });
    int shownProgress = -1;
    Check([&](QDialog& dialog) {
        ClickNamed(dialog, "btUpdate");
        // Read right after the click returns. The download and install finished inside that click,
        // so the bar must already show 100.
        shownProgress = ChildNamed<QProgressBar>(dialog, "ProgressBar1")->value();
    });
    EXPECT_EQ(shownProgress, 100);
    EXPECT_EQ(m_started, QStringList { m_installed });
    // m_startedContent was read when the program was started, so this proves the new bytes were in
    // place by then.
    EXPECT_EQ(m_startedContent, m_program);
    EXPECT_EQ(m_quits, 1);
    EXPECT_EQ(m_dialogs.messages,
        QStringList { QStringLiteral("Version 3.10.0.0 was installed in %1 and started. This window closes now.")
                          .arg(m_installed) });
}

TEST_F(SelfUpdateDialogTest, LaterDuringTheDownloadStopsItAndInstallsNothing)
{
    for (int i = 0; i < 40000; ++i)
        m_program += QByteArray::number(i * 7919 % 10007); // deflates poorly: many blocks
    // The larger program makes the archive long enough that the bar reports values below 100 for
    // the handler to react to.
    PublishArchive({ 200, {}, true, 8 * 1024, 50 });
    int stoppedAt = -1;
    Check([&](QDialog& dialog) {
        auto* bar = ChildNamed<QProgressBar>(dialog, "ProgressBar1");
        // Clicks Later once, at the first value below 100. stoppedAt blocks any second click, and
        // 100 is ignored so that a finished download does not count.
        QObject::connect(bar, &QProgressBar::valueChanged, &dialog, [&dialog, &stoppedAt](int value) {
            if (stoppedAt >= 0 || value >= 100)
                return;
            stoppedAt = value;
            ClickNamed(dialog, "btLater");
        });
        ClickNamed(dialog, "btUpdate");
    });
    EXPECT_GE(stoppedAt, 0);
    // Stopping the download ends the check with the same message as a reply with no version.
    EXPECT_EQ(m_dialogs.messages, QStringList { kNotAvailable });
    EXPECT_TRUE(m_started.isEmpty());
    EXPECT_EQ(ReadFile(m_installed), QByteArray("old program"));
}

TEST_F(SelfUpdateDialogTest, InItsOwnModalLoopTheDialogClosesAfterTheDownloadOrItsCancel)
{
    struct Case {
        const char* name;
        bool cancel;
        QStringList messages;
        bool started;
    };
    for (int i = 0; i < 20000; ++i)
        m_program += QByteArray::number(i * 7919 % 10007);
    // The install case must come first. m_quits is never reset, so the expected 1 holds in the
    // cancel case only because the install before it asked to quit once and the cancel did not.
    const std::array cases {
        Case { "download and install", false, { QStringLiteral("Version 3.10.0.0 was installed in ") }, true },
        Case { "Later while it downloads", true, { kNotAvailable }, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_started.clear();
        m_dialogs.messages.clear();
        PublishArchive({ 200, {}, true, 8 * 1024, 30 });
        Check(
            [&](QDialog& dialog) {
                if (c.cancel) {
                    // Unlike the non-modal test, this clicks Later on every value change; the
                    // first click cancels the download.
                    QObject::connect(ChildNamed<QProgressBar>(dialog, "ProgressBar1"),
                        &QProgressBar::valueChanged, &dialog, [&dialog] { ClickNamed(dialog, "btLater"); });
                }
                ClickNamed(dialog, "btUpdate");
            },
            true);
        EXPECT_EQ(m_dialogs.messages.size(), c.messages.size());
        // Only the start of the first message is compared, since the install message goes on with
        // the path and a closing sentence.
        EXPECT_EQ(m_dialogs.messages.value(0).startsWith(c.messages.value(0)), true);
        EXPECT_EQ(!m_started.isEmpty(), c.started);
        EXPECT_EQ(m_quits, 1); // after the installed update, once
        // Restores the old program so the next case installs over it again.
        ASSERT_TRUE(WriteFile(m_installed, "old program"));
    }
}

TEST_F(SelfUpdateDialogTest, AnArchiveOtherThanTheSignedOneIsRefusedAndSaidInTheDialog)
{
    // The served archive has the same length as the signed one but a different last byte.
    PublishArchive({}, true);
    QString failure;
    QString close;
    bool openAfterRefusal = false;
    bool updateAgain = true;
    Check([&](QDialog& dialog) {
        ClickNamed(dialog, "btUpdate");
        // Read after the click returns: the refused download leaves the dialog open instead of
        // closing it.
        openAfterRefusal = dialog.isVisible();
        auto* reason = ChildNamed<QLabel>(dialog, "laFailure");
        // The text is taken only when the label is shown, so a hidden failure label yields an
        // empty string and fails the comparison.
        failure = reason->isVisible() ? reason->text() : QString();
        updateAgain = ChildNamed<QPushButton>(dialog, "btUpdate")->isEnabled();
        close = ChildNamed<QPushButton>(dialog, "btLater")->text();
        ClickNamed(dialog, "btLater");
    });
    EXPECT_TRUE(openAfterRefusal);
    EXPECT_EQ(failure,
        QStringLiteral(
            "The downloaded update could not be verified. It was deleted and nothing was installed."));
    EXPECT_FALSE(updateAgain);
    EXPECT_EQ(close, QStringLiteral("Close"));
    EXPECT_TRUE(m_started.isEmpty());
    EXPECT_EQ(m_quits, 0);
    EXPECT_EQ(ReadFile(m_installed), QByteArray("old program"));
    // Closing after the refusal reports the same message as a stopped download.
    EXPECT_EQ(m_dialogs.messages, QStringList { kNotAvailable });
}

TEST_F(SelfUpdateDialogTest, TheMenuSaysUpdatesAreNotAvailableWithoutAnAddress)
{
    OpenWindow();
    auto* check = Find<QAction>("mnCheckForUpdates");
    ASSERT_TRUE(check->isEnabled());
    // The main window's check is not given this server's endpoints. It reports that updates are
    // not available and sends no request here.
    check->trigger();
    EXPECT_EQ(m_dialogs.messages, QStringList { kNotAvailable });
    EXPECT_TRUE(m_server.Requests().isEmpty());
}

} // namespace
} // namespace ledrook::test
