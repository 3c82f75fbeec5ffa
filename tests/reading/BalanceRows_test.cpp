/*
 * Checks how statement rows that state a balance or a turnover are told apart from real
 * transactions. The first test feeds descriptions straight to BalanceRowKindOf. The fixture builds
 * a comma-separated layout with an m/d/y date and loads lines through LoadRows into one shared
 * transaction list. The tests then compare the memos kept, the balance checkpoints recorded, the
 * doubts set and the row numbers. Each fixture test relies on SetUp having initialized the date
 * helper, and on the US regional settings the fixture holds for its whole life.
 */
#include "reading/BalanceRows.h"

#include "model/ParsedTransaction.h"
#include "model/TransactionList.h"
#include "reading/DateHelper.h"
#include "reading/RowLoader.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <array>

namespace ledrook {
namespace {

// A phrase counts only at the start of the description and as whole words. Leading spaces are
// allowed, and upper case matches too. The same phrase inside a longer description gives None, as
// in the fee payment. So does a phrase followed by more letters, as in "Saldo anteriores", and so
// does an empty description.
TEST(BalanceRowKindTest, PhrasesStartTheDescriptionAsWords)
{
    struct Case {
        const char* description;
        BalanceRowKind kind;
    };
    const std::array cases {
        Case { "Saldo Anterior", BalanceRowKind::Balance },
        Case { "  Beginning balance as of 10/01/2015", BalanceRowKind::Balance },
        Case { "Likutis pabaigai", BalanceRowKind::Balance },
        Case { "OPENING BALANCE BROUGHT FORWARD", BalanceRowKind::Balance },
        Case { "Apyvarta", BalanceRowKind::Turnover },
        Case { "Totale movimenti", BalanceRowKind::Turnover },
        Case { "PAYMENT OF OPENING BALANCE FEE", BalanceRowKind::None },
        Case { "Saldo anteriores", BalanceRowKind::None },
        Case { "", BalanceRowKind::None },
    };
    for (const Case& c : cases)
        EXPECT_EQ(BalanceRowKindOf(QString::fromUtf8(c.description)), c.kind) << c.description;
}

class BalanceRowsTest : public ::testing::Test {
protected:
    // Runs before each test, so every Load below finds the date helper ready.
    void SetUp() override { TDateHelper::Initialize(); }

    /// Loads `lines` (a header "Date,Description,Amount[,Balance]" first) as a statement.
    int Load(QStringList lines)
    {
        TCSVConfig conf;
        conf.CFieldSeparator = u',';
        // With CHasHeader set, the first line is the header and the data rows follow it.
        conf.StartLine = 1;
        conf.CHasHeader = true;
        conf.CDateFormat = QStringLiteral("m/d/y");
        conf.DateField = QStringLiteral("Date");
        conf.MemoField = QStringLiteral("Description");
        conf.AmountField = QStringLiteral("Amount");
        // A Balance column is mapped only when the header ends with it, so the other cases test
        // the amount column alone.
        if (lines.first().endsWith(u",Balance"))
            conf.BalanceField = QStringLiteral("Balance");
        // The return value is compared with the number of kept memos, so it counts the
        // transactions loaded, not the lines read.
        return LoadRows(lines, conf, nullptr, QStringLiteral("bank.csv"), {}, {}, &m_list);
    }
    QStringList Memos() const
    {
        QStringList memos;
        for (const TParsedTransaction* t : m_list.Items())
            memos.append(t->Memo());
        return memos;
    }

