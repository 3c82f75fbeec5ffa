/*
 * Checks how TParsedTransactionView turns a parsed transaction into table text: the header and its
 * right-aligned columns, each cell of a row under the US regional settings the fixture holds, and
 * ColumnValue with a custom date format. Cells are read either through PositionOf or by fixed
 * index, so the tests also pin the layout in which each split amount is followed by its split
 * category.
 */
#include "iif/ParsedTransactionView.h"

#include "common/Formatting.h"
#include "common/TextLookup.h"
#include "model/ParsedTransaction.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace ledrook {
namespace {

class ParsedTransactionViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Runs before each test body, so the header already exists when
        // DateFormatAndCaptionsAreKept installs a text lookup; that test expects the lookup to
        // leave the header unchanged.
        TParsedTransactionView::Header();
    }
    QString Cell(const QStringList& row, ViewColumn column)
    {
        // Goes through PositionOf so the tests that use it do not depend on where each column
        // sits.
        return row.at(TParsedTransactionView::PositionOf(column));
    }

    // Held for the whole test so numbers and dates use US separators; -1234.5 therefore shows as
    // -1,234.50.
    ScopedRegionalSettings m_regional { test::UsRegional() };
};

TEST_F(ParsedTransactionViewTest, ColumnsInOrderWithAlternatingSplits)
{
    const QStringList& header = TParsedTransactionView::Header();
    // Thirteen leading columns plus eight amount and category pairs make 29: split 1 takes 13 and
    // 14, and the eighth category is last.
    ASSERT_EQ(header.size(), 29);
    EXPECT_EQ(header.first(), QStringLiteral("Row #"));
    EXPECT_EQ(header[7], QStringLiteral("Name (Payee/r)"));
    EXPECT_EQ(header[13], QStringLiteral("Split 1"));
    EXPECT_EQ(header[14], QStringLiteral("Split Category 1"));
    EXPECT_EQ(header.last(), QStringLiteral("Split Category 8"));
    EXPECT_TRUE(TParsedTransactionView::RightColumns().contains(QStringLiteral("Split 8")));
    EXPECT_FALSE(TParsedTransactionView::RightColumns().contains(QStringLiteral("Memo")));
}

TEST_F(ParsedTransactionViewTest, WithdrawalUnderUsSettings)
{
    TParsedTransaction t;
    t.SetRow(3);
    t.SetDate(EncodeDate(2018, 1, 31));
    t.SetAmount(-1234.5);
    t.SetMemo(QStringLiteral("ACME"));
    const QStringList row = TParsedTransactionView::Row(t, TViewFormats::Shown());
    EXPECT_EQ(Cell(row, ViewColumn::RowNumber), QStringLiteral("3"));
    EXPECT_EQ(Cell(row, ViewColumn::Date), QStringLiteral("01/31/2018"));
    EXPECT_EQ(Cell(row, ViewColumn::Amount), QStringLiteral("-1,234.50"));
    // The negative amount shows in Withdrawal as its magnitude, while Deposit stays empty.
    EXPECT_EQ(Cell(row, ViewColumn::Withdrawal), QStringLiteral("1,234.50"));
    EXPECT_EQ(Cell(row, ViewColumn::Deposit), QString());
    EXPECT_EQ(Cell(row, ViewColumn::Memo), QStringLiteral("ACME"));
    // Pairs start at 13, so split index 2 has its amount at 17 and its category at 18; with no
    // parts, every amount shows 0.00 and every category is empty.
    for (int split = 0; split < kViewSplitCount; ++split) {
        EXPECT_EQ(row[13 + 2 * split], QStringLiteral("0.00"));
        EXPECT_EQ(row[14 + 2 * split], QString());
    }
    // The output formats have no thousands separators.
    EXPECT_EQ(Cell(TParsedTransactionView::Row(t, TViewFormats::Written()), ViewColumn::Amount), QStringLiteral("-1234.50"));
}

TEST_F(ParsedTransactionViewTest, SplitPartsAndDatelessRows)
{
    TParsedTransaction parent;
    auto* rent = new TParsedTransaction;
    rent->SetRawCategory(QStringLiteral("Rent"));
    rent->SetSplitAmount(-700);
    parent.AddSplitTransaction(rent);
    const QStringList row = TParsedTransactionView::Row(parent, TViewFormats::Shown());
    EXPECT_EQ(row[13], QStringLiteral("-700.00"));
    // The category cell is the part's RawCategory, which ends in " /" even without tags.
    EXPECT_EQ(row[14], QStringLiteral("Rent /"));
    EXPECT_EQ(Cell(row, ViewColumn::Date), QString()); // date 0 is shown empty
}

TEST_F(ParsedTransactionViewTest, DateFormatAndCaptionsAreKept)
{
    TParsedTransaction t;
    t.SetDate(EncodeDate(2018, 1, 31));
    TViewFormats formats = TViewFormats::Shown();
    formats.date = QStringLiteral("DD\".\"MM\".\"YYYY");
    // Column 1 is read by number here; the quoted dots are copied literally, so the day comes
    // first. Column 99 is out of range and gives an empty string.
    EXPECT_EQ(TParsedTransactionView::ColumnValue(t, 1, formats), QStringLiteral("31.01.2018"));
    EXPECT_EQ(TParsedTransactionView::ColumnValue(t, 99, formats), QString());

    const QStringList before = TParsedTransactionView::Header();
    SetTextLookup([](int, const QString&) { return QStringLiteral("X"); });
    EXPECT_EQ(TParsedTransactionView::Header(), before);
    // Removes the lookup again so it does not reach later tests.
    SetTextLookup(nullptr);
}

} // namespace
} // namespace ledrook
