#pragma once

// The update check and download: asks the version endpoint for the published version, offers
// a newer one through the update dialog, downloads the archive with its signature, verifies it,
// extracts the new executable and hands over to it ("setup" and this program's path).
//
// The dialog is given as a function, so the whole flow runs without a window in tests.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>

namespace ledrook {

enum class UpdateOutcome { UpToDate = 0, Started = 1, Failed = 2, NotAnswered = 3 };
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

/// Downloads and installs; true when the new executable was started.
using ProceedFunction = std::function<bool(const UpdateProgress&)>;
/// Shows the offer of `version` and returns how the dialog closed.
using ShowUpdateFunction = std::function<UpdateDialogResult(
    const QString& version, const QString& description, const ProceedFunction& proceed)>;

struct UpdateEndpoints {
    QUrl versionUrl;
    QUrl downloadUrl;
    /// Ed25519 public key that signs the archives.
    QByteArray publicKey;

    /// Whether updates can be offered at all: both addresses allowed and a key present.
    bool IsUsable() const;
};

/// The settings "[update] versionurl" and "downloadurl" of AppStorage and the compiled-in key.
UpdateEndpoints ConfiguredUpdateEndpoints();

class TSelfUpdater {
public:
    struct Environment {
        /// Starts the new executable with its arguments; true when it started.
        std::function<bool(const QString& program, const QStringList& arguments)> start;
        /// Asks the application to end.
        std::function<void()> quit;
    };

    /// The real starter and QCoreApplication::quit.
    TSelfUpdater();
    explicit TSelfUpdater(Environment environment);

    /// 0 up to date, 1 the new executable was started, 2 the update failed, 3 no answer or the
    /// user declined. `arguments` are given to the new executable; `setupName` is the archive's
    /// file name ("ledrook.zip").
    UpdateOutcome DoUpdate(const QString& version, const UpdateEndpoints& endpoints,
        const QStringList& arguments, const QString& setupName, const ShowUpdateFunction& show);

    /// The download and hand-over, as the dialog's "Update Now" runs it.
    bool Proceed(const UpdateProgress& callbacks);

    /// The folder the archive went to (kept after a successful update: the new executable
    /// runs from there).
    QString WorkFolder() const { return m_workFolder; }

private:
    bool DownloadVerifyAndStart(const UpdateProgress& callbacks, QString& reason);

    Environment m_environment;
    UpdateEndpoints m_endpoints;
    QStringList m_arguments;
    QString m_setupName;
    QString m_workFolder;
};

struct UpdateCheckResult {
    UpdateOutcome outcome = UpdateOutcome::NotAnswered;
    /// For an information box; empty when nothing is to be said.
    QString message;
};

/// The menu command "Check For Updates...": with no usable endpoints it says at once that
/// updates are not available; otherwise it runs DoUpdate for this program.
UpdateCheckResult CheckForUpdates(const UpdateEndpoints& endpoints, const ShowUpdateFunction& show,
    TSelfUpdater& updater);

/// Translation ids of the update texts (section "TfmSelfUpdate").
namespace update_texts {
inline constexpr quint16 kUpToDate = 31006;
inline constexpr quint16 kNotAvailable = 31007;
inline constexpr quint16 kNotVerified = 31008;
} // namespace update_texts

/// The current translation of an update text.
QString UpdateText(quint16 id);

} // namespace ledrook
