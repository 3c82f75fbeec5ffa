#include "common/AnsiCodePage.h"

#include "common/AsciiBytes.h"
#include "common/HugePages.h"

#include <QHash>
#include <QStringDecoder>
#include <QStringEncoder>

#include <algorithm>
#include <numeric>

namespace ledrook {

namespace {

QString& CurrentCodePage()
{
    static QString name = QString::fromLatin1(kDefaultAnsiCodePage);
    return name;
}

qsizetype AsciiRunEnd(QStringView text, qsizetype from)
{
    const auto end
        = std::find_if(text.begin() + from, text.end(), [](QChar c) { return c.unicode() >= 0x80; });
    return end - text.begin();
}

/// ASCII bytes as text, in a block the kernel may back with huge pages: a statement's text is
/// written once, all of it.
QString WidenAscii(const QByteArray& bytes)
{
    QString text(bytes.size(), Qt::Uninitialized);
    AdviseHugePages(text.data(), static_cast<std::size_t>(text.size()) * sizeof(QChar));
    std::transform(
        bytes.begin(), bytes.end(), text.data(), [](char b) { return QChar(static_cast<unsigned char>(b)); });
    return text;
}

/// Whether the code page reads the bytes 0-127 as ASCII, as every ANSI code page does; asked
/// once per code page.
bool ReadsAsciiAsAscii(const QString& codePage, QStringDecoder& decoder)
{
    thread_local QHash<QString, bool> answers;
    const auto known = answers.constFind(codePage);
    if (known != answers.constEnd())
        return *known;
    QByteArray ascii(0x80, '\0');
    std::iota(ascii.begin(), ascii.end(), char(0));
    const bool same = decoder(ascii) == QString::fromLatin1(ascii) && !decoder.hasError();
    decoder.resetState();
    answers.insert(codePage, same);
    return same;
}

bool IsKnownCodePage(const QString& name)
{
    const QByteArray latin = name.toLatin1();
    return !name.isEmpty() && QStringEncoder(latin.constData()).isValid()
        && QStringDecoder(latin.constData()).isValid();
}

} // namespace

bool SetAnsiCodePage(const QString& name)
{
    if (!IsKnownCodePage(name))
        return false;
    CurrentCodePage() = name;
    return true;
}

QString AnsiCodePage()
{
    return CurrentCodePage();
}

CodePageEncoder::CodePageEncoder(const QString& codePage)
    : m_codePage(codePage.toLatin1())
    , m_encoder(m_codePage.constData())
{
}

// The setting only ever names a known code page.
CodePageEncoder::CodePageEncoder()
    : CodePageEncoder(CurrentCodePage())
{
}

void CodePageEncoder::Append(QStringView text, QByteArray& bytes)
{
    if (!IsValid())
        return;
    // Most texts are ASCII all through: told and narrowed in two passes without early exit,
    // which the compiler turns into wide compares and moves.
    const qsizetype n = text.size();
    const qsizetype at = bytes.size();
    bytes.resize(at + n);
    char* __restrict out = bytes.data() + at;
    const char16_t* __restrict in = text.utf16();
    char16_t any = 0;
    for (qsizetype i = 0; i < n; ++i)
        any |= in[i];
    qsizetype ascii = 0;
    if (any < 0x80) {
        for (qsizetype i = 0; i < n; ++i)
            out[i] = static_cast<char>(in[i]);
        return;
    }
    while (ascii < n && in[ascii] < 0x80) {
        out[ascii] = static_cast<char>(in[ascii]);
        ++ascii;
    }
    bytes.truncate(at + ascii);
    // The rest one code point at a time, so that each unrepresentable one becomes exactly one
    // "?"; ASCII passes straight through and the rest is cached.
    for (qsizetype i = ascii; i < n;) {
        const qsizetype asciiEnd = AsciiRunEnd(text, i);
        if (asciiEnd > i) {
            const qsizetype at = bytes.size();
            bytes.resize(at + asciiEnd - i);
            std::transform(text.begin() + i, text.begin() + asciiEnd, bytes.begin() + at,
                [](QChar c) { return static_cast<char>(c.unicode()); });
            i = asciiEnd;
            continue;
        }
        qsizetype width = 1;
        bytes.append(EncodedCodePoint(text, i, width));
        i += width;
    }
}

const QByteArray& CodePageEncoder::EncodedCodePoint(QStringView text, qsizetype i, qsizetype& width)
{
    const QChar c = text[i];
    width = 1;
    char32_t cp = c.unicode();
    if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
        cp = QChar::surrogateToUcs4(c, text[i + 1]);
        width = 2;
    }
    auto it = m_cache.constFind(cp);
    if (it == m_cache.constEnd()) {
        // A converter of its own: resetting one keeps the error of a character before, which
        // would turn every new character after it into "?".
        QStringEncoder encoder(m_codePage.constData());
        QByteArray encoded = encoder(text.mid(i, width));
        if (encoder.hasError() || encoded.isEmpty() || (c.isSurrogate() && width == 1))
            encoded = QByteArrayLiteral("?");
        it = m_cache.insert(cp, encoded);
    }
    return *it;
}

qsizetype CodePageEncoder::CountLost(QStringView text)
{
    qsizetype lost = 0;
    for (qsizetype i = AsciiRunEnd(text, 0); i < text.size();) {
        qsizetype width = 1;
        if (text[i].unicode() >= 0x80 && EncodedCodePoint(text, i, width) == "?")
            ++lost;
        i += width;
    }
    return lost;
}

bool EncodeWithCodePage(const QString& codePage, const QString& text, QByteArray& bytes)
{
    CodePageEncoder encoder(codePage);
    if (!encoder.IsValid())
        return false;
    bytes.resize(0);
    bytes.reserve(text.size());
    encoder.Append(text, bytes);
    return true;
}

bool DecodeWithCodePage(const QString& codePage, const QByteArray& bytes, QString& text)
{
    const QByteArray name = codePage.toLatin1();
    QStringDecoder decoder(name.constData());
    if (!decoder.isValid())
        return false;
    // Statements are mostly ASCII: spare them the general decoder.
    text = IsAsciiBytes(bytes) && ReadsAsciiAsAscii(codePage, decoder) ? WidenAscii(bytes) : decoder(bytes);
    return true;
}

QByteArray EncodeAnsi(const QString& text)
{
    QByteArray bytes;
    EncodeAnsi(text, bytes);
    return bytes;
}

void EncodeAnsi(const QString& text, QByteArray& bytes)
{
    if (!EncodeWithCodePage(CurrentCodePage(), text, bytes))
        EncodeWithCodePage(QString::fromLatin1(kDefaultAnsiCodePage), text, bytes);
}

bool AnsiReadsAsciiAsAscii()
{
    const QByteArray name = CurrentCodePage().toLatin1();
    QStringDecoder decoder(name.constData());
    return decoder.isValid() && ReadsAsciiAsAscii(CurrentCodePage(), decoder);
}

QString DecodeAnsi(const QByteArray& bytes)
{
    QString text;
    if (!DecodeWithCodePage(CurrentCodePage(), bytes, text))
        DecodeWithCodePage(QString::fromLatin1(kDefaultAnsiCodePage), bytes, text);
    return text;
}

} // namespace ledrook
