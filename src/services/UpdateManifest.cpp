/*
 * Turns the downloaded version file into an UpdateManifest. SplitManifest cuts off the last
 * "signature = hex" line. The bytes before it must be plain text and pass VerifySignature. Only
 * then does ReadVersionFile parse them, and the size and SHA-256 fields are checked. Since parsing
 * reads only the signed part, no unsigned line can set any field.
 */
#include "services/UpdateManifest.h"

#include "common/DelphiString.h"
#include "services/UpdateSignature.h"
#include "services/UpdateVersion.h"

namespace ledrook {

namespace {

constexpr QByteArrayView kSignatureName = "signature";
constexpr qsizetype kSha256Bytes = 32;
// Twelve decimal digits stay far below qint64's limit, so the accumulation in ReadSize cannot
// overflow.
constexpr qsizetype kMaxSizeDigits = 12;

/// A line break that ends the text is no line of its own.
QByteArrayView WithoutFinalLineBreaks(QByteArrayView text)
{
    // Strips every trailing \n and \r, so a file ending in "\r\n\r\n" still yields its last real
    // line.
    while (text.endsWith('\n') || text.endsWith('\r'))
        text.chop(1);
    return text;
}

/// Text a maker writes: UTF-8 without control characters other than tab and line ends. Signed
/// bytes of another kind (an archive) are never read as a manifest.
bool IsPlainText(const QByteArray& bytes)
{
    for (const char c : bytes) {
        const auto u = static_cast<unsigned char>(c);
        if ((u < 0x20 && c != '\t' && c != '\r' && c != '\n') || u == 0x7F)
            return false;
    }
    // The round trip through QString catches invalid UTF-8: decoding replaces bad sequences, so
    // the re-encoded bytes differ.
    return QString::fromUtf8(bytes).toUtf8() == bytes;
}

std::optional<qint64> ReadSize(const QString& text)
{
    // Empty text gives nullopt. Zero passes here and is refused by the caller.
    if (text.isEmpty() || text.size() > kMaxSizeDigits)
        return std::nullopt;
    qint64 size = 0;
    for (const QChar c : text) {
        if (!IsAsciiDigit(c))
            return std::nullopt;
        size = size * 10 + (c.unicode() - u'0');
    }
    return size;
}

QByteArray ReadHex(const QString& text, qsizetype bytes)
{
    // A wrong length gives an empty array, which callers treat as missing; for example, 63 digits
    // for a 32-byte hash.
    if (text.size() != bytes * 2)
        return QByteArray();
    for (const QChar c : text) {
        if (!IsAsciiDigit(c) && !(c.toLower() >= u'a' && c.toLower() <= u'f'))
            return QByteArray();
    }
    return QByteArray::fromHex(text.toLatin1());
}

} // namespace

ManifestParts SplitManifest(const QByteArray& bytes)
{
    const QByteArrayView text = WithoutFinalLineBreaks(bytes);
    // The last break left after trimming separates the signed lines from the signature line. A
    // one-line file has none and counts as unsigned.
    const qsizetype lastBreak = text.lastIndexOf('\n');
    if (lastBreak < 0)
        return {};
    const QByteArray lastLine = text.sliced(lastBreak + 1).toByteArray();
    const qsizetype equals = lastLine.indexOf('=');
    // The name before "=" is trimmed and lower-cased, so "Signature = ..." also matches.
    if (equals < 0 || lastLine.left(equals).trimmed().toLower() != kSignatureName)
        return {};
    // The signed part keeps its final line break, so the signature covers exactly the bytes up to
    // the start of the signature line.
    return ManifestParts { bytes.left(lastBreak + 1), lastLine.mid(equals + 1).trimmed() };
}

Result<UpdateManifest> ReadSignedManifest(
    const QByteArray& bytes, const QByteArray& publicKey, qint64 maxArchiveBytes)
{
    using Fail = Result<UpdateManifest>;
    if (bytes.size() > kMaxManifestBytes)
        return Fail::Fail(QStringLiteral("the version file is too large"));
    const ManifestParts parts = SplitManifest(bytes);
    if (parts.signedPart.isEmpty())
        return Fail::Fail(QStringLiteral("the version file is not signed"));
    // A signature that is not exactly 128 hexadecimal digits becomes empty and then fails
    // VerifySignature's length check.
    const QByteArray signature = ReadHex(QString::fromLatin1(parts.signatureHex), kSignatureBytes);
    // Both the text check and the signature check report the same message.
    if (!IsPlainText(parts.signedPart) || !VerifySignature(parts.signedPart, signature, publicKey))
        return Fail::Fail(QStringLiteral("the signature of the version file does not hold"));
    const UpdateVersionInfo info = ReadVersionFile(parts.signedPart);
    const std::optional<qint64> size = ReadSize(info.size);
    const QByteArray sha256 = ReadHex(info.sha256, kSha256Bytes);
    if (info.version.isEmpty())
        return Fail::Fail(QStringLiteral("the version file names no version"));
    // A size of 0, or one beyond the caller's limit, is refused. For example, 300000000 exceeds
    // the 269484032 that VerifyUpdate passes.
    if (!size || *size == 0 || *size > maxArchiveBytes)
        return Fail::Fail(QStringLiteral("the version file names no usable archive size"));
    if (sha256.isEmpty())
        return Fail::Fail(QStringLiteral("the version file names no SHA-256 of the archive"));
    return Result<UpdateManifest>::Ok(UpdateManifest { info.version, info.description, *size, sha256 });
}

} // namespace ledrook
