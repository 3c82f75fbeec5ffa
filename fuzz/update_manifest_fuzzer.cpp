// Arbitrary bytes as a published manifest: reading it must cope with anything. The signed part
// is then signed again with the target's own key, so the fields behind the signature are read
// too: a manifest accepted names a usable size and hash, and no byte of its signed part can
// change without the signature failing.
#include "services/UpdateManifest.h"

#include "services/UpdateVersion.h"

#include <sodium.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

using namespace ledrook;

namespace {

constexpr qint64 kCap = 1024 * 1024;

struct Keys {
    QByteArray publicKey = QByteArray(crypto_sign_PUBLICKEYBYTES, '\0');
    QByteArray secretKey = QByteArray(crypto_sign_SECRETKEYBYTES, '\0');
    Keys()
    {
        const unsigned char seed[crypto_sign_SEEDBYTES] = { 7 };
        if (sodium_init() < 0
            || crypto_sign_seed_keypair(reinterpret_cast<unsigned char*>(publicKey.data()),
                   reinterpret_cast<unsigned char*>(secretKey.data()), seed)
                != 0)
            std::abort();
    }
    QByteArray Sign(const QByteArray& message) const
    {
        QByteArray signature(crypto_sign_BYTES, '\0');
        crypto_sign_detached(reinterpret_cast<unsigned char*>(signature.data()), nullptr,
            reinterpret_cast<const unsigned char*>(message.constData()), static_cast<unsigned long long>(message.size()),
            reinterpret_cast<const unsigned char*>(secretKey.constData()));
        return signature;
    }
};

[[noreturn]] void Fail(const char* what, const QByteArray& bytes)
{
    std::fprintf(stderr, "%s: %s\n", what, bytes.left(200).constData());
    std::abort();
}

void CheckAccepted(const Result<UpdateManifest>& manifest, const QByteArray& bytes)
{
    if (!manifest)
        return;
    const UpdateManifest& m = manifest.value();
    if (m.version.isEmpty() || m.archiveSize <= 0 || m.archiveSize > kCap || m.archiveSha256.size() != 32)
        Fail("accepted an unusable manifest", bytes);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const Keys keys;
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    CheckAccepted(ReadSignedManifest(bytes, keys.publicKey, kCap), bytes);

    QByteArray lines = SplitManifest(bytes).signedPart;
    if (lines.isEmpty())
        lines = bytes.endsWith('\n') ? bytes : bytes + '\n';
    const QByteArray signedBytes = lines + "signature = " + keys.Sign(lines).toHex() + '\n';
    const Result<UpdateManifest> resigned = ReadSignedManifest(signedBytes, keys.publicKey, kCap);
    CheckAccepted(resigned, signedBytes);
    if (resigned && resigned.value().version != ReadVersionFile(lines).version)
        Fail("the version read differs from the version file's", signedBytes);
    if (resigned) {
        QByteArray altered = signedBytes;
        altered[static_cast<qsizetype>(size % static_cast<size_t>(lines.size()))] ^= 0x20;
        if (ReadSignedManifest(altered, keys.publicKey, kCap))
            Fail("a changed byte kept the signature", altered);
    }
    return 0;
}
