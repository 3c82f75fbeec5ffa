#include "services/UpdateSignature.h"

#include <QFile>

#include <sodium.h>

namespace ledrook {

QByteArray UpdatePublicKey()
{
#ifdef LEDROOK_UPDATE_PUBLIC_KEY
    const QByteArray key = QByteArray::fromHex(QByteArrayLiteral(LEDROOK_UPDATE_PUBLIC_KEY));
    return key.size() == crypto_sign_PUBLICKEYBYTES ? key : QByteArray();
#else
    return QByteArray();
#endif
}

bool VerifyFileSignature(const QString& path, const QByteArray& signature, const QByteArray& publicKey)
{
    if (signature.size() != crypto_sign_BYTES || publicKey.size() != crypto_sign_PUBLICKEYBYTES)
        return false;
    if (sodium_init() < 0)
        return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const qint64 size = file.size();
    const auto* key = reinterpret_cast<const unsigned char*>(publicKey.constData());
    const auto* sig = reinterpret_cast<const unsigned char*>(signature.constData());
    if (size == 0)
        return crypto_sign_verify_detached(sig, reinterpret_cast<const unsigned char*>(""), 0, key) == 0;
    const uchar* content = file.map(0, size);
    if (!content)
        return false;
    const bool valid = crypto_sign_verify_detached(sig, content, static_cast<unsigned long long>(size), key) == 0;
    file.unmap(const_cast<uchar*>(content));
    return valid;
}

} // namespace ledrook
