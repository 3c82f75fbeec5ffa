/*
 * Tests the layout detection that turns the first lines of a delimited file into a TCSVConfig:
 * where the table starts, whether a header names the columns, the separator, and which column
 * plays each role (date, memo, payee, debit and credit, balance, indicator, splits). Most tests go
 * through the fixture's Detect, which runs DetectLayout on the lines. Others call FindHeaderLine,
 * LooksLikeHeader and BuildColumnNames directly. A column without a header name is called Field
 * followed by its position counted from one.
 */
#include "reading/ColumnRecognition.h"

#include "reading/DateHelper.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>

namespace ledrook {
namespace {

// Every test starts from the same date-reading state and regional settings, set per test rather
// than left to whichever test ran before.
class ColumnRecognitionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // TDateHelper is set up through static calls, so the setting is redone for each test.
        TDateHelper::Initialize();
        // Lets rows such as 01.03.2024, used by the German, Polish and Russian cases, read as
        // dates.
        TDateHelper::ConsiderDotAsSeparator(true);
        // Parse-as-is makes the first line data; one test turns it on, so every test starts with
        // it off.
        SetParseAsIs(false);
    }
    // Turning parse-as-is off again here keeps the test that enables it from leaking into later
    // ones.
    void TearDown() override { SetParseAsIs(false); }

    // Starts from a default-built config and passes the current date format, so the fixture's date
    // settings decide which cells count as dates.
    TCSVConfig Detect(const QStringList& lines)
    {
        TCSVConfig conf;
        DetectLayout(lines, TDateHelper::GetCurrentDateFormat(), conf);
        return conf;
    }

    // Held for the life of the fixture, so dates such as 01/15/2018 are read month first in every
    // test.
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
    // Expected here, where the header names the date, memo, amount and balance columns.
    EXPECT_TRUE(conf.ReadyWithoutReview);
}

TEST_F(ColumnRecognitionTest, TheHeaderNamesTheColumnsTheRowsBelowFill)
{
    // Without header words, a title or an account line became the header: no date column.
    struct Case {
        QStringList lines;
        int startLine;
        bool hasHeader;
        const char* date;
    };
    const std::array cases {
        Case { { "Transaction History Export", "", "01/05/2024,AMAZON,-45.00", "01/06/2024,SALARY,2000.00" }, 3, false,
            "Field1" },
        Case { { "Account Name: Current Account", "01/05/2024,AMAZON,-45.00", "01/06/2024,SALARY,2000.00" }, 2, false,
            "Field1" },
        Case { { "Account Name:,Current Account,", "01/05/2024,AMAZON,-45.00", "01/06/2024,SALARY,2000.00" }, 2,
            false, "Field1" },
        Case { { "Statement of account", "", "Wann,Was,Wieviel", "01/05/2024,AMAZON,-45.00",
                   "01/06/2024,SALARY,2000.00" },
            3, true, "Wann" },
        Case { { "Wann,Was,Wieviel", "01/05/2024,AMAZON,-45.00" }, 1, true, "Wann" },
        Case { { "Movimientos de la cuenta", "", R"("May 1, 2023",Mercadona,"£2,763.32")",
                   R"("Apr 30, 2023",Bar La Caña,-£341.86)" },
            3, false, "Field1" },
        // A row whose date the recognisers do not read stays a row of the table.
        Case { { "2024-13-01,AMAZON,45", "01/05/2024,CAFE,-4.00", "01/06/2024,SALARY,2000.00" }, 1, false,
            "Field1" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines.first().toStdString());
        const TCSVConfig conf = Detect(c.lines);
        EXPECT_EQ(conf.StartLine, c.startLine);
        EXPECT_EQ(conf.CHasHeader, c.hasHeader);
        EXPECT_EQ(conf.DateField, QString::fromLatin1(c.date));
    }
}

