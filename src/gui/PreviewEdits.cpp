/*
 * Turns the user's preview edits into FunctionCommand entries on a QUndoStack; each entry holds a
 * redo and an undo function that call PreviewModel, which changes ConversionSession. Header clicks
 * and check-box clicks arrive through signals connected in the constructor. The section and order
 * of the current sort are kept here and copied to the header's sort indicator.
 */
#include "gui/PreviewEdits.h"

#include "gui/PreviewModel.h"
#include "gui/UndoCommand.h"
#include "workspace/ConversionSession.h"

#include <QHeaderView>
#include <QSignalBlocker>
#include <QUndoStack>

#include <algorithm>

namespace ledrook {

PreviewEdits::PreviewEdits(
    ConversionSession& session, PreviewModel& model, QHeaderView& header, QUndoStack& history, QObject* parent)
    : QObject(parent)
    , m_session(session)
    , m_model(model)
    , m_header(header)
    , m_history(history)
{
    // The header only shows the order; sorting goes through the history.
    m_header.setSortIndicatorShown(true);
    m_header.setSectionsClickable(true);
    connect(&m_header, &QHeaderView::sectionClicked, this, &PreviewEdits::SortBy);
    connect(&m_model, &PreviewModel::CheckRequested, this,
        [this](qsizetype row, bool checked) { SetChecked({ row }, checked); });
    ForgetSorting();
}

// Keeps only rows that are in range and not yet in the wanted state. If none remain, nothing is
// pushed, so a click that changes nothing leaves no empty undo step.
void PreviewEdits::SetChecked(const std::vector<qsizetype>& rows, bool checked)
{
    std::vector<qsizetype> changed;
    for (const qsizetype row : rows) {
        if (row >= 0 && row < m_session.PreviewRowCount() && m_session.IsChecked(row) != checked)
            changed.push_back(row);
    }
    if (changed.empty())
        return;
    // push runs the redo function at once. Undo sets the opposite state, which is right because
    // every kept row was in that state before.
    m_history.push(new FunctionCommand(
        [this, changed, checked] { m_model.SetChecked(changed, checked); },
        [this, changed, checked] { m_model.SetChecked(changed, !checked); }));
}

void PreviewEdits::ToggleChecked(const std::vector<qsizetype>& rows)
{
    // E.g. rows {2, 5} with 2 checked and 5 unchecked: anyUnchecked is true, so both end up
    // checked, and SetChecked skips row 2.
    const bool anyUnchecked = std::any_of(rows.begin(), rows.end(), [this](qsizetype row) {
        return row >= 0 && row < m_session.PreviewRowCount() && !m_session.IsChecked(row);
    });
    SetChecked(rows, anyUnchecked);
}

void PreviewEdits::ChangeSign(const std::vector<qsizetype>& rows)
{
    if (rows.empty())
        return;
    // Changing the sign twice gives back the original, so the same function serves as both redo
    // and undo.
    const auto change = [this, rows] { m_model.ChangeSign(rows); };
    m_history.push(new FunctionCommand(change, change));
}

void PreviewEdits::SortBy(int section)
{
    // A click outside the columns or on an empty preview pushes nothing and only restores the
    // stored indicator.
    if (section < 0 || m_session.PreviewRowCount() == 0) {
        ShowSorting();
        return;
    }
    // E.g. clicking column 3 while it is sorted ascending gives descending; a click on any other
    // column, or on a descending one, gives ascending.
    const Qt::SortOrder order = section == m_sortSection && m_sortOrder == Qt::AscendingOrder ? Qt::DescendingOrder
                                                                                           : Qt::AscendingOrder;
    const int previousSection = m_sortSection;
    const Qt::SortOrder previousOrder = m_sortOrder;
    // Taken before the push, because push runs the sort at once.
    const std::vector<qsizetype> previousRows = m_session.PreviewOrder();
    m_history.push(new FunctionCommand(
        [this, section, order] {
            m_model.sort(section, order);
            ApplySorting(section, order);
        },
        [this, previousSection, previousOrder, previousRows] {
            m_model.RestoreOrder(previousRows);
            ApplySorting(previousSection, previousOrder);
        }));
}

void PreviewEdits::ForgetSorting()
{
    ApplySorting(-1, Qt::AscendingOrder);
}

void PreviewEdits::ShowSorting()
{
    ApplySorting(m_sortSection, m_sortOrder);
}

void PreviewEdits::ApplySorting(int section, Qt::SortOrder order)
{
    m_sortSection = section;
    m_sortOrder = order;
    // Blocks the header's signals, so setting the indicator here does not reach its listeners as
    // if it were a user change.
    const QSignalBlocker blocker(&m_header);
    m_header.setSortIndicator(section, order);
    m_header.viewport()->update();
}

} // namespace ledrook
