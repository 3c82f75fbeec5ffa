// The recognisers skip work that cannot change an answer (parsed keyword lists, letter masks,
// steps without their characters). These tests feed generated texts to them and to the plain
// transcriptions in ReferenceRecognisers.h and require the same answers.

#include "ReferenceRecognisers.h"

#include "reading/AmountHelper.h"
#include "reading/DateHelper.h"
#include "reading/MatchHelper.h"
#include "reading/ParserCommons.h"
#include "support/TestSupport.h"
#include "support/TextGenerator.h"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <array>
#include <cmath>

namespace ledrook {
namespace {

using test::TextGenerator;

// Date texts -----------------------------------------------------------------------------------

constexpr std::array<const char16_t*, 64> kDateTokens = { u"1", u"01", u"12", u"13", u"15", u"29", u"31",
    u"2", u"02", u"2018", u"18", u"75", u"55", u"45", u"1901", u"2020", u"0", u"00", u"120", u"20180115",
    u"150118", u"/", u"-", u".", u",", u", ", u" ", u" ", u"'", u" - ", u"T", u":", u"#", u"*", u"(", u")",
    u"\t", u"\"", u"JAN", u"Jan", u"janvier", u"enero", u"M\u00E4rz", u"Mai", u"MYE", u"Okt.", u"Dez",
    u"sept", u"f\u00E9vr.", u"f\u017Dvr", u"Januar", u"DE ", u"st", u"th", u"Monday", u"Tue", u"EST", u"UTC",
    u"BALANCE", u"10:30:00", u"\u017F", u"\u212A", u"\u00A0", u"$" };

// Month names in several languages and letter cases. They are used inside generated dates and,
// joined alone, for the month-word checks.
constexpr std::array<const char16_t*, 12> kMonthWords = { u"Jan", u"FEBRUARY", u"mars", u"abril", u"mayo",
    u"juin", u"Juli", u"aug", u"Sept", u"octobre", u"Nov", u"d\u00E9c" };

// Builds a date-like text from day and month numbers of one or two digits, or a month word, and a
// two-digit or four-digit year. The parts are joined by one shared separator in one of four
// orders, and the last order leaves the year out.
QString DateFromTemplate(TextGenerator& gen)
{
    const QString day = gen.Number(32, 1 + gen.Below(2));
    const QString month = gen.Below(3) == 0 ? gen.Pick(kMonthWords) : gen.Number(13, 1 + gen.Below(2));
    const QString year = gen.Below(2) == 0 ? gen.Number(99, 2) : QString::number(1895 + gen.Below(140));
    const std::array<const char16_t*, 8> separators = { u"/", u"-", u".", u" ", u", ", u"", u"'", u" / " };
    const QString sep = gen.Pick(separators);
    switch (gen.Below(4)) {
    case 0:
        return month + sep + day + sep + year;
    case 1:
        return day + sep + month + sep + year;
    case 2:
        return year + sep + month + sep + day;
    default:
        return day + sep + month;
    }
}

// One setting of the date reader: the preferred order, whether a dot separates date parts, and the
// format and year arguments passed to ConvertDate.
struct DateConfig {
    QString preferred;
    bool dotIsSeparator;
    QString formatArgument;
    int yearToUse;
};

// Pins the reference state to the same preferred order and dot setting, then converts the text
// with both readers. It requires equal success, equal dates and equal confirmed formats. Both
// outputs start at -1, so a value left unset on failure must also agree.
void ExpectSameDate(const QString& text, const DateConfig& config)
{
    reference::DateState state = reference::PinDateHelper(config.preferred, config.dotIsSeparator);

    TDate fast = -1;
    TDate expected = -1;
    const bool fastOk = TDateHelper::ConvertDate(text, fast, config.formatArgument, config.yearToUse);
    const bool expectedOk
        = reference::ConvertDate(state, text, expected, config.formatArgument, config.yearToUse);
    SCOPED_TRACE(text.toStdString() + " | " + config.preferred.toStdString() + " dot "
        + std::to_string(config.dotIsSeparator) + " format " + config.formatArgument.toStdString());
    ASSERT_EQ(fastOk, expectedOk);
    ASSERT_EQ(fast, expected);
    // The confirmed format is kept in TDateHelper between calls, so it is compared after every
    // conversion and not only at the end.
    ASSERT_EQ(TDateHelper::ConfirmedDateFormat(), state.confirmed);
}

// The parameter true runs the test under German regional settings, and false under US ones.
class DifferentialDateTest : public ::testing::TestWithParam<bool> {
protected:
    // The today year is fixed at 2018, so year handling gives the same answers on every run. The
    // destructor resets it to 0 and reinitialises the helper.
    DifferentialDateTest()
        : m_regional(GetParam() ? test::GermanRegional() : test::UsRegional())
    {
        TDateHelper::SetTodayYearForTesting(2018);
        TDateHelper::Initialize();
    }
    ~DifferentialDateTest() override
    {
        TDateHelper::SetTodayYearForTesting(0);
        TDateHelper::Initialize();
    }

private:
    ScopedRegionalSettings m_regional;
};

TEST_P(DifferentialDateTest, ConvertDateAgreesWithThePlainTranscription)
{
    // The configurations cycle by index, so each one serves every sixth text. Together they cover
    // all three orders, both dot settings, explicit formats, and year arguments of 0, -1 and 2015.
    const std::array<DateConfig, 6> configs
        = { DateConfig { "m/d/y", true, "", 0 }, DateConfig { "d/m/y", false, "", 0 },
              DateConfig { "y/m/d", true, "", -1 }, DateConfig { "m/d/y", true, "Y/M/D", 2015 },
              DateConfig { "d/m/y", true, "dd.MM.yyyy", 0 }, DateConfig { "m/d/y", false, "D/M/Y", 0 } };
    // A different seed for each region gives each run its own texts, while keeping every run
    // repeatable.
    TextGenerator gen(GetParam() ? 7 : 11);
    for (int i = 0; i < 6000; ++i) {
        // About half the texts are free joins of date tokens; the others come from the templates.
        const QString text = gen.Below(2) == 0 ? gen.Join(kDateTokens, 7) : DateFromTemplate(gen);
        ExpectSameDate(text, configs[i % configs.size()]);
        // An ASSERT inside ExpectSameDate leaves only that helper, so the loop stops here at the
        // first fatal failure instead of reporting thousands more.
        if (HasFatalFailure())
            return;
    }
}

TEST_P(DifferentialDateTest, MonthWordsAgreeWithTheWrittenSteps)
{
    TextGenerator gen(GetParam() ? 5 : 3);
    for (int i = 0; i < 3000; ++i) {
        // Texts are either joins of date tokens or runs of month words, so both misses and real
        // month names are checked.
        const QString text = gen.Below(2) == 0 ? gen.Join(kDateTokens, 3) : gen.Join(kMonthWords, 2);
        SCOPED_TRACE(text.toStdString());
        ASSERT_EQ(TDateHelper::MonthToEnglish(text), reference::MonthToEnglish(text));
        ASSERT_EQ(TDateHelper::LocateMonth(text), reference::LocateMonth(text));
    }
}

INSTANTIATE_TEST_SUITE_P(Regional, DifferentialDateTest, ::testing::Values(false, true),
    [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "German" : "Us"; });

// Amount texts ---------------------------------------------------------------------------------

constexpr std::array<const char16_t*, 66> kAmountTokens = { u"0", u"1", u"2", u"5", u"9", u"12", u"50",
    u"1,234", u"1.234", u".", u".", u",", u",", u" ", u"-", u"--", u"+", u"(", u")", u"$", u"US$", u"USD",
    u"EUR", u"GBP", u"AED", u"\u00E2\u201A\u00AC", u"\u20AC", u"\u00A3", u"\u00A5", u"\u00C2", u"\u00A8",
    u"\u00A4", u"POS", u" DR", u"DR", u"OD", u" D", u"D", u"C", u" CR", u"CR ", u"CR", u"DB", u"R", u"KT",
    u"\u00A0", u"'", u"\u00AF$", u"_$", u"\u0096", u"\u2212", u"\u2013", u"E", u"e", u"x", u"ABC", u"\t", u"#",
    u"%", u"z\u0142", u"KR", u"Rs.", u"\u2019", u"\u20BD", u"\u5143", u"\u0440\u0443\u0431." };

// Amount reading depends on the regional decimal and thousands separators, so each amount test
// runs under US and German settings.
class DifferentialAmountTest : public ::testing::TestWithParam<bool> {
protected:
    DifferentialAmountTest()
        : m_regional(GetParam() ? test::GermanRegional() : test::UsRegional())
    {
    }

private:
    ScopedRegionalSettings m_regional;
};

TEST_P(DifferentialAmountTest, AgreesWithThePlainTranscription)
{
    TextGenerator gen(GetParam() ? 17 : 19);
    for (int i = 0; i < 12000; ++i) {
        // Every 500th text is repeated 30 times, giving a long input to each amount helper.
        QString text = gen.Join(kAmountTokens, 8);
        if (i % 500 == 0)
            text = text.repeated(30);
        SCOPED_TRACE(text.toStdString());
        ASSERT_EQ(NormalizeAmountText(text), reference::NormalizeAmountText(text));
        for (const bool strict : { false, true }) {
            // Both outputs start at 7, so a value left untouched on failure must agree as well.
            double fast = 7;
            double expected = 7;
            ASSERT_EQ(ParseAmount(text, fast, strict), reference::ParseAmount(text, expected, strict));
            ASSERT_EQ(fast, expected);
        }
        ASSERT_EQ(IsHugeScientificNumber(text), reference::IsHugeScientificNumber(text));
    }
}

/// Digits with thousands and decimal separators, the shapes plain amounts are read in without
/// the cleanup steps, and their near misses: runs of other lengths, other separators, signs.
QString PlainAmountFromTemplate(TextGenerator& gen)
{
    // Empty signs fill three of the eight slots, and runs of three digits make up most of the
    // group sizes, as in well-formed thousands groups.
    constexpr std::array<const char16_t*, 8> signs = { u"", u"", u"", u"-", u"-", u"+", u"--", u" " };
    constexpr std::array<const char16_t*, 7> separators = { u",", u",", u".", u".", u" ", u"'", u"" };
    constexpr std::array<int, 7> runSizes = { 3, 3, 3, 2, 1, 4, 0 };
    QString text = gen.Pick(signs);
    text += gen.Number(9999, 1 + gen.Below(4));
    for (int groups = gen.Below(5); groups > 0; --groups) {
        text += gen.Pick(separators);
        const int size = runSizes[static_cast<size_t>(gen.Below(static_cast<int>(runSizes.size())))];
        if (size > 0)
            text += gen.Number(9999, size).right(size);
    }
    if (gen.Below(8) == 0)
        text += gen.Below(2) == 0 ? QStringLiteral("-") : QStringLiteral(" DR");
    return text;
}

TEST_P(DifferentialAmountTest, PlainAmountsReadAsTheFullCleanupReadsThem)
{
    // The fixed cases run first, one per index, before the generated ones. They include ambiguous
    // separators such as 1.234 and 1,234, a value with more digits than a double holds exactly,
    // and negative zero.
    const std::array<QString, 24> table = { "2.500", "-12.345", "-123.45", "1,234.56", "1234", "-0.00", "1.234,56", "123,45",
        "1,234", "12,345,678", "1.234", "12.345", "1,234,567.891", "1234,567", "1,23", "0012.50",
        "999999999999.99", "1000000000000.00", "-1,234.56", "1.234.567,89", "1,234,56", "12,34.56",
        "1,234,567,890,123,456,789,012", "4.5" };
    TextGenerator gen(GetParam() ? 23 : 29);
    for (int i = 0; i < 20000; ++i) {
        const QString text = i < static_cast<int>(table.size()) ? table[static_cast<size_t>(i)]
                                                                : PlainAmountFromTemplate(gen);
        SCOPED_TRACE(text.toStdString());
        for (const bool strict : { false, true }) {
            double fast = 7;
            double expected = 7;
            ASSERT_EQ(ParseAmount(text, fast, strict), reference::ParseAmount(text, expected, strict));
            ASSERT_EQ(fast, expected);
            // signbit tells -0.0 from 0.0, which equality does not, so "-0.00" must keep its sign
            // in both readers or in neither.
            ASSERT_EQ(std::signbit(fast), std::signbit(expected));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Regional, DifferentialAmountTest, ::testing::Values(false, true),
    [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "German" : "Us"; });

// Keyword matching -----------------------------------------------------------------------------

constexpr std::array<const char16_t*, 36> kHeaderTokens = { u"Date", u"DATE", u"date", u"Post", u"Amount",
    u"#2", u"#x", u"#", u" ", u" ", u"-", u".", u":", u"(", u"'", u"payment s", u"Payment S", u"PAYMENTS",
    u"d\u00E9bit", u"D\u00C9BIT", u"\u00DF", u"\u017F", u"\u212A", u"\u0131", u"\u0130", u"Item", u"Category",
    u"\t", u"\"", u",", u"Debit Card No.", u"Valor", u"\u20AC", u"Дата", u"TRANS", u"a" };

// Builds a keyword text of a few entries, possibly none. Each entry is quoted with its inner
// quotes doubled, or left bare. Entries are separated by commas or sometimes tabs, and the text
// sometimes ends with a trailing comma, which adds an empty keyword.
QString KeywordList(TextGenerator& gen)
{
    QString list;
    const int count = gen.Below(5);
    for (int i = 0; i < count; ++i) {
        if (i > 0)
            list += gen.Below(6) == 0 ? QStringLiteral("\t") : QStringLiteral(",");
        const QString keyword = gen.Join(kHeaderTokens, 2);
        if (gen.Below(4) == 0) {
            list += keyword;
        } else {
            list += u'"' + QString(keyword).replace(u'"', QStringLiteral("\"\"")) + u'"';
        }
    }
    if (gen.Below(8) == 0)
        list += u',';
    return list;
}

TEST(DifferentialMatchTest, MatchAgreesWithThePlainTranscription)
{
    TextGenerator gen(23);
    for (int i = 0; i < 20000; ++i) {
        const QString value = gen.Join(kHeaderTokens, 4);
        const QString keywords = KeywordList(gen);
        const QString extra = gen.Below(4) == 0 ? gen.Join(kHeaderTokens, 2) : QString();
        // Parsed once, so that both forms of Match, the text form and the TKeywordList form, are
        // checked against one reference answer.
        const TKeywordList parsed(keywords);
        SCOPED_TRACE(value.toStdString() + " | " + keywords.toStdString() + " | " + extra.toStdString());
        // Only three flag pairs are tried, because exact and starts-with are never passed
        // together.
        for (const auto& [exact, start] :
            { std::pair(false, false), std::pair(false, true), std::pair(true, false) }) {
            const bool expected = reference::Match(value, keywords, exact, start, extra);
            ASSERT_EQ(TMatchHelper::Match(value, keywords, exact, start, extra), expected);
            ASSERT_EQ(TMatchHelper::Match(value, parsed, exact, start, extra), expected);
        }
    }
}

TEST(DifferentialMatchTest, MatchListAgreesWithThePlainTranscription)
{
    TextGenerator gen(29);
    for (int i = 0; i < 5000; ++i) {
        QStringList headers;
        for (int h = gen.Below(5); h > 0; --h)
            headers.append(gen.Join(kHeaderTokens, 3));
        const QString keywords = KeywordList(gen);
        const QString negative = gen.Below(3) == 0 ? KeywordList(gen) : QString();
        // The exclude lists start out equal and must still be equal after the call, so both
        // versions must claim the same header or none.
        QStringList fastExclude
            = gen.Below(2) == 0 ? QStringList { gen.Join(kHeaderTokens, 2) } : QStringList();
        QStringList expectedExclude = fastExclude;
        const bool useExclude = gen.Below(4) != 0;
        const bool exact = gen.Below(3) == 0;
        const bool start = gen.Below(2) == 0;
        const bool negativeStart = gen.Below(2) == 0;
        // About a quarter of the calls are dry runs, and the exclude lists are compared after
        // those as well.
        const bool dry = gen.Below(4) == 0;
        SCOPED_TRACE(headers.join(u'|').toStdString() + " | " + keywords.toStdString() + " | "
            + negative.toStdString());
        ASSERT_EQ(TMatchHelper::MatchList(headers, keywords, exact, start, {},
                      useExclude ? &fastExclude : nullptr, negative, negativeStart, dry),
            reference::MatchList(headers, keywords, exact, start, {}, useExclude ? &expectedExclude : nullptr,
                negative, negativeStart, dry));
        ASSERT_EQ(fastExclude, expectedExclude);
    }
}

// Payee cleanup ------------------------------------------------------------------------------

constexpr std::array<const char16_t*, 40> kDescriptionTokens = { u" ", u" ", u"  ", u",", u", ", u"-", u"#",
    u"/", u".", u":", u"*", u"^", u"123", u"4412", u"7", u"04/12", u"01/15/2018", u"10:30A", u"7:38P",
    u"C1234", u"AT ", u"at ", u"ACME STORE", u"Caf\u00E9", u"PURCHASES", u"purchase", u"Payment S",
    u"LOAN PAYMENT NO ", u"\u017F", u"\u212A", u"\u00B7", u"\u2022", u"\u00A0", u"\t", u"X", u"O",
    u"Ma", u"EUR", u"\u00DF", u"DEBITT" };

/// A bank description: words of every list of the cleanup, in any letter case, among numbers,
/// times, separators and letters that fold or upper-case unlike ASCII.
QString Description(TextGenerator& gen)
{
    // The phrases come from the same four lists that the cleanup searches, so real phrases appear
    // among the noise tokens.
    const std::array lists = { detail::BankPhrases(), detail::NoisePhrases(), detail::KindWords(),
        detail::LastKindWords() };
    QString text;
    for (int count = gen.Below(9); count > 0; --count) {
        if (gen.Below(2) == 0) {
            text += gen.Pick(kDescriptionTokens);
            continue;
        }
        // A random list is chosen, then a random phrase from it. The phrase is sometimes
        // lower-cased and sometimes cut short, so near misses of phrases appear.
        const auto list = lists[static_cast<std::size_t>(gen.Below(static_cast<int>(lists.size())))];
        QString phrase = list[static_cast<std::size_t>(gen.Below(static_cast<int>(list.size())))].toString();
        if (gen.Below(4) == 0)
            phrase = phrase.toLower();
        if (gen.Below(6) == 0)
            phrase.truncate(gen.Below(static_cast<int>(phrase.size()) + 1));
        text += phrase;
    }
    return text;
}

TEST(DifferentialPayeeTest, CleanPayeeAgreesWithThePlainTranscription)
{
    ScopedRegionalSettings regional(test::UsRegional());
    TDateHelper::Initialize();
    TextGenerator gen(37);
    // One buffer is reused across all texts, so anything a longer earlier text left behind would
    // show up in a later comparison.
    QString buffer;
    for (int i = 0; i < 30000; ++i) {
        const QString text = Description(gen);
        SCOPED_TRACE(text.toStdString());
        const QString expected = reference::CleanPayee(text);
        ASSERT_EQ(CleanPayee(text), expected);
        CleanPayee(text, buffer);
        ASSERT_EQ(buffer, expected);
        // StripBankPhrases is compared on the same texts as the full cleanup.
        ASSERT_EQ(StripBankPhrases(text), reference::StripBankPhrases(text));
    }
}

/// Requires `CleanPayee`, fresh and into a reused buffer, to give what the plain transcription
/// gives for `text`.
void ExpectPayeeAsPlain(const QString& text, QString& buffer)
{
    SCOPED_TRACE(text.toStdString());
    // The reference answer is computed once and used for both the fresh call and the reused
    // buffer.
    const QString expected = reference::CleanPayee(text);
    ASSERT_EQ(CleanPayee(text), expected);
    CleanPayee(text, buffer);
    ASSERT_EQ(buffer, expected);
}

// Descriptions as generated statements and banks write them, and the edges of the phrase
// search: phrases at the start and end, phrases within phrases, letter case, dates and times.
constexpr std::array<const char16_t*, 34> kStatementDescriptions = {
    u"POS PURCHASE 01/01 7:38P AT ACME STORE 781",
    u"DEBIT CARD PURCHASE XXXXX6788 ORCHARD FOODS #7622 BRISTOL CT",
    u"ATM WITHDRAWAL 880753 01/01 MARKET ST GREENVILLE SC",
    u"RECURRING CARD PURCHASE 12/30 CLOUDDRIVE STORAGE 800-555-0199 WA",
    u"ZELLE PAYMENT TO D KOWALSKI 64262629",
    u"CHECK 1277",
    u"ONLINE TRANSFER TO SAV XXXXXX5152 REF #IB06B0DF9",
    u"RETURN OF POS PURCHASE 01/01 METRO HARDWARE",
    u"MOBILE DEPOSIT : REF NUMBER :3381134998",
    u"REMOTE ONLINE DEPOSIT #1",
    u"ACH DEBIT CITY WATER UTIL 0114",
    u"ACH CREDIT UMBRELLA HEALTH PAYROLL PPD ID: 8563276100",
    u"BRIGHT OFFICE SUPPLY, CLINTON OH",
    u"JOE'S \"FAMOUS\" DELI",
    u"Lohn/Gehalt 01/2015 Personalnr. 8364",
    u"01/15/2018 ACME STORE",
    u"12/31/2019 PAYMENT TO GAS CO 01/15/2018",
    u"ACME STORE 2018-01-15",
    u"ACME STORE 13/45/2018",
    u"20180115 ACME STORE",
    u"ACME STORE 15JAN2018X",
    u"ACME STORE 15.01.2018",
    u"VISA DDA PUR AUT 123456 ACME",
    u"visa dda pur aut 10:30A ACME",
    u"ACME VISA DDA PUR",
    u"PURCHASES AT ACME PURCHASE",
    u"DEBIT CARD PURCHASE",
    u"BILL PAYMENT TO",
    u"LOAN PAYMENT NO 12345",
    u"Caf\u00E9 M\u00FCller \u2022 Z\u00FCrich",
    u"\u212ARONE \u017FHOP CARD PURCHASE",
    u"ONLINE BANKING 3RD PARTY DEPOSIT 4411",
    u"",
    u" ",
};

// Each description is checked as written and lower-cased. It is also checked in 20 variants whose
// digits are replaced at random from a fixed seed.
TEST(DifferentialPayeeTest, CleanPayeeAgreesOnStatementDescriptions)
{
    ScopedRegionalSettings regional(test::UsRegional());
    TDateHelper::Initialize();
    TextGenerator gen(5);
    QString buffer;
    for (const char16_t* description : kStatementDescriptions) {
        const QString text = QString::fromUtf16(description);
        ExpectPayeeAsPlain(text, buffer);
        ExpectPayeeAsPlain(text.toLower(), buffer);
        // Other numbers in the same places: a date that reads and one that does not.
        for (int i = 0; i < 20; ++i) {
            QString variant = text;
            // Only digits change; letters and separators stay where they were.
            for (QChar& c : variant) {
                if (c.isDigit())
                    c = QChar(u'0' + gen.Below(10));
            }
            ExpectPayeeAsPlain(variant, buffer);
        }
    }
}

TEST(DifferentialPayeeTest, CleanPayeeAgreesOnTheCorpusTexts)
{
    const QString corpus = test::CorpusDir();
    ScopedRegionalSettings regional(test::UsRegional());
    TDateHelper::Initialize();
    // Fields are split at commas, semicolons, tabs and quotes without CSV quoting rules, so a
    // field may be a piece of a quoted text. Both cleanups see the same pieces.
    const QRegularExpression fieldEnds(QStringLiteral("[,;\t\"]"));
    QString buffer;
    int texts = 0;
    QDirIterator files(corpus,
        { QStringLiteral("*.csv"), QStringLiteral("*.CSV"), QStringLiteral("*.tsv"),
            QStringLiteral("*.dat") },
        QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        QFile file(files.next());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        // Files are read as UTF-8 whatever their code page, so bytes that are not valid UTF-8
        // become replacement characters for both cleanups alike.
        const QString content = QString::fromUtf8(file.readAll());
        for (const QString& line : content.split(u'\n')) {
            for (const QString& field : line.split(fieldEnds))
                ExpectPayeeAsPlain(field.trimmed(), buffer);
            // Only non-empty lines are counted. If none are found, the corpus is taken as absent
            // and the test is skipped rather than passing.
            texts += static_cast<int>(line.size() > 0);
        }
    }
    if (texts == 0)
        GTEST_SKIP() << "no corpus at " << corpus.toStdString();
}

TEST(DifferentialPayeeTest, ExtractCheckNumberAgreesWithThePlainTranscription)
{
    // Check words in any letter case and with letters that fold to ASCII ones, cut short,
    // beside the noise that goes before a number.
    constexpr std::array<const char16_t*, 24> tokens = { u"CHECK", u"check", u"Cheque", u"CHQ", u"chk", u"CH",
        u"C", u"HECK", u"\u212A", u"\u017F", u" ", u"  ", u"#", u"NO.", u"NUMBER", u":", u"-", u"0", u"12",
        u"0412", u"T", u" FOR ", u"PURCHASE", u"CARD" };
    // 30000 joins of check-word tokens from a fixed seed, including cut-short words such as HECK
    // and CH.
    TextGenerator gen(41);
    for (int i = 0; i < 30000; ++i) {
        const QString text = gen.Join(tokens, 8);
        SCOPED_TRACE(text.toStdString());
        ASSERT_EQ(ExtractCheckNumber(text), reference::ExtractCheckNumber(text));
    }
    // The statement descriptions are also checked, as written.
    for (const char16_t* description : kStatementDescriptions)
        ASSERT_EQ(ExtractCheckNumber(QString::fromUtf16(description)),
            reference::ExtractCheckNumber(QString::fromUtf16(description)));
}

} // namespace
} // namespace ledrook
