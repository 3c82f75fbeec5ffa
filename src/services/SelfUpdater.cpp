/*
 * Checks for, downloads and installs a newer signed version of the running program, taking every
 * machine-dependent step from an Environment of callables. DoUpdate verifies the signed manifest,
 * compares versions and stores the endpoints, version, manifest bytes and archive size in members.
 * It then hands show a ProceedFunction that calls Proceed, which depends on those stored members.
 * Proceed downloads and verifies the archive and installs it, either directly or through an
 * elevated run of the installed program. It then checks the installed bytes and starts the new
 * program, and CheckForUpdates turns each outcome into a user text.
 */
#include "services/SelfUpdater.h"

#include "common/TextLookup.h"
#include "services/HttpClient.h"
#include "services/MyApp.h"
#include "services/ProgramInstall.h"
#include "services/Translator.h"
#include "services/UpdateSignature.h"
#include "services/UpdateVersion.h"
#include "services/settings_helper.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <unistd.h>

namespace ledrook {

namespace {

// The read timeout for both the manifest request and the archive download.
constexpr int kReadTimeoutMs = 15000;

// English fallback for each update text; an unknown id gives an empty string, which UpdateText
// passes on as the default.
QString EnglishUpdateText(quint16 id)
{
    switch (id) {
    case update_texts::kUpToDate:
        return QStringLiteral("The application is up to date");
    case update_texts::kNotAvailable:
        return QStringLiteral("Updates are not available at this moment");
    case update_texts::kNotVerified:
        return QStringLiteral("The downloaded update could not be verified. It was deleted and nothing was installed.");
    case update_texts::kInstalledAndStarted:
        // The two %s receive the manifest version and then the executable path, as
        // DownloadVerifyAndInstall passes them.
        return QStringLiteral("Version %s was installed in %s and started. This window closes now.");
    case update_texts::kInstalledNotStarted:
        return QStringLiteral("Version %s was installed in %s, but it could not be started. Please start it yourself.");
    case update_texts::kNothingInstalled:
        return QStringLiteral("Nothing was installed: %s");
    case update_texts::kRightsNotGiven:
        return QStringLiteral("administrator rights were not given.");
    case update_texts::kNoRightsProgram:
        return QStringLiteral("the program that asks for administrator rights (pkexec) could not be started.");
    case update_texts::kInstalledUnchanged:
        return QStringLiteral("the installed program is unchanged.");
    default:
        return QString();
    }
}

QString NothingInstalled(const QString& reason)
{
    return FillPlaceholders(UpdateText(update_texts::kNothingInstalled), { reason });
}

/// The last line the installing side wrote, without the words the message around it says.
QString HandOverReason(const QString& errorOutput)
{
    static const QString kPrefix = QStringLiteral("ledrook: nothing was installed: ");
    // Only the last line counts, and the installer's own prefix is cut so NothingInstalled does
    // not say it twice: "ledrook: nothing was installed: disk full" gives "disk full".
    const QStringList lines = errorOutput.trimmed().split(u'\n');
    const QString last = lines.last().trimmed();
    return last.startsWith(kPrefix) ? last.mid(kPrefix.size()) : last;
}

TSelfUpdater::Environment SystemEnvironment()
{
    // access with W_OK tests write permission for the process's real user id.
    return TSelfUpdater::Environment {
        RunningInstallLocation(),
        [](const QString& folder) { return ::access(QFile::encodeName(folder).constData(), W_OK) == 0; },
        RunWithRights,
        [](const QString& program) { return QProcess::startDetached(program, {}); },
        [] { QCoreApplication::quit(); },
    };
}

} // namespace

QString UpdateText(quint16 id)
{
    return Translator().Text(QStringLiteral("TfmSelfUpdate"), id, EnglishUpdateText(id));
}

bool UpdateEndpoints::IsUsable() const
{
    // An empty key alone makes the endpoints unusable, whatever the addresses are.
    return IsAllowedUrl(versionUrl) && IsAllowedUrl(downloadUrl) && !publicKey.isEmpty();
}

UpdateEndpoints ConfiguredUpdateEndpoints()
{
    const TStorage& settings = AppStorage();
    const QString section = QStringLiteral("update");
    return UpdateEndpoints {
        QUrl(settings.ReadSectionString(section, QStringLiteral("versionurl"), QString())),
        QUrl(settings.ReadSectionString(section, QStringLiteral("downloadurl"), QString())),
        UpdatePublicKey(),
    };
}

TSelfUpdater::TSelfUpdater()
    : TSelfUpdater(SystemEnvironment())
{
}

TSelfUpdater::TSelfUpdater(Environment environment)
    : m_environment(std::move(environment))
{
}

UpdateOutcome TSelfUpdater::DoUpdate(const QString& version, const UpdateEndpoints& endpoints, const ShowUpdateFunction& show)
{
    m_endpoints = endpoints;
    m_version = version;
    // Reset on each call, so an outcome never reports a start from an earlier run.
    m_started = false;
    const HttpResponse answer = HttpGet(endpoints.versionUrl, kReadTimeoutMs, kMaxManifestBytes);
    // A failed request gives NotAnswered, for which CheckForUpdates says nothing, while a manifest
    // that fails verification gives Failed.
    if (!answer.ok)
        return UpdateOutcome::NotAnswered;
    // An unsigned or altered version file offers nothing: whoever serves it is not the maker.
    const Result<UpdateManifest> manifest = ReadSignedManifest(answer.body, endpoints.publicKey, kMaxUpdateArchiveBytes);
    if (!manifest)
        return UpdateOutcome::Failed;
    if (!IsNewerVersion(manifest.value().version, version))
        return UpdateOutcome::UpToDate;
    // The raw signed bytes are kept because UpdatePackage carries them to VerifyUpdate and to the
    // elevated installer.
    m_manifest = answer.body;
    m_archiveSize = manifest.value().archiveSize;
    switch (show(manifest.value().version, manifest.value().description, [this](const UpdateProgress& callbacks) {
        return Proceed(callbacks);
    })) {
    case UpdateDialogResult::Ok:
        // Ok means Proceed installed; m_started then tells whether the new program also started.
        return m_started ? UpdateOutcome::Started : UpdateOutcome::InstalledNotStarted;
    case UpdateDialogResult::Abort:
        return UpdateOutcome::Failed;
    case UpdateDialogResult::Cancel:
        break;
    }
    // Cancel ends as NotAnswered, the same outcome as an unreachable version endpoint.
    return UpdateOutcome::NotAnswered;
}

bool TSelfUpdater::Proceed(const UpdateProgress& callbacks)
{
    QString reason;
    // Cleared first so a failed run keeps no message from an earlier success.
    m_installedMessage.clear();
    const bool installed = DownloadVerifyAndInstall(callbacks, reason);
    // Called in every case, with an empty reason on success or when the download did not complete.
    if (callbacks.failure)
        callbacks.failure(reason);
    return installed;
}

bool TSelfUpdater::DownloadVerifyAndInstall(const UpdateProgress& callbacks, QString& reason)
{
    // The archive stays in memory: the bytes verified are the bytes installed.
    UpdatePackage package { m_manifest, {} };
    const DownloadOutcome downloaded = HttpDownload(m_endpoints.downloadUrl, package.archive,
        DownloadCallbacks { callbacks.progress, callbacks.cancel }, kReadTimeoutMs, m_archiveSize);
    if (downloaded != DownloadOutcome::Completed)
        return false;
    const Result<VerifiedUpdate> update = VerifyUpdate(package, m_endpoints.publicKey, m_version);
    if (!update) {
        reason = UpdateText(update_texts::kNotVerified);
        return false;
    }
    const QString& target = m_environment.installed.program;
    if (const Status installed = Install(package, update.value().files); !installed) {
        reason = NothingInstalled(installed.message());
        return false;
    }
    // Whatever the installing side said, only the files themselves show an update.
    if (!HoldsFiles(m_environment.installed, update.value().files)) {
        reason = NothingInstalled(UpdateText(update_texts::kInstalledUnchanged));
        return false;
    }
    // Starts the executable that was just replaced, so the new program is the one launched.
    m_started = m_environment.start(target);
    m_installedMessage = FillPlaceholders(UpdateText(m_started ? update_texts::kInstalledAndStarted
                                                               : update_texts::kInstalledNotStarted),
        { update.value().manifest.version, target });
    return true;
}

Status TSelfUpdater::Install(const UpdatePackage& package, const QList<UpdateFile>& files)
{
    const InstallLocation& installed = m_environment.installed;
    // The update is installed in-process only when both the executable's folder and the library
    // folder are writable; otherwise every file goes through the elevated run.
    if (m_environment.folderWritable(QFileInfo(installed.program).absolutePath())
        && m_environment.folderWritable(installed.libraryFolder))
        return InstallFiles(installed, files);
    // The installed program itself installs: it knows its own files, and nothing else is named.
    const RightsRun run = m_environment.runWithRights(
        installed.program, { QString::fromUtf16(kInstallUpdateOption) }, HandOverPayload(package));
    if (!run.started)
        return Status::Fail(UpdateText(update_texts::kNoRightsProgram));
    if (run.exitCode == kRightsDismissed || run.exitCode == kRightsRefused)
        return Status::Fail(UpdateText(update_texts::kRightsNotGiven));
    // Any other nonzero exit takes the installer's last error line as the reason.
    if (run.exitCode != 0)
        return Status::Fail(HandOverReason(run.errorOutput));
    return Status::Ok();
}

UpdateCheckResult CheckForUpdates(const UpdateEndpoints& endpoints, const ShowUpdateFunction& show,
    TSelfUpdater& updater)
{
    // Unusable endpoints return before any network request or dialog.
    if (!endpoints.IsUsable())
        return { UpdateOutcome::Failed, UpdateText(update_texts::kNotAvailable) };
    const UpdateOutcome outcome = updater.DoUpdate(MyApp().Version, endpoints, show);
    switch (outcome) {
    case UpdateOutcome::UpToDate:
        return { outcome, UpdateText(update_texts::kUpToDate) };
    case UpdateOutcome::Failed:
        return { outcome, UpdateText(update_texts::kNotAvailable) };
    case UpdateOutcome::Started:
    case UpdateOutcome::InstalledNotStarted:
        return { outcome, updater.InstalledMessage() };
    case UpdateOutcome::NotAnswered:
        break;
    }
    return { outcome, QString() };
}

} // namespace ledrook