TEST_F(ColumnRecognitionTest, HeaderMatchingRoles)
{
    struct Case {
        const char* name;
        QStringList lines;
        // A pointer to a TCSVConfig string member, so one table of cases can check a different
        // role in each row.
        QString TCSVConfig::*field;
        const char* expected;
    };
    // Debit and credit side by side fill the out and in fields and leave the single amount empty.
    const QStringList effective { "Effective Date,Description,Debit,Credit", "01/15/2018,ACME,12.50," };
    // A lone withdrawals column is taken as the one amount, not as a debit side.
    const QStringList withdrawals { "Date,Description,Withdrawals", "01/15/2018,ACME,12.50" };
    const QStringList grossFee { "Date,Name,Gross,Fee,Net", "01/15/2018,ACME,100.00,-3.20,96.80" };
    // With no Fee column, Gross is not taken as a split.
    const QStringList grossOnly { "Date,Name,Gross,Net", "01/15/2018,ACME,100.00,96.80" };
    // The exact word Category takes the category role; "Item Category" goes to the investment item
    // instead.
    const QStringList category { "Date,Item Category,Category,Memo,Amount",
        "01/15/2018,Tools,Home,ACME,1.00" };
    // Of the two Amount columns the first one is taken, and the memo is still found.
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
        // Reads whichever member this case's pointer names from the detected config.
        EXPECT_EQ(conf.*(c.field), QString::fromLatin1(c.expected));
    }
}

