/*
 * Tests the table checks. FaultOfTable judges whether the rows read from one table, counted from a
 * start index in the list, look like a statement or which fault they show. MissingProfileColumn
 * names the first profile column that a header lacks. MarkSignsByPosition adds a doubt to rows
 * whose money sides come from column position. Each case builds its config from DatedAmounts and
 * its rows from AppendAmounts.
 */
#include "reading/TableCheck.h"

#include "model/ParsedTransaction.h"
#include "model/TransactionList.h"

#include <gtest/gtest.h>

#include <array>
#include <initializer_list>

namespace ledrook {
namespace {

TCSVConfig DatedAmounts()
{
    // The baseline config names both a date and an amount column, so each case can clear one field
    // to produce a fault.
    TCSVConfig conf;
    conf.DateField = QStringLiteral("Date");
    conf.AmountField = QStringLiteral("Amount");
    return conf;
}

void AppendAmounts(TTransactionList& list, std::initializer_list<double> amounts)
{
    // Amounts become parsed transactions in order, so row i of the list holds amounts[i].
    for (const double amount : amounts) {
        auto* t = new TParsedTransaction();
        t->SetAmount(amount);
        list.Append(t);
    }
}

TEST(TableCheckTest, TablesThatAreNoStatement)
{
    struct Case {
        const char* what;
        // Pointer to the config field that the case clears; nullptr keeps both fields set.
        QString TCSVConfig::*cleared;
        std::initializer_list<double> amounts;
        TTableFault expected;
    };
    const std::array cases {
        Case { "a statement", nullptr, { 0.0, -12.5 }, TTableFault::None },
        Case { "no date column, rows dated today", &TCSVConfig::DateField, { -12.5 }, TTableFault::NoDateColumn },
        Case { "no money column", &TCSVConfig::AmountField, { 0.0 }, TTableFault::NoMoneyColumn },
        Case { "every amount 0.00", nullptr, { 0.0, 0.0 }, TTableFault::EveryAmountZero },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TCSVConfig conf = DatedAmounts();
        if (c.cleared)
            (conf.*c.cleared).clear();
        TTransactionList list;
        AppendAmounts(list, c.amounts);
        // Start index 0 makes every row of the list part of the table.
        EXPECT_EQ(FaultOfTable(conf, list, 0), c.expected);
    }
}

TEST(TableCheckTest, OnlyTheRowsOfThisTableCount)
{
    TTransactionList list;
    AppendAmounts(list, { -12.5, 0.0 });
    // From index 1 only the 0.0 row counts, so every amount is zero; from index 2 no rows are left
    // and no fault is found.
    EXPECT_EQ(FaultOfTable(DatedAmounts(), list, 1), TTableFault::EveryAmountZero);
    EXPECT_EQ(FaultOfTable(DatedAmounts(), list, 2), TTableFault::None);
}

TEST(TableCheckTest, MissingProfileColumnIsTheFirstTheHeaderLacks)
{
    TCSVConfig conf = DatedAmounts();
    conf.CFieldSeparator = u';';
    conf.AmountField = QStringLiteral("Betrag");
    // The empty first line is passed over, and names match regardless of case: "Date" finds "date"
    // and "UMSATZ" finds "Umsatz".
    const QStringList lines { "", "date;Umsatz", "01.03.2024;-85,00" };
    EXPECT_EQ(MissingProfileColumn(lines, conf), QStringLiteral("Betrag"));
    conf.AmountField = QStringLiteral("UMSATZ");
    EXPECT_EQ(MissingProfileColumn(lines, conf), QString());
}

TEST(TableCheckTest, SignsByPositionAreADoubtOnEveryRowThatMovesMoney)
{
    TCSVConfig conf = DatedAmounts();
    conf.AmountOutField = QStringLiteral("Field3");
    conf.AmountInField = QStringLiteral("Field4");
    TTransactionList list;
    AppendAmounts(list, { -45.0, 0.0 });
    // With MoneySides not yet set to ByPosition, no doubt is added.
    MarkSignsByPosition(conf, list, 0);
    EXPECT_FALSE(list.At(0)->HasDoubt());
    conf.MoneySides = TMoneySides::ByPosition;
    MarkSignsByPosition(conf, list, 0);
    const QList<TDoubt> expected { { TDoubtKind::SignByPosition,
        QStringLiteral("money out read from column Field3 and money in from column Field4 by their position") } };
    EXPECT_EQ(list.At(0)->Doubts(), expected);
    // The 0.00 row moves no money, so it gets no doubt.
    EXPECT_FALSE(list.At(1)->HasDoubt());
}

} // namespace
} // namespace ledrook
