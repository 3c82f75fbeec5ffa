#include "reading/TextStatementReader.h"

#include "common/AnsiCodePage.h"
#include "common/AsciiBytes.h"
#include "common/DelphiString.h"
#include "common/FilePieces.h"
#include "common/HugePages.h"
#include "common/OrderedBlocks.h"
#include "common/SharedText.h"
#include "common/TextFile.h"
#include "reading/LegacyCodePage.h"

#include <QFile>
#include <QStringDecoder>

#include <algorithm>
#include <array>
#include <functional>
#include <optional>
#include <vector>

namespace ledrook {

namespace {

constexpr QChar kCopyrightSign = u'\u00a9';
constexpr qsizetype kLongSingleLine = 400;
/// Bytes decoded at a time: a line's text shares the storage of its piece, so a text kept from
/// a line keeps a piece of this size alive, not the whole file.
constexpr qsizetype kPieceBytes = qsizetype(4) << 20;
constexpr char kUtf8Mark[] = "\xEF\xBB\xBF";
constexpr qsizetype kFirstBlockBytes = qsizetype(64) << 10;

enum class PieceDecoding { Utf8, Ansi };

/// UTF-8 as text, in a block the kernel may back with huge pages: a statement's text is written
/// once, all of it. Input that is not valid UTF-8 is left to QString::fromUtf8, whose
/// replacement characters the lines have always had.
QString DecodeUtf8(QByteArrayView bytes)
{
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    QString text(bytes.size(), Qt::Uninitialized);
    AdviseHugePages(text.data(), static_cast<std::size_t>(text.size()) * sizeof(QChar));
    const QChar* end = decoder.appendToBuffer(text.data(), bytes);
    if (decoder.hasError())
        return QString::fromUtf8(bytes);
    text.truncate(end - text.constData());
    return text;
}

/// One piece of a file's bytes as text. UTF-8 decoding drops a byte-order mark at the start
/// of what it decodes; after the first piece they are characters of the text and stay.
QString DecodePiece(const QByteArray& piece, PieceDecoding decoding, bool first)
{
    if (decoding == PieceDecoding::Ansi)
        return DecodeAnsi(piece);
    qsizetype marks = 0;
    while (!first && piece.mid(marks * 3, 3) == kUtf8Mark)
        ++marks;
    if (marks == 0)
        return DecodeUtf8(piece);
    return QString(marks, QChar(0xFEFF)) + DecodeUtf8(QByteArrayView(piece).sliced(marks * 3));
}

/// Where a piece is, for the one that decodes it: a view of its bytes, read into `buffer` when
/// they must be read; nothing when they cannot be.
using PieceSource = std::function<std::optional<QByteArrayView>(qsizetype index, QByteArray& buffer)>;

/// The lines of `count` pieces, decoded on two threads and joined in order; nothing when a piece
/// could not be read. Each line shares the storage of its piece instead of taking a block of
/// its own.
std::optional<QStringList> DecodePieces(qsizetype count, PieceDecoding decoding, const PieceSource& pieceAt)
{
    constexpr int kPiecesInFlight = 2;
    struct Place {
        QByteArray buffer;
        QStringList lines;
        bool read = false;
    };
    std::array<Place, kPiecesInFlight> places;
    QStringList lines;
    bool failed = false;
    RunOrderedBlocks(count, kPiecesInFlight,
        [&](BlockThread, qsizetype index, int at) {
            Place& place = places[static_cast<std::size_t>(at)];
            const std::optional<QByteArrayView> bytes = pieceAt(index, place.buffer);
            place.read = bytes.has_value();
            if (!place.read)
                return;
            // A view of the bytes, not a copy: the decoder only reads them.
            const QByteArray piece = QByteArray::fromRawData(bytes->data(), bytes->size());
            AppendLinesSharing(DecodePiece(piece, decoding, index == 0), place.lines);
        },
        [&](qsizetype, int at) {
            Place& place = places[static_cast<std::size_t>(at)];
            if (!place.read) {
                failed = true;
                return false;
            }
            lines.append(std::move(place.lines));
            place.lines = QStringList();
            return true;
        });
    if (failed)
        return std::nullopt;
    return lines;
}

/// The lines of `bytes` from `from` on, decoded a piece at a time. Pieces end after a line
/// feed, which no byte of a multi-byte character in UTF-8 or an ANSI code page is, so every
/// piece decodes as it would within the whole and no line break is cut apart.
QStringList DecodeLinesInPieces(const QByteArray& bytes, qsizetype from, PieceDecoding decoding)
{
    std::vector<qsizetype> ends;
    for (qsizetype start = from; start < bytes.size(); start = ends.back()) {
        qsizetype end = bytes.size();
        if (end - start > kPieceBytes) {
            const qsizetype feed = bytes.indexOf('\n', start + kPieceBytes);
            end = feed < 0 ? bytes.size() : feed + 1;
        }
        ends.push_back(end);
    }
    const std::optional<QStringList> lines = DecodePieces(static_cast<qsizetype>(ends.size()), decoding,
        [&](qsizetype index, QByteArray&) -> std::optional<QByteArrayView> {
            const qsizetype start = index == 0 ? from : ends[static_cast<std::size_t>(index) - 1];
            return QByteArrayView(bytes).sliced(start, ends[static_cast<std::size_t>(index)] - start);
        });
    return lines.value_or(QStringList());
}

QStringList Utf8Lines(const QByteArray& bytes)
{
    return DecodeLinesInPieces(bytes, bytes.startsWith(kUtf8Mark) ? 3 : 0, PieceDecoding::Utf8);
}

QStringList AnsiLines(const QByteArray& bytes)
{
    return DecodeLinesInPieces(bytes, 0, PieceDecoding::Ansi);
}

QStringList LinesSharing(const QString& text)
{
    QStringList lines;
    AppendLinesSharing(text, lines);
    return lines;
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
    if (!bytes.contains('\0'))
        return false;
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
    const TextEncoding marked = DetectByteOrderMark(bytes, markLength);
    if (marked == TextEncoding::Utf8)
        return Utf8Lines(bytes);
    if (marked != TextEncoding::Ansi)
        return LinesSharing(DecodeWithByteOrderMark(bytes));

    QStringConverter::Encoding utf16 = QStringConverter::Utf16LE;
    if (LooksLikeUtf16(bytes, utf16))
        return LinesSharing(DecodeAs(utf16, bytes));
    // Plain ASCII is neither UTF-8 beyond ASCII nor a legacy code page, and holds no "©".
    const bool ascii = IsAsciiBytes(bytes);
    if (!ascii && IsMultiByteUtf8(bytes))
        return Utf8Lines(bytes);
    if (!ascii) {
        QString legacyText;
        const QString legacy = DetectLegacyCodePage(bytes);
        if (!legacy.isEmpty() && DecodeWithCodePage(legacy, bytes, legacyText))
            return LinesSharing(legacyText);
    }

    QStringList lines = AnsiLines(bytes);
    // "Ã©" in an ANSI reading is the UTF-8 "é" of a file without mark.
    if (!(ascii && AnsiReadsAsciiAsAscii()) && HasCopyrightAfterFirstCharacter(lines))
        lines = Utf8Lines(bytes);
    if (lines.size() == 1 && lines.first().size() > kLongSingleLine && bytes.contains('\0')) {
        const QStringList reread = SplitAtLineFeeds(DecodeWithByteOrderMark(bytes));
        lines = HasCopyrightAfterFirstCharacter(reread)
            ? SplitAtLineFeeds(QString::fromUtf8(bytes))
            : SplitAtLineFeeds(DecodeAs(QStringConverter::Utf16LE, bytes));
    }
    return lines;
}

/// What the first reading of a file in pieces tells about its bytes.
enum class PieceVerdict { Ascii, Utf8, Utf8Marked, Whole };

/// Whether the file can be read in pieces as the automatic decoding reads it whole: plain
/// ASCII, or UTF-8 with or without its mark. Files with NUL bytes, other marks or legacy
/// code pages need the whole bytes (`Whole`). `ends` receives where each piece ends.
Result<PieceVerdict> JudgeInPieces(QFile& file, std::vector<qint64>& ends)
{
    FilePieces pieces(file);
    bool ascii = true;
    bool first = true;
    bool utf8Marked = false;
    QByteArrayView piece;
    qint64 end = 0;
    while (true) {
        if (!pieces.Next(piece))
            return Result<PieceVerdict>::Fail(file.errorString());
        if (piece.isEmpty())
            break;
        end += piece.size();
        ends.push_back(end);
        if (first) {
            first = false;
            int markLength = 0;
            const TextEncoding marked = DetectByteOrderMark(QByteArray::fromRawData(piece.data(), piece.size()), markLength);
            utf8Marked = marked == TextEncoding::Utf8;
            if (marked != TextEncoding::Ansi && !utf8Marked)
                return Result<PieceVerdict>::Ok(PieceVerdict::Whole);
        }
        // Marked UTF-8 is read as such whatever follows: only the pieces' ends are wanted.
        if (utf8Marked)
            continue;
        if (piece.contains('\0'))
            return Result<PieceVerdict>::Ok(PieceVerdict::Whole);
        if (IsAsciiBytes(piece))
            continue;
        ascii = false;
        if (!IsMultiByteUtf8(QByteArray::fromRawData(piece.data(), piece.size())))
            return Result<PieceVerdict>::Ok(PieceVerdict::Whole);
    }
    if (utf8Marked)
        return Result<PieceVerdict>::Ok(PieceVerdict::Utf8Marked);
    return Result<PieceVerdict>::Ok(ascii ? PieceVerdict::Ascii : PieceVerdict::Utf8);
}

/// The lines of the pieces of `file` that end at `ends`, decoded on two threads; `skip` bytes
/// of a mark at its start are left out.
Result<QStringList> DecodeFileInPieces(const QFile& file, const std::vector<qint64>& ends, PieceDecoding decoding, qsizetype skip)
{
    std::optional<QStringList> lines = DecodePieces(static_cast<qsizetype>(ends.size()), decoding,
        [&](qsizetype index, QByteArray& buffer) -> std::optional<QByteArrayView> {
            const qint64 start = index == 0 ? 0 : ends[static_cast<std::size_t>(index) - 1];
            buffer.resize(ends[static_cast<std::size_t>(index)] - start);
            if (!ReadFileAt(file, start, buffer.data(), buffer.size()))
                return std::nullopt;
            return QByteArrayView(buffer).sliced(index == 0 ? std::min(skip, buffer.size()) : 0);
        });
    if (!lines)
        return Result<QStringList>::Fail(file.error() != QFileDevice::NoError
                ? file.errorString()
                : QStringLiteral("the file changed while it was read"));
    return Result<QStringList>::Ok(std::move(*lines));
}

/// The automatic decoding of an ASCII or UTF-8 file, read twice in pieces instead of whole;
/// nothing when the file needs its whole bytes.
std::optional<Result<QStringList>> ReadAutomaticallyInPieces(const QString& fileName)
{
    const auto failed = [&fileName](const QString& reason) {
        return Result<QStringList>::Fail(QStringLiteral("Cannot read %1: %2").arg(fileName, reason));
    };
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly) || file.isSequential() || file.handle() < 0)
        return std::nullopt;
    std::vector<qint64> ends;
    const Result<PieceVerdict> verdict = JudgeInPieces(file, ends);
    if (!verdict)
        return failed(verdict.message());
    if (verdict.value() == PieceVerdict::Whole)
        return std::nullopt;
    const bool ascii = verdict.value() == PieceVerdict::Ascii;
    Result<QStringList> lines = DecodeFileInPieces(file, ends, ascii ? PieceDecoding::Ansi : PieceDecoding::Utf8,
        verdict.value() == PieceVerdict::Utf8Marked ? 3 : 0);
    if (!lines)
        return failed(lines.message());
    // An ANSI code page that reads ASCII bytes otherwise may show a "©": the whole reading decides.
    if (ascii && !AnsiReadsAsciiAsAscii() && HasCopyrightAfterFirstCharacter(lines.value()))
        return std::nullopt;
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
        return Utf8Lines(bytes);
    case InputDecoding::Ansi:
        return AnsiLines(bytes);
    case InputDecoding::Utf16LE:
        return LinesSharing(DecodeUtf16(bytes, QStringConverter::Utf16LE, "\xFF\xFE"));
    case InputDecoding::Hebrew:
        return LinesSharing(DecodeCodePage(bytes, "windows-1255"));
    case InputDecoding::Japanese:
        return LinesSharing(DecodeCodePage(bytes, "windows-932"));
    case InputDecoding::Polish:
        return LinesSharing(DecodeCodePage(bytes, "windows-1250"));
    case InputDecoding::None:
        break;
    }
    return {};
}

