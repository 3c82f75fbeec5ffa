/*
 * Tests LoadRows and its helpers, which turn delimited text lines and a TCSVConfig naming the
 * columns into parsed transactions in a TTransactionList. Each test builds lines and a layout with
 * Layout, loads them through the fixture's Load or the longer LoadRows calls, and reads
 * transactions back by position with At. A list that is not cleared keeps growing across loads, so
 * transactions, row numbers and accounts from an earlier load stay in front of later ones. Several
 * cases check decisions that later rows force on earlier rows of the same table, such as the
 * day/month order and the sign convention. The last cases check that loading in blocks while
 * letting the lines go gives the same result as a load that keeps its lines.
 */
#include "reading/RowLoader.h"

#include "model/ParsedAccount.h"
#include "model/ParsedTransaction.h"
#include "model/TransactionList.h"
#include "reading/ColumnRecognition.h"
#include "reading/DateHelper.h"
#include "common/SharedText.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <array>
#include <initializer_list>
#include <utility>
#include <vector>

namespace ledrook {
namespace {

using Field = QString TCSVConfig::*;

/// A comma-separated layout with its header on `startLine`.
TCSVConfig Layout(std::initializer_list<std::pair<Field, const char*>> columns, int startLine = 1)
{
    // Every layout shares a comma separator, a header row and the m/d/y date format; tests copy it
    // and then override fields such as CFieldSeparator, CHasHeader or ColumnTypeField.
    TCSVConfig conf;
    conf.CFieldSeparator = u',';
    conf.StartLine = startLine;
    conf.CHasHeader = true;
    conf.CDateFormat = QStringLiteral("m/d/y");
    // Each pair assigns a column name through the member pointer, so a field not listed keeps its
    // default; for example {&TCSVConfig::DateField, "Date"} sets conf.DateField to "Date".
    for (const auto& [field, name] : columns)
        conf.*field = QString::fromUtf8(name);
    return conf;
}

TDate Day(int year, int month, int day)
{
    // Adds thirteen twenty-fourths of a day to the encoded date. Every date assertion compares a
    // loaded date with this value, so the loader's dates are expected to carry the same fraction.
    return EncodeDate(year, month, day) + 13.0 / 24;
}

// Each test starts from a fresh date helper and US regional settings, and loads into the one list
// held here.
class RowLoaderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Resets the date helper so that a preferred order settled by an earlier test cannot carry
        // over. Tests that load several tables in a loop call Initialize again for each case.
        TDateHelper::Initialize();
        SetParseAsIs(false);
    }

    // Passes no column-name output, no row or header callback and the fixture's list. The result
    // counts only the transactions this call added, as the tests that load twice into the same
    // list show.
    int Load(QStringList lines, const TCSVConfig& conf, const QString& label = QStringLiteral("bank.csv"))
    {
        return LoadRows(lines, conf, nullptr, label, {}, {}, &m_list);
    }
    // Tests ASSERT the transaction count before calling At, so they never use an index past the
    // end.
    TParsedTransaction& At(qsizetype index) { return *m_list.At(index); }

    // Members are destroyed in reverse order, so m_list goes before the US settings set here are
    // dropped.
    ScopedRegionalSettings m_regional { test::UsRegional() };
    TTransactionList m_list;
};

// This is the three-column layout most tests use. Tests edit copies of it, so this object stays
// unchanged.
const TCSVConfig kPlain = Layout({ { &TCSVConfig::DateField, "Date" },
    { &TCSVConfig::MemoField, "Description" }, { &TCSVConfig::AmountField, "Amount" } });

TEST_F(RowLoaderTest, ClosingTotalLineEndsOnlyATableThatStartsFurtherDown)
{
    // The closing line has no date but does have an amount, which is why it can count as a row.
    const QStringList body { "Date,Description,Amount", "01/15/2018,ACME,-12.00", "Total:,,-12.00" };
    struct Case {
        const char* name;
        QStringList preamble;
        int startLine;
        int expected;
    };
    const std::array cases {
        Case { "header on line 3", { "Statement", "Account 1234" }, 3, 1 },
        Case { "header on line 1", {}, 1, 2 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The list is cleared so that each case's count and callback indices start from nothing.
        m_list.Clear();
        TCSVConfig conf = kPlain;
        conf.StartLine = c.startLine;
        QList<int> seen;
        // The preamble lines go in front of the same body, so only the header position differs
        // between cases.
        QStringList lines = c.preamble + body;
        // The callback records the line index of each row it is shown. Its false return is the
        // same one the preview test uses.
        const int count = LoadRows(
            lines, conf, nullptr, QString(),
            [&seen](int index, const QStringList&, const QStringList&, const TCSVConfig&, const QString&) {
                seen.append(index);
                return false;
            },
            {}, &m_list);
        // The count and the number of rows shown to the callback are equal in both cases, so every
        // row shown here also became a transaction.
        EXPECT_EQ(count, c.expected);
        EXPECT_EQ(seen.size(), c.expected);
    }
}

TEST_F(RowLoaderTest, SkipsLinesWithoutSeparatorOrFields)
{
    // Before loading, the lines are two blanks, a header, a row, a line with no separator, a line
    // of empty fields, a note row, and a row.
    QStringList lines { "", "  ", "Date,Description,Amount", "01/15/2018,ACME,-12.00", "Page 2", ",,",
        "Continued on next page,,", "01/16/2018,PAYROLL,500.00" };
    QStringList names;
    QStringList header;
    QList<int> seen;
    // Passing &names asks for the header's column names, and the header callback receives them as
    // well.
    const int count = LoadRows(
        lines, kPlain, &names, QString(),
        [&seen](int index, const QStringList&, const QStringList&, const TCSVConfig&, const QString&) {
            seen.append(index);
            return true;
        },
        [&header](const QStringList& n) { header = n; }, &m_list);
    // LoadRows edits the caller's list in place. Because the two leading blanks are removed, the
    // indices the callback saw count from the header at 0.
    EXPECT_EQ(lines.size(), 6); // the leading blank lines are gone
    EXPECT_EQ(header, QStringList({ "Date", "Description", "Amount" }));
    EXPECT_EQ(names, header);
    // The note row is shown but is no transaction: no date and no amount.
    EXPECT_EQ(seen, QList<int>({ 1, 4, 5 }));
    // Row numbers count transactions, not lines: PAYROLL sits at line index 5 but is row 2.
    ASSERT_EQ(count, 2);
    EXPECT_EQ(At(0).Row(), 1);
    EXPECT_EQ(At(1).Row(), 2);
    EXPECT_EQ(At(1).RawMemo(), QStringLiteral("PAYROLL"));
}

TEST_F(RowLoaderTest, PreviewWithoutListMakesNoTransactions)
{
    QStringList lines { "Date,Description,Amount", "01/15/2018,ACME,-12.00" };
    int rows = 0;
    const int count = LoadRows(
        lines, kPlain, nullptr, QString(),
        [&rows](int, const QStringList& names, const QStringList& row, const TCSVConfig&, const QString&) {
            // The row handed to the callback has one cell for each column name.
            EXPECT_EQ(row.size(), names.size());
            ++rows;
            return false;
        },
        {}, nullptr);
    // With a null list nothing is counted, even though the row was shown to the callback.
    EXPECT_EQ(count, 0);
    EXPECT_EQ(rows, 1);
    // The fixture's list was never passed in, so it gained no account.
    EXPECT_EQ(m_list.Accounts().Count(), 0);
}

TEST_F(RowLoaderTest, IndicatorColumnSetsTheSign)
{
    struct Case {
        const char* indicator;
        const char* amount;
        int type;
        double in;
        double out;
    };
    // Each case gives the indicator text, the written amount, the expected type and the expected
    // in/out split. A CR row written with a minus still lands as money in, so a credit code
    // overrides the written sign. The numeric and accented texts are recognised as codes too.
    const std::array cases {
        Case { "DR", "12.00", 1, 0, 12 }, Case { "CR", "12.00", 2, 12, 0 }, Case { "dr", "12.00", 1, 0, 12 },
        Case { "CR", "-12.00", 2, 12, 0 }, Case { "455", "12.00", 1, 0, 12 },
        Case { "175", "12.00", 2, 12, 0 }, Case { "0", "12.00", 1, 0, 12 },
        Case { "Payment", "-12.00", 2, 0, 12 }, // no credit code: the written sign stays
        Case { "débito", "12.00", 1, 0, 12 }, Case { "Crédito", "12.00", 2, 12, 0 },
        Case { "Obciążenie", "12.00", 1, 0, 12 },
    };
    QStringList lines { "Date,Description,Amount,Type" };
    // Each case becomes one line in case order, so transaction i belongs to case i.
    for (const Case& c : cases)
        lines.append(
            QStringLiteral("01/15/2018,ACME,\"%1\",%2").arg(c.amount, QString::fromUtf8(c.indicator)));
    TCSVConfig conf = kPlain;
    conf.ColumnTypeField = QStringLiteral("Type");
    // Every line, whatever its indicator, becomes a transaction.
    ASSERT_EQ(Load(lines, conf), static_cast<int>(cases.size()));
    for (size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(QString::fromUtf8(c.indicator), c.amount).toStdString());
        const TParsedTransaction& t = At(static_cast<qsizetype>(i));
        // TransType keeps the indicator exactly as written, including its case and accents.
        EXPECT_EQ(t.TransType(), QString::fromUtf8(c.indicator));
        EXPECT_EQ(t.TransactionType(), c.type);
        EXPECT_EQ(t.AmountIn(), c.in);
        EXPECT_EQ(t.AmountOut(), c.out);
    }
}

