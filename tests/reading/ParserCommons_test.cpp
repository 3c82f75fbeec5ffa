/*
 * Tests the payee cleanup and its helpers under US regional settings, with a dot accepted as a
 * date separator. CleanPayee strips bank phrases, dates, times and numbers from a description to
 * leave the other party's name. StripBankPhrases removes leading and trailing dates and transfer
 * phrases. ExtractCheckNumber reads a number after a check word, and ApplyMappingRules rewrites a
 * payee by wildcard rules. The reused-buffer test checks that the in-place overload always gives
 * what a fresh call gives.
 */
#include "reading/ParserCommons.h"

#include "reading/DateHelper.h"
#include "support/TestSupport.h"
#include "support/TextGenerator.h"

#include <gtest/gtest.h>

#include <array>

namespace ledrook {
namespace {

class ParserCommonsTest : public ::testing::Test {
protected:
    // The date reader is reset before each test because the cases drop dates such as 04/12 and
    // 01/15/2018 from the text.
    void SetUp() override
    {
        TDateHelper::Initialize();
        TDateHelper::ConsiderDotAsSeparator(true);
    }
    // Keeps US regional settings in force for each test, so date order does not depend on the
    // machine that runs the tests.
    ScopedRegionalSettings m_regional { test::UsRegional() };
};

struct TextCase {
    const char* input;
    const char* expected;
};

TEST_F(ParserCommonsTest, CleanPayeeKeepsTheNameOfTheOtherParty)
{
    // A kind word alone, or a phrase with nothing after it, gives back the input rather than an
    // empty payee. Store numbers and trailing digit runs are removed, and a middle dot becomes a
    // hyphen.
    constexpr std::array cases {
        TextCase { "POS PURCHASE 04/12 10:30A AT ACME STORE 123", "ACME STORE" },
        TextCase { "DEBIT", "DEBIT" }, // kinds only: the saved text comes back
        TextCase { "ONLINE TRANSFER", "ONLINE TRANSFER" }, // nothing follows the phrase
        TextCase { "ACME STORE 4412 SEATTLE 981", "ACME STORE SEATTLE" },
        TextCase { "7-ELEVEN 23", "7-ELEVEN" },
        TextCase { "DEBIT CARD PURCHASE, AUT 011524 SUNRISE CAFE SEATTLE WA", "SUNRISE CAFE SEATTLE WA" },
        TextCase { "ACH DEBIT ELECTRIC CO", "ELECTRIC CO" },
        TextCase { "CORNER MARKET", "CORNER MARKET" }, // "MAR" followed by a letter stays
        TextCase { "BILL PAYMENT TO Musterstrom", "Musterstrom" },
        TextCase { "Coffee \u00b7 Shop", "Coffee - Shop" },
        TextCase { "", "" },
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.input);
        EXPECT_EQ(CleanPayee(QString::fromUtf8(c.input)), QString::fromUtf8(c.expected));
    }
}

TEST_F(ParserCommonsTest, CleanPayeeIntoAReusedBufferGivesWhatAFreshCleanupGives)
{
    // The cleanup edits one buffer in place from text to text; nothing of a longer text before
    // may stay, and a string still sharing the buffer keeps its own text.
    constexpr std::array<const char16_t*, 30> tokens = { u"POS PURCHASE ", u"ACME STORE", u" 123", u" 04/12",
        u" 10:30A", u" AT ", u"AT ", u"DEBIT CARD PURCHASE, AUT ", u"011524", u"  ", u" ", u",", u"-", u"#",
        u"CHECKCARD ", u"PURCHASES", u"purchase ", u"LOAN PAYMENT NO 7", u"BILL PAYMENT TO ", u"01/15/2018",
        u"REF NO 55", u"\u00b7", u"Caf\u00e9", u"\u017F", u"XXXX", u"(((", u")))", u"\t", u"JAN", u"VISA DDA PUR" };
    // A fixed seed keeps the 20000 generated texts the same on every run.
    test::TextGenerator gen(31);
    QString buffer;
    for (int i = 0; i < 20000; ++i) {
        const QString text = gen.Join(tokens, 9);
        SCOPED_TRACE(text.toStdString());
        // A deep copy of the buffer's text, taken before the call, to compare against the string
        // that shares the buffer.
        const QString before(buffer.constData(), buffer.size());
        // On even rounds this copy shares the buffer's data, so an in-place edit that ignored the
        // sharing would show up as a change in it.
        const QString held = i % 2 == 0 ? buffer : QString();
        CleanPayee(text, buffer);
        ASSERT_EQ(buffer, CleanPayee(QString(text)));
        if (i % 2 == 0) {
            ASSERT_EQ(held, before);
        }
    }
}

TEST_F(ParserCommonsTest, StripBankPhrasesDropsLeadingAndTrailingDates)
{
    // A leading date goes only when the space after it is past position 8. "01/15/18 ACME" has its
    // space at 9 and is stripped, while "1/5/18 ACME" has it at 7 and stays. A bare "12" is not
    // taken as a date.
    constexpr std::array cases {
        TextCase { "01/15/2018 ACME", "ACME" },
        TextCase { "ACME SHOP 01/15/2018", "ACME SHOP" },
        TextCase { "Direct Debit to #ACME", "ACME" },
        TextCase { "12 ACME", "12 ACME" },
        // The space of a leading date at a position greater than 8, counted from 1.
        TextCase { "01/15/18 ACME", "ACME" },
        TextCase { "1/5/2018 ACME", "ACME" },
        TextCase { "1/5/18 ACME", "1/5/18 ACME" },
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.input);
        EXPECT_EQ(StripBankPhrases(QString::fromUtf8(c.input)), QString::fromUtf8(c.expected));
    }
}

