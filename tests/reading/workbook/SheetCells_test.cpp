#include "reading/workbook/SheetCells.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace ledrook {
namespace {

TEST(SheetCellsTest, WritesRowsInOrderFromColumnA)
{
    SheetCells cells;
    cells.Add(3, 2, QStringLiteral("c4"));
    cells.Add(1, 1, QStringLiteral("b2"));
    cells.Add(1, 0, QStringLiteral("first"));
    cells.Add(1, 0, QStringLiteral("a2")); // a later cell at the same place wins
    cells.Add(3, 0, QString()); // no value: no cell
    const Result<QStringList> lines = cells.ToLines(u',');
    ASSERT_TRUE(lines.ok());
    EXPECT_EQ(lines.value(),
        QStringList({ QString(), QStringLiteral("a2,b2"), QString(), QStringLiteral(",,c4") }));
}

TEST(SheetCellsTest, QuotesFieldsThatNeedIt)
{
    struct Case {
        const char* text;
        QChar delimiter;
        const char* expected;
    };
    const Case cases[] {
        { "plain", u',', "plain" },
        { "a,b", u',', "\"a,b\"" },
        { "a,b", u';', "a,b" },
        { "a;b", u';', "\"a;b\"" },
        { "tab\there", u'\t', "\"tab\there\"" },
        { "say \"hi\"", u',', "\"say \"\"hi\"\"\"" },
        { "two\nlines", u',', "\"two\nlines\"" },
        { "cr\r", u',', "\"cr\r\"" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        SheetCells cells;
        cells.Add(0, 0, QString::fromUtf8(c.text));
        cells.Add(0, 1, QStringLiteral("x"));
        const Result<QStringList> lines = cells.ToLines(c.delimiter);
        ASSERT_TRUE(lines.ok());
        EXPECT_EQ(lines.value(), QStringList(QString::fromUtf8(c.expected) + c.delimiter + u'x'));
    }
}

TEST(SheetCellsTest, EmptySheetHasNoLines)
{
    SheetCells cells;
    const Result<QStringList> lines = cells.ToLines(u',');
    ASSERT_TRUE(lines.ok());
    EXPECT_TRUE(lines.value().isEmpty());
}

TEST(SheetCellsTest, RefusesTextTooLargeToHold)
{
    // A handful of cells in the last column of a million rows would make gigabytes of
    // delimiters.
    SheetCells cells;
    for (std::uint32_t row = 0; row < SheetCells::kMaxRows; row += 64)
        cells.Add(row, SheetCells::kMaxColumns - 1, QStringLiteral("x"));
    EXPECT_FALSE(cells.ToLines(u',').ok());
}

} // namespace
} // namespace ledrook
