#include "reading/TextStatementReader.h"

#include "common/AnsiCodePage.h"
#include "common/DelphiString.h"
#include "common/TextFile.h"
#include "reading/LegacyCodePage.h"

#include <QStringDecoder>

namespace ledrook {

namespace {

constexpr QChar kCopyrightSign = u'\u00a9';
constexpr qsizetype kLongSingleLine = 400;

QString DecodeUtf8(const QByteArray& bytes)
{
    const QByteArray body = bytes.startsWith("\xEF\xBB\xBF") ? bytes.mid(3) : bytes;
    return QString::fromUtf8(body);
}

QString DecodeAs(QStringConverter::Encoding encoding, const QByteArray& bytes)
{
    QStringDecoder decoder(encoding);
    return decoder(bytes);
}

QString DecodeUtf16(const QByteArray& bytes, QStringConverter::Encoding encoding, const char* mark)
{
    return DecodeAs(encoding, bytes.startsWith(mark) ? bytes.mid(2) : bytes);
}

QString DecodeCodePage(const QByteArray& bytes, const char* codePage)
{
    QString text;
    DecodeWithCodePage(QString::fromLatin1(codePage), bytes, text);
    return text;
}

QStringList SplitAtLineFeeds(const QString& text)
{
    QStringList lines = text.split(u'\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

/// A text without byte-order mark that is UTF-16 shows NUL in every other byte.
bool LooksLikeUtf16(const QByteArray& bytes, QStringConverter::Encoding& encoding)
{
    qsizetype oddNuls = 0;
    qsizetype evenNuls = 0;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\0')
            ++(i % 2 == 0 ? evenNuls : oddNuls);
    }
    const qsizetype half = bytes.size() / 2;
    if (half == 0)
        return false;
    if (oddNuls * 4 >= half && evenNuls * 4 < oddNuls) {
        encoding = QStringConverter::Utf16LE;
        return true;
    }
    if (evenNuls * 4 >= half && oddNuls * 4 < evenNuls) {
        encoding = QStringConverter::Utf16BE;
        return true;
    }
    return false;
}

bool HasCopyrightAfterFirstCharacter(const QStringList& lines)
{
    // The joined text would be every line followed by CR LF; only the first character is
    // exempt, so any later line counts from its start.
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const qsizetype from = i == 0 ? 1 : 0;
        if (lines[i].indexOf(kCopyrightSign, from) >= 0)
            return true;
    }
    return false;
}

QStringList DecodeAutomatically(const QByteArray& bytes)
{
    int markLength = 0;
    if (DetectByteOrderMark(bytes, markLength) != TextEncoding::Ansi)
        return SplitLines(DecodeWithByteOrderMark(bytes));

    QStringConverter::Encoding utf16 = QStringConverter::Utf16LE;
    if (LooksLikeUtf16(bytes, utf16))
        return SplitLines(DecodeAs(utf16, bytes));
    if (IsMultiByteUtf8(bytes))
        return SplitLines(QString::fromUtf8(bytes));
    QString legacyText;
    const QString legacy = DetectLegacyCodePage(bytes);
    if (!legacy.isEmpty() && DecodeWithCodePage(legacy, bytes, legacyText))
        return SplitLines(legacyText);

    QStringList lines = SplitLines(DecodeAnsi(bytes));
    // "Ã©" in an ANSI reading is the UTF-8 "é" of a file without mark.
    if (HasCopyrightAfterFirstCharacter(lines))
        lines = SplitLines(QString::fromUtf8(bytes));
    if (lines.size() == 1 && lines.first().size() > kLongSingleLine && bytes.contains('\0')) {
        const QStringList reread = SplitAtLineFeeds(DecodeWithByteOrderMark(bytes));
        lines = HasCopyrightAfterFirstCharacter(reread)
            ? SplitAtLineFeeds(QString::fromUtf8(bytes))
            : SplitAtLineFeeds(DecodeAs(QStringConverter::Utf16LE, bytes));
    }
    return lines;
}

} // namespace

QStringList InputEncodingNames()
{
    return { QStringLiteral("[auto]"), QStringLiteral("Western (ANSI)"), QStringLiteral("UTF8"),
        QStringLiteral("Unicode"), QStringLiteral("Polish"), QStringLiteral("Hebrew"),
        QStringLiteral("Japanese") };
}

InputDecoding DecodingForInputEncoding(const QString& encodingName)
{
    struct Rule {
        const char16_t* fragment;
        InputDecoding decoding;
    };
    static constexpr Rule rules[] = {
        { u"[AUTO]", InputDecoding::Automatic },
        { u"UTF8", InputDecoding::Utf8 },
        { u"WEST", InputDecoding::Ansi },
        { u"UNICODE", InputDecoding::Utf16LE },
        { u"HEBREW", InputDecoding::Hebrew },
        { u"JAPAN", InputDecoding::Japanese },
        { u"POL", InputDecoding::Polish },
    };
    const QString upper = UpperCaseFull(encodingName);
    for (const Rule& rule : rules) {
        if (upper.contains(QStringView(rule.fragment)))
            return rule.decoding;
    }
    return InputDecoding::None;
}

QStringList DecodeStatementText(const QByteArray& bytes, InputDecoding decoding)
{
    switch (decoding) {
    case InputDecoding::Automatic:
        return DecodeAutomatically(bytes);
    case InputDecoding::Utf8:
        return SplitLines(DecodeUtf8(bytes));
    case InputDecoding::Ansi:
        return SplitLines(DecodeAnsi(bytes));
    case InputDecoding::Utf16LE:
        return SplitLines(DecodeUtf16(bytes, QStringConverter::Utf16LE, "\xFF\xFE"));
    case InputDecoding::Hebrew:
        return SplitLines(DecodeCodePage(bytes, "windows-1255"));
    case InputDecoding::Japanese:
        return SplitLines(DecodeCodePage(bytes, "windows-932"));
    case InputDecoding::Polish:
        return SplitLines(DecodeCodePage(bytes, "windows-1250"));
    case InputDecoding::None:
        break;
    }
    return {};
}

Result<QStringList> ReadTextStatementLines(const QString& fileName, InputDecoding decoding)
{
    Result<QByteArray> bytes = ReadFileBytes(fileName);
    if (!bytes)
        return Result<QStringList>::Fail(bytes.message());
    return Result<QStringList>::Ok(DecodeStatementText(bytes.value(), decoding));
}

void ConvertSpacedColumnsToTabs(QStringList& lines)
{
    const auto tabAfterText = [](QString& line, QStringView pattern) {
        qsizetype from = 0;
        bool changed = false;
        for (;;) {
            const qsizetype at = line.indexOf(pattern, from);
            if (at < 0)
                return changed;
            if (at > 0 && line[at - 1] != u' ' && line[at - 1] != u'\t') {
                line[at] = u'\t';
                changed = true;
                from = at + 2;
            } else {
                from = at + 1;
            }
        }
    };
    for (QString& line : lines) {
        if (line.contains(u'\t'))
            continue;
        tabAfterText(line, u"  ");
        tabAfterText(line, u" $");
    }
}

} // namespace ledrook
