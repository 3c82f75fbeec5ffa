#pragma once

#include <QAbstractTableModel>

#include <functional>
#include <vector>

namespace ledrook {

class ConversionSession;

/// The preview list as a table model over the session's rows: one row per preview row, one
/// column per preview column, a check box in the first column. It holds no rows of its own;
/// every text, check state and order comes from the session by row position.
class PreviewModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit PreviewModel(ConversionSession& session, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    void sort(int column, Qt::SortOrder order) override;

    /// The session's rows were rebuilt or cleared.
    void Reload();
    /// Captions the columns in the language applied last.
    void RetranslateHeader();
    /// The texts of every row changed (date format, rules, payee options).
    void RefreshAll();
    void SetChecked(const std::vector<qsizetype>& rows, bool checked);
    void ChangeSign(const std::vector<qsizetype>& rows);
    /// Puts the rows back in an order `ConversionSession::PreviewOrder` gave.
    void RestoreOrder(const std::vector<qsizetype>& order);

signals:
    /// The number of rows or of checked rows changed.
    void CountsChanged();
    /// The user clicked a row's check box: the owner of the edit history applies it.
    void CheckRequested(qsizetype row, bool checked);

private:
    bool IsRightAligned(int column) const;
    void Reorder(const std::function<void()>& reorder);
    void RefreshRows(const std::vector<qsizetype>& rows);

    ConversionSession& m_session;
    QStringList m_header;
};

} // namespace ledrook
