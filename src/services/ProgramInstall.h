#pragma once

// Putting a verified update in place of the installed program: the executable and the files of
// its library folder. Each file is written beside its target and synced before any is replaced;
// then each is renamed over its target, the executable last, and the folders are synced. When a
// rename or a sync fails, the files already replaced get their old bytes back, so a failure
// leaves the old program whole. The old files are kept beside as "NAME_previous".

#include "common/Result.h"
#include "services/UpdateArchive.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>

namespace ledrook {

/// Where a program is installed: its executable and the folder of its engine library, where the
/// window plugin lies too.
struct InstallLocation {
    QString program;
    QString libraryFolder;

    QString PathOf(const UpdateFile& file) const;
};

/// The running program's: its own executable and the folder its engine library was loaded from.
InstallLocation RunningInstallLocation();

/// "ledrook_previous" beside "ledrook", "ledrook-window_previous.so" beside "ledrook-window.so".
QString BackupPath(const QString& target);

/// Replaces the installed files by `files`: a file that exists must be a regular file and keeps its
/// permissions; a new one in the library folder gets the executable's. The executable must exist.
/// Nothing changes at the targets when any step fails. The message names the file that could
/// not be written.
Status InstallFiles(const InstallLocation& location, const QList<UpdateFile>& files);

namespace detail {
/// The calls that put the written files in place, or calls that fail on purpose in a test.
struct PlacingCalls {
    /// rename(2)
    std::function<int(const char* from, const char* to)> rename;
    /// fsync(2) of an open folder
    std::function<int(int fd)> syncFolder;
};
/// InstallFiles with `calls` putting the written files in place.
Status InstallFiles(const InstallLocation& location, const QList<UpdateFile>& files, const PlacingCalls& calls);
} // namespace detail

/// Whether every installed file holds exactly the bytes of `files`.
bool HoldsFiles(const InstallLocation& location, const QList<UpdateFile>& files);

} // namespace ledrook
