/*
 * Checks how transactions become IIF lines. WriteIIFHeader writes a file type's column header, and
 * WriteIIFTransaction or a reused IIFTransactionWriter turns one transaction into its TRNS line,
 * SPL lines and ENDTRNS. AddIIFLine joins fields with tabs after removing tabs and turning line
 * breaks and control characters into spaces. The fixture builds accounts and transactions in a
 * TTransactionList and writes them either as whole files compared with golden files or as bare
 * lines inspected column by column. Scoped regional settings choose the date and decimal
 * separators, TIIFWriterSettings override the date pattern and the income and expenses accounts,
 * and IIFBlockCheck confirms that split output balances.
 */
#include "iif/IIFWriter.h"

#include "common/AnsiCodePage.h"
#include "common/Formatting.h"
#include "common/TextFile.h"
#include "iif/IIFBlockCheck.h"
#include "iif/MoneyCents.h"
#include "model/ParsedAccount.h"
#include "model/ParsedTransaction.h"
#include "model/TransactionList.h"
#include "support/TestSupport.h"

#include <QBuffer>

#include <gtest/gtest.h>

#include <array>
#include <tuple>
#include <vector>

namespace ledrook {
namespace {

class IIFWriterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Fixes the code page WriteAnsiLines encodes with, so characters such as the é in the
        // sample memo give the same bytes as the golden files.
        SetAnsiCodePage(QString::fromLatin1(kDefaultAnsiCodePage));
    }
    TParsedTransaction& Add(TParsedAccount* account, int year, int month, int day, double amount)
    {
        m_transactions.Append(new TParsedTransaction(account));
        // The transaction just appended is the list's last item.
        TParsedTransaction& t = *m_transactions.Items().last();
        t.SetDate(EncodeDate(year, month, day));
        t.SetAmount(amount);
        return t;
    }

    /// A small statement that shows the value rules of every column.
    void AddSampleStatement()
    {
        TParsedAccount* main = TParsedAccount::Create(m_transactions.Accounts(), QStringLiteral("main.csv"));
        main->SetAccountName(QStringLiteral("Main [1]")); // the account column keeps brackets
        TParsedAccount* savings = TParsedAccount::Create(m_transactions.Accounts(), QStringLiteral("savings.csv"));
        savings->SetAccountName(QStringLiteral("Savings"));
        savings->SetTargetAccountName(QStringLiteral("Business Savings"));

        // The memo holds a tab, quotes and a non-ASCII letter. The tab is removed, the quotes stay
        // unescaped, and the letter goes through the code page.
        TParsedTransaction& withdrawal = Add(main, 2018, 1, 31, -12.5);
        withdrawal.SetCheckNum(QStringLiteral("101"));
        withdrawal.SetPayee(QStringLiteral("A [B]"));
        withdrawal.SetMemo(QStringLiteral("Tab\there \"quoted\" caf\u00e9"));

        TParsedTransaction& deposit = Add(savings, 2018, 2, 1, 1250);
        deposit.SetPayee(QStringLiteral("Client"));
        deposit.SetMappedCategory(QStringLiteral("Sales [Retail]"));
        deposit.SetRawClass(QStringLiteral("West"));
        deposit.SetIIFType(QStringLiteral("DEPOSIT"));
        deposit.SetInvItem(QStringLiteral("Widget"));
        // Each of the three break forms, CRLF, LF and CR, becomes one space.
        deposit.SetMemo(QStringLiteral("line one\r\nline two\nline three\rend"));

        TParsedTransaction& zero = Add(nullptr, 2018, 2, 2, 0); // no account: "Bank"
        zero.SetRawTag(QStringLiteral("trip, food"));
        zero.SetMappedCategory(QStringLiteral("   ")); // blank: by the sign of the amount

        TParsedTransaction& parent = Add(main, 2018, 2, 3, 96.8);
        parent.SetPayee(QStringLiteral("Payout"));
        parent.SetMappedCategory(QStringLiteral("Not for parts"));
        parent.SetCheckNum(QStringLiteral("7"));
        // The parts, 100 and -3.2, add up to the parent's 96.8, so they cover it without a
        // remainder line.
        for (const auto& [amount, column, tag] :
            std::array<std::tuple<double, const char*, const char*>, 2> { {
                { 100, "Gross", "" },
                { -3.2, "Fee", "bank" },
            } }) {
            auto* part = new TParsedTransaction;
            part->SetSplitAmount(amount);
            part->SetRawCategory(QString::fromLatin1(column));
            part->SetRawTag(QString::fromLatin1(tag));
            parent.AddSplitTransaction(part);
        }
    }