Result<QStringList> ReadTextStatementLines(const QString& fileName, InputDecoding decoding)
{
    if (decoding == InputDecoding::Automatic) {
        std::optional<Result<QStringList>> read = ReadAutomaticallyInPieces(fileName);
        if (read)
            return std::move(*read);
    }
    Result<QByteArray> bytes = ReadFileBytes(fileName);
    if (!bytes)
        return Result<QStringList>::Fail(bytes.message());
    return Result<QStringList>::Ok(DecodeStatementText(bytes.value(), decoding));
}

std::optional<QStringList> ReadFirstBlockLines(const QString& fileName, InputDecoding decoding)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly) || file.isSequential() || file.size() <= kFirstBlockBytes)
        return std::nullopt;
    QByteArray block = file.read(kFirstBlockBytes);
    if (block.size() < kFirstBlockBytes)
        return std::nullopt;
    // Cut after the last line feed; one long line loses its last UTF-8 character, which may be
    // cut apart. A text block never shows the stray bytes of a broken character.
    qsizetype end = block.lastIndexOf('\n') + 1;
    if (end == 0) {
        end = block.size();
        for (int back = 0; back < 3 && (static_cast<uchar>(block[end - 1]) & 0xC0) == 0x80; ++back)
            --end;
        if (static_cast<uchar>(block[end - 1]) >= 0xC0)
            --end;
    }
    block.truncate(end);
    return DecodeStatementText(block, decoding);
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
