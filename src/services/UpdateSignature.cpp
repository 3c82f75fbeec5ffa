/*
 * Wraps libsodium's Ed25519 detached verification and supplies the build's public key. Lengths are
 * checked before libsodium is called, and a build key of the wrong size is returned as empty.
 */
#include "services/UpdateSignature.h"

#include <sodium.h>

namespace ledrook {

// Ties the header's constant to libsodium's, so a mismatch stops the build.
static_assert(kSignatureBytes == crypto_sign_BYTES);

QByteArray UpdatePublicKey()
{
#ifdef LEDROOK_UPDATE_PUBLIC_KEY
    const QByteArray key = QByteArray::fromHex(QByteArrayLiteral(LEDROOK_UPDATE_PUBLIC_KEY));
    return key.size() == crypto_sign_PUBLICKEYBYTES ? key : QByteArray();
#else
    return QByteArray();
#endif
}

bool VerifySignature(const QByteArray& message, const QByteArray& signature, const QByteArray& publicKey)
{
    if (signature.size() != crypto_sign_BYTES || publicKey.size() != crypto_sign_PUBLICKEYBYTES)
        return false;
    // sodium_init may be called more than once. If initialisation fails, the signature counts as
    // invalid.
    if (sodium_init() < 0)
        return false;
    return crypto_sign_verify_detached(reinterpret_cast<const unsigned char*>(signature.constData()),
               reinterpret_cast<const unsigned char*>(message.constData()),
               static_cast<unsigned long long>(message.size()),
               reinterpret_cast<const unsigned char*>(publicKey.constData()))
        == 0;
}

} // namespace ledrook
