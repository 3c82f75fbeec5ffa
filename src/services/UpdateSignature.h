#pragma once

// Downloaded code runs only when it carries a valid Ed25519 signature of the program's maker.

#include <QByteArray>
#include <QString>

namespace ledrook {

inline constexpr qsizetype kSignatureBytes = 64;

/// The public key compiled into the program (the build setting LEDROOK_UPDATE_PUBLIC_KEY, 64
/// hexadecimal digits); empty when the build has none, and then no update can be verified.
QByteArray UpdatePublicKey();

/// Whether `signature` (64 bytes, detached) signs `message` under `publicKey` (32 bytes). Any
/// other length or a wrong signature is false.
bool VerifySignature(const QByteArray& message, const QByteArray& signature, const QByteArray& publicKey);

} // namespace ledrook
