// Real bank exports, read where the shared corpus is present.

#include "reading/workbook/WorkbookReader.h"

#include "support/TestSupport.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <array>

namespace ledrook {
namespace {

// One file to check: its path under the corpus directory, the total number of lines it must give,
// and one zero-based line with its exact expected text.
struct CorpusCase {
    const char* file;
    qsizetype lineCount;
    qsizetype lineIndex;
    const char* expectedLine;
};

TEST(CorpusWorkbooksTest, RealExportsReadAsTheSheetShowsThem)
{
    // A missing corpus skips the test instead of failing it, so the suite still runs without the
    // shared files.
    if (!QFileInfo(test::CorpusDir()).isDir())
        GTEST_SKIP() << "no corpus at " << test::CorpusDir().toStdString();
    // US separators make the expected amounts, with their decimal points and grouping, come out as
    // written.
    ScopedRegionalSettings regional(test::UsRegional());
    const std::array cases {
        CorpusCase { "cn-citic-xls/example-citic-records.xls", 15, 3,
            "2024-11-09,2024-11-09,0.2元现金奖励-笔笔返0.2元,6688,人民币,人民币,-0.20,-0.20" },
        CorpusCase { "sg-uob-xls/ACC_TXN_History_1234_clean.xls", 16, 9,
            "16 Jun 2023,\"Cash Withdrawal-ATM\nNFC Mobile WDL\",800.00,0.00,0.00" },
        CorpusCase { "it-fineco-cards-xls/my-cards.xls", 8, 4,
            ",NAME SURNAME,0000 **** **** 0000,31/12/2024,31/12/2024,Lorem ipsum dolor sit "
            "amet,contabilizzato,pagamento,VISA,a saldo,-50" },
        CorpusCase { "de-barclaycard-xlsx/Umsaetze.xlsx", 20, 7, "Kreditrahmen,\"6.000,00\"" },
        CorpusCase { "de-targobank-xlsx/targobank-duesseldorf.xlsx", 22, 9,
            "2025/11/03,2025/11/03,Kartenzahlung ; SCORE-SB-STATION ; GANDERKESEE 74026606 ; Kartennummer: "
            "400000XXXXXX009X,-53.00,,-7685.78,EUR" },
        CorpusCase { "hu-otp-xlsx/sample-old-format-pre-2026-06.xlsx", 11, 4,
            "2024-01-07 18:45:00,2024-01-07,VÁSÁRLÁS KÁRTYÁVAL,K,MOL "
            "TOLTOALLOMAS,,Üzemanyag,Tankolás,Lakossági "
            "számla,11773016-12345678,-15500.5,HUF" },
        CorpusCase { "it-fineco-xlsx/movements.xlsx", 9, 8,
            "31/12/2024,150.62,,Bonifico SEPA Italia,\"Lorem ipsum dolor sit amet, consectetur adipiscing "
            "elit.\",Contabilizzato" },
        CorpusCase {
            "se-handelsbanken-xlsx/transactions.xlsx", 11, 10, "2025-01-02,2025-01-02,blupp,-228,1017.4" },
    };
    for (const CorpusCase& c : cases) {
        SCOPED_TRACE(c.file);
        const Result<SheetLines> lines
            = ReadWorkbookLines(QDir(test::CorpusDir()).filePath(QString::fromUtf8(c.file)), u',');
        ASSERT_TRUE(lines.ok()) << lines.message().toStdString();
        // The count is asserted before indexing, so a lineIndex beyond the lines is never read.
        ASSERT_EQ(lines.value().lines.size(), c.lineCount);
        EXPECT_EQ(lines.value().lines[c.lineIndex], QString::fromUtf8(c.expectedLine));
    }
}

} // namespace
} // namespace ledrook
