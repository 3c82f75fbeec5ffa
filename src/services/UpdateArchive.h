#pragma once

// The update archive: a ZIP file that holds the new executable under the archive's own name
// without extension ("ledrook" in "ledrook.zip").

#include "common/Result.h"

#include <QString>

namespace ledrook {

/// No executable of ours comes near this; an entry announcing or yielding more is refused.
inline constexpr qint64 kMaxUpdateExecutableBytes = 256LL * 1024 * 1024;

/// The executable's path: the archive's path without its extension.
QString UpdateExecutablePath(const QString& archivePath);

/// Extracts the executable entry (stored or deflated; names compared without regard to letter
/// case, "\" read as "/", a leading drive or "/" ignored) into UpdateExecutablePath, with the
/// run bits set, through a temporary file: nothing is left behind on failure. Fails for an
/// archive that cannot be read, without the entry, with another method or encryption, with a
/// damaged entry, or beyond `maxBytes`.
Result<QString> ExtractUpdateExecutable(
    const QString& archivePath, qint64 maxBytes = kMaxUpdateExecutableBytes);

} // namespace ledrook
