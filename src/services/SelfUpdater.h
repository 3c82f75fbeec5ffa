#pragma once

// The update check and download: asks the version endpoint for the signed manifest, offers a
// newer version through the update dialog, downloads the archive into memory, verifies it
// against the manifest, and installs the program's files read from the verified bytes over the
// running program's: itself when the program's folders are writable, otherwise through the
// installing side with administrator rights (UpdateHandOver.h), which verifies again. Then it
// checks that the installed files hold the new program, starts it, and says what happened.
//
// The dialog is given as a function, so the whole flow runs without a window in tests.

#include "common/Result.h"
#include "services/UpdateHandOver.h"
#include "services/UpdatePackage.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>

namespace ledrook {

enum class UpdateOutcome { UpToDate = 0, Started = 1, Failed = 2, NotAnswered = 3, InstalledNotStarted = 4 };
enum class UpdateDialogResult { Ok, Abort, Cancel };

/// The dialog's side of a running download.
struct UpdateProgress {
    std::function<void(int percent)> progress;
    /// True when the user wants to stop.
    std::function<bool()> cancel;
    /// The update failed; `reason` is a text for the user, or empty when the dialog's closing
    /// says enough. Called last in every case: on success the dialog then closes with Ok.
    std::function<void(const QString& reason)> failure;
};

/// Downloads and installs; true when the new program was installed.
using ProceedFunction = std::function<bool(const UpdateProgress&)>;
/// Shows the offer of `version` and returns how the dialog closed.
using ShowUpdateFunction = std::function<UpdateDialogResult(
    const QString& version, const QString& description, const ProceedFunction& proceed)>;

struct UpdateEndpoints {
    QUrl versionUrl;
    QUrl downloadUrl;
    /// Ed25519 public key that signs the manifests.
    QByteArray publicKey;

    /// Whether updates can be offered at all: both addresses allowed and a key present.
    bool IsUsable() const;
};

/// The settings "[update] versionurl" and "downloadurl" of AppStorage and the compiled-in key.
UpdateEndpoints ConfiguredUpdateEndpoints();

class TSelfUpdater {
public:
    struct Environment {
        /// The running program's files, which an update replaces.
        InstallLocation installed;
        std::function<bool(const QString& folder)> folderWritable;
        using RunWithRightsFunction
            = std::function<RightsRun(const QString& program, const QStringList& arguments, const QByteArray& input)>;
        /// Runs a program with administrator rights (RunWithRights).
        RunWithRightsFunction runWithRights;
        /// Starts the installed program; true when it started.
        std::function<bool(const QString& program)> start;
        /// Asks the application to end.
        std::function<void()> quit;
    };

    /// The machine's own: this program, access(2), pkexec, a detached start and
    /// QCoreApplication::quit.
    TSelfUpdater();
    explicit TSelfUpdater(Environment environment);

    /// Fetches the manifest and offers a newer version through `show`.
    UpdateOutcome DoUpdate(const QString& version, const UpdateEndpoints& endpoints, const ShowUpdateFunction& show);

    /// The download and installation, as the dialog's "Update Now" runs it.
    bool Proceed(const UpdateProgress& callbacks);

    /// What the last Proceed installed and started, for the user; empty when nothing was installed.
    const QString& InstalledMessage() const { return m_installedMessage; }
    /// Ends the program after the started update was said.
    void Quit() const { m_environment.quit(); }

private:
    bool DownloadVerifyAndInstall(const UpdateProgress& callbacks, QString& reason);
    Status Install(const UpdatePackage& package, const QList<UpdateFile>& files);

    Environment m_environment;
    UpdateEndpoints m_endpoints;
    QString m_version;
    QByteArray m_manifest;
    qint64 m_archiveSize = 0;
    bool m_started = false;
    QString m_installedMessage;
};

struct UpdateCheckResult {
    UpdateOutcome outcome = UpdateOutcome::NotAnswered;
    /// For an information box; empty when nothing is to be said.
    QString message;
};

/// The menu command "Check For Updates...": with no usable endpoints it says at once that
/// updates are not available; otherwise it runs DoUpdate for this program. After a started
/// update the caller shows the message and then calls `updater.Quit()`.
UpdateCheckResult CheckForUpdates(const UpdateEndpoints& endpoints, const ShowUpdateFunction& show,
    TSelfUpdater& updater);

/// Translation ids of the update texts (section "TfmSelfUpdate").
namespace update_texts {
inline constexpr quint16 kUpToDate = 31006;
inline constexpr quint16 kNotAvailable = 31007;
inline constexpr quint16 kNotVerified = 31008;
inline constexpr quint16 kInstalledAndStarted = 31011;
inline constexpr quint16 kInstalledNotStarted = 31012;
inline constexpr quint16 kNothingInstalled = 31013;
inline constexpr quint16 kRightsNotGiven = 31014;
inline constexpr quint16 kNoRightsProgram = 31015;
inline constexpr quint16 kInstalledUnchanged = 31016;
} // namespace update_texts

/// The current translation of an update text.
QString UpdateText(quint16 id);

} // namespace ledrook