TEST_F(ColumnRecognitionTest, HeaderWordsOfTheLanguagesTheVocabularyCovers)
{
    struct Case {
        QStringList lines;
        QString TCSVConfig::*field;
        const char* expected;
    };
    // Semicolon-separated, with decimal commas; Soll goes to the debit side.
    const QStringList giro { "Buchungsdatum;Wertstellung;Buchungstext;Auftraggeber/Empfänger;Verwendungszweck;Soll;Haben",
        "01.03.2024;01.03.2024;Lastschrift;Musterstrom GmbH;Abschlag März;85,00;" };
    const QStringList umlaut { "Datum;Empfänger;Betrag", "01.03.2024;Musterstrom GmbH;-85,00" };
    const QStringList inOutDe { "Datum;Text;Eingang;Ausgang", "01.03.2024;Musterstrom GmbH;;85,00" };
    const QStringList inOutEs { "Fecha;Ordenante;Haber;Debe", "01/03/2024;Luz SA;;85,00" };
    const QStringList inOutIt { "Data;Beneficiario;Avere;Dare", "01/03/2024;Luce SpA;;85,00" };
    // Af (out) stands before Bij (in), while Spanish puts Haber (in) before Debe (out): the sides
    // follow the words, not their order.
    const QStringList inOutNl { "Datum;Tegenrekening naam;Af;Bij", "01-03-2024;Stroom BV;85,00;" };
    const QStringList inOutPl { "Data;Kontrahent;Uznania;Obciążenia", "01.03.2024;Prąd SA;;85,00" };
    const QStringList inOutPlFlow { "Data;Opis;Wypływ;Wpływ", "01.03.2024;Prąd SA;85,00;" };
    const QStringList inOutRu { "Дата;Описание;Кредит;Дебет", "01.03.2024;Свет;;85,00" };
    const QStringList inOutRuWords { "Дата;Описание;Зачисление;Списание", "01.03.2024;Свет;;85,00" };
    const QStringList inOutFr { "Date;Bénéficiaire;Montant crédit;Montant débit", "01/03/2024;EDF;;85,00" };
    // Each of the next four files has a column of side codes or words, and the expectations put
    // that column in ColumnTypeField; the Spanish rows use the words Cargo and Abono.
    const QStringList slashIndicator { "Datum;Text;Betrag;D/K", "01.03.2024;Strom;85,00;D" };
    const QStringList sollHaben { "Datum;Text;Betrag;S/H", "01.03.2024;Strom;85,00;S", "02.03.2024;Lohn;900,00;H" };
    const QStringList debeHaber { "Fecha;Ordenante;Importe (EUR);D/H", "01/03/2024;Luz SA;85,00;Cargo",
        "02/03/2024;Nómina;900,00;Abono" };
    const QStringList sens { "Date;Tiers;Montant (EUR);Sens", "01/03/2024;EDF;85,00;D", "02/03/2024;Salaire;900,00;C" };
    const std::array cases {
        Case { giro, &TCSVConfig::NameField, "Auftraggeber/Empfänger" },
        Case { giro, &TCSVConfig::AmountOutField, "Soll" },
        Case { umlaut, &TCSVConfig::NameField, "Empfänger" },
        Case { inOutDe, &TCSVConfig::AmountInField, "Eingang" },
        Case { inOutDe, &TCSVConfig::AmountOutField, "Ausgang" },
        Case { inOutEs, &TCSVConfig::NameField, "Ordenante" },
        Case { inOutEs, &TCSVConfig::AmountInField, "Haber" },
        Case { inOutEs, &TCSVConfig::AmountOutField, "Debe" },
        Case { inOutIt, &TCSVConfig::NameField, "Beneficiario" },
        Case { inOutIt, &TCSVConfig::AmountInField, "Avere" },
        Case { inOutIt, &TCSVConfig::AmountOutField, "Dare" },
        Case { inOutNl, &TCSVConfig::NameField, "Tegenrekening naam" },
        Case { inOutNl, &TCSVConfig::AmountOutField, "Af" },
        Case { inOutNl, &TCSVConfig::AmountInField, "Bij" },
        Case { inOutPl, &TCSVConfig::AmountInField, "Uznania" },
        Case { inOutPl, &TCSVConfig::AmountOutField, "Obciążenia" },
        Case { inOutPlFlow, &TCSVConfig::AmountOutField, "Wypływ" },
        Case { inOutPlFlow, &TCSVConfig::AmountInField, "Wpływ" },
        Case { inOutRu, &TCSVConfig::AmountInField, "Кредит" },
        Case { inOutRu, &TCSVConfig::AmountOutField, "Дебет" },
        Case { inOutRuWords, &TCSVConfig::AmountInField, "Зачисление" },
        Case { inOutRuWords, &TCSVConfig::AmountOutField, "Списание" },
        Case { inOutFr, &TCSVConfig::NameField, "Bénéficiaire" },
        Case { inOutFr, &TCSVConfig::AmountInField, "Montant crédit" },
        Case { inOutFr, &TCSVConfig::AmountOutField, "Montant débit" },
        Case { inOutFr, &TCSVConfig::AmountField, "" },
        Case { slashIndicator, &TCSVConfig::ColumnTypeField, "D/K" },
        Case { sollHaben, &TCSVConfig::ColumnTypeField, "S/H" },
        Case { debeHaber, &TCSVConfig::ColumnTypeField, "D/H" },
        Case { sens, &TCSVConfig::ColumnTypeField, "Sens" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines.first().toStdString() + " -> " + c.expected);
        // The expected names hold letters beyond ASCII, so they are read as UTF-8 to match the
        // header cells.
        EXPECT_EQ(Detect(c.lines).*c.field, QString::fromUtf8(c.expected));
    }
}

TEST_F(ColumnRecognitionTest, IdentifierColumnsAreNeverCategoryPayeeOrMemo)
{
    // A BIC column taken as the category made one expense account per bank code.
    const TCSVConfig named = Detect({ "Buchungstag;Empfänger;Auftraggeberkonto;BIC (SWIFT-Code);Betrag",
        "01.03.2024;Musterstrom GmbH;DE12 3456 7890 1234 5678 90;TUBDDEDDXXX;-85,00",
        "02.03.2024;Arbeitgeber AG;DE98765432109876543210;COBADEFFXXX;2500,00" });
    // The BIC column, full of bank codes, is left without the category role.
    EXPECT_EQ(named.CategoryField, QString());
    EXPECT_EQ(named.NameField, QStringLiteral("Empfänger"));
    // Without a header, the second column holds account numbers; the memo is expected in Field3,
    // the names, not in Field2.
    const TCSVConfig unnamed = Detect({ "01/03/2024,DE12345678901234567890,Musterstrom,-85.00",
        "02/03/2024,DE98765432109876543210,Arbeitgeber,2500.00" });
    EXPECT_EQ(unnamed.MemoField, QStringLiteral("Field3"));
}

