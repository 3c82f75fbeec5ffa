#pragma once

// The fields of TCSVConfig that profiles keep, declared once: the profile key, what the key
// holds and the caption of the mapping row that edits it. Reading and writing profiles and
// collecting the mapped columns walk this table, so a new column is one new row here.

#include "reading/CSVConfig.h"

#include <QString>
#include <QStringView>

#include <span>

namespace ledrook {

enum class ConfigPart {
    Column, // names a column of the statement
    Output, // free text about the target account
    HasHeader,
    StartLine,
    FieldSeparator,
};

struct TConfigField {
    const char16_t* key;
    ConfigPart part;
    /// Null for the three layout settings.
    QString TCSVConfig::*field;
    /// Caption of the mapping row; null when no row edits the field.
    const char16_t* caption;
    /// False for a key that is read but never written.
    bool written = true;
    /// Key read instead when this key's own value is empty.
    const char16_t* readFallback = nullptr;
};

/// Every field kept in profiles, in the order profiles are written.
std::span<const TConfigField> ConfigFields();

/// The field a mapping row edits, found by the row's caption (exact text); null for none.
const TConfigField* ConfigFieldByCaption(QStringView caption);

/// Appends the column names `conf` maps, one per mapped column field.
void CollectMappedColumns(const TCSVConfig& conf, QStringList& names);

} // namespace ledrook
