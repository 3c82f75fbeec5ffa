// Every real bank export of the shared corpus, converted through the session as a new user
// would (no profile, default options), under United States settings and under those of the
// bank's country, and compared with what the bank meant: every transaction's date, signed
// amount and the start of its payee text, written by hand after reading each statement
// (data/corpus-truth/<id>.tsv). The statements the rules still read otherwise are listed
// below with what is wrong, so that a change either way is noticed.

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

#include <algorithm>
#include <array>
#include <cmath>
#include <iostream>
#include <map>
#include <vector>

namespace ledrook {
namespace {

// Drops every message, so a conversion that reports a failure still completes and the test judges
// it by the preview rows alone.
class SilentListener : public SessionListener {
public:
    void ShowMessage(MessageKind, const QString&) override { }
};

/// One statement: its folder in the corpus and the locale of its bank's country.
struct CorpusStatement {
    // Names the statement's folder under the corpus directory, and also its truth file,
    // data/corpus-truth/<id>.tsv.
    const char* id;
    // Is passed to QLocale when the statement is converted under Settings::Country.
    const char* locale;
};

// Every statement is converted twice, once under each value here, and each of the two results is
// checked separately.
enum class Settings { UnitedStates, Country };

/// A statement still read otherwise than the bank meant under `settings`: how many rows
/// differ from the truth (missing plus unexpected) and why.
struct StillWrong {
    const char* id;
    Settings settings;
    // Gives the exact number of differences expected. A row read with the wrong date or amount
    // counts twice, once as missing and once as unexpected, which is why most entries here are
    // even.
    int rowsWrong;
    const char* what;
};

// clang-format off
constexpr std::array kStatements {
    CorpusStatement { "at-easybank", "de_AT" },
    CorpusStatement { "at-ingdiba", "de_AT" },
    CorpusStatement { "at-raiffeisen-elba", "de_AT" },
    CorpusStatement { "at-raiffeisen-rcm", "de_AT" },
    CorpusStatement { "au-woolworthsmoney", "en_AU" },
    CorpusStatement { "be-kbc", "nl_BE" },
    CorpusStatement { "br-bancodobrasil", "pt_BR" },
    CorpusStatement { "ca-bmo", "en_CA" },
    CorpusStatement { "ca-eqbank", "en_CA" },
    CorpusStatement { "ca-td", "en_CA" },
    CorpusStatement { "cd-tmb", "fr_CD" },
    CorpusStatement { "ch-blkb-tab", "de_CH" },
    CorpusStatement { "ch-postfinance", "it_CH" },
    CorpusStatement { "ch-postfinance-tab", "de_CH" },
    CorpusStatement { "ch-ubs", "fr_CH" },
    CorpusStatement { "ch-zkb", "de_CH" },
    CorpusStatement { "cn-alipay", "zh_CN" },
    CorpusStatement { "cn-bocom", "zh_CN" },
    CorpusStatement { "cn-citic-xls", "zh_CN" },
    CorpusStatement { "cn-icbc", "zh_CN" },
    CorpusStatement { "cz-raiffeisen", "cs_CZ" },
    CorpusStatement { "de-barclaycard-xlsx", "de_DE" },
    CorpusStatement { "de-comdirect", "de_DE" },
    CorpusStatement { "de-commerzbank", "de_DE" },
    CorpusStatement { "de-dkb", "de_DE" },
    CorpusStatement { "de-ing", "de_DE" },
    CorpusStatement { "de-postbank", "de_DE" },
    CorpusStatement { "de-sparkasse-camt", "de_DE" },
    CorpusStatement { "de-targobank-csv", "de_DE" },
    CorpusStatement { "de-targobank-xlsx", "de_DE" },
    CorpusStatement { "de-vrbank", "de_DE" },
    CorpusStatement { "dk-nordea", "da_DK" },
    CorpusStatement { "es-ing", "es_ES" },
    CorpusStatement { "fr-boursorama", "fr_FR" },
    CorpusStatement { "fr-unnamed", "fr_FR" },
    CorpusStatement { "hk-hsbc", "en_HK" },
    CorpusStatement { "hu-otp-xlsx", "hu_HU" },
    CorpusStatement { "id-bca", "id_ID" },
    CorpusStatement { "id-mandiri", "id_ID" },
    CorpusStatement { "ie-boi", "en_IE" },
    CorpusStatement { "it-fineco-cards-xls", "it_IT" },
    CorpusStatement { "it-fineco-xlsx", "it_IT" },
    CorpusStatement { "lt-danske", "lt_LT" },
    CorpusStatement { "lt-swedbank", "lt_LT" },
    CorpusStatement { "nl-asn", "nl_NL" },
    CorpusStatement { "nl-bunq", "nl_NL" },
    CorpusStatement { "nl-ing", "nl_NL" },
    CorpusStatement { "nl-knab", "nl_NL" },
    CorpusStatement { "nl-rabobank", "nl_NL" },
    CorpusStatement { "nz-kiwibank", "en_NZ" },
    CorpusStatement { "ru-alfabank", "ru_RU" },
    CorpusStatement { "ru-sberbank", "ru_RU" },
    CorpusStatement { "ru-vtb", "ru_RU" },
    CorpusStatement { "se-handelsbanken-xlsx", "sv_SE" },
    CorpusStatement { "sg-ocbc", "en_SG" },
    CorpusStatement { "sg-uob-xls", "en_SG" },
    CorpusStatement { "uk-johnlewis", "en_GB" },
    CorpusStatement { "uk-lloyds", "en_GB" },
    CorpusStatement { "uk-nationwide-midata", "en_GB" },
    CorpusStatement { "uk-nationwide-statement", "en_GB" },
    CorpusStatement { "us-bofa", "en_US" },
    CorpusStatement { "us-chase-2009", "en_US" },
    CorpusStatement { "us-chase-card", "en_US" },
    CorpusStatement { "us-chase-checking", "en_US" },
    CorpusStatement { "us-dcu", "en_US" },
    CorpusStatement { "us-discover", "en_US" },
    CorpusStatement { "us-mint", "en_US" },
    CorpusStatement { "us-schwab", "en_US" },
    CorpusStatement { "za-absa", "en_ZA" },
    CorpusStatement { "zm-stanbic", "en_ZM" },
};

// Looked up by both id and settings. A pair that is absent here must show zero differences, and a
// pair that is listed must show exactly its rowsWrong, so a statement that gets better also fails
// until its entry is changed.
constexpr std::array kStillWrong {
    StillWrong { "at-raiffeisen-rcm", Settings::UnitedStates, 22, "the payee column of a headerless file is not found" },
    StillWrong { "at-raiffeisen-rcm", Settings::Country, 22, "the payee column of a headerless file is not found" },
    StillWrong { "be-kbc", Settings::UnitedStates, 2, "the account holder's name is taken as the payee" },
    StillWrong { "be-kbc", Settings::Country, 2, "the account holder's name is taken as the payee" },
    StillWrong { "ch-ubs", Settings::UnitedStates, 2, "payee cleaning cuts a word (\"Cargaut\" becomes \"Carg\")" },
    StillWrong { "ch-ubs", Settings::Country, 2, "payee cleaning cuts a word (\"Cargaut\" becomes \"Carg\")" },
    StillWrong { "cn-citic-xls", Settings::UnitedStates, 26, "a card statement whose charges are written positive: every sign is flipped" },
    StillWrong { "cn-citic-xls", Settings::Country, 26, "a card statement whose charges are written positive: every sign is flipped" },
    StillWrong { "de-barclaycard-xlsx", Settings::UnitedStates, 14, "a detail column is taken as the payee instead of \"Beschreibung\"" },
    StillWrong { "de-barclaycard-xlsx", Settings::Country, 14, "a detail column is taken as the payee instead of \"Beschreibung\"" },
    StillWrong { "de-dkb", Settings::UnitedStates, 10, "the payer column is taken as the payee of every payment" },
    StillWrong { "de-dkb", Settings::Country, 10, "the payer column is taken as the payee of every payment" },
    StillWrong { "de-ing", Settings::UnitedStates, 2, "a short row's amount lands in the text column: the row is named and not converted" },
    StillWrong { "de-ing", Settings::Country, 2, "a short row's amount lands in the text column: the row is named and not converted" },
    StillWrong { "hu-otp-xlsx", Settings::UnitedStates, 16, "\"Partner neve\" is not the payee" },
    StillWrong { "hu-otp-xlsx", Settings::Country, 16, "\"Partner neve\" is not the payee" },
    StillWrong { "lt-danske", Settings::UnitedStates, 4, "ragged records: every amount reads 0.00, so the table is refused with the reason" },
    StillWrong { "lt-danske", Settings::Country, 4, "ragged records: every amount reads 0.00, so the table is refused with the reason" },
    StillWrong { "nl-asn", Settings::UnitedStates, 20, "the payee column of a headerless file is not found" },
    StillWrong { "nl-asn", Settings::Country, 20, "the payee column of a headerless file is not found" },
    StillWrong { "nl-knab", Settings::UnitedStates, 56, "the value date replaces the transaction date; \"Tegenrekeninghouder\" is not the payee" },
    StillWrong { "nl-knab", Settings::Country, 56, "the value date replaces the transaction date; \"Tegenrekeninghouder\" is not the payee" },
    StillWrong { "nz-kiwibank", Settings::UnitedStates, 8, "\"Other Party\" is not the payee" },
    StillWrong { "nz-kiwibank", Settings::Country, 8, "\"Other Party\" is not the payee" },
    StillWrong { "us-discover", Settings::UnitedStates, 10, "a card statement whose charges are written positive: every sign is flipped" },
    StillWrong { "us-discover", Settings::Country, 10, "a card statement whose charges are written positive: every sign is flipped" },
};
// clang-format on

/// One transaction as the bank meant it. An empty `text` or `checkNumber` is not checked.
struct TruthRow {
    // Compared as text with the ISO date of a converted row. An empty date here matches only rows
    // that have no date.
    QString date; // yyyy-MM-dd
    // Holds the signed amount in whole cents, as Cents computes it, so the comparison is not
    // affected by floating-point noise.
    qint64 cents = 0;
    QString text;
    QString checkNumber;
};

qint64 Cents(double amount)
{
    // Rounds half away from zero after scaling, so -3.00 becomes -300 and 12.5 becomes 1250.
    return std::llround(amount * 100);
}

QString FormatCents(qint64 cents)
{
    // Turns cents back into text with two decimals, so -300 prints as "-3.00" in difference
    // messages.
    return QString::number(static_cast<double>(cents) / 100, 'f', 2);
}

/// Lines of tab-separated date, signed amount, start of the payee text and check number;
/// lines starting with "#" are notes.
std::vector<TruthRow> ReadTruth(const char* id)
{
    // Reads the file through the test fixtures by statement id. A missing or empty file gives no
    // truth rows, and every converted row then counts as unexpected.
    const QByteArray content = test::ReadFixture(QStringLiteral("app/data/corpus-truth/%1.tsv").arg(QLatin1StringView(id)));
    std::vector<TruthRow> rows;
    // SkipEmptyParts drops blank lines, including the empty piece after a final newline.
    for (const QString& line : QString::fromUtf8(content).split(u'\n', Qt::SkipEmptyParts)) {
        if (line.startsWith(u'#'))
            continue;
        const QStringList fields = line.split(u'\t');
        bool ok = false;
        // A missing second field gives an empty string, which fails to parse, so ok stays false
        // and the line is reported.
        const double amount = fields.value(1).toDouble(&ok);
        EXPECT_TRUE(ok && fields.size() >= 2) << id << ": unreadable truth line " << line.toStdString();
        // Missing third or fourth fields become empty strings, and Differences treats those as
        // "not checked". An unreadable line is still added, with 0 cents.
        rows.push_back({ fields.value(0), Cents(amount), fields.value(2), fields.value(3) });
    }
    return rows;
}

/// What a converted row shows: its payee, else its memo, on one line.
QString RowText(const TParsedTransaction& t)
{
    // simplified() collapses line breaks and runs of spaces, so a payee that spans lines in the
    // statement can match the one-line text written in the truth file.
    return (t.Payee().isEmpty() ? t.Memo() : t.Payee()).simplified();
}

QString DescribeRow(const TParsedTransaction& t)
{
    // An undated row prints as "no date" rather than as an invalid date.
    const QString date = t.Date() == kNoDate ? QStringLiteral("no date") : ToQDate(t.Date()).toString(Qt::ISODate);
    return date + u' ' + FormatCents(Cents(t.Amount())) + u' ' + RowText(t).left(30);
}

/// The rows that differ from the truth, in either direction: "missing" names a transaction the
/// reading lacks, "unexpected" a row the bank did not mean. Rows are matched by date and amount
/// whatever their order, then by the start of their text.
QStringList Differences(const std::vector<TruthRow>& truth, const std::vector<PreviewRow>& rows)
{
    // Keyed by ISO date and cents. A multimap keeps several identical transactions on one day as
    // separate candidates.
    std::multimap<std::pair<QString, qint64>, const TParsedTransaction*> unmatched;
    for (const PreviewRow& row : rows) {
        const TParsedTransaction& t = *row.transaction;
        // An undated row gets an empty date key, so it can match only a truth line with an empty
        // date.
        const QString date = t.Date() == kNoDate ? QString() : ToQDate(t.Date()).toString(Qt::ISODate);
        unmatched.emplace(std::pair { date, Cents(t.Amount()) }, &t);
    }
    QStringList differences;
    for (const TruthRow& want : truth) {
        // Recomputed for each truth row because the erase below changes the map. Only rows with
        // the same date and the same cents are candidates.
        auto [first, last] = unmatched.equal_range({ want.date, want.cents });
        // An empty truth text is a prefix of any text and so always passes. A check number is
        // compared only when the truth gives one.
        auto found = std::find_if(first, last, [&](const auto& entry) {
            return RowText(*entry.second).startsWith(want.text)
                && (want.checkNumber.isEmpty() || entry.second->CheckNum() == want.checkNumber);
        });
        // Every truth row without a match becomes one "missing" entry. For example, a truth row of
        // 2024-01-16 -5.00 TAXI read as 2024-01-15 gives "missing 2024-01-16 -5.00 TAXI" here and
        // "unexpected 2024-01-15 -5.00 TAXI" below.
        if (found == last) {
            differences.append(QStringLiteral("missing %1 %2 %3").arg(want.date, FormatCents(want.cents), want.text));
            continue;
        }
        // Removing the match stops a second, identical truth row from claiming the same converted
        // row.
        unmatched.erase(found);
    }
    // Whatever no truth row claimed has been read but was not meant by the bank.
    for (const auto& entry : unmatched)
        differences.append(QStringLiteral("unexpected ") + DescribeRow(*entry.second));
    return differences;
}

const char* SettingsName(Settings settings)
{
    // Used only in SCOPED_TRACE, so a failure names the settings it happened under.
    return settings == Settings::UnitedStates ? "US settings" : "its country's settings";
}

class CorpusTest : public ::testing::Test {
protected:
    // Returns the one file in the statement's folder. The result is empty when the folder is
    // missing or holds no files or several, and an empty result makes the test skip that
    // statement.
    static QString StatementFile(const char* id)
    {
        const QDir folder(QDir(test::CorpusDir()).filePath(QString::fromLatin1(id)));
        const QStringList files = folder.entryList(QDir::Files);
        return files.size() == 1 ? folder.filePath(files.first()) : QString();
    }