TEST_F(RowLoaderTest, DebitAndCreditColumns)
{
    struct Case {
        const char* name;
        TCSVConfig conf;
        QStringList lines;
        std::array<double, 2> in;
        std::array<double, 2> out;
    };
    // Separate columns: Debit holds money out and Credit holds money in.
    const TCSVConfig separate = Layout({ { &TCSVConfig::DateField, "Date" },
        { &TCSVConfig::AmountOutField, "Debit" }, { &TCSVConfig::AmountInField, "Credit" } });
    // Both the out field and the in field name the same column, differing only in case, because
    // column names match regardless of case. The Type column then decides the direction.
    TCSVConfig shared
        = Layout({ { &TCSVConfig::DateField, "Date" }, { &TCSVConfig::AmountOutField, "Amount" },
            { &TCSVConfig::AmountInField, "AMOUNT" }, { &TCSVConfig::ColumnTypeField, "Type" } });
    // Separate: -12.00 under Debit gives out 12, and a row with 3.00 and 4.00 gives out 3 and in
    // 4. Shared: -12.00 marked CR still gives out 12, and 7.50 marked DR gives out 7.5.
    const std::array cases {
        // The sign written in a debit or credit column is dropped; both may be filled.
        Case { "separate columns", separate,
            { "Date,Debit,Credit", "01/15/2018,-12.00,", "01/15/2018,3.00,4.00" }, { 0, 4 }, { 12, 3 } },
        // One column for both keeps the file's sign unless the indicator says debit.
        Case { "one column", shared, { "Date,Amount,Type", "01/15/2018,-12.00,CR", "01/15/2018,7.50,DR" },
            { 0, 0 }, { 12, 7.5 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_list.Clear();
        // Clearing before each case keeps At(0) and At(1) on this case's two rows.
        ASSERT_EQ(Load(c.lines, c.conf), 2);
        for (qsizetype i = 0; i < 2; ++i) {
            EXPECT_EQ(At(i).AmountIn(), c.in[static_cast<size_t>(i)]);
            EXPECT_EQ(At(i).AmountOut(), c.out[static_cast<size_t>(i)]);
        }
    }
}

TEST_F(RowLoaderTest, CreditOnlyIndicatorNegatesTheUnmarkedRowsOfThatFileOnly)
{
    // The first file has no Type column, so 10.00 and -5.00 keep their written signs.
    ASSERT_EQ(Load({ "Date,Description,Amount", "01/10/2018,FIRST,10.00", "01/11/2018,SECOND,-5.00" }, kPlain,
                  QStringLiteral("a.csv")),
        2);
    TCSVConfig conf = kPlain;
    conf.ColumnTypeField = QStringLiteral("Type");
    // Here only the credit carries a code. The unmarked 30.00 is read as a debit and negated to
    // -30, while the rows already loaded from a.csv are left as they were.
    ASSERT_EQ(Load({ "Date,Description,Amount,Type", "01/12/2018,REFUND,20.00,CR", "01/13/2018,SHOP,30.00," },
                  conf, QStringLiteral("b.csv")),
        2);
    struct Expected {
        double amount;
        int row;
    };
    // Row numbers run on across loads into the same list, so b.csv's rows are 3 and 4.
    const std::array expected { Expected { 10, 1 }, Expected { -5, 2 }, Expected { 20, 3 },
        Expected { -30, 4 } };
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(At(static_cast<qsizetype>(i)).Amount(), expected[i].amount);
        EXPECT_EQ(At(static_cast<qsizetype>(i)).Row(), expected[i].row);
    }
}

// "DEP" on deposits and nothing on withdrawals written "-45.00": the withdrawals came out
// positive.
TEST_F(RowLoaderTest, AWrittenMinusBeatsAnIndicatorThatMarksOnlyCredits)
{
    TCSVConfig conf = kPlain;
    conf.ColumnTypeField = QStringLiteral("Type");
    // The withdrawal is already written as -45.00, so the unmarked 5.00 keeps its plus sign here,
    // unlike the unmarked 30.00 in the previous test.
    ASSERT_EQ(Load({ "Date,Description,Amount,Type", "01/05/2024,AMAZON,-45.00,", "01/06/2024,PAYROLL,1200.00,DEP",
                  "01/07/2024,REFUND,5.00," },
                  conf),
        3);
    EXPECT_EQ(At(0).Amount(), -45);
    EXPECT_EQ(At(1).Amount(), 1200);
    EXPECT_EQ(At(2).Amount(), 5);
    // No row is flagged, because nothing in this table contradicts its own convention.
    for (qsizetype i = 0; i < 3; ++i)
        EXPECT_FALSE(At(i).HasDoubt());
}

TEST_F(RowLoaderTest, ACreditCodeBesideAWrittenMinusIsAContradictionUnlessTheTableMarksCreditsSo)
{
    struct Case {
        const char* name;
        QStringList rows;
        std::array<double, 2> amounts;
        bool doubtful; // the credit row
    };
    // Signed debits: the CR row keeps its written -5 and is flagged. Unsigned debits: the card's
    // minus marks credits, so 45.00 becomes -45, -500.00 marked CR becomes +500, and nothing is
    // flagged. Whether the debit row carries a DR code or none makes no difference.
    const std::array cases {
        // Debits written with a minus: the minus means money out, and the code contradicts it.
        Case { "signed debits", { "01/25/2024,SHOP,-45.00,DR", "01/26/2024,REFUND,-5.00,CR" }, { -45, -5 }, true },
        Case { "unmarked signed debits", { "01/25/2024,SHOP,-45.00,", "01/26/2024,REFUND,-5.00,CR" }, { -45, -5 },
            true },
        // Debits written without: the card's minus marks its credits.
        Case { "unsigned debits", { "01/25/2024,SHOP,45.00,DR", "01/26/2024,PAYMENT,-500.00,CR" }, { -45, 500 },
            false },
        Case { "unmarked unsigned debits", { "01/25/2024,SHOP,45.00,", "01/26/2024,PAYMENT,-500.00,CR" },
            { -45, 500 }, false },
    };
    TCSVConfig conf = kPlain;
    conf.ColumnTypeField = QStringLiteral("Type");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_list.Clear();
        // The header is put in front of each case's two rows, and both rows must load.
        ASSERT_EQ(Load(QStringList { "Date,Description,Amount,Type" } + c.rows, conf), 2);
        EXPECT_EQ(At(0).Amount(), c.amounts[0]);
        EXPECT_EQ(At(1).Amount(), c.amounts[1]);
        EXPECT_FALSE(At(0).HasDoubt());
        // Only the credit row can carry this doubt, and only when the table writes its debits with
        // a minus.
        EXPECT_EQ(At(1).HasDoubt(TDoubtKind::IndicatorContradictsSign), c.doubtful);
    }
    m_list.Clear();
    // This is the signed-debits case again, loaded to read the full doubt message.
    Load({ "Date,Description,Amount,Type", "01/25/2024,SHOP,-45.00,DR", "01/26/2024,REFUND,-5.00,CR" }, conf);
    // The message joins the amount as written with the code that contradicts it.
    EXPECT_EQ(At(1).Doubts(), (QList<TDoubt> { { TDoubtKind::IndicatorContradictsSign, "-5.00 marked CR" } }));
}

