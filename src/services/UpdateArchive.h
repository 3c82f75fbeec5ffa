#pragma once

// The update archive: a ZIP file that holds the new executable as "ledrook".

#include "common/Result.h"

#include <QByteArray>
#include <QString>

namespace ledrook {

/// No executable of ours comes near this; an entry announcing or yielding more is refused.
inline constexpr qint64 kMaxUpdateExecutableBytes = 256LL * 1024 * 1024;

/// The name of the program's entry in the archive.
inline constexpr char16_t kUpdateExecutableName[] = u"ledrook";

/// The bytes of the executable entry of `archive`, read from those very bytes (stored or
/// deflated; names compared without regard to letter case, "\" read as "/", a leading drive or
/// "/" ignored). Fails for an archive that cannot be read, without the entry, with another
/// method or encryption, with a damaged entry, or beyond `maxBytes`.
Result<QByteArray> ExtractUpdateExecutable(const QByteArray& archive, qint64 maxBytes = kMaxUpdateExecutableBytes);

} // namespace ledrook
