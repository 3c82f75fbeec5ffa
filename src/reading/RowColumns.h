#pragma once

// Finding the cells of a layout's columns in the rows of a table. Column names compare without
// regard to letter case; the positions are found once per table, so reading a cell costs the
// same however many columns there are.

#include <QHash>
#include <QString>
#include <QStringList>

namespace ledrook {

/// The positions of a table's column names. Of several names equal but for letter case, the
/// first one counts.
class TColumnIndex {
public:
    explicit TColumnIndex(const QStringList& names);
    /// 0-based position of `name`, or -1.
    int IndexOf(const QString& name) const;

private:
    QHash<QString, int> m_positions; // case-folded name
};

/// A column of the layout: whether the layout names one, and where the table has it (-1 when
/// the table has no column of that name).
struct TRowColumn {
    bool set = false;
    int index = -1;
};

/// The column the layout names in `field`, looked up in `columns`.
TRowColumn ResolveColumn(const TColumnIndex& columns, const QString& field);

/// The cell `row[index]` trimmed; empty when `index` is -1 or beyond the row.
QString CellValue(const QStringList& row, int index);
inline QString CellValue(const QStringList& row, TRowColumn column)
{
    return CellValue(row, column.index);
}

} // namespace ledrook
