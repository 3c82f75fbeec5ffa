/*
 * Tests SheetCells, which collects cell text by row and column through Add and turns it into
 * delimited lines with ToLines. Lines run from row 0 to the last row that holds a cell, each
 * filled from column A with empty fields for gaps. Hidden rows with cells become empty lines and
 * are counted. Fields are quoted when needed, and both Add and ToLines refuse input beyond the
 * workbook limits.
 */
#include "reading/workbook/SheetCells.h"

#include "reading/workbook/WorkbookLimits.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace ledrook {
namespace {

TEST(SheetCellsTest, WritesRowsInOrderFromColumnA)
{
    SheetCells cells;
    ASSERT_TRUE(cells.Add(3, 2, QStringLiteral("c4")));
    ASSERT_TRUE(cells.Add(1, 1, QStringLiteral("b2")));
    ASSERT_TRUE(cells.Add(1, 0, QStringLiteral("first")));
    ASSERT_TRUE(cells.Add(1, 0, QStringLiteral("a2"))); // a later cell at the same place wins
    ASSERT_TRUE(cells.Add(3, 0, QString())); // no value: no cell
    const Result<SheetLines> lines = cells.ToLines(u',');
    ASSERT_TRUE(lines.ok());
    // Rows 0 and 2 have no cells, so they give empty lines. Row 3 starts with two empty fields
    // before c4, since the empty value added at row 3, column 0 left no cell.
    EXPECT_EQ(lines.value().lines,
        QStringList({ QString(), QStringLiteral("a2,b2"), QString(), QStringLiteral(",,c4") }));
}

TEST(SheetCellsTest, HiddenRowsGiveEmptyLinesAndOnlyRowsWithCellsCount)
{
    SheetCells cells;
    cells.HideRow(1);
    cells.HideRow(5); // hidden but empty: nothing left out
    ASSERT_TRUE(cells.Add(0, 0, QStringLiteral("a1")));
    ASSERT_TRUE(cells.Add(1, 0, QStringLiteral("a2")));
    ASSERT_TRUE(cells.Add(1, 1, QStringLiteral("b2")));
    ASSERT_TRUE(cells.Add(2, 0, QStringLiteral("a3")));
    const Result<SheetLines> lines = cells.ToLines(u',');
    ASSERT_TRUE(lines.ok());
    // Row 1 holds cells but is hidden, so it shows as an empty line and counts once. Row 5 is
    // hidden yet empty, so it adds neither a line nor a count.
    EXPECT_EQ(lines.value().lines, QStringList({ QStringLiteral("a1"), QString(), QStringLiteral("a3") }));
    EXPECT_EQ(lines.value().hiddenRows, 1);
}

TEST(SheetCellsTest, QuotesFieldsThatNeedIt)
{
    struct Case {
        const char* text;
        QChar delimiter;
        const char* expected;
    };
    // A field is quoted when it holds the current delimiter, a double quote, LF or CR, and quotes
    // inside it are doubled. The same comma stays plain under ';'.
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
        ASSERT_TRUE(cells.Add(0, 0, QString::fromUtf8(c.text)));
        // The second cell puts the delimiter into every line, so each expectation is the first
        // field, quoted or plain, then the delimiter and "x".
        ASSERT_TRUE(cells.Add(0, 1, QStringLiteral("x")));
        const Result<SheetLines> lines = cells.ToLines(c.delimiter);
        ASSERT_TRUE(lines.ok());
        EXPECT_EQ(lines.value().lines, QStringList(QString::fromUtf8(c.expected) + c.delimiter + u'x'));
    }
}

TEST(SheetCellsTest, EmptySheetHasNoLines)
{
    SheetCells cells;
    const Result<SheetLines> lines = cells.ToLines(u',');
    ASSERT_TRUE(lines.ok());
    // An empty sheet gives no lines at all, not a single empty line.
    EXPECT_TRUE(lines.value().lines.isEmpty());
}

TEST(SheetCellsTest, RefusesTextTooLargeToHold)
{
    // A handful of cells in the last column of a million rows would make gigabytes of
    // delimiters.
    SheetCells cells;
    // Every Add here succeeds. The refusal comes only from ToLines, as a failed Result.
    for (std::uint32_t row = 0; row < SheetCells::kMaxRows; row += 64)
        ASSERT_TRUE(cells.Add(row, SheetCells::kMaxColumns - 1, QStringLiteral("x")));
    EXPECT_FALSE(cells.ToLines(u',').ok());
}

// A crafted workbook of a few kilobytes can show one long text in every cell.
TEST(SheetCellsTest, RefusesCellsBeyondWhatAStatementCanHold)
{
    struct Case {
        const char* name;
        qsizetype cellChars;
        qint64 cells;
        bool added;
    };
    constexpr Case cases[] {
        { "the longest cell text", workbook_limits::kMaxCellChars, 1, true },
        { "a longer one", workbook_limits::kMaxCellChars + 1, 1, false },
        { "the text limit", 2048, workbook_limits::kMaxTextChars / 2048, true },
        { "past the text limit", 2048, workbook_limits::kMaxTextChars / 2048 + 1, false },
        { "the cell limit", 1, workbook_limits::kMaxCells, true },
        { "one cell more", 1, workbook_limits::kMaxCells + 1, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SheetCells cells;
        const QString text(c.cellChars, u'x'); // shared by every cell, as a shared string is
        bool added = true;
        // Cells are added eight to a row until Add refuses. At each limit the last Add still
        // succeeds, and one cell or character more makes Add return false. For example,
        // kMaxTextChars / 2048 cells of 2048 characters stay within the text limit, and one more
        // cell passes it.
        for (qint64 i = 0; i < c.cells && added; ++i)
            added = cells.Add(static_cast<std::uint32_t>(i / 8), static_cast<std::uint32_t>(i % 8), text);
        EXPECT_EQ(added, c.added);
    }
}

} // namespace
} // namespace ledrook
