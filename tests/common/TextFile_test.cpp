#include "common/TextFile.h"

#include "common/AnsiCodePage.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <QStringEncoder>

#include <gtest/gtest.h>

namespace ledrook {
namespace {

TEST(SplitLinesTest, BreaksAtCrLfCrOrLf)
{
    EXPECT_EQ(SplitLines(u"a\r\nb\rc\nd"), (QStringList { "a", "b", "c", "d" }));
    EXPECT_EQ(SplitLines(u"a\n\nb\n"), (QStringList { "a", "", "b" }));
    EXPECT_EQ(SplitLines(u""), QStringList());
}

// Line breaks are found four characters at a time: every break must be found at every
// position of a word, beside characters that differ from CR and LF by one bit or are far above.
TEST(SplitLinesTest, FindsEveryBreakWhereverItStands)
{
    const char16_t neighbours[]
        = { u'a', u'\t', u'\x0B', u'\x0C', u'\x0E', u'\x8A', u'\x0D0A', u'\xFF0D', u'\x2028' };
    for (const char16_t brk : { u'\r', u'\n' }) {
        for (qsizetype size = 1; size <= 13; ++size) {
            for (qsizetype at = 0; at < size; ++at) {
                for (const char16_t other : neighbours) {
                    QString text(size, QChar(other));
                    text[at] = QChar(brk);
                    EXPECT_EQ(NextLineBreak(text, 0), at) << "size " << size << " at " << at;
                    EXPECT_EQ(NextLineBreak(text, at + 1), size) << "size " << size << " at " << at;
                    const QStringList expected = at + 1 == size
                        ? QStringList { text.left(at) }
                        : QStringList { text.left(at), text.mid(at + 1) };
                    EXPECT_EQ(SplitLines(text), expected) << "size " << size << " at " << at;
                }
            }
        }
    }
}

TEST(AnsiTextTest, WritesCodePageBytesWithCrLfAndQuestionMarks)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(
        WriteAnsiLines(buffer, { QStringLiteral("Caf\u00e9 \u20ac"), QStringLiteral("\u4e00\U0001F600x") }));
    EXPECT_EQ(buffer.data(), QByteArray("Caf\xe9 \x80\r\n??x\r\n"));
}

TEST(AnsiTextTest, OtherCodePagesAndUnknownNames)
{
    QByteArray bytes;
    ASSERT_TRUE(EncodeWithCodePage(QStringLiteral("windows-1250"), QStringLiteral("\u0142\u00e9"), bytes));
    EXPECT_EQ(bytes, QByteArray("\xb3\xe9"));
    EXPECT_FALSE(EncodeWithCodePage(QStringLiteral("no-such-page"), QStringLiteral("x"), bytes));
    EXPECT_FALSE(SetAnsiCodePage(QStringLiteral("no-such-page")));
    EXPECT_EQ(AnsiCodePage(), QStringLiteral("windows-1252"));
}

TEST(AnsiTextTest, AnEncoderAppendsPiecesAsTheWholeIsEncoded)
{
    // A lone surrogate, a pair, a character the code page lacks and one it holds, met again
    // after the encoder cached them.
    const QStringList pieces { QStringLiteral("Caf\u00e9 "), QStringLiteral("\u20ac\u4e00"),
        QStringLiteral("\U0001F600x"), QString(QChar(0xD800)) + u'y', QStringLiteral("\u00e9\u4e00") };
    CodePageEncoder encoder;
    QByteArray bytes = "start ";
    for (const QString& piece : pieces)
        encoder.Append(piece, bytes);
    EXPECT_EQ(bytes, "start " + EncodeAnsi(pieces.join(QString())));
    EXPECT_EQ(bytes, QByteArray("start Caf\xe9 \x80??x?y\xe9?"));
    // A character the code page holds, met first after one it lacks, is still written.
    CodePageEncoder fresh;
    QByteArray after;
    fresh.Append(QStringLiteral("\u4e00\u00fc"), after);
    EXPECT_EQ(after, QByteArray("?\xfc"));
}

TEST(AnsiTextTest, LongTextsEncodeAsTheConverterEncodesTheirCharacters)
{
    // ASCII goes through on a path of its own: a character beyond it in any place must still
    // come out as the converter makes it, or as "?".
    const auto plain = [](const QString& text) {
        QByteArray bytes = "<";
        for (const QChar c : text) {
            QStringEncoder converter(kDefaultAnsiCodePage);
            const QByteArray one = converter(QStringView(&c, 1));
            bytes += converter.hasError() || one.isEmpty() ? QByteArray("?") : one;
        }
        return bytes;
    };
    CodePageEncoder encoder;
    for (const char16_t other : { u'\u00e9', u'\u20ac', u'\u4e00', u'\u0080', u'\u0081' }) {
        for (qsizetype size = 0; size <= 40; ++size) {
            for (qsizetype at = 0; at <= size; ++at) {
                QString text(size, u'a');
                for (qsizetype i = 0; i < size; ++i)
                    text[i] = QChar(static_cast<char16_t>(u'!' + i % 90));
                if (at < size)
                    text[at] = QChar(other);
                QByteArray bytes = "<";
                encoder.Append(text, bytes);
                ASSERT_EQ(bytes, plain(text)) << size << " " << at;
            }
        }
    }
}

TEST(AnsiTextFileTest, EncodedLinesFollowTheLinesWrittenBefore)
{
    // Past a few megabytes the file is put on disk as it grows; its bytes stay as written.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("out.iif"));
    const QByteArray block = QByteArray(1 << 20, 'x') + "\r\n";
    QByteArray expected;
    {
        AnsiTextFile file(path);
        for (int i = 0; i < 20; ++i) {
            file.Write(QStringLiteral("line \u00e9 %1").arg(i));
            file.WriteEncoded(block);
            expected += "line \xe9 " + QByteArray::number(i) + "\r\n" + block;
        }
        file.Write(QStringLiteral("end"));
        expected += "end\r\n";
        ASSERT_TRUE(file.Commit().ok());
    }
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll() == expected);
}

TEST(ByteOrderMarkTest, DecodesByMarkElseAnsi)
{
    EXPECT_EQ(DecodeWithByteOrderMark(QByteArray("\xEF\xBB\xBF"
                                                 "caf\xC3\xA9")),
        QStringLiteral("caf\u00e9"));
    EXPECT_EQ(DecodeWithByteOrderMark(QByteArray("\xFF\xFE"
                                                 "a\0b\0",
                  6)),
        QStringLiteral("ab"));
    EXPECT_EQ(DecodeWithByteOrderMark(QByteArray("\xFE\xFF\0a\0b", 6)), QStringLiteral("ab"));
    EXPECT_EQ(DecodeWithByteOrderMark(QByteArray("caf\xe9")), QStringLiteral("caf\u00e9"));
}

TEST(SaveTextFileTest, ReplacesAtomicallyAndReportsFailure)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("out.iif"));
    ASSERT_TRUE(SaveAnsiTextFile(path, { QStringLiteral("one") }).ok());
    ASSERT_TRUE(SaveAnsiTextFile(path, { QStringLiteral("two") }).ok());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("two\r\n"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList { "out.iif" }); // no temporary left

    const QString missingFolder = dir.filePath(QStringLiteral("missing/out.iif"));
    const Status status = SaveAnsiTextFile(missingFolder, { QStringLiteral("x") });
    EXPECT_FALSE(status.ok());
    EXPECT_TRUE(status.message().startsWith(QStringLiteral("Cannot write ") + missingFolder));
    EXPECT_FALSE(QFile::exists(missingFolder));
}

} // namespace
} // namespace ledrook