TEST_F(ColumnRecognitionTest, AColumnTheRowsLeaveEmptyDescribesThemOnlyWhenNoOtherCan)
{
    // The empty "Counterparty" took the payee from "Name": refunds showed their description.
    const TCSVConfig filled = Detect({ R"("Date","Amount","Account","Counterparty","Name","Description")",
        R"("2018-12-06","-8.78","NL26BANK0123456789","","CLOUDFLARE","CLOUDFLARE 650-3198939, US")",
        R"("2018-12-06","8.78","NL26BANK0123456789","","CLOUDFLARE","Refund: CLOUDFLARE")" });
    // Counterparty is empty in every row, so the payee comes from Name.
    EXPECT_EQ(filled.NameField, QStringLiteral("Name"));
    EXPECT_EQ(filled.MemoField, QStringLiteral("Description"));
    // Here the empty Payee column is the only one that can name the payee, so it keeps the role.
    const TCSVConfig onlyEmpty = Detect({ "Date,Payee,Description,Amount", "01/05/2024,,ACME 0042,-4.00",
        "01/06/2024,,PAYROLL,2000.00" });
    EXPECT_EQ(onlyEmpty.NameField, QStringLiteral("Payee"));
}

TEST_F(ColumnRecognitionTest, TheBookingDateBeatsAValueDateWhereverItStands)
{
    struct Case {
        const char* header;
        const char* row;
        const char* expected;
    };
    // The booking date is expected whether it stands before or after the value date; the Italian
    // case has only a value date, which then becomes the date.
    const std::array cases {
        Case { "Valutadatum,Kenmerk,Datum,Naam,Bedrag", "2023/07/28,39316,2023/07/27,Albert Heijn,-4.30", "Datum" },
        Case { "Transactiedatum;Bedrag;Naam;Valutadatum", "21-06-2019;-827,75;Gert;22-06-2019", "Transactiedatum" },
        Case { "Value Date,Transaction Date,Description,Amount", "01/16/2024,01/15/2024,ACME,-4.00", "Transaction Date" },
        Case { "Wertstellung;Buchungstag;Verwendungszweck;Betrag", "16.01.2024;15.01.2024;ACME;-4,00", "Buchungstag" },
        Case { "Data valuta,Descrizione,Importo", "16/01/2024,ACME,-4.00", "Data valuta" }, // the only date
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.header);
        EXPECT_EQ(Detect({ c.header, c.row }).DateField, QString::fromUtf8(c.expected));
    }
}

TEST_F(ColumnRecognitionTest, ATypeColumnOfWordsLeavesTheIndicatorToTheDebitCreditColumn)
{
    // Type holds words such as POS and ACH CREDIT, while Dr/Cr holds the codes DR and CR, and the
    // codes are expected to win the indicator role.
    const TCSVConfig conf = Detect({ "Date,Description,Type,Amount,Dr/Cr", "01/05/2024,AMAZON,POS,45.00,DR",
        "01/06/2024,SALARY,ACH CREDIT,2000.00,CR" });
    EXPECT_EQ(conf.ColumnTypeField, QStringLiteral("Dr/Cr"));
}