    QByteArray WriteAll(int fileType) const
    {
        QStringList lines;
        // The header lines come before every record, as at the start of the golden files.
        WriteIIFHeader(lines, fileType);
        for (const TParsedTransaction* t : m_transactions.Items()) {
            WriteIIFTransaction(lines, *t, fileType);
            for (const TParsedTransaction* part : t->Split())
                WriteIIFTransaction(lines, *part, fileType); // parts alone write nothing
        }
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        EXPECT_TRUE(WriteAnsiLines(buffer, lines));
        return buffer.data();
    }

    QStringList Lines(int fileType, const TIIFWriterSettings& settings = {}) const
    {
        // Bare transaction lines without the header: for each transaction, its TRNS line, its SPL
        // lines and ENDTRNS.
        QStringList lines;
        for (const TParsedTransaction* t : m_transactions.Items())
            WriteIIFTransaction(lines, *t, fileType, settings);
        return lines;
    }

    TTransactionList m_transactions;
};

TEST_F(IIFWriterTest, WritesEachFileTypeAsItsGoldenFile)
{
    // US settings give slash dates and a decimal point, matching the golden files.
    ScopedRegionalSettings regional(test::UsRegional());
    AddSampleStatement();
    EXPECT_TRUE(test::MatchesGolden(
        WriteAll(kIIFTransactionsFileType), QStringLiteral("iif/golden/transactions.iif")));
    EXPECT_TRUE(
        test::MatchesGolden(WriteAll(kIIFDonationsFileType), QStringLiteral("iif/golden/donations.iif")));
    EXPECT_TRUE(test::MatchesGolden(WriteAll(kIIFBillsFileType), QStringLiteral("iif/golden/bills.iif")));
}

TEST_F(IIFWriterTest, AWriterOfManyTransactionsWritesTheLinesOfEachAlone)
{
    // Days repeat, change and come back: the date text kept for the rows of one day must never
    // serve another.
    ScopedRegionalSettings regional(test::UsRegional());
    AddSampleStatement();
    // Amounts of -day make each added row distinct, so a row written with another row's date would
    // show up in the comparison.
    for (const int day : { 5, 5, 6, 5, 5, 25 })
        Add(nullptr, 2018, 3, day, -day);
    for (const int fileType : { kIIFTransactionsFileType, kIIFDonationsFileType, kIIFBillsFileType }) {
        SCOPED_TRACE(fileType);
        const TIIFWriterSettings settings;
        // One writer serves every transaction of the file type. Its lines must equal those of
        // separate WriteIIFTransaction calls with default settings.
        IIFTransactionWriter writer(fileType, settings);
        QStringList lines;
        for (const TParsedTransaction* t : m_transactions.Items())
            writer.Write(AppendingTo(lines), *t);
        EXPECT_EQ(lines, Lines(fileType));
        // The lone 6 March row, written between rows of the 5th, must show its own date.
        EXPECT_TRUE(lines.join(u'\n').contains(QStringLiteral("\"03/06/2018\"")));
    }
}

TEST_F(IIFWriterTest, DatePatternsAndTheDecimalCommaFollowTheSettings)
{
    ScopedRegionalSettings regional(test::GermanRegional()); // date separator "."
    Add(nullptr, 2018, 1, 31, -1234.5);
    struct Case {
        const char* pattern; // as the session stores it, literals quoted
        const char* trns;
    };
    // With no pattern the date keeps slashes even though the German separator is ".". Only the
    // amount takes the decimal comma.
    constexpr std::array cases {
        Case { nullptr, "TRNS\t\"01/31/2018\"\t\"GENERAL LEDGER\"\t\"Bank\"\t\"\"\t\"\"\t-1234,50\t\"\"" },
        Case { "MM\"/\"DD\"'\"YYYY",
            "TRNS\t\"01/31'2018\"\t\"GENERAL LEDGER\"\t\"Bank\"\t\"\"\t\"\"\t-1234,50\t\"\"" },
        Case { "YYYY\"-\"MM\"-\"DD",
            "TRNS\t\"2018-01-31\"\t\"GENERAL LEDGER\"\t\"Bank\"\t\"\"\t\"\"\t-1234,50\t\"\"" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.trns);
        TIIFWriterSettings settings;
        if (c.pattern)
            settings.dateFormat = QString::fromLatin1(c.pattern);
        const QStringList lines = Lines(kIIFTransactionsFileType, settings);
        ASSERT_EQ(lines.size(), 3);
        EXPECT_EQ(lines[0], QString::fromLatin1(c.trns));
        // Column 6 of the SPL line carries the opposite amount, 1234,50.
        EXPECT_EQ(lines[1].section(u'\t', 6, 6), QStringLiteral("1234,50"));
    }
}

