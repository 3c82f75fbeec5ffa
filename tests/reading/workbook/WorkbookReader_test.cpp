#include "reading/workbook/WorkbookReader.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <array>

namespace ledrook {
namespace {

Result<SheetLines> ReadFixtureLines(const char* fixture, QChar delimiter = u',')
{
    return ReadWorkbookLines(
        test::ReadFixture(QStringLiteral("reading/workbook/data/") + QString::fromUtf8(fixture)), delimiter);
}

QStringList FixtureLines(const char* fixture, QChar delimiter = u',')
{
    const Result<SheetLines> lines = ReadFixtureLines(fixture, delimiter);
    EXPECT_TRUE(lines.ok()) << fixture << ": " << lines.message().toStdString();
    return lines.value().lines;
}

// The same sheet saved as XLS and as XLSX: text, shared strings, #,##0.00, a negative in
// parentheses, built-in and custom dates, a date-time, a 16-digit number in General,
// formulas with cached number, text, boolean and error results, a time, quoting, an empty
// row and a cell after a gap.
const QStringList kFormatsSheet {
    QStringLiteral("Text,Amount,Date"),
    QStringLiteral("Shop,\"1,234.50\",2023/03/15"),
    QStringLiteral("Refund,\"(1,234.50)\",2023/03/16"),
    QStringLiteral("Card,4.12346E+15,2023/03/17 12:30"),
    QStringLiteral("Payee,2469.00,TRUE"),
    QStringLiteral("\"He said \"\"hi\"\", ok\",#N/A,18:00:00"),
    QString(),
    QStringLiteral("Small,1E-10,,12.5%"),
};

TEST(WorkbookReaderTest, ShowsCellsAsTheSheetDoes)
{
    ScopedRegionalSettings regional(test::UsRegional());
    for (const char* fixture : { "formats.xls", "formats.xlsx" }) {
        SCOPED_TRACE(fixture);
        EXPECT_EQ(FixtureLines(fixture), kFormatsSheet);
    }
}

TEST(WorkbookReaderTest, LeavesHiddenRowsEmptyAndCountsThem)
{
    ScopedRegionalSettings regional(test::UsRegional());
    QStringList expected = kFormatsSheet;
    expected[2].clear();
    for (const char* fixture : { "hidden-row.xls", "hidden-row.xlsx" }) {
        SCOPED_TRACE(fixture);
        const Result<SheetLines> sheet = ReadFixtureLines(fixture);
        ASSERT_TRUE(sheet.ok()) << sheet.message().toStdString();
        EXPECT_EQ(sheet.value().lines, expected);
        EXPECT_EQ(sheet.value().hiddenRows, 1);
    }
    EXPECT_EQ(ReadFixtureLines("formats.xlsx").value().hiddenRows, 0); // hidden="false"
}

TEST(WorkbookReaderTest, FollowsRegionalSeparatorsAndTheDelimiter)
{
    ScopedRegionalSettings regional(test::GermanRegional());
    const QStringList expected {
        QStringLiteral("Text;Amount;Date"),
        QStringLiteral("Shop;1.234,50;2023/03/15"),
        QStringLiteral("Refund;(1.234,50);2023/03/16"),
        QStringLiteral("Card;4,12346E+15;2023/03/17 12:30"),
        QStringLiteral("Payee;2469,00;TRUE"),
        QStringLiteral("\"He said \"\"hi\"\", ok\";#N/A;18:00:00"),
        QString(),
        QStringLiteral("Small;1E-10;;12,5%"),
    };
    for (const char* fixture : { "formats.xls", "formats.xlsx" }) {
        SCOPED_TRACE(fixture);
        EXPECT_EQ(FixtureLines(fixture, u';'), expected);
    }
}

TEST(WorkbookReaderTest, ReadsTheActiveSheetAndTheDateSystem)
{
    ScopedRegionalSettings regional(test::UsRegional());
    struct Case {
        const char* fixture;
        QStringList expected;
    };
    const std::array cases {
        Case { "second-sheet-active.xls", { QStringLiteral("second sheet,42") } },
        Case { "second-sheet-active.xlsx", { QStringLiteral("second sheet,42") } },
        Case { "date1904.xls", { QStringLiteral("2023/03/15") } },
        Case { "date1904.xlsx", { QStringLiteral("2023/03/15") } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fixture);
        EXPECT_EQ(FixtureLines(c.fixture), c.expected);
    }
}

TEST(WorkbookReaderTest, SharedStringContinuedInAnotherRecord)
{
    const QStringList lines = FixtureLines("long-shared-string.xls");
    const QString longText = QString(5000, u'x') + QStringLiteral("\u00e9\u0416") + QString(5000, u'y');
    EXPECT_EQ(lines, QStringList({ QStringLiteral("start"), longText, QStringLiteral("end") }));
}

// Excel 95: byte strings in the workbook's code page (1251), LABEL, RK, MULRK, NUMBER, a
// formula whose text result follows in a STRING record, and an error cell.
TEST(WorkbookReaderTest, ReadsBiff5WithItsCodePage)
{
    ScopedRegionalSettings regional(test::UsRegional());
    const QStringList expected {
        QStringLiteral("Дата,Сумма,Получатель"),
        QStringLiteral("2023/03/15,\"-1,234.50\",Магазин"),
        QStringLiteral("2023/03/16,12.50,#N/A"),
    };
    EXPECT_EQ(FixtureLines("biff5-cp1251.xls"), expected);
}

// Parts found through absolute and "../" relationship targets, rich text without its
// phonetic run, escaped CR LF, cells and rows without "r", inline strings, a cached formula
// text, a boolean, an error, an ISO date cell and a styled cell without a value.
TEST(WorkbookReaderTest, ReadsXlsxPartsInLessCommonShapes)
{
    ScopedRegionalSettings regional(test::UsRegional());
    const QStringList expected {
        QString(),
        QStringLiteral("Rich text,\"Line\r\nbreak\",2023/03/15,\"-1,234.50\""),
        QStringLiteral(",inline runs,\"formula, text\""),
        QString(),
        QStringLiteral("TRUE,,#DIV/0!,2024/02/29"),
    };
    EXPECT_EQ(FixtureLines("handmade-parts.xlsx"), expected);
}

TEST(WorkbookReaderTest, RefusesWhatIsNoWorkbook)
{
    const QByteArray xls = test::ReadFixture(QStringLiteral("reading/workbook/data/formats.xls"));
    const QByteArray xlsx = test::ReadFixture(QStringLiteral("reading/workbook/data/formats.xlsx"));
    struct Case {
        const char* name;
        QByteArray bytes;
    };
    const std::array cases {
        Case { "empty", QByteArray() },
        Case { "text", QByteArrayLiteral("Date,Amount\r\n2024-01-01,5\r\n") },
        Case { "compound signature only", xls.left(8) },
        Case { "half a compound file", xls.left(xls.size() / 2) },
        Case { "zip signature only", xlsx.left(4) },
        Case { "half a zip archive", xlsx.left(xlsx.size() / 2) },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Result<SheetLines> lines = ReadWorkbookLines(c.bytes, u',');
        EXPECT_FALSE(lines.ok());
        EXPECT_FALSE(lines.message().isEmpty());
    }
}

TEST(WorkbookReaderTest, ReadsFilesByName)
{
    ScopedRegionalSettings regional(test::UsRegional());
    const Result<SheetLines> lines
        = ReadWorkbookLines(test::FixturePath(QStringLiteral("reading/workbook/data/formats.xlsx")), u',');
    ASSERT_TRUE(lines.ok()) << lines.message().toStdString();
    EXPECT_EQ(lines.value().lines, kFormatsSheet);
    EXPECT_FALSE(
        ReadWorkbookLines(test::FixturePath(QStringLiteral("reading/workbook/data/missing.xlsx")), u',')
            .ok());
}

} // namespace
} // namespace ledrook
