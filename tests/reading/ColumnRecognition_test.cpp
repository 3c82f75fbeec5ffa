#include "reading/ColumnRecognition.h"

#include "reading/DateHelper.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <array>

namespace ledrook {
namespace {

class ColumnRecognitionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TDateHelper::Initialize();
        TDateHelper::ConsiderDotAsSeparator(true);
        SetParseAsIs(false);
    }
    void TearDown() override { SetParseAsIs(false); }

    TCSVConfig Detect(const QStringList& lines)
    {
        TCSVConfig conf;
        DetectLayout(lines, TDateHelper::GetCurrentDateFormat(), conf);
        return conf;
    }

    ScopedRegionalSettings m_regional { test::UsRegional() };
};

TEST_F(ColumnRecognitionTest, HeaderAfterTitleAndBlankLine)
{
    const TCSVConfig conf = Detect({
        "Account Statement",
        "",
        "Date,Description,Amount,Balance",
        "01/15/2018,ACME STORE,-12.50,100.00",
        "01/16/2018,PAYROLL,500.00,600.00",
    });
    EXPECT_EQ(conf.StartLine, 3);
    EXPECT_TRUE(conf.CHasHeader);
    EXPECT_EQ(conf.CFieldSeparator, QChar(u','));
    EXPECT_EQ(conf.DateField, QStringLiteral("Date"));
    EXPECT_EQ(conf.MemoField, QStringLiteral("Description"));
    EXPECT_EQ(conf.AmountField, QStringLiteral("Amount"));
    EXPECT_EQ(conf.BalanceField, QStringLiteral("Balance"));
    EXPECT_TRUE(conf.ReadyWithoutReview);
}