TEST_F(ColumnRecognitionTest, AColumnOfDebitAndCreditCodesIsNoMemo)
{
    // The Details column holds only DEBIT and CREDIT, so the memo is expected to come from
    // Description.
    const TCSVConfig conf = Detect({ "Details,Posting Date,Description,Amount,Type,Balance",
        "DEBIT,01/15/2024,ACME 01/14,-12.50,DEBIT_CARD,987.50", "CREDIT,01/16/2024,PAYROLL,2000.00,ACH_CREDIT,2987.50" });
    EXPECT_EQ(conf.MemoField, QStringLiteral("Description"));
    EXPECT_EQ(conf.AmountField, QStringLiteral("Amount"));
}

TEST_F(ColumnRecognitionTest, DuplicateHeadersGetTheirPosition)
{
    TCSVConfig conf;
    // BuildColumnNames reads the start line from the config, so it is reset before use.
    ResetConfig(conf);
    QStringList names;
    ASSERT_TRUE(BuildColumnNames({ "Date,Amount,Memo,amount ,,Amount", "1,2,3,4,5,6,7", "1" }, names, conf));
    // Trace: "amount " is trimmed and repeats Amount regardless of case, so it gets its position
    // counted from zero (3). The blank sixth header cell becomes Field5, and the second Amount
    // becomes Amount5. The seventh data cell adds Field7, counted from one; the short row "1"
    // takes nothing away.
    EXPECT_EQ(names, (QStringList { "Date", "Amount", "Memo", "amount3", "Field5", "Amount5", "Field7" }));
    conf.StartLine = 9;
    // With StartLine 9 and only one line, there is no line to take names from, and false is
    // returned.
    EXPECT_FALSE(BuildColumnNames({ "a" }, names, conf));
}

// A renamed duplicate holds its own text only: grown in place, each kept a copy of its line up
// to itself, and a line of thousands of equal names took gigabytes.
TEST_F(ColumnRecognitionTest, RenamedDuplicatesHoldOnlyTheirOwnText)
{
    TCSVConfig conf;
    ResetConfig(conf);
    // One line of 1000 "ab" cells, 2999 characters long.
    const QString line = QStringList(1000, QStringLiteral("ab")).join(u',');
    QStringList names;
    ASSERT_TRUE(BuildColumnNames({ line, line }, names, conf));
    ASSERT_EQ(names.size(), 1000);
    // Every cell after the first repeats "ab" and takes its position counted from zero, so the
    // last one is ab999.
    EXPECT_EQ(names.last(), QStringLiteral("ab999"));
    qsizetype largest = 0;
    // The first name stays "ab" unrenamed, so only the renamed ones are measured.
    for (const QString& renamed : names.sliced(1))
        largest = std::max(largest, renamed.capacity());
    // Each renamed name is a few characters long; a copy of the 2999-character line would be far
    // above 64.
    EXPECT_LT(largest, 64);
}

TEST_F(ColumnRecognitionTest, NoHeaderFindsColumnsByContent)
{
    // By content alone: dates in Field1, text in Field2, and decimal numbers in Field3.
    const TCSVConfig one = Detect({ "01/15/2018,ACME STORE,12.50", "01/16/2018,CORNER CAFE,7.00" });
    EXPECT_FALSE(one.CHasHeader);
    EXPECT_EQ(one.StartLine, 1);
    EXPECT_EQ(one.DateField, QStringLiteral("Field1"));
    EXPECT_EQ(one.MemoField, QStringLiteral("Field2"));
    EXPECT_EQ(one.AmountField, QStringLiteral("Field3"));

    // Field3 is filled only on the first row and Field4 only on the second, so the two are
    // expected as debit and credit, with no single amount.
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
    // Moves the first row to the end so that a credit row comes first; the expected sides must not
    // change.
    creditFirst.move(0, 2);
    for (const QStringList& lines : { debitFirst, creditFirst }) {
        SCOPED_TRACE(lines.first().toStdString());
        const TCSVConfig conf = Detect(lines);
        EXPECT_EQ(conf.AmountOutField, QStringLiteral("Field3"));
        EXPECT_EQ(conf.AmountInField, QStringLiteral("Field4"));
    }
}

