/*
 * Tests ReconcileRunningBalance. It takes parsed transaction rows and a start index, and compares
 * each stated balance with the balance that the previous stated balance and the amounts in between
 * lead to. It returns counts in a TBalanceCheck and marks each row that disagrees with a
 * NotReconciled doubt. The cases cover reading order, reversed signs, gaps in the balance column,
 * separate runs per account, and stated opening or closing balances given as checkpoints. Each
 * table test puts one row from an earlier load at list index 0, and the start index of 1 leaves
 * that row out.
 */
#include "workspace/RunningBalance.h"

#include "model/ParsedAccount.h"
#include "model/ParsedTransaction.h"
#include "model/TransactionList.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace ledrook {
namespace {

// In these cases a balance of 0 means the row states no balance: the "no balance at all" case
// expects nothing checked. The account field indexes the two-account array built in the loop.
struct Row {
    double amount;
    double balance;
    int account = 0;
};

// The checked field counts comparisons between balances; the agreeing field counts those that fit.
// The doubtful list holds positions counted from the first new row, not list indices.
struct Case {
    const char* name;
    std::vector<Row> rows;
    qsizetype checked;
    qsizetype agreeing;
    bool signsFlipped;
    bool newestFirst;
    QList<int> doubtful;
};

TEST(RunningBalanceTest, RowsAreCheckedInTheReadingMostOfThemAgreeWith)
{
    // In "a card", 545 followed by +200 reaches 345 only if each amount is subtracted, so
    // signsFlipped is expected. With day balances, 100 - 10 - 20 = 70 and 70 + 5 + 5 + 1 = 81, so
    // the rows without a balance feed the next check. With two accounts, account 0 goes 90 - 10 to
    // 85, not 80, while account 1 goes 900 + 100 = 1000.
    const std::array cases {
        Case { "oldest first", { { 0, 100 }, { -25, 75 }, { 50, 125 }, { -0.01, 124.99 } }, 3, 3, false, false, {} },
        Case { "newest first", { { -0.01, 124.99 }, { 50, 125 }, { -25, 75 }, { 0, 100 } }, 3, 3, false, true, {} },
        Case { "an amount read a thousand times too large",
            { { 0, 100 }, { -25000, 75 }, { 50, 125 }, { -10, 115 } }, 3, 2, false, false, { 1 } },
        Case { "a row swallowed by the one before it",
            { { 0, 100 }, { -25, 75 }, { -10, 55 }, { 5, 60 } }, 3, 2, false, false, { 2 } },
        Case { "a card: the balance owed rises with each charge",
            { { -45, 545 }, { 200, 345 }, { -5, 350 } }, 2, 2, true, false, {} },
        Case { "a balance only on each day's last row",
            { { 0, 100 }, { -10, 0 }, { -20, 70 }, { 5, 0 }, { 5, 0 }, { 1, 81 } }, 2, 2, false, false, {} },
        Case { "two accounts, each with its own balance",
            { { 0, 100, 0 }, { 0, 900, 1 }, { -10, 90, 0 }, { 100, 1000, 1 }, { -10, 85, 0 } }, 3, 2, false, false,
            { 4 } },
        Case { "no balance at all", { { -10, 0 }, { 20, 0 } }, 0, 0, false, false, {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TTransactionList list;
        const std::array accounts { TParsedAccount::Create(list.Accounts(), QStringLiteral("a.csv")),
            TParsedAccount::Create(list.Accounts(), QStringLiteral("a.csv")) };
        // A row of an earlier load, which the check leaves alone.
        list.Append(new TParsedTransaction(accounts[0]));
        list.At(0)->SetBalance(1);
        for (const Row& row : c.rows) {
            auto* t = new TParsedTransaction(accounts[static_cast<std::size_t>(row.account)]);
            t->SetAmount(row.amount);
            t->SetBalance(row.balance);
            list.Append(t);
        }
        const QList<TParsedTransaction*>& rows = list.Items();
        // A start index of 1 confines the check to the rows appended by this case.
        const TBalanceCheck check = ReconcileRunningBalance(rows, 1);
        EXPECT_EQ(check.checked, c.checked);
        EXPECT_EQ(check.agreeing, c.agreeing);
        EXPECT_EQ(check.signsFlipped, c.signsFlipped);
        EXPECT_EQ(check.newestFirst, c.newestFirst);
        QList<int> doubtful;
        // The loop starts past the earlier row and subtracts 1, so the indices match the positions
        // in Case::doubtful.
        for (qsizetype i = 1; i < rows.size(); ++i) {
            if (rows[i]->HasDoubt(TDoubtKind::NotReconciled))
                doubtful.append(static_cast<int>(i - 1));
        }
        EXPECT_EQ(doubtful, c.doubtful);
        EXPECT_FALSE(rows[0]->HasDoubt());
    }
}

TEST(RunningBalanceTest, TheDoubtSaysWhichBalanceTheRowsBeforeLeadTo)
{
    // These rows have no account and the start index is 0, so all three rows take part in the
    // check.
    std::array<TParsedTransaction, 3> rows;
    const std::array<std::array<double, 2>, 3> values { { { 0, 100 }, { -1250, 98.75 }, { -1, 97.75 } } };
    QList<TParsedTransaction*> list;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        rows[i].SetAmount(values[i][0]);
        rows[i].SetBalance(values[i][1]);
        list.append(&rows[i]);
    }
    // 100 + -1250 gives -1150 against a stated 98.75, so row 1 disagrees. 98.75 - 1 = 97.75 fits
    // for row 2.
    ReconcileRunningBalance(list, 0);
    ASSERT_EQ(rows[1].Doubts().size(), 1);
    // The detail gives both balances with two decimals.
    EXPECT_EQ(rows[1].Doubts()[0].detail, QStringLiteral("the rows before it lead to a balance of -1150.00, the row says 98.75"));
}

// Opening and closing balance rows are no transactions; the balances they state start the run
// and check the rows before them, even in a table without a balance column.
TEST(RunningBalanceTest, StatedBalancesStartTheRunAndCheckTheRowsBeforeThem)
{
    // Each checkpoint carries a date, a stated balance and a list position; the cases use kNoDate
    // for the date.
    struct CheckpointCase {
        const char* name;
        std::vector<Row> rows;
        QList<TBalanceCheckpoint> checkpoints; // positions count the earlier load's row
        qsizetype checked;
        qsizetype agreeing;
        bool newestFirst;
        QList<int> doubtful;
    };
    // 100 - 25 + 50 = 125 matches the closing balance, so there is one agreeing check. With 50000
    // the mismatch falls on the last row before the closing balance, at position 1. Read newest
    // first, 125 - 50 + 25 = 100.
    const std::array cases {
        CheckpointCase { "opening and closing without a balance column", { { -25, 0 }, { 50, 0 } },
            { { kNoDate, 100, 1 }, { kNoDate, 125, 3 } }, 1, 1, false, {} },
        CheckpointCase { "an amount a thousand times too large", { { -25, 0 }, { 50000, 0 } },
            { { kNoDate, 100, 1 }, { kNoDate, 125, 3 } }, 1, 0, false, { 1 } },
        CheckpointCase { "an opening balance checks the first row", { { -25, 75 }, { 50, 125 } },
            { { kNoDate, 100, 1 } }, 2, 2, false, {} },
        CheckpointCase { "newest first", { { 50, 0 }, { -25, 0 } }, { { kNoDate, 125, 1 }, { kNoDate, 100, 3 } }, 1,
            1, true, {} },
    };
    for (const CheckpointCase& c : cases) {
        SCOPED_TRACE(c.name);
        TTransactionList list;
        TParsedAccount* account = TParsedAccount::Create(list.Accounts(), QStringLiteral("a.csv"));
        list.Append(new TParsedTransaction(account));
        list.At(0)->SetBalance(1);
        for (const Row& row : c.rows) {
            auto* t = new TParsedTransaction(account);
            t->SetAmount(row.amount);
            t->SetBalance(row.balance);
            list.Append(t);
        }
        const TBalanceCheck check = ReconcileRunningBalance(list.Items(), 1, c.checkpoints);
        EXPECT_EQ(check.checked, c.checked);
        EXPECT_EQ(check.agreeing, c.agreeing);
        EXPECT_EQ(check.newestFirst, c.newestFirst);
        QList<int> doubtful;
        for (qsizetype i = 1; i < list.Count(); ++i) {
            if (list.At(i)->HasDoubt(TDoubtKind::NotReconciled))
                doubtful.append(static_cast<int>(i - 1));
        }
        EXPECT_EQ(doubtful, c.doubtful);
    }
}

} // namespace
} // namespace ledrook
