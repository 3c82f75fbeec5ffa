#pragma once

// The signed manifest of an update: the version file's lines naming the version, the archive's
// size and SHA-256, then a last line "signature = " with the Ed25519 signature (128 hexadecimal
// digits) of every byte before that line. Whoever controls the download host can then serve
// neither an older signed archive under a newer number nor another archive under a signed one.

#include "common/Result.h"

#include <QByteArray>
#include <QString>

namespace ledrook {

/// More than this is no manifest.
inline constexpr qsizetype kMaxManifestBytes = 64 * 1024;

struct UpdateManifest {
    QString version;
    QString description;
    qint64 archiveSize = 0;
    /// 32 bytes.
    QByteArray archiveSha256;
};

/// The manifest when its signature holds under `publicKey` and it names a version, a size up to
/// `maxArchiveBytes` and a SHA-256; otherwise why not (in English, for stderr). A version file
/// without a signature line is refused like a wrong signature.
Result<UpdateManifest> ReadSignedManifest(
    const QByteArray& bytes, const QByteArray& publicKey, qint64 maxArchiveBytes);

/// The signed part of `bytes` and the signature's hexadecimal text; both empty when the last line
/// is no signature line.
struct ManifestParts {
    QByteArray signedPart;
    QByteArray signatureHex;
};
ManifestParts SplitManifest(const QByteArray& bytes);

} // namespace ledrook
