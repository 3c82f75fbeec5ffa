#pragma once

// Update archives and signatures made by the tests themselves.

#include "services/ProgramInstall.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace ledrook::test {

struct ZipEntry {
    QString name;
    QByteArray content;
    /// Stored rather than deflated.
    bool stored = false;
};

/// The bytes of a ZIP archive holding `entries`.
QByteArray MakeZip(const QList<ZipEntry>& entries);

/// The entries of an update archive: `program` as the executable and every library the
/// program loads, each holding `tag` followed by its name.
QList<ZipEntry> UpdateEntries(const QByteArray& program, const QByteArray& tag = "new");

/// A program installed in a temporary folder of its own: "bin/ledrook" holding "old program"
/// and "lib/ledrook/" with every library it loads, each holding "old" and its name.
class TestInstall {
public:
    TestInstall();
    const InstallLocation& Location() const { return m_location; }
    /// The bytes of the executable and of each library, in the order of UpdateEntries.
    QList<QByteArray> Contents() const;
    /// What an untouched install holds.
    static QList<QByteArray> OldContents();
    /// The names in both folders, hidden ones too.
    QStringList Files() const;

private:
    QTemporaryDir m_dir;
    InstallLocation m_location;
};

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