TEST_F(ColumnRecognitionTest, ARunningBalanceDoesNotFlipTheMoneyColumnsOfACardStatement)
{
    // Charges, payments, and the amount owed, which rises with the charges: a checking
    // account's balance with the columns the other way round adds up the same, so the balance
    // cannot tell the two apart, and the position decides, said as such.
    const QStringList oldestFirst { "01/05/2024,AMAZON MKTPLACE,45.00,,545.00",
        "01/06/2024,ONLINE TRANSFER FROM CHK 0042,,200.00,345.00", "01/07/2024,SHELL OIL 5521,30.00,,375.00",
        "01/09/2024,NETFLIX.COM,15.49,,390.49" };
    QStringList newestFirst;
    // Reversed copy, so the running balance is seen both oldest first and newest first.
    for (auto line = oldestFirst.crbegin(); line != oldestFirst.crend(); ++line)
        newestFirst.append(*line);
    for (const QStringList& lines : { oldestFirst, newestFirst }) {
        SCOPED_TRACE(lines.first().toStdString());
        const TCSVConfig conf = Detect(lines);
        EXPECT_EQ(conf.AmountOutField, QStringLiteral("Field3"));
        EXPECT_EQ(conf.AmountInField, QStringLiteral("Field4"));
        // ByPosition records that the sides were chosen from column order and not from a header.
        EXPECT_EQ(conf.MoneySides, TMoneySides::ByPosition);
    }
}

TEST_F(ColumnRecognitionTest, MoneyColumnsNamedByTheHeaderAreNotByPosition)
{
    const TCSVConfig conf = Detect({ "Date,Description,Debit,Credit", "01/15/2018,ACME,12.50," });
    // Debit and Credit named in the header give ByName.
    EXPECT_EQ(conf.MoneySides, TMoneySides::ByName);
}

TEST_F(ColumnRecognitionTest, ARunningBalanceMetFirstIsNotTheAmount)
{
    struct Case {
        const char* name;
        QStringList lines;
        const char* amount;
        const char* balance;
    };
    // First case: Field4 is the balance before each amount, 130.44 + 223.77 = 354.21, then 354.21
    // − 200.00 = 154.21, then 154.21 − 2.20 = 152.01. Second case: Field3 is the balance after
    // each amount, read from the bottom: 354.21 − 200.00 = 154.21 and 152.01 + 503.15 = 655.16.
    // Third case: the last two columns add up to nothing, so Field3 stays the amount and there is
    // no balance.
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
    // Whole numbers of two digits are expected to make an amount column; three digits are not.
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
    // The first line holds a date and is passed over, so the header expected is index 1, counted
    // from zero.
    EXPECT_EQ(FindHeaderLine(lines, u','), 1);
    const QStringList dateInTitle { "Date,Description,Amount,Posted 01/31/2018" };
    // With only this line, 0 is returned, though one of its cells holds a date.
    EXPECT_EQ(FindHeaderLine(dateInTitle, u','), 0);
}

TEST_F(ColumnRecognitionTest, PreambleOfALabelAndADate)
{
    const QStringList lines { "Statement date,01/31/2018", "01/02/2018,ACME,1.00", "01/03/2018,CAFE,2.00" };
    // The label-and-date line is skipped: 1, the first row, is expected, and the table has no
    // header.
    EXPECT_EQ(FindHeaderLine(lines, u','), 1);
}

