#pragma once

#include "services/LanguageFileGrid.h"

#include <QAbstractTableModel>

namespace ledrook {

/// The translation editor's grid: the reference text of each id, then its editable translation.
/// Section headers span nothing and cannot be edited.
class TranslationGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit TranslationGridModel(QObject* parent = nullptr);

    /// Refills the rows (see TLanguageFileGrid::Load).
    void Load(const std::optional<QStringList>& reference, const std::optional<QStringList>& target,
        const TLanguageFileContent& english);
    const TLanguageFileGrid& Grid() const { return m_grid; }
    void SetTitles(const QString& original, const QString& translation);
    /// The tip of a translation whose place-holders differ from the English text's: a format
    /// whose "%s" receives the English text.
    void SetPlaceholderWarning(const QString& format) { m_placeholderWarning = format; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

signals:
    /// The user changed a translation.
    void Edited();

private:
    TLanguageFileGrid m_grid;
    QString m_titles[2];
    QString m_placeholderWarning;
};

} // namespace ledrook
