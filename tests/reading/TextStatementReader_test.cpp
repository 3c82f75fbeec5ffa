#include "reading/TextStatementReader.h"

#include "common/AnsiCodePage.h"
#include "common/TextFile.h"

#include <QStringEncoder>
#include <QTemporaryFile>

#include <gtest/gtest.h>

#include <array>

namespace ledrook {
namespace {

QByteArray Utf16LE(const QString& text, bool withMark)
{
    QStringEncoder encoder(QStringConverter::Utf16LE);
    QByteArray bytes = encoder(text);
    return withMark ? QByteArray("\xFF\xFE") + bytes : bytes;
}

TEST(InputEncodingTest, NamesSelectTheirDecodingByFragment)
{
    struct Case {
        const char* name;
        InputDecoding expected;
    };
    constexpr std::array cases {
        Case { "[auto]", InputDecoding::Automatic },
        Case { "Western (ANSI)", InputDecoding::Ansi },
        Case { "UTF8", InputDecoding::Utf8 },
        Case { "Unicode", InputDecoding::Utf16LE },
        Case { "Polish", InputDecoding::Polish },
        Case { "Hebrew", InputDecoding::Hebrew },
        Case { "Japanese", InputDecoding::Japanese },
        Case { "Klingon", InputDecoding::None },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DecodingForInputEncoding(QString::fromLatin1(c.name)), c.expected);
    }
    EXPECT_EQ(InputEncodingNames().first(), QStringLiteral("[auto]"));
    EXPECT_EQ(DecodeStatementText("a,b", InputDecoding::None), QStringList());
}

TEST(AutomaticDecodingTest, ReadsMarksUtf8AndAnsi)
{
    EXPECT_EQ(DecodeStatementText("Caf\xC3\xA9,1\r\nx,2\n", InputDecoding::Automatic),
        (QStringList { QStringLiteral("Caf\u00e9,1"), "x,2" }));
    // German UTF-8 without mark and without "é": still UTF-8, not "Ã¼".
    EXPECT_EQ(DecodeStatementText("M\xC3\xBCnchen", InputDecoding::Automatic),
        QStringList { QStringLiteral("M\u00fcnchen") });
    EXPECT_EQ(DecodeStatementText("Caf\xe9;1", InputDecoding::Automatic),
        QStringList { QStringLiteral("Caf\u00e9;1") });
    EXPECT_EQ(DecodeStatementText(Utf16LE(QStringLiteral("a;b\r\nc;d"), true), InputDecoding::Automatic),
        (QStringList { "a;b", "c;d" }));
    EXPECT_EQ(DecodeStatementText(Utf16LE(QStringLiteral("a;b\r\nc;d"), false), InputDecoding::Automatic),
        (QStringList { "a;b", "c;d" }));
}

TEST(AutomaticDecodingTest, CopyrightSignAfterTheFirstCharacterMeansUtf8)
{
    // An ANSI file that really holds "©" (and other ANSI bytes) is read as UTF-8 all the same.
    const QStringList lines = DecodeStatementText("Bank \xA9 2018;\xE9", InputDecoding::Automatic);
    ASSERT_EQ(lines.size(), 1);
    EXPECT_FALSE(lines.first().contains(QChar(0xA9)));
    // At the very first position it does not count.
    EXPECT_EQ(
        DecodeStatementText("\xA9 x", InputDecoding::Automatic), QStringList { QStringLiteral("\u00a9 x") });
}

// A plain ASCII statement skips the tests for UTF-8, legacy code pages and "©": it must read
// as the ANSI code page reads it, and one byte above 127 anywhere must bring the tests back.
TEST(AutomaticDecodingTest, PlainAsciiReadsAsTheCodePageReadsIt)
{
    QByteArray ascii;
    for (int b = 1; b < 0x80; ++b) {
        if (b != '\r' && b != '\n')
            ascii += static_cast<char>(b);
    }
    ascii = ascii.repeated(3) + "\r\nx,1\n";
    QString expected;
    ASSERT_TRUE(DecodeWithCodePage(QStringLiteral("windows-1252"), ascii, expected));
    EXPECT_EQ(DecodeStatementText(ascii, InputDecoding::Automatic), SplitLines(expected));
    // A "©" anywhere after the first character is not taken as Western text ("©" in the
    // ANSI reading turns it to UTF-8, or the byte is read in a legacy code page).
    for (const qsizetype at : { qsizetype(5), qsizetype(64), qsizetype(200), ascii.size() - 4 }) {
        QByteArray bytes = ascii;
        bytes[at] = '\xA9';
        QString western;
        ASSERT_TRUE(DecodeWithCodePage(QStringLiteral("windows-1252"), bytes, western));
        EXPECT_NE(DecodeStatementText(bytes, InputDecoding::Automatic), SplitLines(western)) << at;
    }
}

TEST(ExplicitDecodingTest, SkipsTheMarkOfItsOwnEncoding)
{
    EXPECT_EQ(DecodeStatementText("\xEF\xBB\xBF"
                                  "a\xC3\xA9",
                  InputDecoding::Utf8),
        QStringList { QStringLiteral("a\u00e9") });
    EXPECT_EQ(DecodeStatementText(Utf16LE(QStringLiteral("x\ny"), true), InputDecoding::Utf16LE),
        (QStringList { "x", "y" }));
    EXPECT_EQ(DecodeStatementText("\xB3\xF3", InputDecoding::Polish),
        QStringList { QStringLiteral("\u0142\u00f3") });
    EXPECT_EQ(DecodeStatementText("\xF9", InputDecoding::Hebrew), QStringList { QStringLiteral("\u05e9") });
    EXPECT_EQ(
        DecodeStatementText("\x82\xA0", InputDecoding::Japanese), QStringList { QStringLiteral("\u3042") });
    EXPECT_EQ(DecodeStatementText("a\xC3\xA9", InputDecoding::Ansi),
        QStringList { QStringLiteral("a\u00c3\u00a9") });
}

/// More than two pieces of statement (pieces are decoded apart): every kind of line break, a
/// line that ends exactly where the first piece may end and one after it that starts with the
/// bytes of a byte-order mark, and no line break at the end.
QByteArray LongStatement(const QByteArray& accent)
{
    constexpr qsizetype kPiece = qsizetype(4) << 20;
    const char* breaks[] = { "\r\n", "\n", "\r", "\n\n" };
    QByteArray bytes;
    const auto addRows = [&](qsizetype until) {
        for (int row = 0; bytes.size() < until; ++row)
            bytes += "01/02/2020,Caf" + accent + " " + QByteArray::number(row) + ",-1.00" + breaks[row % 4];
    };
    addRows(kPiece - 100);
    bytes += QByteArray(kPiece - bytes.size(), 'x');
    bytes += "\n\xEF\xBB\xBFmarked,1.00\r\n";
    addRows(kPiece * 5 / 2);
    bytes += "last,2.00";
    return bytes;
}

/// The first line where `lines` differs from `expected`, with both texts; empty when none does.
std::string FirstDifference(const QStringList& lines, const QStringList& expected)
{
    for (qsizetype i = 0; i < std::max(lines.size(), expected.size()); ++i) {
        const QString got = lines.value(i, QStringLiteral("<none>"));
        const QString want = expected.value(i, QStringLiteral("<none>"));
        if (got != want)
            return QStringLiteral("line %1: \"%2\" instead of \"%3\"").arg(i).arg(got, want).toStdString();
    }
    return {};
}

TEST(ExplicitDecodingTest, ALongStatementDecodesInPiecesAsAWhole)
{
    const QByteArray utf8 = LongStatement("\xC3\xA9");
    EXPECT_EQ(FirstDifference(DecodeStatementText(utf8, InputDecoding::Utf8), SplitLines(QString::fromUtf8(utf8))), "");
    const QByteArray ansi = LongStatement("\xE9");
    EXPECT_EQ(FirstDifference(DecodeStatementText(ansi, InputDecoding::Ansi), SplitLines(DecodeAnsi(ansi))), "");
}

// Plain ASCII and UTF-8 files are read in pieces, the others whole: either way a file must
// read as its bytes decode, across piece ends, marks inside the text and line ends.
TEST(AutomaticDecodingTest, ReadingAFileAgreesWithDecodingItsBytes)
{
    const std::array<QByteArray, 12> contents { QByteArray(), LongStatement("e"), LongStatement("\xC3\xA9"),
        "\xEF\xBB\xBF" + LongStatement("\xC3\xA9"), LongStatement("\xE9"), QByteArray("\xEF\xBB\xBF"),
        QByteArray("Date,Memo\r\n01/02/2020,Caf\xC3\xA9"), QByteArray("Bank \xA9 2018;\xE9\n"),
        Utf16LE(QStringLiteral("a;b\r\nc;d"), true), Utf16LE(QStringLiteral("a;b\r\nc;d"), false),
        QByteArray("\xCF\xF0\xE8\xE2\xE5\xF2,\xEC\xE8\xF0\n\xC4\xE0\xF2\xE0,\xD1\xF3\xEC\xEC\xE0\n"),
        QByteArray("a,b\nc\0,d\n") };
    for (size_t i = 0; i < contents.size(); ++i) {
        SCOPED_TRACE(i);
        QTemporaryFile file;
        ASSERT_TRUE(file.open());
        ASSERT_EQ(file.write(contents[i]), contents[i].size());
        file.close();
        const Result<QStringList> read = ReadTextStatementLines(file.fileName(), InputDecoding::Automatic);
        ASSERT_TRUE(read.ok()) << read.message().toStdString();
        EXPECT_EQ(FirstDifference(read.value(), DecodeStatementText(contents[i], InputDecoding::Automatic)), "");
    }
    const Result<QStringList> missing = ReadTextStatementLines(QStringLiteral("/nonexistent/x.csv"), InputDecoding::Automatic);
    EXPECT_FALSE(missing.ok());
}

// The first block judges whether a large file is binary: cut in mid-character it would show
// stray bytes that a text's whole reading does not have. Its lines are the whole reading's, the
// last one cut short.
TEST(FirstBlockTest, ReadsTheStartOfALargeFileAsTheWholeReadsIt)
{
    const QByteArray oneLine = QByteArray("x") + QByteArray(60000, 'a').replace("a", "\xD0\x96");
    const std::array<QByteArray, 4> contents { LongStatement("\xC3\xA9"), oneLine, LongStatement("\xE9"),
        Utf16LE(QString(50000, QChar(0x416)), true) };
    for (size_t i = 0; i < contents.size(); ++i) {
        SCOPED_TRACE(i);
        QTemporaryFile file;
        ASSERT_TRUE(file.open());
        ASSERT_EQ(file.write(contents[i]), contents[i].size());
        file.close();
        const std::optional<QStringList> block = ReadFirstBlockLines(file.fileName(), InputDecoding::Automatic);
        ASSERT_TRUE(block.has_value());
        ASSERT_FALSE(block->isEmpty());
        const QStringList whole = DecodeStatementText(contents[i], InputDecoding::Automatic);
        ASSERT_LE(block->size(), whole.size());
        const qsizetype last = block->size() - 1;
        EXPECT_EQ(FirstDifference(block->first(last), whole.first(last)), "");
        EXPECT_TRUE(whole[last].startsWith(block->last())) << block->last().right(20).toStdString();
    }
}

TEST(FirstBlockTest, AFileOfOneBlockIsLeftToItsWholeReading)
{
    QTemporaryFile file;
    ASSERT_TRUE(file.open());
    file.write(QByteArray(64 * 1024, '\0'));
    file.close();
    EXPECT_FALSE(ReadFirstBlockLines(file.fileName(), InputDecoding::Automatic).has_value());
    EXPECT_FALSE(ReadFirstBlockLines(QStringLiteral("/nonexistent/x.csv"), InputDecoding::Automatic).has_value());
}

TEST(ExplicitDecodingTest, Utf8LinesReadAsTheWholeTextDecodedAtOnce)
{
    // Invalid bytes become the replacement characters QString::fromUtf8 makes, however the
    // decoding is done.
    const std::array<QByteArray, 7> cases {
        QByteArray("Caf\xC3\xA9,1.00\n\xE2\x82\xAC 2,2.00"),
        QByteArray("bad \xFF byte\nnext"),
        QByteArray("cut at the end \xE2\x82"),
        QByteArray("\xEF\xBB\xBF\xEF\xBB\xBFtwo marks\nx"),
        QByteArray("mark \xEF\xBB\xBF inside"),
        QByteArray("overlong \xC0\xAF and surrogate \xED\xA0\x80"),
        QByteArray("four bytes \xF0\x9F\x92\xB0,3.00"),
    };
    for (const QByteArray& bytes : cases) {
        SCOPED_TRACE(bytes.toStdString());
        const QByteArrayView unmarked = bytes.startsWith("\xEF\xBB\xBF") ? QByteArrayView(bytes).sliced(3) : bytes;
        EXPECT_EQ(FirstDifference(DecodeStatementText(bytes, InputDecoding::Utf8), SplitLines(QString::fromUtf8(unmarked))), "");
    }
}

TEST(SpacedColumnsTest, FirstSpaceOfARunAfterTextAndSpaceBeforeDollarBecomeTabs)
{
    QStringList lines {
        QStringLiteral("ACME STORE   12.50"),
        QStringLiteral("Coffee $4.00"),
        QStringLiteral("  leading  x"),
        QStringLiteral("already\ttabbed  x"),
        QStringLiteral("single spaces only"),
    };
    ConvertSpacedColumnsToTabs(lines);
    EXPECT_EQ(lines[0], QStringLiteral("ACME STORE\t  12.50"));
    EXPECT_EQ(lines[1], QStringLiteral("Coffee\t$4.00"));
    EXPECT_EQ(lines[2], QStringLiteral("  leading\t x"));
    EXPECT_EQ(lines[3], QStringLiteral("already\ttabbed  x"));
    EXPECT_EQ(lines[4], QStringLiteral("single spaces only"));
}

} // namespace
} // namespace ledrook