TEST_F(IIFWriterTest, AmountsAreWrittenAsTheMoneyPatternFormatsThem)
{
    // The ledger lines write whole cents directly; they must read as the general formatter
    // writes the same amounts, with either decimal separator.
    std::vector<qint64> cents = { 0, 1, -1, 5, 10, 99, 100, -100, 12345, -123456789, 99999999999999,
        -99999999999999, 999999999999999, 1000000000000000, -1000000000000001 };
    quint64 state = 7;
    for (int i = 0; i < 2000; ++i) {
        // One 64-bit linear congruential step. Shifting right by 20 to 59 bits spreads the values
        // from about 2^44 cents down to a few cents, with alternating sign.
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        cents.push_back(static_cast<qint64>(state >> (20 + i % 40)) * (i % 2 == 0 ? 1 : -1));
    }
    for (const bool german : { false, true }) {
        ScopedRegionalSettings regional(german ? test::GermanRegional() : test::UsRegional());
        for (const qint64 c : cents) {
            SCOPED_TRACE(c);
            m_transactions.Clear();
            Add(nullptr, 2018, 1, 31, static_cast<double>(c) / 100.0);
            const QStringList lines = Lines(kIIFTransactionsFileType, {});
            ASSERT_EQ(lines.size(), 3);
            // Rounding through Cents and FromCents gives the amount the writer sees, so the
            // formatter is compared on the same cent value.
            const double amount = FromCents(Cents(static_cast<double>(c) / 100.0));
            // Column 6 is AMOUNT. The TRNS line shows the amount and the SPL line its negation,
            // each as "0.00;-0.00" formats it.
            EXPECT_EQ(lines[0].section(u'\t', 6, 6), FormatFloat(QStringLiteral("0.00;-0.00"), amount));
            EXPECT_EQ(lines[1].section(u'\t', 6, 6), FormatFloat(QStringLiteral("0.00;-0.00"), -amount));
        }
    }
}

TEST_F(IIFWriterTest, SignOfTheAmountChoosesTheIncomeOrExpensesAccount)
{
    ScopedRegionalSettings regional(test::UsRegional());
    TIIFWriterSettings settings;
    settings.expensesAccount = QStringLiteral("Costs");
    settings.incomeAccount = QStringLiteral("Revenue [x]"); // a setting is written as given
    struct Case {
        double amount;
        const char* account;
    };
    // Zero goes to the expenses account like a negative amount; only a positive amount goes to
    // income.
    constexpr std::array cases {
        Case { -0.01, "Costs" },
        Case { 0, "Costs" },
        Case { 0.01, "Revenue [x]" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.amount);
        m_transactions.Clear();
        Add(nullptr, 2018, 1, 1, c.amount);
        for (const int fileType : { kIIFTransactionsFileType, kIIFBillsFileType, kIIFDonationsFileType }) {
            const QStringList lines = Lines(fileType, settings);
            ASSERT_EQ(lines.size(), 3);
            // Column 3 of the SPL line is its quoted account.
            EXPECT_EQ(lines[1].section(u'\t', 3, 3), u'"' + QString::fromLatin1(c.account) + u'"');
        }
    }
}