// A value that is no code ("不计收支" among "支出" and "收入") kept its row, unsigned, positive
// without a word.
TEST_F(RowLoaderTest, AValueThatIsNoCodeKeepsTheWrittenSignAndIsDoubtfulInAColumnOfCodes)
{
    TCSVConfig conf = kPlain;
    conf.ColumnTypeField = QStringLiteral("Type");
    // DR and CR make the Type column a column of codes, so XFER in the same column stands out as
    // an unknown value.
    ASSERT_EQ(Load({ "Date,Description,Amount,Type", "01/25/2024,SHOP,45.00,DR", "01/26/2024,SALARY,900.00,CR",
                  "01/27/2024,MOVE,16.03,XFER" },
                  conf),
        3);
    // The DR row written as 45.00 is negated to -45, and the CR row stays +900.
    EXPECT_EQ(At(0).Amount(), -45);
    EXPECT_EQ(At(1).Amount(), 900);
    // XFER decides nothing, so 16.03 keeps its written plus sign.
    EXPECT_EQ(At(2).Amount(), 16.03);
    EXPECT_EQ(At(2).Doubts(),
        (QList<TDoubt> { { TDoubtKind::UnknownIndicator, "XFER is no debit or credit code: the written sign stands" } }));
    // A column of other words is no indicator to doubt.
    m_list.Clear();
    // K and J are not codes, so the column is not read as an indicator: -45 keeps its written sign
    // and neither row is flagged.
    ASSERT_EQ(Load({ "Date,Description,Amount,Type", "01/25/2024,SHOP,-45.00,K", "01/26/2024,SALARY,900.00,J" }, conf),
        2);
    EXPECT_EQ(At(0).Amount(), -45);
    EXPECT_FALSE(At(0).HasDoubt());
    EXPECT_FALSE(At(1).HasDoubt());
}

