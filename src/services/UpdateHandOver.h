#pragma once

// The installing side of an update: the new executable, started from the temporary folder as
// "ledrook setup PATH", puts itself in place of PATH and starts it.
//
// The copy goes to a temporary file beside PATH that is then renamed over it, so PATH is
// always a whole program; the old one is kept as "ledrook_previous". Rights are asked for
// (pkexec) only when PATH's folder is not writable; the program started with them copies
// and ends, and the user's own program is started as the user.

#include <QString>
#include <QStringList>

#include <functional>

namespace ledrook {

/// Exactly two arguments, the first of them "setup" (letter case counts).
bool IsUpdateHandOver(const QStringList& arguments);

struct HandOverEnvironment {
    std::function<bool(const QString& folder)> folderWritable;
    /// Runs this program again with rights, waits for it, and tells whether it succeeded.
    std::function<bool(const QString& program, const QStringList& arguments)> runWithRights;
    std::function<bool(const QString& program)> start;
    std::function<void(int milliseconds)> wait;
    /// Whether this run is the one started with rights.
    bool runningWithRights = false;
};

/// The machine's own: access(2), pkexec, a detached start, a sleep, and PKEXEC_UID.
HandOverEnvironment SystemHandOverEnvironment();

enum class HandOverResult {
    /// PATH holds the new program and was started (or, run with rights, the copy is done).
    Installed,
    /// Nothing was installed: the program starts normally with its command line ignored.
    StartNormally,
};

HandOverResult RunUpdateHandOver(
    const QString& ownPath, const QString& destination, const HandOverEnvironment& environment);

/// Replaces `dest` by `source` (up to four attempts, a second apart), keeping the old one as
/// the backup. Refuses a destination that is no existing program of the same name.
bool CopyMe(const QString& source, const QString& dest, const HandOverEnvironment& environment);
/// Starts `location` after half a second, when it exists.
bool StartMe(const QString& location, const HandOverEnvironment& environment);

/// "ledrook_previous" beside "ledrook" ("Ledrook_previous.bin" beside "Ledrook.bin").
QString BackupPath(const QString& dest);

/// Set when a hand-over installed nothing: the command line is then ignored for this run.
bool UpdateHandOverFailed();
void SetUpdateHandOverFailed(bool failed);

} // namespace ledrook
