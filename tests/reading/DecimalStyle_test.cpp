/*
 * Checks how the decimal separator of money is worked out: for one cell by ProvenDecimalSeparator,
 * and for a table's amount column by WrittenDecimalStyle. ReadsEitherWay flags cells whose single
 * separator before three digits allows both readings. A cell proves a separator only when no other
 * reading fits. The table falls back to the regional separator passed in when its amount cells
 * prove nothing or prove both separators.
 */
#include "reading/DecimalStyle.h"

#include "reading/ColumnRecognition.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <array>

namespace ledrook {
namespace {

TEST(DecimalStyleTest, ACellProvesItsDecimalSeparatorOnlyWhereItCan)
{
    // One separator before exactly three digits, as in 1.234, proves nothing. Two decimals, or two
    // different separators, do prove one. After four digits no thousands group can follow, so
    // 1234.500 proves ".".
    const struct {
        const char16_t* cell;
        char16_t proven; // 0: nothing
    } cases[] = {
        { u"12,50", u',' },
        { u"-3,5", u',' },
        { u"1.234,56", u',' },
        { u"1 234,56 EUR", u',' },
        { u"12.50", u'.' },
        { u"1,234.56", u'.' },
        { u"(12.5)", u'.' },
        { u"1.234", 0 },
        { u"1,234", 0 },
        { u"1.234.567", 0 },
        { u"12", 0 },
        { u"", 0 },
        { u"N/A", 0 },
        { u"1,2345", 0 },
        { u"1234.500", u'.' }, // no thousands group follows four digits
        { u"-1234,500 EUR", u',' },
        { u"1234.567.890", 0 },
        { u"1234.", 0 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.cell).toStdString());
        EXPECT_EQ(ProvenDecimalSeparator(QString::fromUtf16(c.cell)), c.proven ? QChar(c.proven) : QChar());
    }
}

// Only the Amount column counts. In the first table, -1.234 proves nothing and -3,50 proves the
// comma, while the balance 1,50 is ignored. In the last table, 12,50 and 12.50 each prove a
// different separator, so the regional "." decides.
TEST(DecimalStyleTest, TheMoneyCellsOfATableDecideAndTheRegionalSettingOnlyWhereTheyProveNothing)
{
    const QStringList names { "Date", "Memo", "Amount", "Balance" };
    TCSVConfig conf;
    conf.CFieldSeparator = u';';
    conf.AmountField = QStringLiteral("Amount");
    const auto written = [&](const QStringList& lines, QChar regional) {
        return WrittenDecimalStyle(lines, 0, names, conf, regional).separator;
    };
    // The balance column proves nothing about the amounts.
    EXPECT_EQ(written({ "15.01.2024;ACME;-1.234;1,50", "17.01.2024;CAFE;-3,50;2,00" }, u'.'), u',');
    EXPECT_EQ(written({ "01/15/2024;ACME;1.234;0", "01/16/2024;CAFE;12.50;0" }, u','), u'.');
    EXPECT_EQ(written({ "01/15/2024;ACME;1.234;9,99" }, u','), u',');
    EXPECT_EQ(written({ "01/15/2024;ACME;1.234;9,99" }, u'.'), u'.');
    EXPECT_EQ(written({ "01/15/2024;ACME;12,50;0", "01/16/2024;CAFE;12.50;0" }, u'.'), u'.'); // both: regional
}

TEST(DecimalStyleTest, TheStyleIsProvenOnlyByCellsOfOneStyle)
{
    const QStringList names { "Date", "Amount" };
    TCSVConfig conf;
    conf.CFieldSeparator = u';';
    conf.AmountField = QStringLiteral("Amount");
    struct Case {
        QStringList lines;
        char16_t separator;
        bool proven;
    };
    // proven is set only when the cells prove one style and none prove the other. Two cells that
    // read either way leave the regional "," unproven, and so does a conflict. 12,50 with the
    // ambiguous 1.250 proves ",".
    const std::array cases {
        Case { { "01.05.2024;1234.500", "02.05.2024;-1.250" }, u'.', true },
        Case { { "01.05.2024;-1.250", "02.05.2024;2.500" }, u',', false },
        Case { { "01.05.2024;12,50", "02.05.2024;12.50" }, u',', false },
        Case { { "01.05.2024;12,50", "02.05.2024;1.250" }, u',', true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines.join(u" | ").toStdString());
        const TDecimalStyle style = WrittenDecimalStyle(c.lines, 0, names, conf, u',');
        EXPECT_EQ(style.separator, QChar(c.separator));
        EXPECT_EQ(style.proven, c.proven);
    }
}

TEST(DecimalStyleTest, ACellWithOneSeparatorBeforeThreeDigitsReadsEitherWay)
{
    // True only for one separator followed by exactly three digits, with at most one other group
    // before it and optional sign, brackets or currency.
    const struct {
        const char16_t* cell;
        bool either;
    } cases[] = {
        { u"1.250", true },
        { u"-1,500 EUR", true },
        { u"(123.456)", true },
        { u"1234.500", false },
        { u"1.234.567", false },
        { u"1,234.56", false },
        { u"12.50", false },
        { u"1.2345", false },
        { u"1250", false },
        { u"", false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.cell).toStdString());
        EXPECT_EQ(ReadsEitherWay(QString::fromUtf16(c.cell)), c.either);
    }
}

} // namespace
} // namespace ledrook
