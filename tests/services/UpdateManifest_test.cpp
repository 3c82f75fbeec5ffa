/*
 * Tests ReadSignedManifest and SplitManifest. A manifest built by ManifestLines and signed by
 * SignManifest under a KeyPair must give back its version, description, archive size and SHA-256.
 * Each unsigned, re-signed, tampered or malformed variant must fail with one exact message. The
 * third argument is the cap on the archive size a manifest may name. The last test checks that the
 * signature line is found as the final line whatever line ending follows it.
 */
#include "services/UpdateManifest.h"

#include "support/TestSupport.h"
#include "support/UpdateFixtures.h"

#include <QCryptographicHash>

#include <gtest/gtest.h>

#include <array>

namespace ledrook {
namespace {

using test::KeyPair;
using test::ManifestLines;
using test::SignManifest;

// The archive size cap for every read: the 13-byte archive of the first test fits under it, while
// "size = 1001" falls just beyond it.
constexpr qint64 kCap = 1000;

TEST(UpdateManifestTest, ASignedManifestNamesVersionSizeAndHash)
{
    const KeyPair keys;
    const QByteArray archive = "archive bytes";
    const Result<UpdateManifest> manifest
        = ReadSignedManifest(SignManifest(ManifestLines("3.5.0.0", archive), keys), keys.publicKey, kCap);
    ASSERT_TRUE(manifest.ok()) << manifest.message().toStdString();
    EXPECT_EQ(manifest.value().version, QStringLiteral("3.5.0.0"));
    // No description is passed to ManifestLines, so this expects the text the fixture writes for
    // it.
    EXPECT_EQ(manifest.value().description, QStringLiteral("Faster reading"));
    EXPECT_EQ(manifest.value().archiveSize, archive.size());
    EXPECT_EQ(manifest.value().archiveSha256, QCryptographicHash::hash(archive, QCryptographicHash::Sha256));
}

TEST(UpdateManifestTest, RefusesWhatTheMakerDidNotSign)
{
    const KeyPair keys;
    const KeyPair other;
    const QByteArray lines = ManifestLines("3.5.0.0", "archive bytes");
    // A well-formed hash line of 64 hex digits, so the cases that use it fail on the version or
    // the size rather than on the hash.
    const QByteArray sha = "sha256 = " + QByteArray(64, 'a') + "\n";
    QByteArray signatureNotLast = SignManifest(lines, keys);
    // Appending after signing means the signature is no longer the last line, and that counts as
    // unsigned rather than as a bad signature.
    signatureNotLast += "version = 9.9.9.9\n";
    QByteArray tampered = SignManifest(lines, keys);
    // The signature is kept but the signed text is changed, so verification must fail.
    tampered.replace("3.5.0.0", "3.6.0.0");
    struct Case {
        const char* what;
        QByteArray bytes;
        const char* message;
    };
    // Each case expects one exact message, which shows which check refuses it first. For example,
    // the too-large input also has no signature, yet it is refused for its size. The PK bytes are
    // validly signed, yet they are refused as a signature that does not hold.
    const std::array cases {
        Case { "an old unsigned version file", "version=3.5.0.0\r\ndescription=x\r\n", "the version file is not signed" },
        Case { "nothing but a signature", "signature = " + keys.Sign({}).toHex(), "the version file is not signed" },
        Case { "a line after the signature", signatureNotLast, "the version file is not signed" },
        Case { "signed by another key", SignManifest(lines, other), "the signature of the version file does not hold" },
        Case { "a version changed after signing", tampered, "the signature of the version file does not hold" },
        Case { "a signature cut short", lines + "signature = " + keys.Sign(lines).toHex().left(126),
            "the signature of the version file does not hold" },
        Case { "signed bytes that are no text", SignManifest("PK\x03\x04\nversion = 9\n" + sha + "size = 9\n", keys),
            "the signature of the version file does not hold" },
        Case { "no version", SignManifest("size = 5\n" + sha, keys), "the version file names no version" },
        Case { "no size", SignManifest("version = 3.5\n" + sha, keys), "the version file names no usable archive size" },
        Case { "a size beyond the cap", SignManifest("version = 3.5\nsize = 1001\n" + sha, keys),
            "the version file names no usable archive size" },
        Case { "a size of no digits", SignManifest("version = 3.5\nsize = -5\n" + sha, keys),
            "the version file names no usable archive size" },
        Case { "a hash too short", SignManifest("version = 3.5\nsize = 5\nsha256 = abcd\n", keys),
            "the version file names no SHA-256 of the archive" },
        Case { "a hash of no hexadecimal digits",
            SignManifest("version = 3.5\nsize = 5\nsha256 = " + QByteArray(64, 'g') + "\n", keys),
            "the version file names no SHA-256 of the archive" },
        Case { "too large", QByteArray(kMaxManifestBytes + 1, 'x'), "the version file is too large" },
    };
    // All cases share one loop, so SCOPED_TRACE names the failing one in the output.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Result<UpdateManifest> manifest = ReadSignedManifest(c.bytes, keys.publicKey, kCap);
        EXPECT_FALSE(manifest.ok());
        EXPECT_EQ(manifest.message(), QString::fromLatin1(c.message));
    }
}

TEST(UpdateManifestTest, TheSignatureLineIsTheLastWhateverTheLineEnds)
{
    const KeyPair keys;
    // The hash uses uppercase hex digits, and the read below must still succeed.
    const QByteArray lines = "version = 3.5.0.0\nsize = 5\nsha256 = " + QByteArray(64, 'A') + "\n";
    const QByteArray signature = "signature = " + keys.Sign(lines).toHex();
    // The three endings are none, one LF, and CRLF blank lines. Trailing line ends must neither
    // join the signature hex nor make the signature look like it is not last.
    for (const QByteArray& ending : { QByteArray(), QByteArray("\n"), QByteArray("\r\n\r\n") }) {
        SCOPED_TRACE(ending.toStdString());
        // The signed part is every byte before "signature = ", including the newline of the last
        // signed line.
        const ManifestParts parts = SplitManifest(lines + signature + ending);
        EXPECT_EQ(parts.signedPart, lines);
        EXPECT_EQ(parts.signatureHex, keys.Sign(lines).toHex());
        EXPECT_TRUE(ReadSignedManifest(lines + signature + ending, keys.publicKey, kCap).ok());
    }
}

} // namespace
} // namespace ledrook
