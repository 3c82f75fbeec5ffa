#include "support/UpdateFixtures.h"

#include <QCryptographicHash>
#include <QFile>
#include <QTemporaryDir>

#include <sodium.h>
#include <zip.h>

namespace ledrook::test {

QByteArray MakeZip(const QList<ZipEntry>& entries)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.zip"));
    int error = 0;
    zip_t* archive = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!archive)
        return QByteArray();
    for (const ZipEntry& entry : entries) {
        zip_source_t* source = zip_source_buffer(
            archive, entry.content.constData(), static_cast<zip_uint64_t>(entry.content.size()), 0);
        const zip_int64_t index = zip_file_add(archive, entry.name.toUtf8().constData(), source, ZIP_FL_OVERWRITE);
        if (index >= 0 && entry.stored)
            zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), ZIP_CM_STORE, 0);
    }
    if (zip_close(archive) != 0)
        return QByteArray();
    return ReadFile(path);
}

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
    QByteArray signature(crypto_sign_BYTES, '\0');
    crypto_sign_detached(reinterpret_cast<unsigned char*>(signature.data()), nullptr,
        reinterpret_cast<const unsigned char*>(message.constData()), static_cast<unsigned long long>(message.size()),
        reinterpret_cast<const unsigned char*>(secretKey.constData()));
    return signature;
}

QByteArray ManifestLines(const QByteArray& version, const QByteArray& archive)
{
    return "version = " + version + "\r\ndescription = Faster reading\r\nsize = " + QByteArray::number(archive.size())
        + "\r\nsha256 = " + QCryptographicHash::hash(archive, QCryptographicHash::Sha256).toHex() + "\r\n";
}

QByteArray SignManifest(const QByteArray& lines, const KeyPair& signer)
{
    return lines + "signature = " + signer.Sign(lines).toHex() + "\r\n";
}

bool WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

QByteArray ReadFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace ledrook::test
