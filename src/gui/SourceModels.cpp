/*
 * Two read-only views of a conversion's source text. SourceTableModel keeps row entries as indexes
 * into the source lines given at construction, and splits a line into cells only when a cell or a
 * sort key is needed. Column names and column-to-role captions come from outside; columns with
 * roles get a tinted background and a bold header. Reset only stages new columns and an empty
 * pending list, and Publish turns staged work into a model reset or an insertion of rows; Show and
 * Clear apply at once. RawLinesModel lists the session's source lines, with a row count fixed at
 * the last Reload.
 */
#include "gui/SourceModels.h"

#include "reading/CSVSplitter.h"
#include "reading/DateHelper.h"
#include "workspace/ConversionSession.h"

#include <QColor>
#include <QFont>
#include <QGuiApplication>
#include <QPalette>

#include <algorithm>
#include <numeric>

namespace ledrook {

namespace {

/// The columns that feed a transaction part are tinted with the selection colour, faintly.
constexpr int kRoleTintAlpha = 48;

} // namespace

SourceTableModel::SourceTableModel(const QStringList& lines, const TCSVConfig& conf, QObject* parent)
    : QAbstractTableModel(parent)
    , m_sourceLines(lines)
    , m_conf(conf)
{
}

int SourceTableModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_lines.size());
}

int SourceTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_columns.size());
}

QStringList SourceTableModel::Cells(qsizetype row) const
{
    const QStringList& lines = m_sourceLines;
    // Rows hold line numbers, not text, so sorting moves integers. A number outside the lines
    // gives an empty row.
    const int line = m_lines[row];
    if (line < 0 || line >= lines.size())
        return {};
    // Splitting tells date reading about the file's date separators; showing a row must not.
    const bool dotIsSeparator = TDateHelper::IsDotConsideredAsSeparator();
    QStringList cells;
    SplitCSVLine(lines[line], cells, m_conf.CFieldSeparator);
    TDateHelper::ConsiderDotAsSeparator(dotIsSeparator);
    return cells;
}

QVariant SourceTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    // Every cell of a column with at least one role is tinted. This is checked before the display
    // role; other roles give nothing.
    if (role == Qt::BackgroundRole && !RolesOf(index.column()).isEmpty()) {
        QColor tint = QGuiApplication::palette().highlight().color();
        tint.setAlpha(kRoleTintAlpha);
        return tint;
    }
    if (role != Qt::DisplayRole)
        return {};
    // value() gives an empty cell for a line with fewer cells than there are columns.
    return Cells(index.row()).value(index.column());
}

QVariant SourceTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Vertical)
        return role == Qt::DisplayRole ? QVariant(section + 1) : QVariant();
    switch (role) {
    case Qt::DisplayRole:
        return m_columns.value(section);
    case Qt::ToolTipRole: {
        const QString roles = RolesOf(section);
        // A column feeding two parts shows, for example, "→ Date, Amount".
        return roles.isEmpty() ? QVariant() : QVariant(QStringLiteral("\u2192 %1").arg(roles));
    }
    case Qt::FontRole: {
        if (RolesOf(section).isEmpty())
            return {};
        QFont font = QGuiApplication::font();
        font.setBold(true);
        return font;
    }
    default:
        return {};
    }
}

void SourceTableModel::SetColumnRoles(const std::vector<TColumnRole>& roles)
{
    m_roles = roles;
    if (!m_columns.isEmpty()) {
        // Only headers and backgrounds change, so no reset is needed and the rows keep their
        // place.
        emit headerDataChanged(Qt::Horizontal, 0, static_cast<int>(m_columns.size()) - 1);
        if (rowCount() > 0)
            emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1), { Qt::BackgroundRole });
    }
}

QString SourceTableModel::RolesOf(int section) const
{
    const QString& column = m_columns.value(section);
    QStringList captions;
    for (const TColumnRole& role : m_roles) {
        // Roles match by column name, so two columns of the same name share their roles; an empty
        // name matches none.
        if (!column.isEmpty() && role.column == column)
            captions.append(role.caption);
    }
    return captions.join(QStringLiteral(", "));
}

void SourceTableModel::sort(int column, Qt::SortOrder order)
{
    if (column < 0 || column >= m_columns.size())
        return;
    // Keys are split once per row here, not again on each comparison.
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    std::vector<QString> keys;
    keys.reserve(m_lines.size());
    for (qsizetype row = 0; row < static_cast<qsizetype>(m_lines.size()); ++row)
        keys.push_back(Cells(row).value(column));
    std::vector<qsizetype> positions(keys.size());
    std::iota(positions.begin(), positions.end(), 0);
    const bool ascending = order == Qt::AscendingOrder;
    // The stable sort keeps rows with equal keys in their current order, so sorting by one column
    // and then another keeps ties in the first order. Comparison ignores case.
    std::stable_sort(positions.begin(), positions.end(), [&](qsizetype a, qsizetype b) {
        const int compared = keys[a].compare(keys[b], Qt::CaseInsensitive);
        return ascending ? compared < 0 : compared > 0;
    });
    std::vector<int> sorted;
    sorted.reserve(m_lines.size());
    for (const qsizetype row : positions)
        sorted.push_back(m_lines[row]);
    m_lines = std::move(sorted);
    const QModelIndexList persistent = persistentIndexList();
    // Every persistent index becomes invalid rather than following its row, so selections and the
    // current cell are dropped.
    changePersistentIndexList(persistent, QModelIndexList(persistent.size()));
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

void SourceTableModel::Reset(const QStringList& columnNames)
{
    m_columns = columnNames;
    m_pending.clear();
    // Only staged: rows change and the view hears of it in Publish.
    m_resetPending = true;
}

void SourceTableModel::Publish()
{
    if (m_resetPending) {
        beginResetModel();
        // After a Reset the staged indexes replace all rows in one model reset.
        m_lines = std::move(m_pending);
        m_pending = {};
        m_resetPending = false;
        endResetModel();
        return;
    }
    if (m_pending.empty())
        return;
    // With 10 rows shown and 5 pending, rows 10 to 14 are inserted.
    const int first = static_cast<int>(m_lines.size());
    beginInsertRows({}, first, first + static_cast<int>(m_pending.size()) - 1);
    m_lines.insert(m_lines.end(), m_pending.begin(), m_pending.end());
    m_pending.clear();
    endInsertRows();
}

void SourceTableModel::Show(const QStringList& columnNames, std::vector<int> lineIndexes)
{
    beginResetModel();
    m_columns = columnNames;
    m_lines = std::move(lineIndexes);
    m_pending.clear();
    m_resetPending = false;
    endResetModel();
}

void SourceTableModel::Clear()
{
    beginResetModel();
    m_columns.clear();
    m_lines = {};
    m_pending.clear();
    m_resetPending = false;
    endResetModel();
}

RawLinesModel::RawLinesModel(const ConversionSession& session, QObject* parent)
    : QAbstractListModel(parent)
    , m_session(session)
{
}

int RawLinesModel::rowCount(const QModelIndex& parent) const
{
    // The count changes only in Reload, so the view sees new session lines only after it.
    return parent.isValid() ? 0 : static_cast<int>(m_count);
}

QVariant RawLinesModel::data(const QModelIndex& index, int role) const
{
    // Guards rows beyond the session's current lines, should they have become fewer since Reload.
    if (!index.isValid() || role != Qt::DisplayRole || index.row() >= m_session.SourceLines().size())
        return {};
    return m_session.SourceLines().at(index.row());
}

void RawLinesModel::Reload()
{
    beginResetModel();
    m_count = m_session.SourceLines().size();
    endResetModel();
}

} // namespace ledrook
