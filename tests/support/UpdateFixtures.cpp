/*
 * Builds what the update tests need: ZIP archives, written through libzip into a temporary file
 * and read back as bytes; the entry list of an update archive; a fake install in a temporary
 * directory; Ed25519 key pairs from libsodium; and manifests of CRLF-terminated "key = value"
 * lines with an optional signature line. TestInstall writes the same entries that
 * UpdateEntries("old program", "old") produces. As a result, Contents() of an untouched install
 * equals OldContents() entry for entry.
 */
#include "support/UpdateFixtures.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sodium.h>
#include <zip.h>

namespace ledrook::test {

QByteArray MakeZip(const QList<ZipEntry>& entries)
{
    // The temporary directory, and the archive file in it, are deleted when dir goes out of scope,
    // after ReadFile has copied the bytes.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.zip"));
    int error = 0;
    // ZIP_TRUNCATE starts from an empty archive. If the open fails, the result is empty bytes.
    zip_t* archive = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!archive)
        return QByteArray();
    for (const ZipEntry& entry : entries) {
        // With freep 0, libzip neither copies nor frees this buffer and reads it only at
        // zip_close, so the entries' contents must outlive that call; here they belong to the
        // caller's list.
        zip_source_t* source = zip_source_buffer(
            archive, entry.content.constData(), static_cast<zip_uint64_t>(entry.content.size()), 0);
        // ZIP_FL_OVERWRITE makes a repeated name replace the earlier entry instead of failing.
        const zip_int64_t index = zip_file_add(archive, entry.name.toUtf8().constData(), source, ZIP_FL_OVERWRITE);
        // Storage is switched only for an entry that was added; all other entries keep libzip's
        // default compression.
        if (index >= 0 && entry.stored)
            zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), ZIP_CM_STORE, 0);
    }
    // The archive is written only here. A failure returns empty bytes rather than a partial file.
    if (zip_close(archive) != 0)
        return QByteArray();
    return ReadFile(path);
}

QList<ZipEntry> UpdateEntries(const QByteArray& program, const QByteArray& tag)
{
    // The executable comes first. Each library is placed under kUpdateLibraryFolder and holds the
    // tag, a space and its own name: tag "new" and library "x" give "new x".
    QList<ZipEntry> entries { { QString::fromUtf16(kUpdateExecutableName), program } };
    for (const char16_t* name : kUpdateLibraryNames) {
        const QString library = QString::fromUtf16(name);
        entries.append({ QString::fromUtf16(kUpdateLibraryFolder) + library, tag + ' ' + library.toUtf8() });
    }
    return entries;
}

// Building m_location from m_dir in the initializer list works because m_dir is declared first and
// is constructed first.
TestInstall::TestInstall()
    : m_location { m_dir.filePath(QStringLiteral("bin/ledrook")), m_dir.filePath(QStringLiteral("lib/ledrook")) }
{
    QDir().mkpath(m_dir.filePath(QStringLiteral("bin")));
    QDir().mkpath(m_location.libraryFolder);
    const QList<ZipEntry> entries = UpdateEntries("old program", "old");
    // front() is the executable. mid(1) holds the libraries, which are written flat into
    // libraryFolder under their bare file names, dropping the archive folder.
    WriteFile(m_location.program, entries.front().content);
    for (const ZipEntry& entry : entries.mid(1))
        WriteFile(m_location.libraryFolder + u'/' + QFileInfo(entry.name).fileName(), entry.content);
}

QList<QByteArray> TestInstall::Contents() const
{
    // Same order as UpdateEntries: the executable, then kUpdateLibraryNames in turn. A missing
    // file reads as empty bytes.
    QList<QByteArray> contents { ReadFile(m_location.program) };
    for (const char16_t* name : kUpdateLibraryNames)
        contents.append(ReadFile(m_location.libraryFolder + u'/' + QString::fromUtf16(name)));
    return contents;
}

QList<QByteArray> TestInstall::OldContents()
{
    QList<QByteArray> contents;
    for (const ZipEntry& entry : UpdateEntries("old program", "old"))
        contents.append(entry.content);
    return contents;
}

QStringList TestInstall::Files() const
{
    // Hidden is included so that dot-files in either folder are listed too.
    const auto filter = QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot;
    return QDir(QFileInfo(m_location.program).absolutePath()).entryList(filter)
        + QDir(m_location.libraryFolder).entryList(filter);
}

// The keys start as zero-filled buffers of libsodium's sizes. If sodium_init fails, the
// constructor returns without generating a pair.
KeyPair::KeyPair()
    : publicKey(crypto_sign_PUBLICKEYBYTES, '\0')
    , secretKey(crypto_sign_SECRETKEYBYTES, '\0')
{
    if (sodium_init() < 0)
        return;
    crypto_sign_keypair(
        reinterpret_cast<unsigned char*>(publicKey.data()), reinterpret_cast<unsigned char*>(secretKey.data()));
}

QByteArray KeyPair::Sign(const QByteArray& message) const
{
    // The detached signature has the fixed size crypto_sign_BYTES, so its length output is not
    // needed and is passed as null.
    QByteArray signature(crypto_sign_BYTES, '\0');
    crypto_sign_detached(reinterpret_cast<unsigned char*>(signature.data()), nullptr,
        reinterpret_cast<const unsigned char*>(message.constData()), static_cast<unsigned long long>(message.size()),
        reinterpret_cast<const unsigned char*>(secretKey.constData()));
    return signature;
}

QByteArray ManifestLines(const QByteArray& version, const QByteArray& archive)
{
    // size is the archive's byte count, and sha256 is its digest in lowercase hex; every line ends
    // in CRLF.
    return "version = " + version + "\r\ndescription = Faster reading\r\nsize = " + QByteArray::number(archive.size())
        + "\r\nsha256 = " + QCryptographicHash::hash(archive, QCryptographicHash::Sha256).toHex() + "\r\n";
}

QByteArray SignManifest(const QByteArray& lines, const KeyPair& signer)
{
    // The signature covers exactly the bytes of lines, trailing CRLF included, and is appended as
    // hex on its own line.
    return lines + "signature = " + signer.Sign(lines).toHex() + "\r\n";
}

bool WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // Truncate drops earlier content. A short write also returns false.
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

QByteArray ReadFile(const QString& path)
{
    QFile file(path);
    // An unreadable file gives empty bytes, the same as an empty file.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace ledrook::test
