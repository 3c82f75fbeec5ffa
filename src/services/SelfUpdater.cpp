#include "services/SelfUpdater.h"

#include "services/HttpClient.h"
#include "services/MyApp.h"
#include "services/Translator.h"
#include "services/UpdateArchive.h"
#include "services/UpdateSignature.h"
#include "services/UpdateVersion.h"
#include "services/settings_helper.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

namespace ledrook {

namespace {

constexpr int kReadTimeoutMs = 15000;
constexpr qint64 kMaxVersionFileBytes = 64 * 1024;
constexpr qint64 kMaxSignatureBytes = 1024;
// The archive is at most the executable's size plus a little: deflate never grows much.
constexpr qint64 kMaxArchiveBytes = kMaxUpdateExecutableBytes + 1024 * 1024;

QString EnglishUpdateText(quint16 id)
{
    switch (id) {
    case update_texts::kUpToDate:
        return QStringLiteral("The application is up to date");
    case update_texts::kNotAvailable:
        return QStringLiteral("Updates are not available at this moment");
    case update_texts::kNotVerified:
        return QStringLiteral("The downloaded update could not be verified. It was deleted and nothing was installed.");
    default:
        return QString();
    }
}

TSelfUpdater::Environment RealEnvironment()
{
    return TSelfUpdater::Environment {
        [](const QString& program, const QStringList& arguments) {
            return QProcess::startDetached(program, arguments);
        },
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
    : TSelfUpdater(RealEnvironment())
{
}

TSelfUpdater::TSelfUpdater(Environment environment)
    : m_environment(std::move(environment))
{
}

UpdateOutcome TSelfUpdater::DoUpdate(const QString& version, const UpdateEndpoints& endpoints,
    const QStringList& arguments, const QString& setupName, const ShowUpdateFunction& show)
{
    m_endpoints = endpoints;
    m_arguments = arguments;
    m_setupName = setupName;
    const HttpResponse answer = HttpGet(endpoints.versionUrl, kReadTimeoutMs, kMaxVersionFileBytes);
    if (!answer.ok)
        return UpdateOutcome::NotAnswered;
    const UpdateVersionInfo published = ReadVersionFile(answer.body);
    if (!IsNewerVersion(published.version, version))
        return UpdateOutcome::UpToDate;
    switch (show(published.version, published.description, [this](const UpdateProgress& callbacks) {
        return Proceed(callbacks);
    })) {
    case UpdateDialogResult::Ok:
        return UpdateOutcome::Started;
    case UpdateDialogResult::Abort:
        return UpdateOutcome::Failed;
    case UpdateDialogResult::Cancel:
        break;
    }
    return UpdateOutcome::NotAnswered;
}

bool TSelfUpdater::Proceed(const UpdateProgress& callbacks)
{
    QString reason;
    const bool started = DownloadVerifyAndStart(callbacks, reason);
    if (callbacks.failure)
        callbacks.failure(reason);
    return started;
}

bool TSelfUpdater::DownloadVerifyAndStart(const UpdateProgress& callbacks, QString& reason)
{
    // A folder of our own: a name in the shared temporary folder could be prepared by another user.
    QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/ledrook-update-XXXXXX"));
    if (!folder.isValid() || m_setupName.isEmpty() || m_setupName.contains(u'/'))
        return false;
    m_workFolder = folder.path();
    const QString archive = folder.filePath(m_setupName);
    const DownloadOutcome downloaded = HttpDownload(m_endpoints.downloadUrl, archive,
        DownloadCallbacks { callbacks.progress, callbacks.cancel }, kReadTimeoutMs, kMaxArchiveBytes);
    if (downloaded != DownloadOutcome::Completed)
        return false;

    QUrl signatureUrl = m_endpoints.downloadUrl;
    signatureUrl.setPath(signatureUrl.path() + QStringLiteral(".sig"));
    const HttpResponse signature = HttpGet(signatureUrl, kReadTimeoutMs, kMaxSignatureBytes);
    if (!signature.ok || !VerifyFileSignature(archive, signature.body, m_endpoints.publicKey)) {
        QFile::remove(archive);
        reason = UpdateText(update_texts::kNotVerified);
        return false;
    }
    const Result<QString> executable = ExtractUpdateExecutable(archive);
    if (!executable)
        return false;
    folder.setAutoRemove(false);
    m_environment.start(executable.value(), m_arguments);
    // The program ends whether or not the new one started: it cannot replace a running file.
    m_environment.quit();
    return true;
}

UpdateCheckResult CheckForUpdates(const UpdateEndpoints& endpoints, const ShowUpdateFunction& show,
    TSelfUpdater& updater)
{
    if (!endpoints.IsUsable())
        return { UpdateOutcome::Failed, UpdateText(update_texts::kNotAvailable) };
    const QStringList arguments { QStringLiteral("setup"), QCoreApplication::applicationFilePath() };
    const UpdateOutcome outcome = updater.DoUpdate(MyApp().Version, endpoints, arguments,
        QStringLiteral("ledrook.zip"), show);
    switch (outcome) {
    case UpdateOutcome::UpToDate:
        return { outcome, UpdateText(update_texts::kUpToDate) };
    case UpdateOutcome::Failed:
        return { outcome, UpdateText(update_texts::kNotAvailable) };
    case UpdateOutcome::Started:
    case UpdateOutcome::NotAnswered:
        break;
    }
    return { outcome, QString() };
}

} // namespace ledrook