TEST_F(ColumnRecognitionTest, HeaderMatchingRoles)
{
    struct Case {
        const char* name;
        QStringList lines;
        QString TCSVConfig::*field;
        const char* expected;
    };
    const QStringList effective { "Effective Date,Description,Debit,Credit", "01/15/2018,ACME,12.50," };
    const QStringList withdrawals { "Date,Description,Withdrawals", "01/15/2018,ACME,12.50" };
    const QStringList grossFee { "Date,Name,Gross,Fee,Net", "01/15/2018,ACME,100.00,-3.20,96.80" };
    const QStringList grossOnly { "Date,Name,Gross,Net", "01/15/2018,ACME,100.00,96.80" };
    const QStringList category { "Date,Item Category,Category,Memo,Amount",
        "01/15/2018,Tools,Home,ACME,1.00" };
    const QStringList duplicates { "Date,Amount,Memo,Amount", "01/15/2018,1.00,x,2.00" };
    const std::array cases {
        Case { "debit", effective, &TCSVConfig::AmountOutField, "Debit" },
        Case { "credit", effective, &TCSVConfig::AmountInField, "Credit" },
        Case { "date by its start", effective, &TCSVConfig::DateField, "Effective Date" },
        Case { "no amount beside debit and credit", effective, &TCSVConfig::AmountField, "" },
        Case { "lone debit becomes the amount", withdrawals, &TCSVConfig::AmountField, "Withdrawals" },
        Case { "lone debit is no debit", withdrawals, &TCSVConfig::AmountOutField, "" },
        Case { "gross", grossFee, &TCSVConfig::Split1Field, "Gross" },
        Case { "fee", grossFee, &TCSVConfig::Split2Field, "Fee" },
        Case { "gross without fee", grossOnly, &TCSVConfig::Split1Field, "" },
        Case { "category beside item category", category, &TCSVConfig::CategoryField, "Category" },
        Case { "item category is an item", category, &TCSVConfig::InvItemFIeld, "Item Category" },
        Case { "first of two amounts", duplicates, &TCSVConfig::AmountField, "Amount" },
        Case { "memo beside duplicate amounts", duplicates, &TCSVConfig::MemoField, "Memo" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TCSVConfig conf = Detect(c.lines);
        EXPECT_EQ(conf.*(c.field), QString::fromLatin1(c.expected));
    }
}

TEST_F(ColumnRecognitionTest, AColumnOfDebitAndCreditCodesIsNoMemo)
{
    const TCSVConfig conf = Detect({ "Details,Posting Date,Description,Amount,Type,Balance",
        "DEBIT,01/15/2024,ACME 01/14,-12.50,DEBIT_CARD,987.50", "CREDIT,01/16/2024,PAYROLL,2000.00,ACH_CREDIT,2987.50" });
    EXPECT_EQ(conf.MemoField, QStringLiteral("Description"));
    EXPECT_EQ(conf.AmountField, QStringLiteral("Amount"));
}

TEST_F(ColumnRecognitionTest, DuplicateHeadersGetTheirPosition)
{
    TCSVConfig conf;
    ResetConfig(conf);
    QStringList names;
    ASSERT_TRUE(BuildColumnNames({ "Date,Amount,Memo,amount ,,Amount", "1,2,3,4,5,6,7", "1" }, names, conf));
    EXPECT_EQ(names, (QStringList { "Date", "Amount", "Memo", "amount3", "Field5", "Amount5", "Field7" }));
    conf.StartLine = 9;
    EXPECT_FALSE(BuildColumnNames({ "a" }, names, conf));
}

TEST_F(ColumnRecognitionTest, NoHeaderFindsColumnsByContent)
{
    const TCSVConfig one = Detect({ "01/15/2018,ACME STORE,12.50", "01/16/2018,CORNER CAFE,7.00" });
    EXPECT_FALSE(one.CHasHeader);
    EXPECT_EQ(one.StartLine, 1);
    EXPECT_EQ(one.DateField, QStringLiteral("Field1"));
    EXPECT_EQ(one.MemoField, QStringLiteral("Field2"));
    EXPECT_EQ(one.AmountField, QStringLiteral("Field3"));

    const TCSVConfig two = Detect({ "01/15/2018,ACME STORE,12.50,", "01/16/2018,PAYROLL,,7.00" });
    EXPECT_EQ(two.AmountOutField, QStringLiteral("Field3"));
    EXPECT_EQ(two.AmountInField, QStringLiteral("Field4"));
    EXPECT_EQ(two.AmountField, QString());
}

TEST_F(ColumnRecognitionTest, SeparateMoneyColumnsWithoutHeaderGoByPositionNotByRowOrder)
{
    const QStringList debitFirst { "05/01/2023,DOLLARAMA,1.96,,13.04", "05/01/2023,SFCA MSP,,0.01,37.10",
        "05/02/2023,PAYROLL,,250.00,287.10" };
    QStringList creditFirst = debitFirst;
    creditFirst.move(0, 2);
    for (const QStringList& lines : { debitFirst, creditFirst }) {
        SCOPED_TRACE(lines.first().toStdString());
        const TCSVConfig conf = Detect(lines);
        EXPECT_EQ(conf.AmountOutField, QStringLiteral("Field3"));
        EXPECT_EQ(conf.AmountInField, QStringLiteral("Field4"));
    }
}

TEST_F(ColumnRecognitionTest, ARunningBalanceOverrulesThePositionOfSeparateMoneyColumns)
{
    // Money in left of money out: only the balance tells, whichever way the rows run.
    const QStringList oldestFirst { "05/01/2023,DOLLARAMA,,1.96,13.04", "05/01/2023,SFCA MSP,0.01,,13.05",
        "05/02/2023,PAYROLL,250.00,,263.05", "05/03/2023,RENT,,-200.00,63.05" };
    QStringList newestFirst;
    for (auto line = oldestFirst.crbegin(); line != oldestFirst.crend(); ++line)
        newestFirst.append(*line);
    for (const QStringList& lines : { oldestFirst, newestFirst }) {
        SCOPED_TRACE(lines.first().toStdString());
        const TCSVConfig conf = Detect(lines);
        EXPECT_EQ(conf.AmountOutField, QStringLiteral("Field4"));
        EXPECT_EQ(conf.AmountInField, QStringLiteral("Field3"));
    }
}

TEST_F(ColumnRecognitionTest, ARunningBalanceMetFirstIsNotTheAmount)
{
    struct Case {
        const char* name;
        QStringList lines;
        const char* amount;
        const char* balance;
    };
    const std::array cases {
        Case { "balance before each amount",
            { "17-06-2022,ACME,EUR,130.44,EUR,223.77", "17-06-2022,CARD,EUR,354.21,EUR,-200.00",
                "25-06-2022,FEE,EUR,154.21,EUR,-2.20", "27-06-2022,DIVIDEND,EUR,152.01,EUR,503.15" },
            "Field6", "Field4" },
        Case { "balance after each amount, newest first",
            { "06/27/2022,DIVIDEND,655.16,503.15", "06/25/2022,FEE,152.01,-2.20", "06/17/2022,CARD,154.21,-200.00",
                "06/17/2022,ACME,354.21,223.77" },
            "Field4", "Field3" },
        Case { "no running balance", { "06/27/2022,A,1.50,2.50", "06/25/2022,B,3.10,4.20", "06/17/2022,C,5.00,6.75" },
            "Field3", "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TCSVConfig conf = Detect(c.lines);
        EXPECT_EQ(conf.AmountField, QString::fromLatin1(c.amount));
        EXPECT_EQ(conf.BalanceField, QString::fromLatin1(c.balance));
    }
}

TEST_F(ColumnRecognitionTest, TwoDigitWholeNumbersLookLikeMoneyThreeDigitsDoNot)
{
    EXPECT_EQ(Detect({ "01/15/2018,ACME,12", "01/16/2018,CAFE,15" }).AmountField, QStringLiteral("Field3"));
    EXPECT_EQ(Detect({ "01/15/2018,ACME,123", "01/16/2018,CAFE,150" }).AmountField, QString());
}

TEST_F(ColumnRecognitionTest, LineWithADateNeverBecomesTheHeader)
{
    const QStringList lines {
        "Statement of 01/31/2018,Checking,Posted Balance",
        "Date,Description,Amount",
        "01/15/2018,ACME,-1.00",
    };
    EXPECT_EQ(FindHeaderLine(lines, u','), 1);
    const QStringList dateInTitle { "Date,Description,Amount,Posted 01/31/2018" };
    EXPECT_EQ(FindHeaderLine(dateInTitle, u','), 0);
}

TEST_F(ColumnRecognitionTest, PreambleOfALabelAndADate)
{
    const QStringList lines { "Statement date,01/31/2018", "01/02/2018,ACME,1.00", "01/03/2018,CAFE,2.00" };
    EXPECT_EQ(FindHeaderLine(lines, u','), 1);
}

TEST_F(ColumnRecognitionTest, ParseAsIsStartsAtTheFirstLineWithoutHeader)
{
    SetParseAsIs(true);
    const QStringList lines { "Date,Description,Amount", "01/15/2018,ACME,-1.00", "01/16/2018,CAFE,2.00" };
    const TCSVConfig conf = Detect(lines);
    EXPECT_EQ(conf.StartLine, 0);
    EXPECT_FALSE(conf.CHasHeader);
    QStringList names;
    BuildColumnNames(lines, names, conf);
    EXPECT_EQ(names, (QStringList { "Field1", "Field2", "Field3" }));

    // A single line still names its columns, so its cells are found.
    const TCSVConfig single = Detect({ "01/15/2018,ACME,-1.00" });
    BuildColumnNames({ "01/15/2018,ACME,-1.00" }, names, single);
    EXPECT_EQ(names, (QStringList { "Field1", "Field2", "Field3" }));
    EXPECT_EQ(single.DateField, QStringLiteral("Field1"));
    EXPECT_EQ(single.AmountField, QStringLiteral("Field3"));
}

TEST_F(ColumnRecognitionTest, TheOnlyDataLineWidensTheHeader)
{
    TCSVConfig conf;
    ResetConfig(conf);
    QStringList names;
    ASSERT_TRUE(BuildColumnNames({ "Date,Amount", "01/15/2018,1.00,x" }, names, conf));
    EXPECT_EQ(names, (QStringList { "Date", "Amount", "Field3" }));
}

TEST_F(ColumnRecognitionTest, IndicatorColumnDroppedForWordsKeptForBaiCode)
{
    const TCSVConfig words = Detect({ "Date,Description,Amount,Type", "01/15/2018,ACME,12.50,PURCHASE",
        "01/16/2018,PAYROLL,100.00,DEPOSIT" });
    EXPECT_EQ(words.ColumnTypeField, QString());
    const TCSVConfig bai = Detect(
        { "Date,Description,Amount,BAI Code", "01/15/2018,ACME,12.50,455", "01/16/2018,PAYROLL,100.00,175" });
    EXPECT_EQ(bai.ColumnTypeField, QStringLiteral("BAI Code"));
    const TCSVConfig drcr = Detect({ "01/15/2018,ACME,12.50,DR", "01/16/2018,PAYROLL,100.00,CR" });
    EXPECT_EQ(drcr.ColumnTypeField, QStringLiteral("Field4"));
}

// A column of "支出" and "收入" lost its role at the first "不计收支": every debit came out positive.
TEST_F(ColumnRecognitionTest, AnIndicatorColumnSurvivesAFewValuesItDoesNotKnow)
{
    struct Case {
        const char* name;
        QStringList lines;
        const char* indicator;
    };
    const std::array cases {
        Case { "one other value", { "01/15/2018,ACME,12.50,DR", "01/16/2018,PAYROLL,100.00,CR", "01/17/2018,MOVE,5.00,XFER",
            "01/18/2018,SHOP,3.00,DR" }, "Field4" },
        Case { "two other values", { "01/15/2018,ACME,12.50,DR", "01/16/2018,MOVE,5.00,XFER", "01/17/2018,FEE,1.00,ADJ",
            "01/18/2018,MOVE,5.00,XFER" }, "Field4" },
        Case { "three other values", { "01/15/2018,ACME,12.50,DR", "01/16/2018,MOVE,5.00,XFER", "01/17/2018,FEE,1.00,ADJ",
            "01/18/2018,POS,3.00,CARD" }, "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Detect(c.lines).ColumnTypeField, QString::fromLatin1(c.indicator));
    }
}

TEST_F(ColumnRecognitionTest, LooksLikeHeaderRejectsNumberShapedCells)
{
    const QStringList lines { "Date,Amount", "01/15/2018,(12.50)", "Total,-", ",,", "Memo,12a" };
    EXPECT_TRUE(LooksLikeHeader(lines, u',', 1));
    EXPECT_FALSE(LooksLikeHeader(lines, u',', 2));
    EXPECT_FALSE(LooksLikeHeader(lines, u',', 3));
    EXPECT_FALSE(LooksLikeHeader(lines, u',', 4)); // separators only
    EXPECT_TRUE(LooksLikeHeader(lines, u',', 5));
    EXPECT_FALSE(LooksLikeHeader(lines, u',', 6));
}

} // namespace
} // namespace ledrook
