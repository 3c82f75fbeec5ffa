/*
 * Shows a list of NAME=VALUE strings as a two-column editable table. Each line is split at its
 * first "=" when read, and the two parts are joined again on every edit. The row after the last
 * line is a blank entry row: a non-empty text written into it first appends an "=" line, then
 * fills it. Edits and removals set the edited flag, which only SetLines clears, along with
 * replacing all lines under a model reset.
 */
#include "gui/RuleTableModel.h"

namespace ledrook {

namespace {

// Only the first "=" splits, so an output may hold "=": "a=b=c" gives "a" and "b=c". A line
// without "=" is all input, with an empty output.
QString Part(const QString& line, int column)
{
    const qsizetype equals = line.indexOf(u'=');
    if (equals < 0)
        return column == 0 ? line : QString();
    return column == 0 ? line.left(equals) : line.mid(equals + 1);
}

} // namespace

RuleTableModel::RuleTableModel(const QString& inputTitle, const QString& outputTitle, QObject* parent)
    : QAbstractTableModel(parent)
    , m_titles { inputTitle, outputTitle }
{
}

int RuleTableModel::rowCount(const QModelIndex& parent) const
{
    // The extra row is the blank entry row, so 3 lines give 4 rows.
    return parent.isValid() ? 0 : static_cast<int>(m_lines.size()) + 1;
}

int RuleTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : 2;
}

QVariant RuleTableModel::data(const QModelIndex& index, int role) const
{
    // The blank entry row (row equal to the line count) reads as empty in both columns.
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole) || index.row() >= m_lines.size())
        return {};
    return Part(m_lines.at(index.row()), index.column());
}

QVariant RuleTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal || section < 0 || section > 1)
        return {};
    return m_titles[section];
}

Qt::ItemFlags RuleTableModel::flags(const QModelIndex& index) const
{
    // Every cell is editable, the blank entry row included, so typing there can start a new rule.
    return QAbstractTableModel::flags(index) | Qt::ItemIsEditable;
}

bool RuleTableModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || role != Qt::EditRole)
        return false;
    const QString text = value.toString();
    // Refused because Part would split at it and move the rest of the text into the output.
    if (index.column() == 0 && text.contains(u'='))
        return false;
    const int row = index.row();
    if (row == m_lines.size()) {
        // Empty text in the blank row is refused, so clearing a blank cell adds no line.
        if (text.isEmpty())
            return false;
        // The view sees the new row at row + 1: the former blank row becomes the line's row and a
        // fresh blank row follows it. With 2 lines, editing row 2 grows the count from 3 to 4 and
        // inserts row 3.
        beginInsertRows({}, row + 1, row + 1);
        m_lines.append(QString(u'='));
        endInsertRows();
    }
    const QString& line = m_lines.at(row);
    // The edited column takes the new text and the other column keeps its part of the current
    // line, so the line is rebuilt whole.
    const QString name = index.column() == 0 ? text : Part(line, 0);
    const QString output = index.column() == 1 ? text : Part(line, 1);
    m_lines[row] = name + u'=' + output;
    m_edited = true;
    emit dataChanged(index.siblingAtColumn(0), index.siblingAtColumn(1));
    return true;
}

bool RuleTableModel::removeRows(int row, int count, const QModelIndex& parent)
{
    // Only real lines can go: a range that reaches the blank entry row is refused.
    if (parent.isValid() || row < 0 || count <= 0 || row + count > m_lines.size())
        return false;
    beginRemoveRows({}, row, row + count - 1);
    m_lines.remove(row, count);
    endRemoveRows();
    m_edited = true;
    return true;
}

void RuleTableModel::SetTitles(const QString& inputTitle, const QString& outputTitle)
{
    m_titles[0] = inputTitle;
    m_titles[1] = outputTitle;
    emit headerDataChanged(Qt::Horizontal, 0, 1);
}

void RuleTableModel::SetLines(const QStringList& lines)
{
    beginResetModel();
    m_lines = lines;
    m_edited = false;
    endResetModel();
}

} // namespace ledrook
