#pragma once

// Update archives and signatures made by the tests themselves.

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

namespace ledrook::test {

struct ZipEntry {
    QString name;
    QByteArray content;
    /// Stored rather than deflated.
    bool stored = false;
};

/// The bytes of a ZIP archive holding `entries`.
QByteArray MakeZip(const QList<ZipEntry>& entries);

/// A fresh Ed25519 key pair.
struct KeyPair {
    KeyPair();
    QByteArray Sign(const QByteArray& message) const;

    QByteArray publicKey;
    QByteArray secretKey;
};

/// The lines of a manifest naming `version` and the size and SHA-256 of `archive`, unsigned.
QByteArray ManifestLines(const QByteArray& version, const QByteArray& archive);
/// `lines` followed by the signature line of `signer`.
QByteArray SignManifest(const QByteArray& lines, const KeyPair& signer);

/// Writes `bytes` to `path`; false when that fails.
bool WriteFile(const QString& path, const QByteArray& bytes);
QByteArray ReadFile(const QString& path);

} // namespace ledrook::test
