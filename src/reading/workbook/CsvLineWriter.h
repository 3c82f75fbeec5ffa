#pragma once

// Joins cell texts into one delimited line with the standard CSV quoting that the statement
// line splitter reads back.

#include <QChar>
#include <QString>
#include <QStringView>

namespace ledrook {

/// Whether a field must be quoted: it holds the delimiter, a double quote, CR or LF.
bool NeedsCsvQuotes(QStringView field, QChar delimiter);
/// Appends a field to a line as it stands, or in double quotes with inner quotes doubled.
void AppendCsvField(QString& line, QStringView field, QChar delimiter);

} // namespace ledrook
