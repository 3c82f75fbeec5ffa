/*
 * Checks an update and carries it between the two programs. VerifyUpdate runs its checks in order
 * (signed manifest, newer version, exact archive size, SHA-256, then extraction) and returns the
 * first failure's message. HandOverPayload writes the header line "ledrook-update N\n", the
 * manifest and the archive. ReadHandOverPayload reads the same layout back, bounded by the
 * manifest and archive limits.
 */
#include "services/UpdatePackage.h"

#include "services/UpdateArchive.h"
#include "services/UpdateVersion.h"

#include <QCryptographicHash>

namespace ledrook {

namespace {

constexpr QByteArrayView kPayloadMark = "ledrook-update ";
// Room for the mark, a manifest length and the line break. A longer first line is cut before its
// break and so refused.
constexpr qsizetype kMaxHeaderBytes = 64;
constexpr qint64 kReadBlockBytes = 1024 * 1024;

} // namespace

Result<VerifiedUpdate> VerifyUpdate(
    const UpdatePackage& package, const QByteArray& publicKey, const QString& runningVersion)
{
    using Fail = Result<VerifiedUpdate>;
    const Result<UpdateManifest> manifest = ReadSignedManifest(package.manifest, publicKey, kMaxUpdateArchiveBytes);
    if (!manifest)
        return Fail::Fail(manifest.message());
    if (!IsNewerVersion(manifest.value().version, runningVersion))
        return Fail::Fail(QStringLiteral("version %1 is not newer than the installed %2")
                .arg(manifest.value().version, runningVersion));
    // The size is compared before hashing, so a wrong length is reported without running the whole
    // archive through SHA-256.
    if (package.archive.size() != manifest.value().archiveSize)
        return Fail::Fail(QStringLiteral("the archive has %1 bytes where the version file names %2")
                .arg(package.archive.size())
                .arg(manifest.value().archiveSize));
    if (QCryptographicHash::hash(package.archive, QCryptographicHash::Sha256) != manifest.value().archiveSha256)
        return Fail::Fail(QStringLiteral("the archive is not the one the version file names"));
    // Files are read only from the very bytes that were hashed, so what is installed is the
    // archive the manifest names.
    Result<QList<UpdateFile>> files = ExtractUpdateFiles(package.archive);
    if (!files)
        return Fail::Fail(files.message());
    return Result<VerifiedUpdate>::Ok(VerifiedUpdate { manifest.value(), std::move(files).value() });
}

QByteArray HandOverPayload(const UpdatePackage& package)
{
    return kPayloadMark.toByteArray() + QByteArray::number(package.manifest.size()) + '\n' + package.manifest
        + package.archive;
}

Result<UpdatePackage> ReadHandOverPayload(QIODevice& input)
{
    using Fail = Result<UpdatePackage>;
    const QByteArray header = input.readLine(kMaxHeaderBytes);
    bool numeric = false;
    // Unless the line starts with the mark and ends with a break, numeric stays false and the
    // payload is refused. For example, "ledrook-update 812\n" gives 812.
    const qint64 manifestSize = header.startsWith(kPayloadMark) && header.endsWith('\n')
        ? header.mid(kPayloadMark.size()).trimmed().toLongLong(&numeric)
        : 0;
    if (!numeric || manifestSize <= 0 || manifestSize > kMaxManifestBytes)
        return Fail::Fail(QStringLiteral("no verified update was handed over"));
    UpdatePackage package;
    package.manifest = input.read(manifestSize);
    if (package.manifest.size() != manifestSize)
        return Fail::Fail(QStringLiteral("the update handed over is incomplete"));
    // Reads the rest of the input in 1 MiB blocks until a read returns nothing. The size check
    // after each block stops as soon as the limit is passed.
    for (QByteArray block = input.read(kReadBlockBytes); !block.isEmpty(); block = input.read(kReadBlockBytes)) {
        package.archive += block;
        if (package.archive.size() > kMaxUpdateArchiveBytes)
            return Fail::Fail(QStringLiteral("the update handed over is too large"));
    }
    return Result<UpdatePackage>::Ok(std::move(package));
}

} // namespace ledrook
