/*
 * Collects a sheet's cell texts as they are read and checks the workbook limits as each one
 * arrives, then writes them out as one delimited line per row. Add records whether the cells still
 * arrive in row-then-column order, so that ToLines can skip the sort. ToLines sorts the cells and
 * the hidden rows and checks an upper bound of the output size. It then walks the cells once,
 * fills column gaps with delimiters and leaves hidden rows empty. IsHidden relies on ToLines
 * having sorted the hidden rows first.
 */
#include "reading/workbook/SheetCells.h"

#include "reading/workbook/CsvLineWriter.h"
#include "reading/workbook/WorkbookLimits.h"

#include <algorithm>
#include <optional>

namespace ledrook {

namespace {

// Row-major order: the row decides first and the column only breaks ties, so two equal places are
// not before each other.
bool Before(std::uint32_t rowA, std::uint32_t columnA, std::uint32_t rowB, std::uint32_t columnB)
{
    return rowA != rowB ? rowA < rowB : columnA < columnB;
}

} // namespace

bool SheetCells::Add(std::uint32_t row, std::uint32_t column, QString text)
{
    // An empty text is accepted but neither stored nor counted, so it never replaces an earlier
    // cell at the same place.
    if (text.isEmpty())
        return true;
    if (text.size() > workbook_limits::kMaxCellChars
        || static_cast<qint64>(m_cells.size()) >= workbook_limits::kMaxCells
        || m_textChars + text.size() > workbook_limits::kMaxTextChars)
        return false;
    m_textChars += text.size();
    // Once a cell arrives out of order, or at the place of the previous cell, the flag stays false
    // and ToLines sorts.
    if (!m_cells.empty() && m_inOrder) {
        const Cell& last = m_cells.back();
        m_inOrder = Before(last.row, last.column, row, column);
    }
    m_cells.push_back(Cell { row, column, std::move(text) });
    return true;
}

void SheetCells::HideRow(std::uint32_t row)
{
    m_hiddenRows.push_back(row);
}

bool SheetCells::IsHidden(std::uint32_t row)
{
    // Needs m_hiddenRows sorted, which ToLines does before the first call; the same row hidden
    // twice does not change the answer.
    return std::binary_search(m_hiddenRows.cbegin(), m_hiddenRows.cend(), row);
}

void SheetCells::SortByPlace()
{
    if (m_inOrder)
        return;
    // Stable, so that of two cells at one place the later one is kept below.
    std::stable_sort(m_cells.begin(), m_cells.end(),
        [](const Cell& a, const Cell& b) { return Before(a.row, a.column, b.row, b.column); });
    m_inOrder = true;
}

bool SheetCells::IsReplaced(std::size_t i) const
{
    // After the stable sort, cells at one place are next to each other, so only the last of such a
    // run is written.
    return i + 1 < m_cells.size() && m_cells[i + 1].row == m_cells[i].row
        && m_cells[i + 1].column == m_cells[i].column;
}

qint64 SheetCells::TextSize() const
{
    // Every field costs its text, at most two quotes per character and a delimiter per
    // column up to it.
    qint64 total = 0;
    // Example: one row with "ab" in column 0 and "c" in column 3 costs 6 + 4 for the texts plus 4
    // for the columns, 14, against the 6 characters of "ab,,,c".
    std::uint32_t row = 0;
    std::uint32_t columns = 0;
    for (std::size_t i = 0; i < m_cells.size(); ++i) {
        const Cell& cell = m_cells[i];
        if (cell.row != row) {
            // A finished row's columns are added when the next row starts; the last row's columns
            // are added at the return.
            total += columns;
            row = cell.row;
        }
        columns = cell.column + 1;
        total += 2 * cell.text.size() + 2;
    }
    return total + columns;
}

Result<SheetLines> SheetCells::ToLines(QChar delimiter)
{
    SortByPlace();
    std::sort(m_hiddenRows.begin(), m_hiddenRows.end());
    SheetLines sheet;
    QStringList& lines = sheet.lines;
    if (m_cells.empty())
        return Result<SheetLines>::Ok(std::move(sheet));
    // Checked before any line is built, so an oversized sheet fails without allocating its text.
    if (TextSize() > workbook_limits::kMaxTextChars)
        return Result<SheetLines>::Fail(QStringLiteral("the sheet is too large"));
    lines.reserve(static_cast<qsizetype>(m_cells.back().row) + 1);
    QString line;
    std::uint32_t lineRow = 0;
    std::uint32_t nextColumn = 0;
    std::optional<std::uint32_t> lastHiddenRow;
    for (std::size_t i = 0; i < m_cells.size(); ++i) {
        if (IsReplaced(i))
            continue;
        const Cell& cell = m_cells[i];
        // Rows without cells, including those before the first cell, become empty lines, so line n
        // always holds sheet row n.
        while (lineRow < cell.row) {
            lines.append(line);
            line.clear();
            ++lineRow;
            nextColumn = 0;
        }
        if (IsHidden(cell.row)) {
            // Each hidden row is counted once, however many cells it holds; after sorting, its
            // cells are consecutive.
            if (lastHiddenRow != cell.row)
                ++sheet.hiddenRows;
            lastHiddenRow = cell.row;
            continue;
        }
        // A line with n fields holds n - 1 delimiters; the field in column c follows the c-th.
        const std::uint32_t delimiters = nextColumn == 0 ? 0 : nextColumn - 1;
        line.append(QString(cell.column - delimiters, delimiter));
        AppendCsvField(line, cell.text, delimiter);
        nextColumn = cell.column + 1;
    }
    // The loop appends a line only when a later row begins, so the last row's line is appended
    // here.
    lines.append(line);
    return Result<SheetLines>::Ok(std::move(sheet));
}

} // namespace ledrook
