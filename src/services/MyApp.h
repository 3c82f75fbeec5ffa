#pragma once

// The application's identity: its short name, version and the addresses it talks to.

#include <QString>

namespace ledrook {

class TMyApp {
public:
    QString Name = QStringLiteral("Ledrook");
    QString Version;
    QString VersionURL = QStringLiteral("https://updates.ledrook.example/ledrook.inf");
    QString DownloadURL = QStringLiteral("https://updates.ledrook.example/ledrook.zip");
    QString DownloadWebURL = QStringLiteral("https://ledrook.example/download");
    QString SetupFileName = QStringLiteral("Ledrook.zip");
    QString ManualURL = QStringLiteral("https://ledrook.example/manual");

    /// Name followed by the version in parentheses, for example "Ledrook (3.4.3.0)".
    QString Caption() const { return Name + QStringLiteral(" (") + Version + u')'; }
};

/// The process-wide identity; its version is read on first use.
TMyApp& MyApp();

/// The compiled-in version, followed by "-" and the first line of "origin.txt" (cut to 50
/// characters and trimmed of spaces) when that file lies beside the executable. An empty
/// `exeName` means the running executable.
QString GetAppVersion(const QString& exeName = QString());

} // namespace ledrook