// Under comma-decimal settings "-1.250" read as -1250 without a word when no cell proves the
// separator; a cell such as "1234.500" proves the full stop.
TEST_F(RowLoaderTest, AnAmountReadOneOfTwoWaysIsDoubtfulUnlessTheTableProvesItsStyle)
{
    // German settings are active only for this test and read a comma as the decimal mark.
    const ScopedRegionalSettings german(test::GermanRegional());
    TCSVConfig conf = kPlain;
    // Semicolons separate the cells so that decimal commas stay inside a cell.
    conf.CFieldSeparator = u';';
    struct Case {
        const char* name;
        QStringList rows;
        std::array<double, 2> amounts;
        bool doubtful;
    };
    // Not proven: "-1.250" is read with the settings' full stop as the thousands mark, giving
    // -1250, and it is flagged. "1234.500" has four digits before the full stop, which makes the
    // full stop the decimal mark, so the row reads -1.25. "3,50" confirms the decimal comma, so
    // -1250 stands and is not flagged.
    const std::array cases {
        Case { "not proven", { "25/01/2024;RENT;-1.250", "26/01/2024;FEE;3" }, { -1250, 3 }, true },
        Case { "proven by four digits before the full stop", { "25/01/2024;RENT;-1.250", "26/01/2024;PAY;1234.500" },
            { -1.25, 1234.5 }, false },
        Case { "proven by two decimals", { "25/01/2024;RENT;-1.250", "26/01/2024;FEE;3,50" }, { -1250, 3.5 }, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_list.Clear();
        // Each case is loaded fresh, so the proof found in one case cannot decide another.
        ASSERT_EQ(Load(QStringList { "Date;Description;Amount" } + c.rows, conf), 2);
        EXPECT_DOUBLE_EQ(At(0).Amount(), c.amounts[0]);
        EXPECT_DOUBLE_EQ(At(1).Amount(), c.amounts[1]);
        EXPECT_EQ(At(0).HasDoubt(TDoubtKind::AmountStyleAssumed), c.doubtful);
        EXPECT_FALSE(At(1).HasDoubt());
    }
    m_list.Clear();
    // This is the unproven single row again, loaded to read the full doubt message.
    Load({ "Date;Description;Amount", "25/01/2024;RENT;-1.250" }, conf);
    // The message gives the written text and the value chosen, to two decimals.
    EXPECT_EQ(At(0).Doubts(), (QList<TDoubt> { { TDoubtKind::AmountStyleAssumed, "-1.250 read as -1250.00" } }));
}

TEST_F(RowLoaderTest, UnambiguousDateRereadsTheDatesOfThatFileOnly)
{
    // The preferred order starts as month first for both loads below.
    TDateHelper::SetPreferredDateFormat(QStringLiteral("M/d/yyyy"));
    TCSVConfig conf = kPlain;
    // The layout takes its date format from the date helper rather than the fixed m/d/y.
    conf.CDateFormat = TDateHelper::GetCurrentDateFormat();
    // This first file is unambiguous only under the current order: 02/03/2018 is read month first,
    // as February 3.
    ASSERT_EQ(Load({ "Date,Description,Amount", "02/03/2018,EARLIER FILE,1.00" }, conf), 1);
    // 13/02/2018 can only be day first. It settles that order for this file, so 01/02 becomes
    // February 1 and 05/06 becomes June 5, even though they were met before it.
    ASSERT_EQ(
        Load({ "Date,Description,Amount", "01/02/2018,A,1.00", "13/02/2018,B,2.00", "05/06/2018,C,3.00",
                 "01/02/2018,D,4.00", "05/06/2018,E,5.00" },
            conf),
        5);
    // The settled order also becomes the preferred format, which now starts with a day.
    EXPECT_EQ(TDateHelper::PreferredDateFormat().left(1).toLower(), QStringLiteral("d"));
    // The earlier file's February 3 is not read again.
    EXPECT_EQ(At(0).Date(), Day(2018, 2, 3));
    EXPECT_EQ(At(1).Date(), Day(2018, 2, 1));
    EXPECT_EQ(At(2).Date(), Day(2018, 2, 13));
    EXPECT_EQ(At(3).Date(), Day(2018, 6, 5));
    // Texts met again are read again in the settled order, not as first read.
    EXPECT_EQ(At(4).Date(), Day(2018, 2, 1));
    EXPECT_EQ(At(5).Date(), Day(2018, 6, 5));
}

// Dates that all read both ways take their order from the file before the regional settings,
// and say what decided it; only when nothing in the file does, the rows carry the doubt.
TEST_F(RowLoaderTest, EveryDateAmbiguousTakesTheOrderFromTheFileBeforeTheSettings)
{
    struct Case {
        const char* name;
        bool german;
        QStringList lines;
        int month;
        int day;
        DateOrderEvidence evidence;
    };
    // Each case gives its regional settings, lines, the month and day expected for the first row,
    // and the evidence reported. "02.01.2024" and the "-1,50" amounts both point to day first,
    // giving January 2. German "05/01..05/03" is read month first as May 1 to 3. US "02/01" and
    // "05/01" are read day first as January 2 to 5. "01/13/2024" can only be month first, so
    // "02/01" is February 1.
    const std::array cases {
        Case { "dates written with dots", false, { "Date;Description;Amount", "02.01.2024;A;-1.00", "03.01.2024;B;-2.00" },
            1, 2, DateOrderEvidence::DottedDates },
        Case { "amounts prove a decimal comma", false,
            { "Date;Description;Amount", "02/01/2024;A;-1,50", "03/01/2024;B;-2,00" }, 1, 2,
            DateOrderEvidence::DecimalComma },
        Case { "month first spans two days, day first two months", true,
            { "Date;Description;Amount", "05/01/2023;A;-1.50", "05/02/2023;B;-2.00", "05/03/2023;C;-3.00" }, 5, 1,
            DateOrderEvidence::ShorterSpan },
        Case { "day first spans three days, month first three months", false,
            { "Date;Description;Amount", "02/01/2024;A;-1.50", "05/01/2024;B;-2.00" }, 1, 2,
            DateOrderEvidence::ShorterSpan },
        Case { "nothing in the file decides", false,
            { "Date;Description;Amount", "02/01/2024;A;-1.50", "03/01/2024;B;-2.00" }, 2, 1,
            DateOrderEvidence::RegionalOrder },
        Case { "a day above 12 decides", true,
            { "Date;Description;Amount", "02/01/2024;A;-1,50", "01/13/2024;B;-2,00" }, 2, 1,
            DateOrderEvidence::NotNeeded },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Settings and the date helper are reset for each case, because a settled order carries
        // over between loads.
        const ScopedRegionalSettings regional(c.german ? test::GermanRegional() : test::UsRegional());
        TDateHelper::Initialize();
        m_list.Clear();
        TCSVConfig conf = kPlain;
        conf.CFieldSeparator = u';';
        // The date format follows the regional settings chosen for this case.
        conf.CDateFormat = TDateHelper::GetCurrentDateFormat();
        QStringList lines = c.lines;
        TableFindings found;
        // The longer overload is the one used here to fill TableFindings, and only its dateOrder
        // is read. The count excludes the header line.
        ASSERT_EQ(LoadRows(lines, conf, nullptr, QStringLiteral("bank.csv"), {}, {}, &m_list, LineUse::Keep,
                      kLinesPerRowBlock, nullptr, nullptr, &found),
            c.lines.size() - 1);
        EXPECT_EQ(found.dateOrder, c.evidence);
        int year = 0;
        int month = 0;
        int day = 0;
        DecodeDate(At(0).Date(), year, month, day);
        EXPECT_EQ(month, c.month);
        EXPECT_EQ(day, c.day);
        // Only the regional fallback marks rows as doubtful; in every other case both rows stay
        // clean.
        const bool assumed = c.evidence == DateOrderEvidence::RegionalOrder;
        EXPECT_EQ(At(0).HasDoubt(TDoubtKind::DateOrderAssumed), assumed);
        EXPECT_EQ(At(1).HasDoubt(TDoubtKind::DateOrderAssumed), assumed);
    }
}

// Every table is read in one day/month order: a date that reads only in the other order of a
// table whose dates contradict each other loses its date rather than being read another way.
TEST_F(RowLoaderTest, ATableIsReadInOneDayMonthOrder)
{
    struct Case {
        const char* name;
        std::vector<const char*> dates;
        std::vector<TDate> expected;
    };
    // More day-first than month-first: 23/02 and 25/02 outvote 02/24, so 02/24 gets no date and
    // 01/02 is February 1. In a tie, the preferred month-first order wins, so 23/02 gets no date.
    // A year-first date does not count toward either order, and "75" is read as 1975.
    const std::array cases {
        Case { "a day above 12 in an old year", { "23/02/1999", "12/02/1999", "14/03/1999" },
            { Day(1999, 2, 23), Day(1999, 2, 12), Day(1999, 3, 14) } },
        Case { "two-digit years far back", { "12/02/75", "23/02/75" }, { Day(1975, 2, 12), Day(1975, 2, 23) } },
        Case { "more day-first than month-first", { "23/02/2018", "02/24/2018", "25/02/2018", "01/02/2018" },
            { Day(2018, 2, 23), kNoDate, Day(2018, 2, 25), Day(2018, 2, 1) } },
        Case { "a tie keeps the preferred order", { "23/02/2018", "02/24/2018" }, { kNoDate, Day(2018, 2, 24) } },
        Case { "year-first dates stay", { "2018-02-23", "02/24/2018", "23/02/2018" },
            { Day(2018, 2, 23), Day(2018, 2, 24), kNoDate } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TDateHelper::Initialize();
        // The preferred order is month first for every case, and ties fall back to it.
        TDateHelper::SetPreferredDateFormat(QStringLiteral("M/d/yyyy"));
        m_list.Clear();
        TCSVConfig conf = kPlain;
        conf.CDateFormat = TDateHelper::GetCurrentDateFormat();
        QStringList lines { QStringLiteral("Date,Description,Amount") };
        for (const char* date : c.dates)
            lines.append(QString::fromLatin1(date) + QStringLiteral(",X,1.00"));
        // A row whose date cannot be read is still loaded, with kNoDate.
        ASSERT_EQ(Load(lines, conf), static_cast<int>(c.dates.size()));
        for (size_t i = 0; i < c.expected.size(); ++i) {
            SCOPED_TRACE(c.dates[i]);
            EXPECT_EQ(At(static_cast<qsizetype>(i)).Date(), c.expected[i]);
        }
    }
}

TEST_F(RowLoaderTest, OnlyTheDateColumnDecidesThatDotsSeparateNoDates)
{
    const ScopedRegionalSettings german(test::GermanRegional());
    // The preferred format here uses dots, which is how the first table writes its dates.
    TDateHelper::SetPreferredDateFormat(QStringLiteral("dd.MM.yyyy"));
    TCSVConfig conf = Layout({ { &TCSVConfig::DateField, "Buchungstag" },
        { &TCSVConfig::MemoField, "Verwendungszweck" }, { &TCSVConfig::Reference2Field, "Zeitraum" },
        { &TCSVConfig::AmountField, "Betrag" } });
    conf.CFieldSeparator = u';';
    // The layout names a fourth field, Zeitraum, whose cells look like dates but are not in the
    // date column.
    conf.CDateFormat = TDateHelper::GetCurrentDateFormat();
    // Slashes and dashes in other columns look like dates ("10-11", "01/2015") but are none.
    ASSERT_EQ(Load({ "Buchungstag;Verwendungszweck;Zeitraum;Betrag", "15.01.2015;KW 10-11;10-11;-12,50",
                       "16.01.2015;Lohn/Gehalt 01/2015;01/2015;1.500,00", "17.02.2015;Miete;;-700,00" },
                  conf),
        3);
    // The dotted dates in Buchungstag are read day first, and "10-11" or "01/2015" elsewhere in
    // the row do not change that.
    EXPECT_EQ(At(0).Date(), Day(2015, 1, 15));
    EXPECT_EQ(At(1).Date(), Day(2015, 1, 16));
    EXPECT_EQ(At(2).Date(), Day(2015, 2, 17));
    // "1.500,00" is read with German separators as 1500.
    EXPECT_EQ(At(1).Amount(), 1500.0);
    EXPECT_TRUE(TDateHelper::IsDotConsideredAsSeparator());

    // A date column written with slashes turns dots off, so "1.05" is no date anywhere.
    TCSVConfig slashes = conf;
    // The header line and the date cell use commas and slashes, unlike the first table.
    slashes.CFieldSeparator = u',';
    // This load appends to m_list after the first three rows, and its result counts only its own
    // row.
    ASSERT_EQ(Load({ "Buchungstag,Verwendungszweck,Zeitraum,Betrag", "15/01/2015,A,1.05,-1" }, slashes), 1);
    EXPECT_FALSE(TDateHelper::IsDotConsideredAsSeparator());
}

TEST_F(RowLoaderTest, CheckNumberFromCheckPayeeOrMemo)
{
    struct Case {
        const char* check;
        const char* payee;
        const char* memo;
        const char* expected;
    };
    // The Check column wins when it holds a number; quotes and a CHK# prefix are stripped from it.
    // When the Check column is "0", empty or N/A, the number comes from the payee before the memo:
    // "0" with payee "CHECK 555" and memo "CHECK 99" gives 555. With "n/a" and no check in the
    // payee or the memo, the result is empty, and "CHECK 12" inside a longer payee text gives
    // nothing.
    const std::array cases {
        Case { "1234", "ACME", "CHECK 99", "1234" },
        Case { "'1234'", "ACME", "", "1234" },
        Case { "CHK#5678", "ACME", "", "5678" },
        Case { "0", "CHECK 555", "CHECK 99", "555" },
        Case { "", "CHECK 12", "CHECK 99", "12" },
        Case { "", "ACME", "CHK#5678 ACME", "5678" },
        Case { "N/A", "CHECK 77", "", "77" },
        Case { "n/a", "ACME", "PAYMENT", "" },
        Case { "", "PAYMENT FOR CHECK 12", "", "" },
    };
    QStringList lines { "Date,Check,Payee,Memo,Amount" };
    for (const Case& c : cases)
        lines.append(QStringLiteral("01/15/2018,%1,%2,%3,1.00").arg(c.check, c.payee, c.memo));
    TCSVConfig conf = Layout({ { &TCSVConfig::DateField, "Date" }, { &TCSVConfig::CheckField, "Check" },
        { &TCSVConfig::NameField, "Payee" }, { &TCSVConfig::MemoField, "Memo" },
        { &TCSVConfig::AmountField, "Amount" } });
    // Every line loads, including the ones whose Check cell is not a number.
    ASSERT_EQ(Load(lines, conf), static_cast<int>(cases.size()));
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(
            QStringLiteral("%1|%2|%3").arg(cases[i].check, cases[i].payee, cases[i].memo).toStdString());
        EXPECT_EQ(At(static_cast<qsizetype>(i)).CheckNum(), QString::fromUtf8(cases[i].expected));
    }
}

TEST_F(RowLoaderTest, NumberedMemoColumnsMakeOneMemo)
{
    struct Case {
        const char* name;
        TCSVConfig conf;
        QStringList lines;
        const char* memo;
    };
    // With no header the columns go by Field1, Field2 and so on; in this layout Field4 holds the
    // amount.
    TCSVConfig generic = Layout({ { &TCSVConfig::DateField, "Field1" }, { &TCSVConfig::MemoField, "Field2" },
        { &TCSVConfig::AmountField, "Field4" } });
    generic.CHasHeader = false;
    // genericOne swaps the date and memo positions to match the line "ACME,01/15/2018,STORE,1.00".
    TCSVConfig genericOne = generic;
    genericOne.DateField = QStringLiteral("Field2");
    genericOne.MemoField = QStringLiteral("Field1");
    // The configured memo column NARRATIVE1 matches the header Narrative1 regardless of case, and
    // its numbered neighbours are joined to it with spaces. An empty first narrative leaves a
    // leading space. Under generic names, Field1 stays the only memo, and STORE in Field3 is not
    // added to it.
    const std::array cases {
        Case { "narratives",
            Layout({ { &TCSVConfig::DateField, "Date" }, { &TCSVConfig::MemoField, "NARRATIVE1" },
                { &TCSVConfig::AmountField, "Amount" } }),
            { "Date,Narrative1,Narrative2,Narrative3,Amount", "01/15/2018,ACME,STORE 12,SEATTLE,1.00" },
            "ACME STORE 12 SEATTLE" },
        Case { "empty first narrative",
            Layout({ { &TCSVConfig::DateField, "Date" }, { &TCSVConfig::MemoField, "Narrative1" },
                { &TCSVConfig::AmountField, "Amount" } }),
            { "Date,Narrative1,Narrative2,Amount", "01/15/2018,,STORE,1.00" }, " STORE" },
        Case { "generic column names", genericOne, { "ACME,01/15/2018,STORE,1.00" }, "ACME" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_list.Clear();
        ASSERT_EQ(Load(c.lines, c.conf), 1);
        EXPECT_EQ(At(0).RawMemo(), QString::fromUtf8(c.memo));
        // Memo and RawMemo give the same joined text here.
        EXPECT_EQ(At(0).Memo(), QString::fromUtf8(c.memo));
    }
}

TEST_F(RowLoaderTest, GrossAndFeeColumnsMakeSplitLines)
{
    // Net goes into the amount, Gross into the first split line and Fee into the second.
    TCSVConfig conf = Layout({ { &TCSVConfig::DateField, "Date" }, { &TCSVConfig::NameField, "Name" },
        { &TCSVConfig::AmountField, "Net" }, { &TCSVConfig::Split1Field, "Gross" },
        { &TCSVConfig::Split2Field, "Fee" } });
    // The header order differs from the field order in the layout, so columns are found by name,
    // not by position.
    ASSERT_EQ(Load({ "Date,Name,Gross,Fee,Net", "01/15/2018,ACME,100.00,-3.20,96.80" }, conf), 1);
    const TParsedTransaction& t = At(0);
    EXPECT_EQ(t.Amount(), 96.8);
    ASSERT_EQ(t.Split().size(), 2);
    struct Expected {
        int category;
        const char* rawCategory;
        double amount;
        TDate date;
    };
    // Only the first split line gets the transaction's date; the fee line gets kNoDate. Categories
    // 1 and 2 follow the Split1 and Split2 fields, and the raw category is the column name.
    const std::array expected { Expected { 1, "Gross", 100, t.Date() },
        Expected { 2, "Fee", -3.2, kNoDate } };
    for (size_t s = 0; s < expected.size(); ++s) {
        SCOPED_TRACE(s);
        const TParsedTransaction& part = *t.Split()[static_cast<qsizetype>(s)];
        EXPECT_EQ(part.Category(), expected[s].category);
        EXPECT_EQ(part.RawJustCategory(), QString::fromUtf8(expected[s].rawCategory));
        EXPECT_EQ(part.SplitAmount(), expected[s].amount);
        EXPECT_EQ(part.Date(), expected[s].date);
        // Both split lines carry the parent's payee.
        EXPECT_EQ(part.RawName(), QStringLiteral("ACME"));
    }
}

TEST_F(RowLoaderTest, InvestmentRows)
{
    struct Case {
        const char* memo;
        const char* action;
        const char* price;
        const char* quantity;
        const char* amount;
        const char* security;
        const char* expectedAction;
        double expectedQuantity;
    };
    // With no action text, the sign of the quantity decides: -5 is a SELL of 5 and +5 a BUY of 5,
    // and the security name comes from the memo. "Sold" and "Bought" become SELL and BUY.
    // "Dividend" is kept as written with its quantity. A row with neither price nor quantity keeps
    // its action text and a quantity of 0.
    const std::array cases {
        Case { "ACME CORP CL A SHARES", "", "10", "-5", "-50.00", "ACME CORP", "SELL", 5 },
        Case { "ACME CORP CL A SHARES", "", "10", "5", "50.00", "ACME CORP", "BUY", 5 },
        Case { "WIDGET INC", "Sold", "10", "-5", "50.00", "", "SELL", 5 },
        Case { "WIDGET INC", "Bought", "", "3", "-30.00", "", "BUY", 3 },
        Case { "WIDGET INC", "Dividend", "", "2", "4.00", "", "Dividend", 2 },
        // Without a price or a quantity the row is no trade.
        Case { "ACME CORP CL A SHARES", "Sold", "", "", "4.00", "", "Sold", 0 },
    };
    QStringList lines { "Date,Memo,Action,Price,Quantity,Amount" };
    for (const Case& c : cases)
        lines.append(
            QStringLiteral("01/15/2018,%1,%2,%3,%4,%5").arg(c.memo, c.action, c.price, c.quantity, c.amount));
    TCSVConfig conf = Layout({ { &TCSVConfig::DateField, "Date" }, { &TCSVConfig::MemoField, "Memo" },
        { &TCSVConfig::InvestmentActionField, "Action" }, { &TCSVConfig::PriceField, "Price" },
        { &TCSVConfig::QuantityField, "Quantity" }, { &TCSVConfig::AmountField, "Amount" } });
    // Every row, trade or not, becomes a transaction.
    ASSERT_EQ(Load(lines, conf), static_cast<int>(cases.size()));
    for (size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(QStringLiteral("%1 %2 %3").arg(c.memo, c.action, c.quantity).toStdString());
        const TParsedTransaction& t = At(static_cast<qsizetype>(i));
        // Only the first two cases get a security name; a row that has an action text gets none.
        EXPECT_EQ(t.SecurityName(), QString::fromUtf8(c.security));
        EXPECT_EQ(t.InvestmentAction(), QString::fromUtf8(c.expectedAction));
        // The expected quantities are all positive, including the one written as -5.
        EXPECT_EQ(t.Quantity(), c.expectedQuantity);
    }
}

TEST_F(RowLoaderTest, SummaryRowsWithoutDateAndAmountAreDropped)
{
    struct Case {
        const char* row;
        bool kept;
    };
    // The row is dropped only when it has no readable date and no amount. An amount, a date, or a
    // memo that is not a total line keeps it.
    const std::array cases {
        Case { "n/a,Total Withdrawals,,3", false },
        Case { "n/a,Total Withdrawals,12.00,3", true },
        Case { "01/15/2018,Total Withdrawals,,3", true },
        Case { "n/a,ACME,,3", true },
    };
    TCSVConfig conf = Layout({ { &TCSVConfig::DateField, "Date" }, { &TCSVConfig::MemoField, "Memo" },
        { &TCSVConfig::AmountField, "Amount" }, { &TCSVConfig::QuantityField, "Quantity" } });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        m_list.Clear();
        // The cases run one at a time on a cleared list, so 1 or 0 is the whole count.
        EXPECT_EQ(Load({ "Date,Memo,Amount,Quantity", c.row }, conf), c.kept ? 1 : 0);
    }
    // Dropped rows leave no transaction in any account.
    for (const TParsedAccount* account : m_list.Accounts().Accounts())
        EXPECT_EQ(account->Transactions().size(), m_list.Count());
}

TEST_F(RowLoaderTest, APendingRowIsDatedOnlyByAnIsoDateInItsOwnTextElseLeftOut)
{
    struct Case {
        const char* row;
        /// yyyy-MM-dd of the kept row; empty when it has no date, "out" when it is left out.
        const char* date;
        bool pending;
    };
    // "date" is the ISO day expected on the kept row. A pending cell, or an empty one, is dated
    // only by an ISO timestamp in its own memo. A US date or a range in the memo does not date it.
    // A real date cell wins over a timestamp in the memo.
    const std::array cases {
        Case { "offen,CARD 2023-10-06T17:43:43,-23.86", "2023-10-06", true },
        Case { ",CARD 2023-10-06T17:43:43,-23.86", "2023-10-06", true },
        Case { "Pending,COLES EXPRESS,-45.63", "out", false },
        Case { "Pending,CARD 10/06/2023,-45.63", "out", false },
        Case { "Pending,FROM 2023-10-01 TO 2023-10-06,-45.63", "out", false },
        // A cell that is neither empty nor pending is unreadable: the row stays undated.
        Case { "soon,CARD 2023-10-06,-3.00", "", false },
        // A memo line under a row moves no money: its date text dates nothing.
        Case { ",SEE 2023-10-06,", "out", false },
        Case { "10/05/2023,CARD 2023-10-01T08:00:00,-40.01", "2023-10-05", false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        m_list.Clear();
        // A normal row comes first, so the row under test is always the third line and At(1).
        QStringList lines { "Date,Description,Amount", "10/04/2023,ACME,-1.00", c.row };
        TableFindings found;
        LoadRows(lines, kPlain, nullptr, QStringLiteral("bank.csv"), {}, {}, &m_list, LineUse::Keep,
            kLinesPerRowBlock, nullptr, nullptr, &found);
        // "out" means the row under test was left out, so only the ACME row remains.
        const bool out = qstrcmp(c.date, "out") == 0;
        ASSERT_EQ(m_list.Count(), out ? 1 : 2);
        // Only a row the date cell calls pending is named as left out.
        EXPECT_EQ(found.pendingLines, out && c.row[0] == 'P' ? std::vector<qint32> { 3 } : std::vector<qint32> {});
        if (out)
            continue;
        const TParsedTransaction& t = At(1);
        // The row's date is compared as yyyy-MM-dd, or as empty when it has none.
        EXPECT_EQ(t.Date() == kNoDate ? QString() : ToQDate(t.Date()).toString(Qt::ISODate), QString::fromLatin1(c.date));
        EXPECT_EQ(t.HasDoubt(TDoubtKind::Pending), c.pending);
    }
}

TEST_F(RowLoaderTest, AccountsFromAccountColumns)
{
    TCSVConfig conf = Layout({ { &TCSVConfig::DateField, "Date" }, { &TCSVConfig::AmountField, "Amount" },
        { &TCSVConfig::AccountField, "Account" }, { &TCSVConfig::AccountIDField, "Number" },
        { &TCSVConfig::CurrencyField, "Currency" } });
    // The last row has no account, number or currency, so it goes to a default account.
    ASSERT_EQ(Load({ "Date,Amount,Account,Number,Currency", "01/15/2018,1.00,Visa Gold,4000,USD",
                       "01/16/2018,2.00,Visa Gold,4000,123", "01/17/2018,3.00,,," },
                  conf, QStringLiteral("card.csv")),
        3);
    TParsedAccount* card = At(0).Account();
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(At(1).Account(), card);
    // The account label joins the name and the number with a colon.
    EXPECT_EQ(card->AccountLabel(), QStringLiteral("Visa Gold:4000"));
    EXPECT_EQ(card->FileName(), QStringLiteral("card.csv"));
    // The first two rows share one account and differ only in their currency cell.
    EXPECT_EQ(card->AccountType(), 2); // from the name
    EXPECT_EQ(card->Currency(), QString()); // the last row's "123" is no currency code
    EXPECT_EQ(card->Transactions().size(), 2);
    ASSERT_NE(At(2).Account(), nullptr);
    // The row without account cells lands in an account labelled Default.
    EXPECT_EQ(At(2).Account()->AccountLabel(), QStringLiteral("Default"));
}

// The account of a row is remembered for the next row of the same label: rows that switch
// between accounts, and an account that first appears unnamed, must each land in their own.
TEST_F(RowLoaderTest, RowsSwitchingBetweenAccountsLandInTheirOwn)
{
    TCSVConfig conf = Layout({ { &TCSVConfig::DateField, "Date" }, { &TCSVConfig::AmountField, "Amount" },
        { &TCSVConfig::AccountField, "Account" }, { &TCSVConfig::AccountIDField, "Number" } });
    // Rows switch between Visa, Amex and the unnamed account, and come back to each of them later.
    ASSERT_EQ(Load({ "Date,Amount,Account,Number", "01/15/2018,1.00,,", "01/15/2018,2.00,Visa,1",
                       "01/16/2018,3.00,Visa,1", "01/16/2018,4.00,Amex,2", "01/17/2018,5.00,Visa,1",
                       "01/17/2018,6.00,,", "01/18/2018,7.00,Amex,2", "01/18/2018,8.00,Amex,2" },
                  conf, QStringLiteral("cards.csv")),
        8);
    // Each unnamed row goes to Default, even when it follows a Visa row.
    const std::array<const char*, 8> expected { "Default", "Visa:1", "Visa:1", "Amex:2", "Visa:1", "Default",
        "Amex:2", "Amex:2" };
    for (int i = 0; i < 8; ++i) {
        ASSERT_NE(At(i).Account(), nullptr) << i;
        EXPECT_EQ(At(i).Account()->AccountLabel(), QString::fromLatin1(expected[static_cast<size_t>(i)])) << i;
    }
    // There are three accounts in all: Default holds 2 rows, and Visa and Amex hold 3 each.
    EXPECT_EQ(m_list.Accounts().Count(), 3);
    for (const TParsedAccount* account : m_list.Accounts().Accounts())
        EXPECT_EQ(account->Transactions().size(), account->AccountLabel() == u"Default" ? 2 : 3);
}

TEST_F(RowLoaderTest, WithoutDateColumnEveryRowIsToday)
{
    // The layout names no date column at all.
    TCSVConfig conf = Layout({ { &TCSVConfig::MemoField, "Memo" }, { &TCSVConfig::AmountField, "Amount" } });
    ASSERT_EQ(Load({ "Memo,Amount", "ACME,1.00" }, conf), 1);
    // Every row is given today's date, with no fraction added, unlike the dates built by Day.
    EXPECT_EQ(At(0).Date(), Today());
}

// A list of contacts used to become transactions of today for nothing.
TEST_F(RowLoaderTest, WithoutDateAndMoneyColumnsThereIsNoStatement)
{
    struct Case {
        const char* name;
        TCSVConfig conf;
    };
    // The first layout names only text columns. The second names Date and Amount, which this
    // header does not have.
    const std::array cases {
        Case { "text columns only", Layout({ { &TCSVConfig::NameField, "Name" }, { &TCSVConfig::MemoField, "Email" } }) },
        Case { "columns the header lacks",
            Layout({ { &TCSVConfig::DateField, "Date" }, { &TCSVConfig::AmountField, "Amount" } }) },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both rows have text in every cell, yet neither layout finds a date or money column, so
        // nothing is loaded. The list is not cleared between cases, and stays empty.
        EXPECT_EQ(Load({ "Name,Email,Phone", "Ann,ann@example.com,555 0101", "Bob,bob@example.com,555 0102" }, c.conf), 0);
        EXPECT_EQ(m_list.Count(), 0);
    }
}

TEST_F(RowLoaderTest, FillTransactionFromRowAssignsTheAccount)
{
    TParsedTransaction t;
    const QStringList names { "Date", "Memo", "Amount" };
    // The layout names columns in a different case from the header, and they still match. The
    // account is created in m_list and given the label passed here as its file name.
    EXPECT_TRUE(
        FillTransactionFromRow(0, names, { "01/15/2018", "ACME", "-1.50" }, t, QStringLiteral("x.csv"),
            Layout({ { &TCSVConfig::DateField, "date" }, { &TCSVConfig::MemoField, "MEMO" },
                { &TCSVConfig::AmountField, "Amount" } }),
            m_list));
    EXPECT_EQ(t.Date(), Day(2018, 1, 15));
    // The -1.50 becomes 1.5 out.
    EXPECT_EQ(t.AmountOut(), 1.5);
    ASSERT_NE(t.Account(), nullptr);
    EXPECT_EQ(t.Account()->FileName(), QStringLiteral("x.csv"));
}

TEST_F(RowLoaderTest, LettingTheLinesGoReadsTheSameAndFreesTheText)
{
    // A preamble line and a row that is no transaction come before the first transaction.
    const QString text = QStringLiteral(
        "Statement of account\nDate,Description,Amount\n,,\n"
        "01/02/2024,Caf\u00e9 M\u00fcller,-4.50\n01/03/2024,\u041c\u0430\u0433\u0430\u0437\u0438\u043d,-12.00\n"
        "01/04/2024,Salary,1000.00\n");
    const TCSVConfig conf = Layout({ { &TCSVConfig::DateField, "Date" },
                                       { &TCSVConfig::MemoField, "Description" }, { &TCSVConfig::AmountField, "Amount" } },
        2);
    // texts reads the date text, memo and amount of three transactions, starting at the given
    // index.
    const auto texts = [this](qsizetype from) {
        QStringList read;
        for (qsizetype i = from; i < from + 3; ++i)
            read << At(i).RawDate() << At(i).Memo() << QString::number(At(i).Amount());
        return read;
    };
    QStringList kept;
    // The first load uses lines split from text, which is left untouched.
    AppendLinesSharing(text, kept);
    ASSERT_EQ(LoadRows(kept, conf, nullptr, QStringLiteral("bank.csv"), {}, {}, &m_list), 3);

    // A separate copy of the text, so that the test can check its sharing on its own, apart from
    // text and kept.
    QString whole = QString(text.constData(), text.size());
    QStringList lines;
    AppendLinesSharing(whole, lines);
    // The second load appends after the first, so its transactions start at index 3.
    ASSERT_EQ(LoadRows(lines, conf, nullptr, QStringLiteral("bank.csv"), {}, {}, &m_list, LineUse::LetGo), 3);

    // Letting the lines go reads the same date, memo and amount as keeping them, including the
    // non-Latin memos.
    EXPECT_EQ(texts(3), texts(0));
    EXPECT_EQ(At(3).Memo(), QStringLiteral("Caf\u00e9 M\u00fcller"));
    // The lines up to the first transaction stay, for another reading; the rest are emptied.
    EXPECT_EQ(lines.mid(0, 3), kept.mid(0, 3));
    EXPECT_EQ(lines.mid(3), QStringList(3, QString()));
    // No transaction holds a part of the text: the first lines are its only other owners.
    lines.clear();
    // After lines is cleared, nothing else shares the text of whole. The readings are checked
    // again to show the transactions still hold their own text.
    EXPECT_TRUE(whole.isDetached());
    EXPECT_EQ(texts(3), texts(0));
}

/// What a loaded transaction holds, for comparing two loads of the same lines.
QStringList Reading(const TParsedTransaction& t)
{
    // Doubles are written with 17 significant digits, and dates to six decimals, so that two loads
    // must agree exactly. An account-less transaction shows as "-".
    return { QString::number(t.Row()), QString::number(t.Date(), 'f', 6), t.RawDate(),
        QString::number(t.Amount(), 'g', 17), t.Memo(), t.RawMemo(), t.RawName(), t.CheckNum(), t.TransType(),
        QString::number(t.TransactionType()), t.RawCategory(), QString::number(t.Balance(), 'g', 17),
        QString::number(t.SourceLine()), t.Account() ? t.Account()->AccountName() : QStringLiteral("-") };
}

TEST_F(RowLoaderTest, BlocksOnTwoThreadsReadAsOneThreadDoes)
{
    // Rows of two accounts with an indicator column, lines that are no rows, dates that confirm
    // the day-first order only late in the table (every date is read again then), and a closing
    // total under a table that starts further down.
    QString text = QStringLiteral("Statement\nDate,Type,Description,Amount,Balance,Account,Category\n");
    // For the first 600 rows the day equals the month, so every date reads both ways. From row 600
    // on, the days are 13 to 27, which settles day first near the end of the table.
    for (int i = 0; i < 700; ++i) {
        const int day = i < 600 ? 1 + i % 12 : 13 + i % 15;
        text += QStringLiteral("%1/%2/2024,%3,%4,%5.%6,%7,%8,%9\n")
                    .arg(day, 2, 10, QLatin1Char('0'))
                    .arg(1 + i % 12, 2, 10, QLatin1Char('0'))
                    .arg(i % 3 == 0 ? "DR" : "CR")
                    .arg(i % 7 == 0 ? QStringLiteral("CHECK %1 Caf\u00e9").arg(100 + i) : QStringLiteral("SHOP %1").arg(i))
                    .arg(i % 500)
                    .arg(i % 100, 2, 10, QLatin1Char('0'))
                    .arg(1000 - i)
                    .arg(i % 2 ? "Savings" : "Checking")
                    .arg(i % 5 ? "Food" : "Rent");
        // Every 97th row is followed by a line with no separator and a line of empty fields, eight
        // pairs in all.
        if (i % 97 == 0)
            text += QStringLiteral("no separator here\n,,,,,,\n");
    }
    text += QStringLiteral("Total:,,,,,,\n");
    TCSVConfig conf = Layout({ { &TCSVConfig::DateField, "Date" }, { &TCSVConfig::ColumnTypeField, "Type" },
                                 { &TCSVConfig::MemoField, "Description" }, { &TCSVConfig::AmountField, "Amount" },
                                 { &TCSVConfig::BalanceField, "Balance" }, { &TCSVConfig::AccountField, "Account" },
                                 { &TCSVConfig::CategoryField, "Category" } },
        2);
    // This is the same date format Layout already sets.
    conf.CDateFormat = QStringLiteral("m/d/y");

    // Each load resets the date helper and splits a fresh copy of the text, so loads cannot affect
    // one another.
    const auto load = [&](LineUse use, qsizetype linesPerBlock, QList<int>* rowLines) {
        TDateHelper::Initialize();
        TTransactionList list;
        QStringList lines;
        AppendLinesSharing(QString(text.constData(), text.size()), lines);
        // The callback records each row's line index, so the order of rows seen can be compared
        // across block sizes.
        const RowHandler onRow = [rowLines](int line, const QStringList&, const QStringList&, const TCSVConfig&,
                                     const QString&) {
            rowLines->append(line);
            return false;
        };
        const int count = LoadRows(lines, conf, nullptr, QStringLiteral("bank.csv"), onRow, {}, &list, use, linesPerBlock);
        EXPECT_EQ(count, list.Count());
        QList<QStringList> read;
        for (const TParsedTransaction* t : list.Items())
            read.append(Reading(*t));
        read.append({ QString::number(list.Accounts().Count()) });
        return read;
    };
    QList<int> expectedLines;
    // This keeps the lines with the default block size, and is the reference load.
    const QList<QStringList> expected = load(LineUse::Keep, kLinesPerRowBlock, &expectedLines);
    // 700 transactions plus one entry for the account count.
    ASSERT_EQ(expected.size(), 700 + 1);
    EXPECT_EQ(expected[0][2], QStringLiteral("01/01/2024"));
    EXPECT_EQ(expected[0][1], QString::number(Day(2024, 1, 1), 'f', 6)); // day first: read again
    // Row 1, "02/02/2024", reads as February 2 either way.
    EXPECT_EQ(expected[1][1], QString::number(Day(2024, 2, 2), 'f', 6));
    // A block size of 1 puts each line in its own block, and 4096 is larger than the 719 lines, so
    // the whole table fits in one block.
    for (const qsizetype linesPerBlock : { 1, 3, 64, 4096 }) {
        SCOPED_TRACE(testing::Message() << linesPerBlock << " lines a block");
        QList<int> rowLines;
        // The readings and the sequence of lines shown to the callback both match the reference
        // load.
        EXPECT_EQ(load(LineUse::LetGo, linesPerBlock, &rowLines), expected);
        EXPECT_EQ(rowLines, expectedLines);
    }
}

TEST_F(RowLoaderTest, ColumnValues)
{
    const QStringList names { "Date", "Memo", "Amount" };
    const QStringList row { "01/15/2018", "  ACME  ", "1.00" };
    QString value;
    // The column name matches regardless of case, and the value comes back trimmed.
    EXPECT_TRUE(TryGetColumnValue(QStringLiteral("MEMO"), names, row, value));
    EXPECT_EQ(value, QStringLiteral("ACME"));
    // For a missing column the call returns false and sets the value to an empty string.
    EXPECT_FALSE(TryGetColumnValue(QStringLiteral("Payee"), names, row, value));
    EXPECT_EQ(value, QString());
    // GetColumnValue returns the cell text directly, also matching the name regardless of case.
    EXPECT_EQ(GetColumnValue(QStringLiteral("amount"), names, row), QStringLiteral("1.00"));
}

} // namespace
} // namespace ledrook
