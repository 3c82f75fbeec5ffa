#pragma once

// The rendered cells of one sheet, collected in any order and written out as delimited lines.

#include "common/Result.h"

#include <QChar>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

namespace ledrook {

/// A sheet as delimited lines, and how many rows that hold cells the sheet hides (left empty).
struct SheetLines {
    QStringList lines;
    qsizetype hiddenRows = 0;
};

class SheetCells {
public:
    /// Largest sheet, in rows and columns, that any workbook format can hold.
    static constexpr std::uint32_t kMaxRows = 1048576;
    static constexpr std::uint32_t kMaxColumns = 16384;

    /// Adds the shown text of a cell (0-based row and column). An empty text adds nothing; a
    /// later cell at the same place replaces an earlier one. Places beyond the limits are
    /// the caller's to reject. False, adding nothing, when the cell passes what a workbook
    /// may hold (see WorkbookLimits.h): a longer text, one cell too many, or too much text.
    [[nodiscard]] bool Add(std::uint32_t row, std::uint32_t column, QString text);
    /// Marks a row the sheet hides: its cells are left out of the lines.
    void HideRow(std::uint32_t row);
    bool IsEmpty() const { return m_cells.empty(); }

    /// One line per row from the first row to the last row with a cell; each line holds the
    /// row's cells from column A to its last cell, joined by the delimiter and quoted where
    /// needed, and a hidden row's line is empty. Fails when the text would be unreasonably
    /// large.
    Result<SheetLines> ToLines(QChar delimiter);

private:
    struct Cell {
        std::uint32_t row;
        std::uint32_t column;
        QString text;
    };
    void SortByPlace();
    /// Whether the cell is followed by another at the same place, which replaces it.
    bool IsReplaced(std::size_t index) const;
    /// An upper bound of the characters of all lines.
    qint64 TextSize() const;
    bool IsHidden(std::uint32_t row);
    std::vector<Cell> m_cells;
    /// Sorted once the lines are written.
    std::vector<std::uint32_t> m_hiddenRows;
    bool m_inOrder = true;
    /// Characters of the texts added.
    qint64 m_textChars = 0;
};

} // namespace ledrook
