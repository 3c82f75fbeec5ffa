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
    EXPECT_EQ(CommaSeparatedToTabs(QStringLiteral("!ENDTRNS")), QStringLiteral("!ENDTRNS"));
    EXPECT_EQ(CommaSeparatedToTabs(QStringLiteral(",,")), QStringLiteral("\t\t"));
}

TEST(IIFLayoutConversionTest, OutputNameReplacesTheExtension)
{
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
        Case { "app/data/statement.xls", "workspace/golden/statement-xls.iif" },
    };
    const ScopedRegionalSettings regional(test::UsRegional());
    QTemporaryDir folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        const QString output = folder.filePath(QStringLiteral("out.IIF"));
        const Status converted = ConvertIIFLayoutFile(test::FixturePath(QString::fromLatin1(c.input)), output);
        ASSERT_TRUE(converted.ok()) << converted.message().toStdString();
        QFile written(output);
        ASSERT_TRUE(written.open(QIODevice::ReadOnly));
        EXPECT_TRUE(test::MatchesGolden(written.readAll(), QString::fromLatin1(c.golden)));
    }
}

TEST(IIFLayoutConversionTest, AFailedConversionLeavesTheOldFile)
{
    QTemporaryDir folder;
    const QString output = folder.filePath(QStringLiteral("old.IIF"));
    ASSERT_TRUE(SaveFileAtomically(output, "kept\r\n").ok());
    const QString damaged = folder.filePath(QStringLiteral("damaged.xlsx"));
    ASSERT_TRUE(SaveFileAtomically(damaged, "PK\x03\x04 not a workbook").ok());
    EXPECT_FALSE(ConvertIIFLayoutFile(damaged, output).ok());
    EXPECT_FALSE(ConvertIIFLayoutFile(folder.filePath(QStringLiteral("missing.csv")), output).ok());
    QFile old(output);
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), QByteArray("kept\r\n"));
}

} // namespace
} // namespace ledrook
