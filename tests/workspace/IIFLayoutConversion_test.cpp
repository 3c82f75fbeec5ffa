/*
 * Tests the conversion of a CSV or spreadsheet that already holds IIF rows into a tab-separated
 * ".IIF" file. Commas outside quotes become tabs, and the output name takes ".IIF" as its
 * extension. The first non-blank line decides whether the input is IIF at all. Inputs without that
 * layout are refused and nothing is written. A failed conversion leaves any existing output
 * unchanged.
 */
#include "workspace/IIFLayoutConversion.h"

#include "common/TextFile.h"
#include "support/TestSupport.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <array>

namespace ledrook {
namespace {

TEST(IIFLayoutConversionTest, TabsOnlyWhereCommasSeparateFields)
{
    // A comma inside a quoted memo stays in its field: turning it into a Tab would shift every
    // later column of the IIF row.
    EXPECT_EQ(CommaSeparatedToTabs(QStringLiteral("TRNS,\"Acme, Inc.\",-42.10,\"a,b\"")),
        QStringLiteral("TRNS\t\"Acme, Inc.\"\t-42.10\t\"a,b\""));
    // A line with no comma comes back unchanged, and each comma between two empty fields still
    // gives one tab.
    EXPECT_EQ(CommaSeparatedToTabs(QStringLiteral("!ENDTRNS")), QStringLiteral("!ENDTRNS"));
    EXPECT_EQ(CommaSeparatedToTabs(QStringLiteral(",,")), QStringLiteral("\t\t"));
}

TEST(IIFLayoutConversionTest, OutputNameReplacesTheExtension)
{
    // Only the last extension is replaced, so "june.2024.csv" keeps ".2024". A name without an
    // extension gets ".IIF" appended.
    EXPECT_EQ(IIFLayoutOutputName(QStringLiteral("/data/june.xlsx")), QStringLiteral("/data/june.IIF"));
    EXPECT_EQ(IIFLayoutOutputName(QStringLiteral("/data/june.2024.csv")), QStringLiteral("/data/june.2024.IIF"));
    EXPECT_EQ(IIFLayoutOutputName(QStringLiteral("/data/june")), QStringLiteral("/data/june.IIF"));
}

TEST(IIFLayoutConversionTest, WritesTabSeparatedAnsiLinesMatchingGoldenFiles)
{
    struct Case {
        const char* input;
        const char* golden;
    };
    const std::array cases {
        Case { "workspace/data/iif-layout.csv", "workspace/golden/iif-layout-csv.iif" },
        Case { "workspace/data/iif-layout.xlsx", "workspace/golden/iif-layout-xlsx.iif" },
    };
    // US regional settings fix the date and number formats, so the spreadsheet's cells produce the
    // same text as the golden files.
    const ScopedRegionalSettings regional(test::UsRegional());
    QTemporaryDir folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        // Both cases write to the same path, and each conversion overwrites the previous case's
        // file.
        const QString output = folder.filePath(QStringLiteral("out.IIF"));
        const IIFLayoutResult converted = ConvertIIFLayoutFile(test::FixturePath(QString::fromLatin1(c.input)), output);
        ASSERT_TRUE(converted.ok()) << converted.message().toStdString();
        QFile written(output);
        ASSERT_TRUE(written.open(QIODevice::ReadOnly));
        EXPECT_TRUE(test::MatchesGolden(written.readAll(), QString::fromLatin1(c.golden)));
    }
}

TEST(IIFLayoutConversionTest, AStatementWithoutIIFLayoutIsRefusedAndNothingWritten)
{
    // Regression: an ordinary bank export was copied into a ".IIF" file that no import takes,
    // and the copy was reported as created.
    QTemporaryDir folder;
    for (const char* input : { "app/data/statement.xls", "gui/data/checking.csv" }) {
        SCOPED_TRACE(input);
        const QString output = folder.filePath(QStringLiteral("plain.IIF"));
        EXPECT_EQ(ConvertIIFLayoutFile(test::FixturePath(QString::fromLatin1(input)), output).outcome,
            IIFLayoutResult::Outcome::NoIIFLayout);
        EXPECT_FALSE(QFile::exists(output));
    }
}

// A line that is empty or holds only spaces is skipped. The first other line must begin with "!",
// which may be inside a quote, so a "!TRNS" header after a "Date" header does not count.
TEST(IIFLayoutConversionTest, IIFLayoutIsKnownByItsFirstLineThatIsNotBlank)
{
    struct Case {
        QStringList lines;
        bool iif;
    };
    const std::array cases {
        Case { { "", "  ", "!TRNS\tDATE", "TRNS\t1/2/2024" }, true },
        Case { { "\"!ACCNT\"\tNAME" }, true },
        Case { { "Date\tAmount", "!TRNS\tDATE" }, false },
        Case { { "TRNS\t1/2/2024" }, false },
        Case { { "", "" }, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines.join(u'|').toStdString());
        EXPECT_EQ(HasIIFLayout(c.lines), c.iif);
    }
}

TEST(IIFLayoutConversionTest, AFailedConversionLeavesTheOldFile)
{
    QTemporaryDir folder;
    const QString output = folder.filePath(QStringLiteral("old.IIF"));
    // The existing output's content must survive both failing conversions below byte for byte.
    ASSERT_TRUE(SaveFileAtomically(output, "kept\r\n").ok());
    const QString damaged = folder.filePath(QStringLiteral("damaged.xlsx"));
    // The ".xlsx" name leads to a spreadsheet read that fails on this content, while "missing.csv"
    // fails because the file does not exist.
    ASSERT_TRUE(SaveFileAtomically(damaged, "PK\x03\x04 not a workbook").ok());
    EXPECT_FALSE(ConvertIIFLayoutFile(damaged, output).ok());
    EXPECT_FALSE(ConvertIIFLayoutFile(folder.filePath(QStringLiteral("missing.csv")), output).ok());
    QFile old(output);
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), QByteArray("kept\r\n"));
}

} // namespace
} // namespace ledrook
