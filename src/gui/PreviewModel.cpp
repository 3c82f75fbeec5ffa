/*
 * Serves the session's preview rows to a Qt view, reading each cell, check state, icon, tip and
 * font from ConversionSession by row position when the view asks. A check-box click does not
 * change the session here: setData only emits CheckRequested. The session changes when SetChecked
 * or ChangeSign is called, and then only the span of touched rows is repainted. Reordering runs
 * the session's sort or restore inside the layout signals, and Reload makes views re-read
 * everything after the rows are rebuilt.
 */
#include "gui/PreviewModel.h"

#include "iif/ParsedTransactionView.h"
#include "common/TextLookup.h"
#include "workspace/ConversionSession.h"
#include "workspace/PreviewDoubts.h"

#include <QApplication>
#include <QFont>
#include <QStyle>

#include <algorithm>
#include <functional>

namespace ledrook {

namespace {

const char* const kUnreadableTip
    = "This row could not be read completely (no readable date, or a money cell that holds no amount): it is "
      "left unchecked and is not converted unless you check it.";

/// Rows the user checked, unchecked or changed the sign of stand out from the rows as read.
QFont ChangedRowFont()
{
    // Starts from the application font, so only the italic style marks a changed row.
    QFont font = QApplication::font();
    font.setItalic(true);
    return font;
}

} // namespace

PreviewModel::PreviewModel(ConversionSession& session, QObject* parent)
    : QAbstractTableModel(parent)
    , m_session(session)
    , m_header(TParsedTransactionView::CurrentHeader())
{
}

int PreviewModel::rowCount(const QModelIndex& parent) const
{
    // A table has no child rows, so any valid parent gets zero.
    return parent.isValid() ? 0 : static_cast<int>(m_session.PreviewRowCount());
}

int PreviewModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(TParsedTransactionView::Header().size());
}

QVariant PreviewModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    const qsizetype row = index.row();
    const bool first = index.column() == 0;
    switch (role) {
    case Qt::DisplayRole:
        return m_session.PreviewText(row, index.column());
    case Qt::CheckStateRole:
        // Only the first column carries the check box.
        if (first)
            return m_session.IsChecked(row) ? Qt::Checked : Qt::Unchecked;
        return {};
    case Qt::DecorationRole:
        // An unreadable row shows the warning icon even when it is also doubtful, because this
        // test comes first.
        if (first && m_session.IsUnreadable(row))
            return QApplication::style()->standardIcon(QStyle::SP_MessageBoxWarning);
        if (first && IsDoubtful(m_session, row))
            return QApplication::style()->standardIcon(QStyle::SP_MessageBoxQuestion);
        return {};
    case Qt::ToolTipRole:
        // The tooltip is given on every column, not only the first, and its order of tests matches
        // that of the icons.
        if (m_session.IsUnreadable(row))
            return tr(kUnreadableTip);
        if (IsDoubtful(m_session, row))
            return TranslatedText(9103, QStringLiteral("This row was converted, but it may not be what the bank "
                                                       "meant: %1"))
                .arg(PreviewDoubtText(m_session, row));
        return {};
    case Qt::FontRole:
        // An empty QVariant leaves the view's default font.
        return m_session.IsChangedByUser(row) ? ChangedRowFont() : QVariant();
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(
            Qt::AlignVCenter | (IsRightAligned(index.column()) ? Qt::AlignRight : Qt::AlignLeft));
    default:
        return {};
    }
}

QVariant PreviewModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal)
        return {};
    // value() gives an empty caption for a section past the end of the list.
    if (role == Qt::DisplayRole)
        return m_header.value(section);
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::AlignVCenter | (IsRightAligned(section) ? Qt::AlignRight : Qt::AlignLeft));
    // Ascending matches the first click handled by PreviewEdits::SortBy.
    if (role == Qt::InitialSortOrderRole)
        return Qt::AscendingOrder;
    return {};
}

Qt::ItemFlags PreviewModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    if (index.isValid() && index.column() == 0)
        flags |= Qt::ItemIsUserCheckable;
    return flags;
}

bool PreviewModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || index.column() != 0 || role != Qt::CheckStateRole)
        return false;
    // Returns true although the session is unchanged; the check takes effect only when a receiver
    // of CheckRequested calls SetChecked.
    emit CheckRequested(index.row(), value.value<Qt::CheckState>() == Qt::Checked);
    return true;
}

void PreviewModel::sort(int column, Qt::SortOrder order)
{
    // An invalid column is ignored before any layout signal is sent.
    if (column < 0 || column >= columnCount())
        return;
    Reorder([&] { m_session.SortPreview(column, order == Qt::AscendingOrder); });
}

void PreviewModel::RestoreOrder(const std::vector<qsizetype>& order)
{
    Reorder([&] { m_session.RestorePreviewOrder(order); });
}

void PreviewModel::Reorder(const std::function<void()>& reorder)
{
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    reorder();
    // Rows are identified by position only: nothing follows a row to its new place.
    const QModelIndexList persistent = persistentIndexList();
    // Each persistent index, such as a selection, becomes an invalid index, so views drop it
    // instead of pointing at the row now in its place.
    changePersistentIndexList(persistent, QModelIndexList(persistent.size()));
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

void PreviewModel::Reload()
{
    // Nothing runs between begin and end: the session is already rebuilt, and the reset only makes
    // views read everything again.
    beginResetModel();
    endResetModel();
    emit CountsChanged();
}

void PreviewModel::RetranslateHeader()
{
    m_header = TParsedTransactionView::CurrentHeader();
    emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}

void PreviewModel::RefreshAll()
{
    // With no rows, index(-1, …) would be invalid, so nothing is emitted.
    if (rowCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

void PreviewModel::SetChecked(const std::vector<qsizetype>& rows, bool checked)
{
    for (const qsizetype row : rows)
        m_session.SetChecked(row, checked);
    RefreshRows(rows);
    // Only check changes alter the counts; ChangeSign sends no CountsChanged.
    emit CountsChanged();
}

void PreviewModel::ChangeSign(const std::vector<qsizetype>& rows)
{
    m_session.ChangeSign(rows);
    RefreshRows(rows);
}

bool PreviewModel::IsRightAligned(int column) const
{
    static const ViewColumn kRight[] = { ViewColumn::RowNumber, ViewColumn::Amount, ViewColumn::Deposit,
        ViewColumn::Withdrawal };
    const bool value = std::any_of(std::begin(kRight), std::end(kRight),
        [column](ViewColumn kind) { return TParsedTransactionView::PositionOf(kind) == column; });
    // E.g. with FirstSplit at column 8, columns 8, 10 and 12 are right-aligned and columns 9 and
    // 11 are not.
    const int firstSplit = TParsedTransactionView::PositionOf(ViewColumn::FirstSplit);
    // Split amounts and split categories alternate.
    return value || (column >= firstSplit && (column - firstSplit) % 2 == 0);
}

void PreviewModel::RefreshRows(const std::vector<qsizetype>& rows)
{
    if (rows.empty())
        return;
    // E.g. rows {7, 2, 5} repaint rows 2 through 7, including the untouched rows 3, 4 and 6.
    const auto [low, high] = std::minmax_element(rows.begin(), rows.end());
    emit dataChanged(index(static_cast<int>(*low), 0), index(static_cast<int>(*high), columnCount() - 1));
}

} // namespace ledrook
