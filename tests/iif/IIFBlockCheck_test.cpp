/*
 * Drives IIFBlockCheck as it reads an IIF file: first the column header lines, then for each
 * transaction block a StartRow call with the row to report, followed by its TRNS, SPL and ENDTRNS
 * lines. Fault() then gives the first refused block, its kind, its row and, for an unbalanced
 * block, the cents its lines leave over. Dates are judged against the pattern passed to the
 * constructor, which quotes the literals between date parts.
 */
#include "iif/IIFBlockCheck.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <array>
#include <utility>
#include <vector>

namespace ledrook {
namespace {

using Kind = IIFBlockFault::Kind;

constexpr const char16_t* kHeader[] = { u"!TRNS\tDATE\tTRNSTYPE\tACCNT\tDOCNUM\tNAME\tAMOUNT\tMEMO",
    u"!SPL\tDATE\tTRNSTYPE\tACCNT\tDOCNUM\tCLASS\tAMOUNT\tMEMO", u"!ENDTRNS" };

// Builds a record in the header's column order: kind, quoted date, "GENERAL LEDGER" as type,
// quoted account, empty document and name/class, the bare amount, and an empty memo.
QString Line(const char* kind, const char* date, const char* account, const char* amount)
{
    return QStringLiteral("%1\t\"%2\"\t\"GENERAL LEDGER\"\t\"%3\"\t\"\"\t\"\"\t%4\t\"\"")
        .arg(QString::fromLatin1(kind), QString::fromLatin1(date), QString::fromLatin1(account),
            QString::fromLatin1(amount));
}

/// The check after the header and one block per row: `rows` pairs a row with its SPL line.
IIFBlockFault FaultOf(const char* pattern, const char* date, const std::vector<std::pair<int, QString>>& rows,
    const char* amount = "-12.50")
{
    IIFBlockCheck check(QString::fromLatin1(pattern));
    for (const char16_t* line : kHeader)
        check.Take(QString::fromUtf16(line));
    // Each block is a TRNS to "Bank" for amount plus the given SPL line, so it balances only when
    // that line carries the opposite amount.
    for (const auto& [row, split] : rows) {
        check.StartRow(row);
        check.Take(Line("TRNS", date, "Bank", amount));
        check.Take(split);
        check.Take(u"ENDTRNS");
    }
    return check.Fault();
}

TEST(IIFBlockCheckTest, FindsTheFirstBlockThatWouldBeRefused)
{
    struct Case {
        const char* name;
        const char* date;
        const char* account;
        const char* splitAmount;
        Kind kind;
        qint64 offCents;
    };
    constexpr std::array cases {
        Case { "balanced", "01/31/2018", "Fees", "12.50", Kind::None, 0 },
        Case { "a cent off", "01/31/2018", "Fees", "12.49", Kind::Unbalanced, -1 },
        Case { "no amount", "01/31/2018", "Fees", "", Kind::Unbalanced, 0 },
        Case { "the zero date", "12/30/1899", "Fees", "12.50", Kind::InvalidDate, 0 },
        Case { "no calendar day", "02/30/2018", "Fees", "12.50", Kind::InvalidDate, 0 },
        Case { "a blank account", "01/31/2018", " ", "12.50", Kind::EmptyAccount, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The block at row 1 is always balanced, so any fault must be reported at row 4. For
        // example, "a cent off" gives -12.50 + 12.49 = -0.01, reported as offCents -1.
        const IIFBlockFault fault = FaultOf("MM\"/\"DD\"/\"YYYY", "01/31/2018",
            { { 1, Line("SPL", "01/31/2018", "Fees", "12.50") }, { 4, Line("SPL", c.date, c.account, c.splitAmount) } });
        EXPECT_EQ(fault.kind, c.kind);
        EXPECT_EQ(fault.row, c.kind == Kind::None ? 0 : 4);
        EXPECT_EQ(fault.offCents, c.offCents);
    }
}

TEST(IIFBlockCheckTest, DatesRepeatedFromLineToLineAreJudgedAlike)
{
    // A date is read once while the lines repeat it: a faulty one stays faulty on every line,
    // and a good one read before does not vouch for a different text after it.
    const IIFBlockFault repeated = FaultOf("MM\"/\"DD\"/\"YYYY", "02/30/2018",
        { { 3, Line("SPL", "02/30/2018", "Fees", "12.50") }, { 5, Line("SPL", "02/30/2018", "Fees", "12.50") } });
    EXPECT_EQ(repeated.kind, Kind::InvalidDate);
    EXPECT_EQ(repeated.row, 3);
    const IIFBlockFault changed = FaultOf("MM\"/\"DD\"/\"YYYY", "01/31/2018",
        { { 1, Line("SPL", "01/31/2018", "Fees", "12.50") }, { 2, Line("SPL", "01/31/2018 ", "Fees", "12.50") } });
    EXPECT_EQ(changed.kind, Kind::InvalidDate);
    EXPECT_EQ(changed.row, 2);
}

TEST(IIFBlockCheckTest, ReadsTheDecimalComma)
{
    // With the comma pattern, SPL "1234,5" reads as 1234.50 and offsets the TRNS "-1234,50"
    // exactly.
    const IIFBlockFault fault = FaultOf(
        "DD\".\"MM\".\"YYYY", "31.01.2018", { { 2, Line("SPL", "31.01.2018", "Fees", "1234,5") } }, "-1234,50");
    EXPECT_EQ(fault.kind, Kind::None);
}

} // namespace
} // namespace ledrook