// The importing program refuses a transaction whose lines do not add up to zero: parts are
// rounded together, and what they leave uncovered goes to the default account.
TEST_F(IIFWriterTest, SplitLinesAddUpToTheTransactionToTheCent)
{
    ScopedRegionalSettings regional(test::UsRegional());
    struct Case {
        double amount;
        std::vector<double> parts;
        std::vector<const char*> splits; // account and amount of each SPL line
    };
    // SPL amounts carry the opposite sign of the parts. Parts of -30 and -50 leave 20.00 of -100
    // uncovered, which is written to "Expenses". Parts of -30 and -80 go 10.00 too far, which is
    // written as -10.00 to "Income". For 0.29, the two parts of 0.145 become -0.15 and -0.14,
    // which still sum to -0.29.
    const std::array cases {
        Case { -0.01, { -0.005, -0.005 }, { "Fee 0.00", "Fee 0.01" } },
        Case { 10, { 3.333, 3.333, 3.334 }, { "Fee -3.33", "Fee -3.33", "Fee -3.34" } },
        Case { -100, { -30, -50 }, { "Fee 30.00", "Fee 50.00", "Expenses 20.00" } },
        Case { -100, { -30, -80 }, { "Fee 30.00", "Fee 80.00", "Income -10.00" } },
        Case { 96.8, { 100, -3.2 }, { "Fee -100.00", "Fee 3.20" } },
        Case { 0.29, { 0.145, 0.145 }, { "Fee -0.15", "Fee -0.14" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.amount);
        m_transactions.Clear();
        TParsedTransaction& parent = Add(nullptr, 2018, 1, 1, c.amount);
        for (const double amount : c.parts) {
            auto* part = new TParsedTransaction;
            part->SetSplitAmount(amount);
            part->SetMappedCategory(QStringLiteral("Fee"));
            parent.AddSplitTransaction(part);
        }
        const QStringList lines = Lines(kIIFTransactionsFileType);
        ASSERT_EQ(lines.size(), static_cast<qsizetype>(c.splits.size() + 2));
        QStringList splits;
        // The lines between TRNS and ENDTRNS are the SPL lines; each is reduced to "account
        // amount".
        for (qsizetype i = 1; i + 1 < lines.size(); ++i)
            splits.append(lines[i].section(u'\t', 3, 3).remove(u'"') + u' ' + lines[i].section(u'\t', 6, 6));
        QStringList expected;
        for (const char* split : c.splits)
            expected.append(QString::fromLatin1(split));
        EXPECT_EQ(splits, expected);
        // The header's column lines are fed first, as IIFBlockCheck expects them before any block.
        IIFBlockCheck check(TIIFWriterSettings().dateFormat);
        QStringList header;
        WriteIIFHeader(header, kIIFTransactionsFileType);
        for (const QString& line : header + lines)
            check.Take(line);
        EXPECT_EQ(check.Fault().kind, IIFBlockFault::Kind::None);
    }
}

TEST_F(IIFWriterTest, UnknownFileTypeWritesOnlyTheEndOfEachTransaction)
{
    Add(nullptr, 2018, 1, 1, 5);
    // -1 and 3 are treated as unknown types: no header is written, and each transaction writes
    // only ENDTRNS.
    for (const int fileType : { -1, 3 }) {
        SCOPED_TRACE(fileType);
        QStringList lines;
        WriteIIFHeader(lines, fileType);
        EXPECT_TRUE(lines.isEmpty());
        EXPECT_EQ(Lines(fileType), QStringList { QStringLiteral("ENDTRNS") });
    }
}

// A line break inside a value used to end the record there, so statement text could add
// whole records of its own to the file.
TEST_F(IIFWriterTest, StatementTextCannotInjectRecords)
{
    ScopedRegionalSettings regional(test::UsRegional());
    TParsedTransaction& t = Add(nullptr, 2018, 1, 1, -5);
    // The memo tries to end the record and start a new TRNS. Once flattened, it must stay inside
    // one value.
    t.SetMemo(QStringLiteral("x\r\nTRNS\t\"01/01/2018\"\r\nENDTRNS"));
    t.SetPayee(QStringLiteral("p\nq"));
    for (const int fileType : { kIIFTransactionsFileType, kIIFBillsFileType, kIIFDonationsFileType }) {
        SCOPED_TRACE(fileType);
        const QStringList lines = Lines(fileType);
        ASSERT_EQ(lines.size(), 3);
        for (const QString& line : lines) {
            EXPECT_FALSE(line.contains(u'\r') || line.contains(u'\n')) << line.toStdString();
            // The CRLF became one space and the tab before the quoted date was removed, so the
            // record text sits inside the memo value. Both the TRNS and SPL lines carry the memo.
            EXPECT_TRUE(line.contains(QStringLiteral("\"x TRNS\"01/01/2018\" ENDTRNS\""))
                || line == QStringLiteral("ENDTRNS"))
                << line.toStdString();
        }
    }
}

TEST_F(IIFWriterTest, ABracketAnywhereInALongPayeeBecomesADash)
{
    // Fields without brackets are copied whole: one in any place must still be found.
    ScopedRegionalSettings regional(test::UsRegional());
    TParsedTransaction& t = Add(nullptr, 2018, 1, 1, -5);
    for (const QChar bracket : { u'[', u']' }) {
        for (qsizetype at = 0; at < 40; ++at) {
            // A 40-character payee with one bracket at position at. Column 5, NAME, must show a
            // dash there.
            QString payee(40, u'p');
            payee[at] = bracket;
            t.SetPayee(payee);
            payee[at] = u'-';
            ASSERT_EQ(Lines(kIIFTransactionsFileType)[0].section(u'\t', 5, 5), u'"' + payee + u'"') << at;
        }
    }
}

TEST(AddIIFLineTest, RemovesTabsAndTurnsLineBreaksAndControlsIntoSpaces)
{
    struct Case {
        QStringList fields;
        const char* expected;
    };
    // In the third case, the tab of each "\r\t" is removed and the CR becomes a space, "\r\t\n"
    // leaves a CRLF that becomes one space, and "\n\r" is not a CRLF pair, so it gives two spaces.
    // In the fifth case, the length 13 is passed so the embedded NUL does not end the string.
    const std::array cases {
        Case { { QStringLiteral("TRNS"), QStringLiteral("a\tb"), QString() }, "TRNS\tab\t" },
        Case { { QStringLiteral("SPL"), QStringLiteral("1\r\n2\n3\r4") }, "SPL\t1 2 3 4" },
        Case { { QStringLiteral("SPL"), QStringLiteral("a\r\tb\r\t\nc\n\rd") }, "SPL\ta b c  d" },
        Case { { QStringLiteral("SPL"), QStringLiteral("\"[q]\"") }, "SPL\t\"[q]\"" }, // nothing else changes
        // Other control characters are spaces too: NUL, ESC, FF, VT, DEL and a C1 control.
        Case { { QStringLiteral("SPL"), QString::fromUtf16(u"a\u0000b\u001Bc\fd\ve\u007Ff\u0085g", 13) },
            "SPL\ta b c d e f g" },
        Case { { QStringLiteral("ENDTRNS") }, "ENDTRNS" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        // The existing "first" line must stay, since AddIIFLine only appends.
        QStringList lines { QStringLiteral("first") };
        AddIIFLine(c.fields, lines);
        EXPECT_EQ(lines, (QStringList { QStringLiteral("first"), QString::fromLatin1(c.expected) }));
    }
}

TEST(AddIIFLineTest, AControlCharacterAnywhereInALongFieldBecomesASpace)
{
    // Fields without such characters are copied whole: one in any place must still be found.
    for (const char16_t control : { u'\u0001', u'\u001F', u'\u007F', u'\u0085', u'\u009F' }) {
        for (qsizetype at = 0; at < 40; ++at) {
            QString field(40, u'x');
            field[at] = QChar(control);
            QString expected = field;
            expected[at] = u' ';
            QStringList lines;
            AddIIFLine({ QStringLiteral("SPL"), field }, lines);
            ASSERT_EQ(lines, QStringList { QStringLiteral("SPL\t") + expected }) << at;
        }
    }
    // The characters beside the controls stay.
    QStringList lines;
    // U+0080, the first C1 control, becomes a space. The no-break spaces U+00A0 just past the C1
    // range, the tilde just before DEL, and the brackets all stay.
    AddIIFLine({ QStringLiteral("SPL"), QString::fromUtf16(u"\u00A0~\u00A0[\u0080\u00A0]") }, lines);
    EXPECT_EQ(lines, QStringList { QString::fromUtf16(u"SPL\t\u00A0~\u00A0[ \u00A0]") });
}

TEST(IIFValueTest, QuotesWithoutEscapingAndReplacesBrackets)
{
    // Inner quotes are neither doubled nor escaped; the value is only wrapped in quotes.
    EXPECT_EQ(QuoteIIFValue(QStringLiteral("say \"hi\"")), QStringLiteral("\"say \"hi\"\""));
    EXPECT_EQ(QuoteIIFValue(QString()), QStringLiteral("\"\""));
    // Every bracket becomes one dash, doubled ones included.
    EXPECT_EQ(ReplaceSquareBrackets(QStringLiteral("A [B] [[C]]")), QStringLiteral("A -B- --C--"));
    EXPECT_EQ(ReplaceSquareBrackets(QStringLiteral("plain")), QStringLiteral("plain"));
}

TEST(IIFFileTypesTest, NamesInIndexOrderAreAppended)
{
    QStringList list { QStringLiteral("kept") };
    // Returns the full list of names, whose indexes match the file type constants. The passed list
    // keeps "kept" and gets the names appended after it.
    const QStringList& types = GetIIFFileTypes(&list);
    EXPECT_EQ(types.indexOf(QStringLiteral("Transactions")), kIIFTransactionsFileType);
    EXPECT_EQ(types.indexOf(QStringLiteral("Donations")), kIIFDonationsFileType);
    EXPECT_EQ(types.indexOf(QStringLiteral("Bills")), kIIFBillsFileType);
    EXPECT_EQ(list, QStringList({ QStringLiteral("kept") }) + types);
}

} // namespace
} // namespace ledrook
