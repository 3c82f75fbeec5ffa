/*
 * Exercises keyword matching of header and description texts. TMatchHelper::Match is tested
 * against a comma-separated keyword text or a parsed TKeywordList in contains, starts-with and
 * exact modes. MatchList is tested over a header row with claimed and negative keywords, and
 * MatchesAsWord for matching at word boundaries. The cases pin down the loose comparison: both
 * sides are upper-cased, some punctuation and spaces are dropped from the examined text, keyword
 * lists are read like CSV fields, and umlaut and ß spellings are treated alike. MatchList shares a
 * claimed list across calls, so a header taken once is refused the next time.
 */
#include "reading/MatchHelper.h"

#include <gtest/gtest.h>

#include <array>

namespace ledrook {
namespace {

// The three ways a keyword may match. Contains is the mode in which both flags passed to Match are
// false.
enum class Mode { Contains, StartsWith, Exact };

struct MatchCase {
    const char16_t* value;
    const char16_t* keywords;
    Mode mode;
    bool expected;
};

// Maps the mode onto Match's exact and starts-with flags, which are never both set here, and
// passes `extra` as one more keyword.
bool MatchIn(const MatchCase& c, const QString& extra = QString())
{
    return TMatchHelper::Match(QString::fromUtf16(c.value), QString::fromUtf16(c.keywords),
        c.mode == Mode::Exact, c.mode == Mode::StartsWith, extra);
}

// Runs each case under a trace that names the value and the keyword text, so a failure shows which
// pair disagreed.
void ExpectMatches(const auto& cases)
{
    for (const MatchCase& c : cases) {
        SCOPED_TRACE(
            QString::fromUtf16(c.value).toStdString() + " / " + QString::fromUtf16(c.keywords).toStdString());
        EXPECT_EQ(MatchIn(c), c.expected);
    }
}

TEST(MatchTest, ComparesLooselyInEachMode)
{
    // These pairs show how each mode behaves. "Posting Date" fails starts-with on DATE but passes
    // contains. "POS PURCHASE 0412" starts with the keyword but is not an exact match for it.
    constexpr std::array cases {
        MatchCase { u"Opening Balance", uR"("OPENING BALANCE")", Mode::Exact, true },
        MatchCase { u"Opening Balance:", uR"("OPENING BALANCE")", Mode::Exact, true }, // ":" does not count
        MatchCase { u"POS PURCHASE 0412", uR"("POS PURCHASE")", Mode::StartsWith, true },
        MatchCase { u"POS PURCHASE 0412", uR"("POS PURCHASE")", Mode::Exact, false },
        MatchCase { u"date", uR"("DATE")", Mode::Exact, true },
        MatchCase { u"Posting Date", uR"("DATE")", Mode::StartsWith, false },
        MatchCase { u"Posting Date", uR"("DATE")", Mode::Contains, true },
        MatchCase { u"Debit-Purchase #1234", uR"("DEBIT PURCHASE")", Mode::Contains, true },
        MatchCase { u"Nr. Doc.", uR"("Nr. Doc.")", Mode::Exact, true },
        MatchCase { u"Dépôt", uR"("DÉPÔT")", Mode::Exact, true }, // full upper-casing on both sides
        MatchCase { u"Дата", uR"("ДАТА")", Mode::Exact, true },
        MatchCase { u"Value Date", uR"("POST","VALUEDATE","DATA")", Mode::Exact, true }, // any keyword
        MatchCase { u"Amount", uR"("AMOUNT")", Mode::Contains, true },
        MatchCase { u"", uR"("AMOUNT")", Mode::Contains, false },
    };
    ExpectMatches(cases);
}

TEST(MatchTest, KeepsPaymentApartFromPayments)
{
    // With its space dropped, "PAYMENT SENT" would read PAYMENTSENT and contain PAYMENTS. These
    // cases require that no match be built from letters joined across a removed space, while the
    // singular keyword still matches.
    constexpr std::array cases {
        MatchCase { u"ACME PAYMENT SENT", uR"("PAYMENTS")", Mode::Contains, false },
        MatchCase { u"Payment Starbucks", uR"("PAYMENTS")", Mode::Contains, false },
        MatchCase { u"ACME PAYMENTS", uR"("PAYMENTS")", Mode::Contains, true },
        MatchCase { u"ACME PAYMENT SENT", uR"("PAYMENT")", Mode::Contains, true },
    };
    ExpectMatches(cases);
}

TEST(MatchTest, KeywordsKeepThePunctuationRemovedFromTheText)
{
    // The # and the apostrophe are removed from the examined text but kept in the keyword, so
    // those two keywords can never match anything.
    constexpr std::array cases {
        MatchCase { u"Account#", uR"("Account#")", Mode::Contains, false },
        MatchCase { u"in euro's", uR"("in euro's")", Mode::Contains, false },
        MatchCase { u"acc. number", uR"("acc. number")", Mode::Exact, true }, // "." goes from both
    };
    ExpectMatches(cases);
}

TEST(MatchTest, ReadsKeywordListsAsCommaText)
{
    // The keyword text is split like a CSV line: quoted fields with doubled quotes, and control
    // characters such as a tab acting as separators. An empty keyword text matches nothing in any
    // mode.
    constexpr std::array cases {
        MatchCase { u"say\"hi\"", uR"("SAY ""HI""")", Mode::Exact, true }, // doubled quotes
        MatchCase { u"b", u"A\tB", Mode::Exact, true }, // control characters split
        MatchCase { u"A B", u"A B", Mode::Exact, true }, // spaces go before splitting
        MatchCase { u"", uR"("A",)", Mode::Exact, true }, // trailing comma: empty keyword
        MatchCase { u"xyz", uR"("A",)", Mode::Contains, false }, // ... never found inside a text
        MatchCase { u"anything", u"", Mode::Contains, false },
    };
    ExpectMatches(cases);
}

TEST(MatchTest, ExtraValueIsOneMoreKeyword)
{
    // The extra keyword is upper-cased like the listed ones, so lower-case "item" equals "Item"
    // exactly and "ITEM" opens "Item no".
    EXPECT_TRUE(MatchIn(MatchCase { u"Item", u"", Mode::Exact, false }, QStringLiteral("item")));
    EXPECT_TRUE(MatchIn(MatchCase { u"Item no", u"", Mode::StartsWith, false }, QStringLiteral("ITEM")));
    // Only upper-cased, so a space in it never equals the examined text.
    EXPECT_FALSE(MatchIn(MatchCase { u"Item no", u"", Mode::Exact, false }, QStringLiteral("ITEM NO")));
}

TEST(MatchTest, ParsedListGivesTheSameAnswers)
{
    // Parsing upper-cases each keyword and drops its spaces and dots; for example, "Dt. movimento"
    // becomes DTMOVIMENTO. Matching with the parsed list must give the same answers as the text
    // form.
    const TKeywordList list(QStringLiteral(R"("DATE","POST DATE","Dt. movimento")"));
    EXPECT_EQ(list.Keywords(), QStringList({ "DATE", "POSTDATE", "DTMOVIMENTO" }));
    EXPECT_TRUE(TMatchHelper::Match(QStringLiteral("Post Date"), list, true, false));
    EXPECT_TRUE(TMatchHelper::Match(QStringLiteral("dt movimento"), list, true, false));
    // "Posting" starts with none of DATE, POSTDATE or DTMOVIMENTO, so the starts-with check fails.
    EXPECT_FALSE(TMatchHelper::Match(QStringLiteral("Posting"), list, false, true));
}

TEST(MatchListTest, ClaimsNumberedDuplicateHeaderOnce)
{
    // "Amount#2" is a numbered duplicate header. AMOUNT matches it exactly at index 2, and the
    // claim is recorded with its number as AMOUNT#2.
    const QStringList headers = { "Date", "Description", "Amount#2" };
    QStringList claimed;
    const QString amount = QStringLiteral(R"("AMOUNT")");
    EXPECT_EQ(TMatchHelper::MatchList(headers, amount, true, false, {}, &claimed, {}, false, false), 2);
    EXPECT_EQ(claimed, QStringList { "AMOUNT#2" });
    // The second call finds AMOUNT#2 already in the claimed list and has no free header left, so
    // it returns -1.
    EXPECT_EQ(TMatchHelper::MatchList(headers, amount, true, false, {}, &claimed, {}, false, false), -1);
}

TEST(MatchListTest, SkipsExcludedAndNegativeCandidates)
{
    struct Case {
        QStringList headers;
        const char16_t* keywords;
        Mode mode;
        QStringList exclude;
        const char16_t* negative;
        bool negativeStart;
        int expected;
    };
    // A negative keyword vetoes a header. In the first case the first header equals the negative
    // text, so the plain "Debit" at index 1 wins. With negativeStart the negative keyword counts
    // only at the start: "Item Category" is skipped, but "Category Item" is taken. An exclude
    // entry "date" removes the "Date" header, leaving "Post Date".
    const std::array cases {
        Case { { "Debit Card No.", "Debit" }, uR"("DEBIT")", Mode::Contains, {}, uR"("Debit Card No.")",
            false, 1 },
        Case { { "Item Category", "Category" }, uR"("CATEGORY")", Mode::Contains, {}, uR"("ITEM")", true, 1 },
        Case { { "Category Item", "Category" }, uR"("CATEGORY")", Mode::Contains, {}, uR"("ITEM")", true, 0 },
        Case { { "Date", "Post Date" }, uR"("DATE")", Mode::Contains, { "date" }, u"", false, 1 },
        Case { { "Amount#x" }, uR"("AMOUNT")", Mode::Exact, {}, u"", false, -1 }, // no number after "#"
        Case { {}, uR"("AMOUNT")", Mode::Contains, {}, u"", false, -1 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.headers.join(u',').toStdString());
        // Copied because MatchList is given a pointer to the exclude list and may record a claim
        // in it.
        QStringList exclude = c.exclude;
        EXPECT_EQ(TMatchHelper::MatchList(c.headers, QString::fromUtf16(c.keywords), c.mode == Mode::Exact,
                      c.mode == Mode::StartsWith, {}, &exclude, QString::fromUtf16(c.negative),
                      c.negativeStart, false),
            c.expected);
    }
}

TEST(MatchListTest, DryRunAndMissingExcludeListClaimNothing)
{
    const QStringList headers = { "Date", "Amount" };
    QStringList claimed = { "DATE" };
    // In a dry run the match at index 1 is reported, but the claimed list stays as it was.
    EXPECT_EQ(TMatchHelper::MatchList(
                  headers, QStringLiteral(R"("AMOUNT")"), true, false, {}, &claimed, {}, false, true),
        1);
    EXPECT_EQ(claimed, QStringList { "DATE" });
    // A null exclude list is accepted; the match is returned and nothing is recorded.
    EXPECT_EQ(TMatchHelper::MatchList(
                  headers, QStringLiteral(R"("DATE")"), true, false, {}, nullptr, {}, false, false),
        0);
}

TEST(MatchHelperTest, HeaderWordsMatchAsWordsOrTheEndOfOne)
{
    // "Zahlung" took "Zahlungsempfänger" as the debit column: every debit read 0,00.
    struct Case {
        const char* header;
        const char16_t* keywords;
        bool atStart;
        bool expected;
    };
    // A keyword matches as a whole word of the header, or as the end of one; "Auszahlung" passes
    // but "Zahlungsempfänger" does not. When it opens a longer word, the rest may be an ending
    // such as "en" or "s", or a head from `heads` as in Zahlungsbetrag. With atStart the keyword
    // must open the header: "Sollbetrag" is soll plus the head Betrag, while "Sollzinsen" fails.
    const std::array cases {
        Case { "Zahlungsempfänger", uR"("Zahlung")", false, false },
        Case { "Zahlung", uR"("Zahlung")", false, true },
        Case { "Auszahlung", uR"("Zahlung")", false, true },
        Case { "Zahlungen", uR"("Zahlung")", false, true },
        Case { "Zahlungsbetrag", uR"("Zahlung")", false, true },
        Case { "Sollbetrag", uR"("soll")", true, true },
        Case { "Sollzinsen", uR"("soll")", true, false },
        Case { "Eingangsdatum", uR"("Eingang")", false, false },
        Case { "Zahlungseingang", uR"("Eingang")", false, true },
        Case { "Debit Amount (EUR)", uR"("DEBIT")", true, true },
        Case { "Creditcard", uR"("CREDIT")", true, false },
        Case { "Withdrawals", uR"("WITHDRAWAL")", true, true },
        Case { "Deposits/Credits", uR"("DepositsCredits")", false, true },
        Case { "记账金额(支出)", uR"("支出")", false, true },
        Case { "Money In", uR"("MONEY IN")", false, true },
    };
    // These are the heads passed in every case: words that may follow a keyword inside a single
    // compound header.
    const TKeywordList heads(QStringLiteral(R"("AMOUNT","Betrag")"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.header);
        EXPECT_EQ(TMatchHelper::MatchesAsWord(
                      QString::fromUtf8(c.header), TKeywordList(QString::fromUtf16(c.keywords)), c.atStart, heads),
            c.expected);
    }
}

TEST(MatchHelperTest, UmlautsAndSlashesMatchWhicheverWayTheyAreWritten)
{
    struct Case {
        const char* value;
        const char* keywords;
        bool expected;
    };
    // Umlauts match their two-letter spellings in either direction, and ß matches SS. Dropping the
    // dots from an umlaut, as in "Empfanger", does not match. Values with a slash match a keyword
    // written with the same slash.
    const std::array cases {
        Case { "Empfänger", R"("Empfaenger")", true },
        Case { "Begünstigter", R"("Beguenstigter")", true },
        Case { "Empfaenger", R"("Empfänger")", true },
        Case { "D/K", R"("D/K")", true },
        Case { "收/支", R"("收/支")", true },
        Case { "Straße", R"("STRASSE")", true },
        Case { "Empfanger", R"("Empfänger")", false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(TMatchHelper::Match(QString::fromUtf8(c.value), QString::fromUtf8(c.keywords), true, false),
            c.expected);
    }
}

} // namespace
} // namespace ledrook