    QStringList Convert(const CorpusStatement& statement, Settings settings)
    {
        // Picks the settings for this one conversion: the locale of the bank's country, or the
        // test's United States settings.
        ScopedRegionalSettings scoped(settings == Settings::Country
                ? RegionalSettings::FromLocale(QLocale(QString::fromLatin1(statement.locale)))
                : test::UsRegional());
        // Runs again for every conversion, after the settings for that conversion are in place.
        TDateHelper::Initialize();
        SilentListener listener;
        ConversionSession session(listener);
        // Points at the fixture's empty temporary folder, so no stored profile can affect the
        // reading, as a new user would have it.
        session.SetProfilesFolder(m_profiles.path() + u'/');
        session.LoadStatementFile(StatementFile(statement.id));
        // Returns the list of differences. An empty list means every transaction was read as the
        // bank meant it.
        return Differences(ReadTruth(statement.id), session.PreviewRows());
    }

    QTemporaryDir m_profiles;
    // Lives as long as the fixture, so it covers every conversion that a test runs.
    test::PinnedConversionYearAndCodePage m_pinned;
};

TEST_F(CorpusTest, EveryStatementReadsAsTheBankMeant)
{
    QStringList skipped;
    std::map<Settings, int> right;
    for (const CorpusStatement& statement : kStatements) {
        // A statement whose file is absent is recorded, not failed, so the test still runs on a
        // partial corpus.
        if (StatementFile(statement.id).isEmpty()) {
            skipped.append(QString::fromLatin1(statement.id));
            continue;
        }
        for (const Settings settings : { Settings::UnitedStates, Settings::Country }) {
            SCOPED_TRACE(std::string(statement.id) + " under " + SettingsName(settings));
            const QStringList differences = Convert(statement, settings);
            // The first entry that matches both id and settings decides the count. An id that is
            // absent from kStillWrong expects zero differences.
            const auto listed = std::find_if(kStillWrong.begin(), kStillWrong.end(),
                [&](const StillWrong& w) { return qstrcmp(w.id, statement.id) == 0 && w.settings == settings; });
            const int expected = listed == kStillWrong.end() ? 0 : listed->rowsWrong;
            // Prints at most the first eight differences, which is enough to diagnose a failure
            // without flooding the log.
            EXPECT_EQ(differences.size(), expected) << differences.mid(0, 8).join(u'\n').toStdString();
            // Counts the statements read with no difference at all under each setting. operator[]
            // starts each count at zero.
            right[settings] += differences.isEmpty() ? 1 : 0;
        }
    }
    // The summary is printed only when at least one statement was present. It sits outside the
    // EXPECTs, so it reports progress without failing anything.
    if (skipped.size() < static_cast<qsizetype>(kStatements.size()))
        std::cout << "Fully right: " << right[Settings::UnitedStates] << " of " << kStatements.size() - skipped.size()
                  << " statements under US settings, " << right[Settings::Country] << " under their country's\n";
    // Comes after the loop, so the statements that were present have already been checked before
    // the skip reports the missing ones.
    if (!skipped.isEmpty())
        GTEST_SKIP() << "corpus statements missing under " << test::CorpusDir().toStdString()
                     << ", skipped: " << skipped.join(u", ").toStdString();
}

TEST_F(CorpusTest, EveryStatementOfTheCorpusHasItsTruth)
{
    // Skips when the corpus folder does not exist at all, rather than failing on every id.
    if (!QFileInfo(test::CorpusDir()).isDir())
        GTEST_SKIP() << "no corpus at " << test::CorpusDir().toStdString();
    QStringList listed;
    for (const CorpusStatement& statement : kStatements) {
        listed.append(QString::fromLatin1(statement.id));
        // Checks only that a truth file exists for each listed statement. Whether that file reads
        // correctly is left to the conversion test.
        EXPECT_TRUE(QFileInfo::exists(test::FixturePath(QStringLiteral("app/data/corpus-truth/%1.tsv").arg(listed.last()))))
            << "no truth for " << statement.id;
    }
    // NoDotAndDotDot leaves out "." and "..". Only folders count, so loose files in the corpus do
    // not matter.
    const QStringList folders = QDir(test::CorpusDir()).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    // The comparison is order-sensitive. kStatements has to stay in the order in which entryList
    // sorts the folder names, and it has to list every folder and no other.
    EXPECT_EQ(folders, listed);
}

} // namespace
} // namespace ledrook
