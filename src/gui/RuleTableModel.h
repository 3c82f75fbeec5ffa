#pragma once

#include <QAbstractTableModel>
#include <QStringList>

namespace ledrook {

/// One rule table as an editable two-column model over NAME=VALUE lines (input pattern =
/// output). A last empty row takes a new rule. The lines are the model's own copy: the
/// window hands them to the session when the table loses the focus.
class RuleTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    RuleTableModel(const QString& inputTitle, const QString& outputTitle, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    /// An input may not hold "=", which would end it.
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    bool removeRows(int row, int count, const QModelIndex& parent = {}) override;

    void SetTitles(const QString& inputTitle, const QString& outputTitle);
    void SetLines(const QStringList& lines);
    const QStringList& Lines() const { return m_lines; }
    /// Whether the lines were edited since `SetLines`.
    bool IsEdited() const { return m_edited; }

private:
    QString m_titles[2];
    QStringList m_lines;
    bool m_edited = false;
};

} // namespace ledrook
