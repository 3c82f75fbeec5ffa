#pragma once

// Putting a verified program in place of the installed one. The installed file is replaced by a
// rename, so it is always a whole program; the old one is kept beside it as "ledrook_previous".
// Every write, the syncs and the rename are checked: what is reported installed is on disk.

#include "common/Result.h"

#include <QByteArray>
#include <QString>

namespace ledrook {

/// "ledrook_previous" beside "ledrook" ("Ledrook_previous.bin" beside "Ledrook.bin").
QString BackupPath(const QString& target);

/// Replaces the regular file `target` by `program`, with `target`'s permissions, after writing
/// the old program to BackupPath. Nothing changes at `target` when any step before the rename
/// fails. The message names the file that could not be written.
Status InstallProgram(const QString& target, const QByteArray& program);

/// Whether the file `target` holds exactly `program`.
bool HoldsProgram(const QString& target, const QByteArray& program);

} // namespace ledrook
