#pragma once

// Downloaded code runs only when it carries a valid Ed25519 signature of the program's maker.

#include <QByteArray>
#include <QString>

namespace ledrook {

/// The public key compiled into the program (the build setting LEDROOK_UPDATE_PUBLIC_KEY, 64
/// hexadecimal digits); empty when the build has none, and then no update can be verified.
QByteArray UpdatePublicKey();

/// Whether `signature` (64 bytes, detached) signs the whole content of the file `path` under
/// `publicKey` (32 bytes). Any other length, an unreadable file or a wrong signature is false.
bool VerifyFileSignature(const QString& path, const QByteArray& signature, const QByteArray& publicKey);

} // namespace ledrook
