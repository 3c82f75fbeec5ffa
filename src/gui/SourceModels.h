#pragma once

// The two views of a loaded statement: its table (one column per source column, one row per
// data row the loader accepted) and its raw lines. Both read the statement's lines by position
// and split a line only when it is shown, so a statement of a million lines costs four bytes
// per row here.

#include <QAbstractListModel>
#include <QAbstractTableModel>
#include <QStringList>

#include "workspace/CSVMapping.h"

#include <vector>

namespace ledrook {

class ConversionSession;

class SourceTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    /// Over `lines`, split by the separator of `conf`; both must outlive the model.
    SourceTableModel(const QStringList& lines, const TCSVConfig& conf, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    /// Orders the rows by the column's text, letter case ignored; equal rows keep their order.
    void sort(int column, Qt::SortOrder order) override;

    /// Starts a new table with these columns and no rows; shown at `Publish`.
    void Reset(const QStringList& columnNames);
    /// A data row was accepted from source line `lineIndex`.
    void AppendLine(int lineIndex) { m_pending.push_back(lineIndex); }
    /// Shows the rows appended since the last call.
    void Publish();
    /// Shows these columns and rows at once.
    void Show(const QStringList& columnNames, std::vector<int> lineIndexes);
    void Clear();
    /// Marks the columns that feed a transaction part: a bold caption that tells the part, and
    /// a tint on the cells.
    void SetColumnRoles(const std::vector<TColumnRole>& roles);

private:
    QStringList Cells(qsizetype row) const;
    /// The captions of the parts column `section` feeds, joined; empty when it feeds none.
    QString RolesOf(int section) const;

    const QStringList& m_sourceLines;
    const TCSVConfig& m_conf;
    QStringList m_columns;
    std::vector<int> m_lines;
    std::vector<int> m_pending;
    bool m_resetPending = false;
    std::vector<TColumnRole> m_roles;
};

/// The raw source lines, read-only.
class RawLinesModel : public QAbstractListModel {
    Q_OBJECT
public:
    explicit RawLinesModel(const ConversionSession& session, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    /// The session's source lines were replaced or cleared.
    void Reload();

private:
    const ConversionSession& m_session;
    qsizetype m_count = 0;
};

} // namespace ledrook
