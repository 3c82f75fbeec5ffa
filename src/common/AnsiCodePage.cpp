#include "common/AnsiCodePage.h"

#include <QHash>
#include <QStringDecoder>
#include <QStringEncoder>

namespace ledrook {

namespace {

QString& CurrentCodePage()
{
    static QString name = QString::fromLatin1(kDefaultAnsiCodePage);
    return name;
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

bool EncodeWithCodePage(const QString& codePage, const QString& text, QByteArray& bytes)
{
    const QByteArray name = codePage.toLatin1();
    QStringEncoder encoder(name.constData());
    if (!encoder.isValid())
        return false;
    bytes.clear();
    bytes.reserve(text.size());
    // Encoded one code point at a time so that each unrepresentable one becomes exactly one
    // "?"; ASCII passes straight through and the rest is cached.
    QHash<char32_t, QByteArray> cache;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        if (c.unicode() < 0x80) {
            bytes.append(static_cast<char>(c.unicode()));
            continue;
        }
        qsizetype width = 1;
        char32_t cp = c.unicode();
        if (c.isHighSurrogate() && i + 1 < n && text[i + 1].isLowSurrogate()) {
            cp = QChar::surrogateToUcs4(c, text[i + 1]);
            width = 2;
        }
        auto it = cache.constFind(cp);
        if (it == cache.constEnd()) {
            encoder.resetState();
            QByteArray encoded = encoder(QStringView(text).mid(i, width));
            if (encoder.hasError() || encoded.isEmpty() || (c.isSurrogate() && width == 1))
                encoded = QByteArrayLiteral("?");
            it = cache.insert(cp, encoded);
        }
        bytes.append(*it);
        i += width - 1;
    }
    return true;
}

bool DecodeWithCodePage(const QString& codePage, const QByteArray& bytes, QString& text)
{
    const QByteArray name = codePage.toLatin1();
    QStringDecoder decoder(name.constData());
    if (!decoder.isValid())
        return false;
    text = decoder(bytes);
    return true;
}

QByteArray EncodeAnsi(const QString& text)
{
    QByteArray bytes;
    if (!EncodeWithCodePage(CurrentCodePage(), text, bytes))
        EncodeWithCodePage(QString::fromLatin1(kDefaultAnsiCodePage), text, bytes);
    return bytes;
}

QString DecodeAnsi(const QByteArray& bytes)
{
    QString text;
    if (!DecodeWithCodePage(CurrentCodePage(), bytes, text))
        DecodeWithCodePage(QString::fromLatin1(kDefaultAnsiCodePage), bytes, text);
    return text;
}

} // namespace ledrook