    ScopedRegionalSettings m_regional { test::UsRegional() };
    TTransactionList m_list;
};

TEST_F(BalanceRowsTest, BalanceAndTurnoverRowsAreNoTransactionsAndTheirBalancesStay)
{
    struct Case {
        const char* name;
        QStringList lines;
        QStringList memos;
        QList<TBalanceCheckpoint> checkpoints;
    };
    // The loaded checkpoints carry a time of 13:00 on their date, which is 13/24 of a day added to
    // the encoded date. The expected values must carry the same time to compare equal.
    const TDate oct31 = EncodeDate(2012, 10, 31) + 13.0 / 24;
    const TDate oct1 = EncodeDate(2015, 10, 1) + 13.0 / 24;
    const TDate jan31 = EncodeDate(2012, 1, 31) + 13.0 / 24;
    // The last checkpoint member matches how many kept transactions come before the balance row: 0
    // for the opening balance, 1 after the single PURCHASE. In the running-balance case the
    // opening row becomes a checkpoint because 31603.15 - 4485.57 = 27117.58. In the moved-balance
    // case, B is kept because the balance falls from 99.00 to 89.00 on B, ten more than C's -1.00
    // explains.
    const std::array cases {
        Case { "an opening balance in the money column",
            { "Date,Description,Amount", "10/31/2012,Saldo Anterior,100.00", "11/01/2012,Transfer,100.00" },
            { "Transfer" }, { { oct31, 100.00, 0 } } },
        Case { "a closing balance after the rows",
            { "Date,Description,Amount", "01/02/2012,PURCHASE,-14.34", "01/31/2012,Likutis pabaigai,3917.30" },
            { "PURCHASE" }, { { jan31, 3917.30, 1 } } },
        Case { "turnover totals state no balance",
            { "Date,Description,Amount", "01/02/2012,PURCHASE,-14.34", "01/31/2012,Apyvarta,-806.52",
                "01/31/2012,Apyvarta,600.00" },
            { "PURCHASE" }, {} },
        Case { "a dated row whose money cells are empty, with a running balance",
            { "Date,Description,Amount,Balance", "10/01/2015,Beginning balance as of 10/01/2015,,31603.15",
                "10/02/2015,PEAR TREE,-4485.57,27117.58" },
            { "PEAR TREE" }, { { oct1, 31603.15, 0 } } },
        Case { "a dated row whose money cells are empty, without a balance",
            { "Date,Description,Amount", "10/01/2015,NOTE,", "10/02/2015,PEAR TREE,-4485.57" }, { "PEAR TREE" },
            {} },
        // A money column the layout missed: the balance shows money moved on the row.
        Case { "a row without an amount whose balance moves between its neighbours",
            { "Date,Description,Amount,Balance", "10/01/2015,A,-1.00,99.00", "10/02/2015,B,,89.00",
                "10/03/2015,C,-1.00,88.00" },
            { "A", "B", "C" }, {} },
        Case { "a row without an amount amid the rows, without a balance",
            { "Date,Description,Amount", "10/01/2015,A,-1.00", "10/02/2015,B,", "10/03/2015,C,-1.00" },
            { "A", "B", "C" }, {} },
        Case { "no row holds an amount: the money column is not the rows' to judge",
            { "Date,Description,Amount", "10/01/2015,NOTE,", "10/02/2015,PEAR TREE," }, { "NOTE", "PEAR TREE" },
            {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The fixture's list is shared by all cases, so it is cleared before each load.
        m_list.Clear();
        EXPECT_EQ(Load(c.lines), c.memos.size());
        EXPECT_EQ(Memos(), c.memos);
        EXPECT_EQ(m_list.Checkpoints(), c.checkpoints);
        // Kept transactions are numbered 1, 2 and so on in order, so a dropped balance row leaves
        // no gap in the numbering.
        for (qsizetype i = 0; i < m_list.Count(); ++i)
            EXPECT_EQ(m_list.At(i)->Row(), i + 1);
    }
}

TEST_F(BalanceRowsTest, ABalanceRowWhoseAmountTheBalancesConfirmStaysDoubtful)
{
    // 1000.00 + 500.00 = 1500.00: money moved, whatever the description says.
    Load({ "Date,Description,Amount,Balance", "12/31/2024,CAFE,-4.00,1000.00",
        "01/01/2025,Opening balance transfer,500.00,1500.00" });
    // The description still marks the row as a balance, yet both rows stay. The confirmed one
    // carries the BalanceRowKept doubt, the row before it carries no doubt, and no checkpoint is
    // taken from it.
    ASSERT_EQ(m_list.Count(), 2);
    EXPECT_FALSE(m_list.At(0)->HasDoubt());
    EXPECT_TRUE(m_list.At(1)->HasDoubt(TDoubtKind::BalanceRowKept));
    EXPECT_TRUE(m_list.Checkpoints().isEmpty());
}

TEST_F(BalanceRowsTest, AnUndatedTotalRowIsNoTransaction)
{
    // Rows without a date that total the others drop too. One holds text in its date cell and an
    // empty description; the other has an empty date and a turnover phrase. Only CAFE remains.
    Load({ "Date,Description,Amount", "05/02/2023,CAFE,-13.40", "人民币合计,,-13.40", ",Totale movimenti,100.00" });
    EXPECT_EQ(Memos(), QStringList { QStringLiteral("CAFE") });
}

} // namespace
} // namespace ledrook