TEST_F(ColumnRecognitionTest, ParseAsIsStartsAtTheFirstLineWithoutHeader)
{
    SetParseAsIs(true);
    const QStringList lines { "Date,Description,Amount", "01/15/2018,ACME,-1.00", "01/16/2018,CAFE,2.00" };
    const TCSVConfig conf = Detect(lines);
    // The header line is kept as data, so the start is 0 and no header is set.
    EXPECT_EQ(conf.StartLine, 0);
    EXPECT_FALSE(conf.CHasHeader);
    QStringList names;
    BuildColumnNames(lines, names, conf);
    EXPECT_EQ(names, (QStringList { "Field1", "Field2", "Field3" }));

    // A single line still names its columns, so its cells are found.
    const TCSVConfig single = Detect({ "01/15/2018,ACME,-1.00" });
    // One line is enough to name its three columns Field1 to Field3.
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
    // The one data row has three cells to the header's two; the extra column is Field3, counted
    // from one.
    ASSERT_TRUE(BuildColumnNames({ "Date,Amount", "01/15/2018,1.00,x" }, names, conf));
    EXPECT_EQ(names, (QStringList { "Date", "Amount", "Field3" }));
}

TEST_F(ColumnRecognitionTest, IndicatorColumnDroppedForWordsKeptForBaiCode)
{
    const TCSVConfig words = Detect({ "Date,Description,Amount,Type", "01/15/2018,ACME,12.50,PURCHASE",
        "01/16/2018,PAYROLL,100.00,DEPOSIT" });
    // Type holds words such as PURCHASE and DEPOSIT, so it gets no indicator role.
    EXPECT_EQ(words.ColumnTypeField, QString());
    const TCSVConfig bai = Detect(
        { "Date,Description,Amount,BAI Code", "01/15/2018,ACME,12.50,455", "01/16/2018,PAYROLL,100.00,175" });
    // A numeric BAI Code column keeps the role.
    EXPECT_EQ(bai.ColumnTypeField, QStringLiteral("BAI Code"));
    const TCSVConfig drcr = Detect({ "01/15/2018,ACME,12.50,DR", "01/16/2018,PAYROLL,100.00,CR" });
    EXPECT_EQ(drcr.ColumnTypeField, QStringLiteral("Field4"));
}

// Written as banks capitalise them, "Débit" and "Crédit" were no codes: the column lost its role
// and every debit came out positive.
TEST_F(ColumnRecognitionTest, IndicatorCodesWithAccentsAreCodes)
{
    const TCSVConfig named = Detect({ "Date;Libellé;Montant;Sens", "13/07/2023;Courses;136.36;Débit",
        "15/07/2023;Salaire;188.93;Crédit" });
    EXPECT_EQ(named.ColumnTypeField, QStringLiteral("Sens"));
    const TCSVConfig unnamed = Detect({ "13/07/2023,Courses,136.36,Débit", "15/07/2023,Salaire,188.93,Crédit" });
    // Without a header, the accented codes still make Field4 the indicator.
    EXPECT_EQ(unnamed.ColumnTypeField, QStringLiteral("Field4"));
}

// A column of "支出" and "收入" lost its role at the first "不计收支": every debit came out positive.
TEST_F(ColumnRecognitionTest, AnIndicatorColumnSurvivesAFewValuesItDoesNotKnow)
{
    struct Case {
        const char* name;
        QStringList lines;
        const char* indicator;
    };
    // One or two unknown values are tolerated, and three are not. Case two has three unknown cells
    // (XFER, ADJ, XFER) but only two distinct values and keeps the role. Case three has three
    // distinct unknown values (XFER, ADJ, CARD) and loses it.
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
    // The line argument counts from one: 1 is "Date,Amount". 2 is the date row. 3 is "Total,-",
    // whose dash alone counts as number-shaped.
    EXPECT_TRUE(LooksLikeHeader(lines, u',', 1));
    EXPECT_FALSE(LooksLikeHeader(lines, u',', 2));
    EXPECT_FALSE(LooksLikeHeader(lines, u',', 3));
    EXPECT_FALSE(LooksLikeHeader(lines, u',', 4)); // separators only
    // "12a" is not number-shaped, so "Memo,12a" passes.
    EXPECT_TRUE(LooksLikeHeader(lines, u',', 5));
    // 6 is past the last of the five lines, and false is expected.
    EXPECT_FALSE(LooksLikeHeader(lines, u',', 6));
}

} // namespace
} // namespace ledrook
