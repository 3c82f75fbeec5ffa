/*
 * Prints what the workbook reader makes of sample workbooks instead of asserting on it. Lines
 * reads a fixture through ReadWorkbookLines with a field delimiter and fails the test when the
 * result is not ok. Dump prints each fixture's lines, each cut to 120 characters and followed by
 * its full length. DumpCorpus reads files from a fixed directory outside the fixtures, prints the
 * failure message for a file that cannot be read, and prints the first 14 lines and the line count
 * otherwise.
 */
#include "reading/WorkbookReader.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace ledrook {
namespace {

QStringList Lines(const char* fixture, QChar delimiter = u',')
{
    const Result<QStringList> lines = ReadWorkbookLines(
        test::ReadFixture(QStringLiteral("reading/data/") + QLatin1StringView(fixture)), delimiter);
    EXPECT_TRUE(lines.ok()) << lines.message().toStdString();
    return lines.value();
}

TEST(WorkbookReaderTest, Dump)
{
    // The lines depend on regional settings, so the US settings are used while the files are read.
    ScopedRegionalSettings regional(test::UsRegional());
    for (const char* f : { "formats.xls", "formats.xlsx", "second-sheet-active.xls",
             "second-sheet-active.xlsx", "date1904.xls", "date1904.xlsx", "biff5-cp1251.xls",
             "handmade-parts.xlsx", "long-shared-string.xls" }) {
        std::cout << "== " << f << "\n";
        for (const QString& l : Lines(f))
            std::cout << "[" << l.left(120).toStdString() << "] " << l.size() << "\n";
    }
}

TEST(WorkbookReaderTest, DumpCorpus)
{
    ScopedRegionalSettings regional(test::UsRegional());
    for (const char* f :
        { "cn-citic-xls/example-citic-records.xls", "sg-uob-xls/ACC_TXN_History_1234_clean.xls",
            "it-fineco-cards-xls/my-cards.xls", "de-barclaycard-xlsx/Umsaetze.xlsx",
            "de-targobank-xlsx/targobank-duesseldorf.xlsx", "hu-otp-xlsx/sample-old-format-pre-2026-06.xlsx",
            "it-fineco-xlsx/movements.xlsx", "se-handelsbanken-xlsx/transactions.xlsx" }) {
        std::cout << "== " << f << "\n";
        const auto lines
            = ReadWorkbookLines(QStringLiteral("/work/shared/corpus/real/") + QLatin1StringView(f), u',');
        // A file that fails is reported and skipped, and the remaining files are still read.
        if (!lines) {
            std::cout << "FAIL " << lines.message().toStdString() << "\n";
            continue;
        }
        int n = 0;
        for (const QString& l : lines.value()) {
            if (++n > 14)
                break;
            std::cout << "[" << l.left(200).toStdString() << "]\n";
        }
        std::cout << "lines: " << lines.value().size() << "\n";
    }
}

} // namespace
} // namespace ledrook
