// Every real bank export of the shared corpus, converted through the session as a new user
// would (no profile, default options), under United States settings and under those of the
// bank's country. The figures were checked by hand against each statement. A comment marks
// what is special about a statement, and "Still wrong" the statements that the rules still read
// otherwise than the bank meant: the figures pin that reading, so that a change is noticed.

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
/// transactions found and of those converted (the rows with a readable date), the sum of the
/// signed amounts found, and one row checked by value: its date under United States settings
/// and under the country's.
struct CorpusCase {
    const char* id;
    const char* locale;
    int found;
    int converted;
    double total;
    int row; // -1: no row to check
    const char* usDate; // yyyy-MM-dd; "" for a row without date; nullptr: not checked
    const char* localDate;
    double amount;
    const char* checkNumber = nullptr;
};

// clang-format off
constexpr std::array kCases {
    CorpusCase { "at-easybank", "de_AT", 10, 10, -1562.86, 4, "2014-01-19", "2014-01-19", -1001.00 },
    // "Soll" and "Haben": debit and credit columns.
    CorpusCase { "at-ingdiba", "de_AT", 6, 6, -992.03, 1, "2013-12-31", "2013-12-31", -34.56 },
    CorpusCase { "at-raiffeisen-elba", "de_AT", 73, 73, -4580.70, 0, "2017-09-18", "2017-09-18", -33.87 },
    // A ".dat" export of "|"-separated text.
    CorpusCase { "at-raiffeisen-rcm", "de_AT", 11, 11, -6152.22, 0, "2019-03-11", "2019-03-11", -89.30 },
    // Two pending rows have no date: they are found and left unchecked.
    CorpusCase { "au-woolworthsmoney", "en_AU", 6, 4, -150.21, 0, "2001-01-01", "2001-01-01", -10.99 },
    // "debet" and "credit" columns beside a signed "Bedrag".
    CorpusCase { "be-kbc", "nl_BE", 1, 1, -3.40, 0, "2018-02-28", "2018-02-28", -3.40 },
    // Still wrong: the opening balance ("Saldo Anterior") is read as a transaction.
    CorpusCase { "br-bancodobrasil", "pt_BR", 23, 23, 905.00, 22, "2012-11-05", "2012-11-05", -100.00 },
    CorpusCase { "ca-bmo", "en_CA", 4, 4, -158.31, 1, "2023-05-18", "2023-05-18", -68.32 },
    CorpusCase { "ca-eqbank", "en_CA", 26, 26, 50001.50, 3, "2025-01-14", "2025-01-14", -1234.56 },
    // No header; every day is 12 or less: read month first (the year-first regional order
    // reads none of them), and the hint says so. A balance such as "13.04" confirms no order.
    CorpusCase { "ca-td", "en_CA", 9, 9, 13.06, 3, "2023-05-01", "2023-05-01", 0.01 },
    CorpusCase { "cd-tmb", "fr_CD", 153, 153, 34.25, 15, "2023-12-13", "2023-12-13", 785.00 },
    // "Belastung" and "Gutschrift" columns.
    CorpusCase { "ch-blkb-tab", "de_CH", 256, 256, 2766.38, 0, "2016-07-08", "2016-07-08", 173.69 },
    CorpusCase { "ch-postfinance", "it_CH", 25, 25, -2177.78, 0, "2024-02-21", "2024-02-21", -36.05 },
    CorpusCase { "ch-postfinance-tab", "de_CH", 23, 23, -12011.43, 7, "2009-03-25", "2009-03-25", 4570.25 },
    CorpusCase { "ch-ubs", "fr_CH", 18, 18, -7272.48, 2, "2024-12-04", "2024-12-04", -1808.00 },
    // "Belastung CHF" and "Gutschrift CHF"; "Zahlungszweck" holds no amounts and takes no money role.
    CorpusCase { "ch-zkb", "de_CH", 40, 40, -432.09, 0, "2017-12-30", "2017-12-30", -13.00 },
    // GBK text, found by the code-page detector.
    CorpusCase { "cn-alipay", "zh_CN", 10, 10, 222687.51, 0, "2023-02-12", "2023-02-12", 49.74 },
    // "借 Dr" and "贷 Cr" mark debits and credits.
    CorpusCase { "cn-bocom", "zh_CN", 6, 6, -102.75, 1, "2024-02-02", "2024-02-02", -3.21 },
    CorpusCase { "cn-citic-xls", "zh_CN", 13, 13, 1097.39, 1, "2024-11-09", "2024-11-09", -0.20 },
    // The booked amounts; the closing total has no date and is left unchecked.
    CorpusCase { "cn-icbc", "zh_CN", 12, 11, -10041.32, 0, "2023-05-02", "2023-05-02", -13.40 },
    CorpusCase { "cz-raiffeisen", "cs_CZ", 1, 1, -1.00, 0, "2018-05-27", "2018-05-27", -1.00 },
    CorpusCase { "de-barclaycard-xlsx", "de_DE", 7, 7, -352.94, 5, "2020-09-11", "2020-09-11", -250.00 },
    // "Wertstellung" holds dates, not amounts. A pending row without date is left unchecked.
    // Every day is 12 or less: read in the regional order, and the hint says so.
    CorpusCase { "de-comdirect", "de_DE", 5, 4, -182.79, 1, "2023-06-10", "2023-10-06", -40.01 },
    CorpusCase { "de-commerzbank", "de_DE", 7, 7, -73.74, 2, "2025-01-21", "2025-01-21", -12.34 },
    // A stray quote ("Firma\";") is text: the records after it are read as they stand.
    CorpusCase { "de-dkb", "de_DE", 8, 8, 50.43, 0, "2025-12-08", "2025-12-08", 200.00 },
    // Still wrong: one ragged row lacks a column, so its amount cell holds "EUR": the row is
    // left unchecked and named.
    CorpusCase { "de-ing", "de_DE", 20, 19, -1285.21, 11, "2025-11-26", "2025-11-26", 144.48 },
    // "Soll" and "Haben" columns.
    CorpusCase { "de-postbank", "de_DE", 56, 56, -33.10, 4, "2025-12-30", "2025-12-30", 806.95 },
    // Every day is 12 or less: read in the regional order, and the hint says so.
    CorpusCase { "de-sparkasse-camt", "de_DE", 10, 10, -921.27, 0, "2025-05-12", "2025-12-05", -99.80 },
    // Every day is 12 or less: read in the regional order, and the hint says so.
    CorpusCase { "de-targobank-csv", "de_DE", 11, 11, -618.18, 10, "2025-10-11", "2025-11-10", 83.16 },
    // Every day is 12 or less: read in the regional order, and the hint says so.
    CorpusCase { "de-targobank-xlsx", "de_DE", 9, 9, -676.34, 8, "2025-11-05", "2025-11-05", -8.99 },
    // "IBAN Zahlungsbeteiligter" holds no amounts and takes no money role.
    CorpusCase { "de-vrbank", "de_DE", 5, 5, -341.91, 1, "2025-12-01", "2025-12-01", -453.11 },
    CorpusCase { "dk-nordea", "da_DK", 6, 6, -4732.00, 3, "2012-10-12", "2012-10-12", -995.00 },
    CorpusCase { "es-ing", "es_ES", 10, 10, 350.21, 4, "2022-05-14", "2022-05-14", -17.60 },
    CorpusCase { "fr-boursorama", "fr_FR", 5, 5, -37.43, 4, "2022-06-08", "2022-06-08", -11.64 },
    CorpusCase { "fr-unnamed", "fr_FR", 9, 9, -337.44, 0, "2014-01-22", "2014-01-22", -10.00 },
    CorpusCase { "hk-hsbc", "en_HK", 10, 10, 21978.95, 5, "2025-03-12", "2025-03-12", 12500.00 },
    // "Összeg"; the "K" and "J" of "Be/Ki" are no known codes, so the written signs stand.
    CorpusCase { "hu-otp-xlsx", "hu_HU", 10, 10, 326946.00, 0, "2024-01-02", "2024-01-02", -4990.00 },
    // Dates behind an apostrophe; "DB" marks debits.
    // Every day is 12 or less: read in the regional order, and the hint says so.
    CorpusCase { "id-bca", "id_ID", 4, 4, -36292600.00, 0, "2026-02-01", "2026-01-02", -72100000.00 },
    CorpusCase { "id-mandiri", "id_ID", 4, 4, 2994984.00, 3, "2026-01-20", "2026-01-20", -2500000.00 },
    CorpusCase { "ie-boi", "en_IE", 27, 27, -419.61, 0, "2017-09-01", "2017-09-01", 428.03 },
    // "Importo". Still wrong: a closing total without date is found (and left unchecked).
    CorpusCase { "it-fineco-cards-xls", "it_IT", 3, 2, 0.00, 0, "2024-12-31", "2024-12-31", -50.00 },
    // "Importo".
    CorpusCase { "it-fineco-xlsx", "it_IT", 2, 2, 140.63, 0, "2024-12-31", "2024-12-31", -9.99 },
    // Dates written 2012:03:01. Still wrong: the amounts stand past the named columns of
    // ragged records.
    CorpusCase { "lt-danske", "lt_LT", 4, 4, 0.00, 0, "2012-03-01", "2012-03-01", 0.00 },
    // "Suma" with "D/K" codes. Still wrong: the opening balance (record type 10) is read as a
    // transaction.
    CorpusCase { "lt-swedbank", "lt_LT", 11, 11, 7133.06, 1, "2012-01-02", "2012-01-02", -14.34 },
    // No header: the balance before each transaction is found by its running sums.
    CorpusCase { "nl-asn", "nl_NL", 11, 11, -46.20, 1, "2022-06-17", "2022-06-17", -200.00 },
    CorpusCase { "nl-bunq", "nl_NL", 7, 7, -23.82, 0, "2018-12-06", "2018-12-06", -8.78 },
    CorpusCase { "nl-ing", "nl_NL", 6, 6, 19.38, 0, "2020-02-13", "2020-02-13", -1.25 },
    // "CreditDebet" holds "D" and "C" codes.
    CorpusCase { "nl-knab", "nl_NL", 28, 28, 7.01, 0, "2019-06-21", "2019-06-21", -827.75 },
    // A record without its opening quote is read as it stands.
    CorpusCase { "nl-rabobank", "nl_NL", 3, 3, -1037.49, 0, "2018-03-01", "2018-03-01", -337.49 },
    // Every day is 12 or less: read in the regional order, and the hint says so.
    CorpusCase { "nz-kiwibank", "en_NZ", 4, 4, 3462.80, 0, "2024-02-01", "2024-01-02", -45.20 },
    // Windows-1251 text, found by the code-page detector. Its one day above 12 confirms the
    // order under US settings too, although its year is written with two digits.
    CorpusCase { "ru-alfabank", "ru_RU", 3, 3, 31573.56, 0, "2017-05-31", "2017-05-31", 33123.56 },
    // "Сумма в валюте счета"; "9,01" is an amount, not a date.
    CorpusCase { "ru-sberbank", "ru_RU", 11, 11, 7338.83, 0, "2019-10-31", "2019-10-31", -4320.40 },
    // Windows-1251; the amounts converted to the account currency.
    CorpusCase { "ru-vtb", "ru_RU", 4, 4, -1519.63, 2, "2019-07-05", "2019-07-05", -300.00 },
    CorpusCase { "se-handelsbanken-xlsx", "sv_SE", 2, 2, -466.00, 0, "2025-01-02", "2025-01-02", -238.00 },
    CorpusCase { "sg-ocbc", "en_SG", 8, 8, -173.28, 2, "2018-04-17", "2018-04-17", -66.66 },
    CorpusCase { "sg-uob-xls", "en_SG", 8, 8, -722.60, 3, "2023-06-05", "2023-06-05", 545.05 },
    CorpusCase { "uk-johnlewis", "en_GB", 8, 8, 876.00, 5, "2020-04-21", "2020-04-21", 1234.56 },
    CorpusCase { "uk-lloyds", "en_GB", 12, 12, -3881.99, 3, "2023-12-01", "2023-12-01", 2000.00 },
    CorpusCase { "uk-nationwide-midata", "en_GB", 10, 10, -128.15, 0, "2025-07-19", "2025-07-19", -53.00 },
    CorpusCase { "uk-nationwide-statement", "en_GB", 8, 8, -129.00, 0, "2025-05-13", "2025-05-13", -30.00 },
    CorpusCase { "us-bofa", "en_US", 5, 5, -5132.71, 1, "2015-10-02", "2015-10-02", -4485.57 },
    // Dates written as time stamps with a zone; "CHECK" marks a debit.
    CorpusCase { "us-chase-2009", "en_US", 9, 9, 7154.55, 1, "2009-12-24", "2009-12-24", -20.00 },
    CorpusCase { "us-chase-card", "en_US", 8, 8, 1613.00, 3, "2015-10-22", "2015-10-22", 2655.83 },
    CorpusCase { "us-chase-checking", "en_US", 3, 3, -33.80, 1, "2015-12-15", "2015-12-15", 7.00, "1" },
    CorpusCase { "us-dcu", "en_US", 10, 10, 500.00, 0, "2021-12-31", "2021-12-31", -7971.39 },
    CorpusCase { "us-discover", "en_US", 5, 5, -842.51, 1, "2015-11-25", "2015-11-25", -227.84 },
    CorpusCase { "us-mint", "en_US", 7, 7, -688.96, 1, "2014-02-03", "2014-02-03", -331.63 },
    CorpusCase { "us-schwab", "en_US", 4, 4, -215.27, 2, "2022-08-09", "2022-08-09", -75.00, "558" },
    CorpusCase { "za-absa", "en_ZA", 15, 15, -1710.00, 1, "2020-06-26", "2020-06-26", 2000.00 },
    // Every day is 12 or less: read in the regional order, and the hint says so.
    CorpusCase { "zm-stanbic", "en_ZM", 4, 4, -500.00, 1, "2020-07-02", "2020-02-07", -600.00 },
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

    void Convert(const CorpusCase& c, bool local)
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
        double total = 0;
        for (const auto& row : rows)
            total += row.transaction->Amount();
        EXPECT_NEAR(total, c.total, 0.005);
        if (c.row < 0)
            return;
        const TParsedTransaction& t = *rows[c.row].transaction;
        if (const char* date = local ? c.localDate : c.usDate) {
            EXPECT_EQ(t.Date() == kNoDate ? QString() : ToQDate(t.Date()).toString(Qt::ISODate),
                QString::fromLatin1(date));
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
        for (const bool local : { false, true }) {
            SCOPED_TRACE(std::string(c.id) + (local ? " under its country's settings" : " under US settings"));
            ScopedRegionalSettings scoped(
                local ? RegionalSettings::FromLocale(QLocale(QString::fromLatin1(c.locale))) : test::UsRegional());
            Convert(c, local);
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
