/*
 * Puts a TLanguageFileGrid into a two-column Qt table: column 0 shows each row's original text and
 * column 1 shows its translation. Only a translation cell on a row that is not a header can be
 * edited. Load refills the grid inside a model reset. setData writes through the grid's SetValue
 * and signals a change only when the stored value really differs. A translation whose
 * place-holders differ from the English text gets a pink background and a tip built from the
 * format given to SetPlaceholderWarning.
 */
#include "gui/TranslationGridModel.h"

#include "common/TextLookup.h"

#include <QApplication>
#include <QBrush>
#include <QColor>
#include <QFont>
#include <QPalette>

namespace ledrook {

namespace {

constexpr int kOriginalColumn = 0;
constexpr int kTranslationColumn = 1;

} // namespace

TranslationGridModel::TranslationGridModel(QObject* parent)
    : QAbstractTableModel(parent)
    , m_titles { QStringLiteral("Original"), QStringLiteral("Translation") }
{
}

void TranslationGridModel::Load(const std::optional<QStringList>& reference,
    const std::optional<QStringList>& target, const TLanguageFileContent& english)
{
    // The reset wraps the refill so that attached views drop every index and read the new row
    // count.
    beginResetModel();
    m_grid.Load(reference, target, english);
    endResetModel();
}

void TranslationGridModel::SetTitles(const QString& original, const QString& translation)
{
    m_titles[kOriginalColumn] = original;
    m_titles[kTranslationColumn] = translation;
    emit headerDataChanged(Qt::Horizontal, kOriginalColumn, kTranslationColumn);
}

int TranslationGridModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_grid.Rows().size());
}

int TranslationGridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : 2;
}

QVariant TranslationGridModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_grid.Rows().size())
        return {};
    const TranslationRow& row = m_grid.Rows()[index.row()];
    // This is worked out once for every role, and only a translation cell can be warned.
    const bool warned = index.column() == kTranslationColumn && m_grid.PlaceholdersDiffer(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return index.column() == kOriginalColumn ? row.original : row.value;
    case Qt::ToolTipRole:
        if (warned)
            return FillPlaceholders(m_placeholderWarning, { row.english });
        return index.column() == kOriginalColumn ? row.original : row.value;
    case Qt::FontRole:
        if (row.header) {
            QFont bold = QApplication::font();
            bold.setBold(true);
            return bold;
        }
        return {};
    case Qt::BackgroundRole:
        // Read-only cells look like the window around them.
        if (row.header || index.column() == kOriginalColumn)
            return QApplication::palette().brush(QPalette::Window);
        if (warned)
            return QBrush(QColor(255, 221, 221));
        return {};
    default:
        return {};
    }
}

bool TranslationGridModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    // flags turns away invalid indexes, rows past the end, the original column and header rows, so
    // the row index used below is in range.
    if (role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable))
        return false;
    // The stored value is compared before and after, not with the given text, so an edit that
    // leaves it unchanged emits no signal and returns false.
    const QString before = m_grid.Rows()[index.row()].value;
    m_grid.SetValue(index.row(), value.toString());
    if (m_grid.Rows()[index.row()].value == before)
        return false;
    emit dataChanged(index, index);
    emit Edited();
    return true;
}

Qt::ItemFlags TranslationGridModel::flags(const QModelIndex& index) const
{
    if (!index.isValid() || index.row() >= m_grid.Rows().size())
        return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (index.column() == kTranslationColumn && !m_grid.Rows()[index.row()].header)
        flags |= Qt::ItemIsEditable;
    return flags;
}

QVariant TranslationGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Only the two horizontal captions belong to this model; every other section, orientation and
    // role goes to the base class.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section > 1)
        return QAbstractTableModel::headerData(section, orientation, role);
    return m_titles[section];
}

} // namespace ledrook
