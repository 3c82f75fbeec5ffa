#pragma once

// The published version file and the comparison of version strings.

#include <QByteArray>
#include <QString>

namespace ledrook {

struct UpdateVersionInfo {
    /// The published version, "3.10.0.0"; empty when the file names none.
    QString version;
    /// One line describing the update.
    QString description;
    /// The archive's size in bytes and its SHA-256 in hexadecimal, as written.
    QString size;
    QString sha256;
};

/// Reads "name = value" lines; "version", "description", "size" and "sha256" are taken (names
/// without regard to letter case, the first of each), every other line is ignored.
UpdateVersionInfo ReadVersionFile(const QByteArray& body);

/// Whether `remote` is a newer version than `local`. Versions are numbers separated by dots,
/// optionally followed by "-" and an origin: they compare number by number ("3.10.0.0" is
/// newer than "3.4.3.0", missing numbers count as 0), and with the same numbers one with an
/// origin is newer than one without. A remote text that is no version is never newer.
bool IsNewerVersion(const QString& remote, const QString& local);

} // namespace ledrook