TEST_F(ParserCommonsTest, ExtractCheckNumberAfterACheckWord)
{
    // As these cases show, the check word must open the text and be followed by a nonzero number,
    // optionally after punctuation. CHECKCARD does not count as a check word.
    constexpr std::array cases {
        TextCase { "CHECK NO. 1234", "1234" },
        TextCase { "CHK#5678 ACME", "5678" },
        TextCase { "CHECKCARD 0412 ACME", "" },
        TextCase { "PAYMENT FOR CHECK 12", "" },
        TextCase { "CHQ 0", "" },
        TextCase { "cheque: 77", "77" },
        TextCase { "ACME", "" },
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.input);
        EXPECT_EQ(ExtractCheckNumber(QString::fromUtf8(c.input)), QString::fromUtf8(c.expected));
    }
    // CleanCheckNumber drops spaces, the asterisk, letters and symbols around the digits, leaving
    // 12.
    EXPECT_EQ(CleanCheckNumber(QStringLiteral(" *12 t^<>|\u2022 ")), QStringLiteral("12"));
}

TEST_F(ParserCommonsTest, MappingRulesInTheirFourForms)
{
    const QString payee = QStringLiteral("AMAZON MKTPLACE PMTS");
    struct Case {
        const char* rule;
        const char* expected;
    };
    // The four forms work as follows. *X* replaces the whole payee when it contains X, and X*
    // replaces it when it starts with X. *X replaces everything up to and including X and keeps
    // what follows. X alone replaces only X, ignoring case. A bare * replaces everything, and a
    // rule that matches nothing leaves the payee unchanged.
    constexpr std::array cases {
        Case { "*AMAZON*=Amazon", "Amazon" }, Case { "AMAZON*=Amazon", "Amazon" },
        Case { "*MKTPLACE=Shop", "Shop PMTS" }, Case { "MKTPLACE=Market", "AMAZON Market PMTS" },
        Case { "mktplace=Market", "AMAZON Market PMTS" }, Case { "*=Misc", "Misc" },
        Case { "WALMART=Walmart", "AMAZON MKTPLACE PMTS" },
        Case { "AMAZON=", "AMAZON MKTPLACE PMTS" }, // no output: skipped
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rule);
        EXPECT_EQ(ApplyMappingRules(payee, { QString::fromLatin1(c.rule) }, payee),
            QString::fromLatin1(c.expected));
    }
    // With no rules, the default is returned.
    EXPECT_EQ(ApplyMappingRules(payee, {}, QStringLiteral("default")), QStringLiteral("default"));
    // The first applicable rule wins; the kept parts come from the text matched, not the default.
    EXPECT_EQ(
        ApplyMappingRules(payee, { "NOPE=x", "AMAZON*=Books", "*=Misc" }, payee), QStringLiteral("Books"));
    EXPECT_EQ(ApplyMappingRules(payee, { "*MKTPLACE=Shop" }, QStringLiteral("Shopping")),
        QStringLiteral("Shop PMTS"));
    EXPECT_EQ(ApplyMappingRules(payee, { "AMAZON*=Books" }, QStringLiteral("Online stuff")), QStringLiteral("Books"));
}

} // namespace
} // namespace ledrook
