// Every real bank export of the shared corpus, converted through the session as a new user
// would (no profile, default options), under United States settings and under those of the
// bank's country. The figures were checked by hand against each statement. A comment marks
// the statements that the recognition rules themselves read poorly (a header word missing from
// the vocabulary, a code page the bytes do not reveal, days that never exceed 12): the figures
// pin that reading, so that a change to it is noticed.

#include "common/AnsiCodePage.h"
#include "common/DateUtils.h"
#include "model/ParsedTransaction.h"
#include "reading/DateHelper.h"
#include "support/TestSupport.h"
#include "workspace/ConversionSession.h"
#include "workspace/SessionListener.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <array>

namespace ledrook {
namespace {

class SilentListener : public SessionListener {
public:
    void ShowMessage(MessageKind, const QString&) override { }
};

/// One statement: its folder in the corpus, the locale of its bank's country, the number of
/// transactions found and of those converted (the rows with a readable date), and one row
/// checked by value.
struct CorpusCase {
    const char* id;
    const char* locale;
    int found;
    int converted;
    int row; // -1: no row to check
    const char* date; // yyyy-MM-dd; "" for a row without date; nullptr: not checked
    double amount;
    const char* checkNumber = nullptr;
};

// clang-format off
constexpr std::array kCases {
    CorpusCase { "at-easybank", "de_AT", 10, 10, 4, "2014-01-19", -1001.00 },
    // "Haben" is no credit word: "Soll" alone is read as a signed amount.
    CorpusCase { "at-ingdiba", "de_AT", 6, 6, 1, "2013-12-31", 34.56 },
    CorpusCase { "at-raiffeisen-elba", "de_AT", 73, 73, 0, "2017-09-18", -33.87 },
    // A ".dat" file is not read.
    CorpusCase { "at-raiffeisen-rcm", "de_AT", 0, 0, -1, nullptr, 0 },
    CorpusCase { "au-woolworthsmoney", "en_AU", 6, 4, 0, "2001-01-01", -10.99 },
    // "debet" is no debit word: "credit" alone becomes the amount and "Bedrag" is not tried.
    CorpusCase { "be-kbc", "nl_BE", 1, 1, 0, "2018-02-28", 0 },
    CorpusCase { "br-bancodobrasil", "pt_BR", 23, 23, 22, "2012-11-05", -100.00 },
    CorpusCase { "ca-bmo", "en_CA", 4, 4, 1, "2023-05-18", -68.32 },
    CorpusCase { "ca-eqbank", "en_CA", 26, 26, 3, "2025-01-14", -1234.56 },
    CorpusCase { "ca-td", "en_CA", 9, 9, 3, "2023-05-01", 0.01 },
    CorpusCase { "cd-tmb", "fr_CD", 153, 153, 15, "2023-12-13", 785.00 },
    // "Belastung" and "Gutschrift" are not in the vocabulary: the first money column met (the
    // credits) is taken as money out.
    CorpusCase { "ch-blkb-tab", "de_CH", 256, 256, 0, "2016-07-08", -173.69 },
    CorpusCase { "ch-postfinance", "it_CH", 25, 25, 0, "2024-02-21", -36.05 },
    CorpusCase { "ch-postfinance-tab", "de_CH", 23, 23, 7, "2009-03-25", 4570.25 },
    CorpusCase { "ch-ubs", "fr_CH", 18, 18, 2, "2024-12-04", -1808.00 },
    // The debit word "Zahlung" claims "Zahlungszweck" as the amount column.
    CorpusCase { "ch-zkb", "de_CH", 42, 40, 0, "2017-12-30", 0 },
    // GBK text read as Windows-1252, no header found: the column names come from the preamble.
    CorpusCase { "cn-alipay", "zh_CN", 10, 10, 0, "2023-02-12", 0 },
    // "借 Dr" is no debit code.
    CorpusCase { "cn-bocom", "zh_CN", 6, 6, 1, "2024-02-02", 3.21 },
    CorpusCase { "cn-citic-xls", "zh_CN", 13, 13, 1, "2024-11-09", -0.20 },
    // No header word is known: the title line is taken as a one-column header.
    CorpusCase { "cn-icbc", "zh_CN", 11, 11, 0, "2023-05-02", 0 },
    CorpusCase { "cz-raiffeisen", "cs_CZ", 1, 1, 0, "2018-05-27", -1.00 },
    CorpusCase { "de-barclaycard-xlsx", "de_DE", 7, 7, 5, "2020-09-11", -250.00 },
    // The header scores 2 and is not found; every day is 12 or less, read month first.
    CorpusCase { "de-comdirect", "de_DE", 4, 4, 0, "2023-06-10", 0 },
    CorpusCase { "de-commerzbank", "de_DE", 7, 7, 2, "2025-01-21", -12.34 },
    // A stray quote joins the last three records; the days left are 12 or less.
    CorpusCase { "de-dkb", "de_DE", 6, 6, 0, "2025-08-12", 200.00 },
    CorpusCase { "de-ing", "de_DE", 20, 20, 11, "2025-11-26", 144.48 },
    // "Soll" is matched first and "Haben" is unknown: credits read 0.
    CorpusCase { "de-postbank", "de_DE", 56, 56, 4, "2025-12-30", 0 },
    // Every day is 12 or less: read month first.
    CorpusCase { "de-sparkasse-camt", "de_DE", 10, 10, 0, "2025-08-12", -99.80 },
    CorpusCase { "de-targobank-csv", "de_DE", 11, 11, 10, "2025-10-11", 83.16 },
    CorpusCase { "de-targobank-xlsx", "de_DE", 9, 9, 8, "2025-11-05", -8.99 },
    CorpusCase { "de-vrbank", "de_DE", 5, 5, 1, "2025-12-01", -453.11 },
    CorpusCase { "dk-nordea", "da_DK", 6, 6, 3, "2012-10-12", -995.00 },
    CorpusCase { "es-ing", "es_ES", 10, 10, 4, "2022-05-14", -17.60 },
    CorpusCase { "fr-boursorama", "fr_FR", 5, 5, 4, "2022-06-08", -11.64 },
    CorpusCase { "fr-unnamed", "fr_FR", 9, 9, 0, "2014-01-22", -10.00 },
    CorpusCase { "hk-hsbc", "en_HK", 10, 10, 5, "2025-03-12", 12500.00 },
    // "Összeg" is not in the vocabulary and whole forints do not look like money.
    CorpusCase { "hu-otp-xlsx", "hu_HU", 10, 10, 0, "2024-01-02", 0 },
    // A leading apostrophe hides every date.
    CorpusCase { "id-bca", "id_ID", 4, 0, 0, "", 72100000.00 },
    CorpusCase { "id-mandiri", "id_ID", 4, 4, 3, "2026-01-20", -2500000.00 },
    CorpusCase { "ie-boi", "en_IE", 27, 27, 0, "2017-09-01", 428.03 },
    // "Importo" is not in the vocabulary and whole euros do not look like money.
    CorpusCase { "it-fineco-cards-xls", "it_IT", 2, 2, 0, "2024-12-31", 0 },
    CorpusCase { "it-fineco-xlsx", "it_IT", 2, 2, 0, "2024-12-31", -9.99 },
    // Dates written 2012:03:01 are not dates, and "Amount" names an empty cell.
    CorpusCase { "lt-danske", "lt_LT", 0, 0, -1, nullptr, 0 },
    // The unnamed column of record types (10, 20, ...) is taken as the amount.
    CorpusCase { "lt-swedbank", "lt_LT", 11, 11, 1, "2012-01-02", -20.00 },
    // No header: the balance before the transaction is the first money column.
    CorpusCase { "nl-asn", "nl_NL", 11, 11, 1, "2022-06-17", 354.21 },
    CorpusCase { "nl-bunq", "nl_NL", 7, 7, 0, "2018-12-06", -8.78 },
    CorpusCase { "nl-ing", "nl_NL", 6, 6, 0, "2020-02-13", -1.25 },
    // "CreditDebet" is claimed as the credit column, so its D/C codes give no sign.
    CorpusCase { "nl-knab", "nl_NL", 28, 28, 0, "2019-06-21", 827.75 },
    // A record without its opening quote is joined with the next one.
    CorpusCase { "nl-rabobank", "nl_NL", 2, 1, 0, "2018-03-01", -337.49 },
    // Every day is 12 or less: read month first.
    CorpusCase { "nz-kiwibank", "en_NZ", 4, 4, 0, "2024-02-01", -45.20 },
    // Windows-1251 text read as Windows-1252: the income column is taken as money out.
    CorpusCase { "ru-alfabank", "ru_RU", 3, 3, 0, "2017-05-31", -33123.56 },
    // "9,01" reads as a date, so the operation-type column becomes money out.
    CorpusCase { "ru-sberbank", "ru_RU", 11, 11, 0, "2019-10-31", -508.60 },
    // No header found: the column names come from two-field preamble lines.
    CorpusCase { "ru-vtb", "ru_RU", 6, 6, 2, "2019-07-06", 0 },
    CorpusCase { "se-handelsbanken-xlsx", "sv_SE", 2, 2, 0, "2025-01-02", -238.00 },
    CorpusCase { "sg-ocbc", "en_SG", 8, 8, 2, "2018-04-17", -66.66 },
    CorpusCase { "sg-uob-xls", "en_SG", 8, 8, 3, "2023-06-05", 545.05 },
    CorpusCase { "uk-johnlewis", "en_GB", 8, 8, 5, "2020-04-21", 1234.56 },
    CorpusCase { "uk-lloyds", "en_GB", 12, 12, 3, "2023-12-01", 2000.00 },
    CorpusCase { "uk-nationwide-midata", "en_GB", 10, 10, 0, "2025-07-19", -53.00 },
    CorpusCase { "uk-nationwide-statement", "en_GB", 8, 8, 0, "2025-05-13", -30.00 },
    CorpusCase { "us-bofa", "en_US", 5, 5, 1, "2015-10-02", -4485.57 },
    // Dates such as 20091224120000[0:GMT] are not read: every row gets today's date. "CHECK"
    // is no debit code, so the check is a credit.
    CorpusCase { "us-chase-2009", "en_US", 9, 9, 1, nullptr, 20.00 },
    CorpusCase { "us-chase-card", "en_US", 8, 8, 3, "2015-10-22", 2655.83 },
    CorpusCase { "us-chase-checking", "en_US", 3, 3, 1, "2015-12-15", 7.00, "1" },
    CorpusCase { "us-dcu", "en_US", 10, 10, 0, "2021-12-31", -7971.39 },
    CorpusCase { "us-discover", "en_US", 5, 5, 1, "2015-11-25", -227.84 },
    CorpusCase { "us-mint", "en_US", 7, 7, 1, "2014-02-03", -331.63 },
    CorpusCase { "us-schwab", "en_US", 4, 4, 2, "2022-08-09", -75.00, "558" },
    CorpusCase { "za-absa", "en_ZA", 15, 15, 1, "2020-06-26", 2000.00 },
    // Every day is 12 or less: read month first.
    CorpusCase { "zm-stanbic", "en_ZM", 4, 4, 1, "2020-07-02", -600.00 },
};
// clang-format on

class CorpusTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!QFileInfo(test::CorpusDir()).isDir())
            GTEST_SKIP() << "no corpus at " << test::CorpusDir().toStdString();
        // The two-digit year window and the confirmation of the day/month order depend on the
        // year: the figures were checked in 2026.
        TDateHelper::SetTodayYearForTesting(2026);
        m_codePage = AnsiCodePage();
        SetAnsiCodePage(QString::fromLatin1(kDefaultAnsiCodePage));
    }
    void TearDown() override
    {
        TDateHelper::SetTodayYearForTesting(0);
        TDateHelper::Initialize();
        SetAnsiCodePage(m_codePage);
    }

    static QString StatementFile(const char* id)
    {
        const QDir folder(QDir(test::CorpusDir()).filePath(QString::fromLatin1(id)));
        const QStringList files = folder.entryList(QDir::Files);
        return files.size() == 1 ? folder.filePath(files.first()) : QString();
    }

    void Convert(const CorpusCase& c)
    {
        const QString file = StatementFile(c.id);
        ASSERT_FALSE(file.isEmpty()) << "one statement expected in " << c.id;
        TDateHelper::Initialize();
        SilentListener listener;
        ConversionSession session(listener);
        session.SetProfilesFolder(m_profiles.path() + u'/');
        session.LoadStatementFile(file);

        const auto& rows = session.PreviewRows();
        ASSERT_EQ(static_cast<int>(rows.size()), c.found);
        EXPECT_EQ(session.PrepareTransactionList().size(), c.converted);
        if (c.row < 0)
            return;
        const TParsedTransaction& t = *rows[c.row].transaction;
        if (c.date) {
            EXPECT_EQ(t.Date() == kNoDate ? QString() : ToQDate(t.Date()).toString(Qt::ISODate),
                QString::fromLatin1(c.date));
        }
        // Some amounts are sums of cells (gross and fee, debit and credit).
        EXPECT_NEAR(t.Amount(), c.amount, 1e-6);
        if (c.checkNumber) {
            EXPECT_EQ(t.CheckNum(), QString::fromLatin1(c.checkNumber));
        }
    }

    QTemporaryDir m_profiles;
    QString m_codePage;
};

TEST_F(CorpusTest, EveryStatementConvertsAsCheckedByHand)
{
    for (const CorpusCase& c : kCases) {
        for (const RegionalSettings& regional :
            { test::UsRegional(), RegionalSettings::FromLocale(QLocale(QString::fromLatin1(c.locale))) }) {
            SCOPED_TRACE(std::string(c.id) + " with the decimal separator "
                + QString(regional.decimalSeparator).toStdString());
            ScopedRegionalSettings scoped(regional);
            Convert(c);
        }
    }
}

TEST_F(CorpusTest, EveryStatementOfTheCorpusIsInTheTable)
{
    QStringList listed;
    for (const CorpusCase& c : kCases)
        listed.append(QString::fromLatin1(c.id));
    const QStringList folders = QDir(test::CorpusDir()).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    EXPECT_EQ(folders, listed);
}

} // namespace
} // namespace ledrook
