#pragma once

// What the mapping dialog works with, apart from its widgets: the rows it shows (one per
// transaction part, each editing one column field of the layout), the profile name it
// proposes, and the statement rows its preview shows.

#include "reading/CSVConfig.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace ledrook {

struct TConfigField;

/// One row of the mapping dialog.
struct TMappingRow {
    /// The caption the row's field is found by (English).
    const char16_t* caption;
    /// Id of the caption's translation (0: none).
    int textId;
};

/// The rows in display order: Date, Memo, Amount, Debit, Credit, Name (Payee/r), Inv.Item,
/// Doc/Check #, Account Name, Category, Class, TransType, DEBIT/CREDIT, Split 1 to Split 8.
const std::vector<TMappingRow>& MappingRows();
/// The caption in the current language.
QString MappingRowCaption(const TMappingRow& row);
/// The layout field a row edits.
const TConfigField& MappingRowField(const TMappingRow& row);

/// A transaction part and the source column that feeds it.
struct TColumnRole {
    QString caption;
    QString column;
};
/// The parts `conf` reads from a column, in display order; "Name (Payee/r)" and "Category"
/// come with an empty column when nothing feeds them, since a user looks for them first.
std::vector<TColumnRole> ColumnRoles(const TCSVConfig& conf);

/// The profile name to propose: the selected profile's, else "Mapping" followed by the first
/// number from 1 whose profile file does not exist in `profilesFolder`.
QString ProposeProfileName(const QString& selectedProfile, const QString& profilesFolder);

/// The separators the dialog offers, "[TAB]" standing for Tab.
QStringList MappingSeparatorNames();
QChar SeparatorForName(const QString& name);
QString NameForSeparator(QChar separator);

/// The statement rows that loading with `conf` accepts, as 0-based line indices, with the
/// column names they are read under. Leading blank lines of `lines` are removed, as loading
/// does.
struct TAcceptedRows {
    QStringList names;
    std::vector<int> lines;
};
TAcceptedRows AcceptedRows(QStringList& lines, const TCSVConfig& conf);

} // namespace ledrook
