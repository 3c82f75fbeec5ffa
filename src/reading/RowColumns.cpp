/*
 * Finds the cells of a row by column name, either through an index of case-folded header names
 * built once or through a name search on each call, and reads a cell as empty when its index lies
 * outside the row.
 */
#include "reading/RowColumns.h"

#include "common/DelphiString.h"
#include "common/StringLists.h"
#include "reading/RowLoader.h"

namespace ledrook {

TColumnIndex::TColumnIndex(const QStringList& names)
{
    m_positions.reserve(names.size());
    for (qsizetype i = 0; i < names.size(); ++i) {
        // Case folding makes "Amount" and "AMOUNT" one key; when a name is repeated, its first
        // column keeps the key.
        const QString key = names[i].toCaseFolded();
        if (!m_positions.contains(key))
            m_positions.insert(key, static_cast<int>(i));
    }
}

int TColumnIndex::IndexOf(const QString& name) const
{
    return m_positions.value(name.toCaseFolded(), -1);
}

TRowColumn ResolveColumn(const TColumnIndex& columns, const QString& field)
{
    if (field.isEmpty())
        return {};
    // A named field that is absent from the header resolves to index -1, which CellValue then
    // reads as an empty string.
    return { true, columns.IndexOf(field) };
}

QString CellValue(const QStringList& row, int index)
{
    if (index < 0 || index >= row.size())
        return QString();
    const QString& cell = row[index];
    // Cells split from a line are trimmed already; they are shared rather than copied.
    if (cell.isEmpty() || (!IsTrimmable(cell.front()) && !IsTrimmable(cell.back())))
        return cell;
    // Only a cell that starts or ends with a trimmable character is copied; any other cell is
    // returned shared.
    return Trim(cell);
}

QString GetColumnValue(const QString& name, const QStringList& names, const QStringList& row)
{
    QString value;
    TryGetColumnValue(name, names, row, value);
    return value;
}

bool TryGetColumnValue(const QString& name, const QStringList& names, const QStringList& row, QString& value)
{
    const qsizetype index = IndexOfText(names, name);
    value = CellValue(row, static_cast<int>(index));
    return index >= 0;
}

} // namespace ledrook
