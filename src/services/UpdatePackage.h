#pragma once

// An update as the program receives it: the signed manifest and the archive. Both the program
// that downloads it and the installing program started with administrator rights verify it in
// full, each on its own copy of the bytes, and install only the program's files read from the
// bytes they verified.

#include "common/Result.h"
#include "services/UpdateArchive.h"
#include "services/UpdateManifest.h"

#include <QByteArray>
#include <QIODevice>
#include <QList>
#include <QString>

namespace ledrook {

struct UpdatePackage {
    QByteArray manifest;
    QByteArray archive;
};

struct VerifiedUpdate {
    UpdateManifest manifest;
    /// The executable first, then the library folder's files.
    QList<UpdateFile> files;
};

/// The most an archive may weigh: deflate never grows the program's files much.
inline constexpr qint64 kMaxUpdateArchiveBytes = 257LL * 1024 * 1024;

/// The manifest's signature under `publicKey`, a version newer than `runningVersion`, the
/// archive's size and SHA-256 as the manifest names them, and the program's files in the archive.
/// The message says which failed (in English, for stderr).
Result<VerifiedUpdate> VerifyUpdate(
    const UpdatePackage& package, const QByteArray& publicKey, const QString& runningVersion);

/// The bytes the installing program reads on its standard input: a line with the manifest's
/// length, the manifest, then the archive.
QByteArray HandOverPayload(const UpdatePackage& package);
/// Reads HandOverPayload from `input`, at most what a manifest and an archive may weigh.
Result<UpdatePackage> ReadHandOverPayload(QIODevice& input);

} // namespace ledrook
