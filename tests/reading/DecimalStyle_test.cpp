#include "reading/DecimalStyle.h"

#include "reading/ColumnRecognition.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace ledrook {
namespace {

TEST(DecimalStyleTest, ACellProvesItsDecimalSeparatorOnlyWhereItCan)
{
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
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.cell).toStdString());
        EXPECT_EQ(ProvenDecimalSeparator(QString::fromUtf16(c.cell)), c.proven ? QChar(c.proven) : QChar());
    }
}

TEST(DecimalStyleTest, TheMoneyCellsOfATableDecideAndTheRegionalSettingOnlyWhereTheyProveNothing)
{
    const QStringList names { "Date", "Memo", "Amount", "Balance" };
    TCSVConfig conf;
    conf.CFieldSeparator = u';';
    conf.AmountField = QStringLiteral("Amount");
    const auto written = [&](const QStringList& lines, QChar regional) {
        return WrittenDecimalSeparator(lines, 0, names, conf, regional);
    };
    // The balance column proves nothing about the amounts.
    EXPECT_EQ(written({ "15.01.2024;ACME;-1.234;1,50", "17.01.2024;CAFE;-3,50;2,00" }, u'.'), u',');
    EXPECT_EQ(written({ "01/15/2024;ACME;1.234;0", "01/16/2024;CAFE;12.50;0" }, u','), u'.');
    EXPECT_EQ(written({ "01/15/2024;ACME;1.234;9,99" }, u','), u',');
    EXPECT_EQ(written({ "01/15/2024;ACME;1.234;9,99" }, u'.'), u'.');
    EXPECT_EQ(written({ "01/15/2024;ACME;12,50;0", "01/16/2024;CAFE;12.50;0" }, u'.'), u'.'); // both: regional
}

} // namespace
} // namespace ledrook
