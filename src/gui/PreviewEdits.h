#pragma once

#include <QObject>
#include <QtGlobal>

#include <vector>

class QHeaderView;
class QUndoStack;

namespace ledrook {

class ConversionSession;
class PreviewModel;

/// The user's edits of the preview (check marks, sign changes, sorting by a header click) as
/// entries of an undo history. Entries name rows by position, which stays true as long as
/// the history is undone in order and is cleared whenever new rows are read.
class PreviewEdits : public QObject {
    Q_OBJECT
public:
    PreviewEdits(ConversionSession& session, PreviewModel& model, QHeaderView& header, QUndoStack& history,
        QObject* parent = nullptr);

    void SetChecked(const std::vector<qsizetype>& rows, bool checked);
    /// Checks every row when one of them is unchecked, otherwise unchecks them all (Space).
    void ToggleChecked(const std::vector<qsizetype>& rows);
    void ChangeSign(const std::vector<qsizetype>& rows);
    /// Sorts by `section` as a header click does: ascending first, then the other way.
    void SortBy(int section);
    /// New rows are shown in the order they were read: no column is sorted.
    void ForgetSorting();
    /// Shows the sort indicator of the order in force (a model reset may drop it).
    void ShowSorting();

private:
    void ApplySorting(int section, Qt::SortOrder order);

    ConversionSession& m_session;
    PreviewModel& m_model;
    QHeaderView& m_header;
    QUndoStack& m_history;
    int m_sortSection = -1;
    Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
};

} // namespace ledrook
