#pragma once

// Splitting statement lines into fields, choosing the field separator, and repairing lines
// before splitting.

#include <QChar>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <vector>

namespace ledrook {

/// Splits one line into trimmed fields; Tabs that separate fields are kept at the start of the
/// line, where they end empty fields. Quotes may open and close anywhere in a field; two
/// quotes inside quotes stand for one; a line wrapped whole in quotes with separators but no
/// inner quote is unwrapped first; a separator at the end adds an empty field. An empty line
/// gives no fields, a line of blanks one empty field.
void SplitCSVLine(const QString& line, QStringList& fields, QChar separator);

/// The fields `SplitCSVLine` makes of a line in the common shape (fields free of quotes or
/// wholly quoted without quotes inside, no no-break spaces), as views into the line, without a
/// text per field. False, with `fields` in any state, for a line of another shape or when the
/// separator is a space or a quote: such lines need `SplitCSVLine`.
bool SplitPlainLineViews(const QString& line, QChar separator, std::vector<QStringView>& fields);

/// The separator, among the default and ",", Tab, ";" and "|", that splits the first 20 lines
/// into the most fields; ties go to the default, then to the earlier candidate.
QChar DetectFieldSeparator(const QStringList& lines, QChar defaultSeparator);

/// Unwraps lines exported as one quoted value (a line that is already a record of quoted fields
/// is left alone), and joins a line that holds an odd number of quotes with the next one (one
/// space in place of the break) until its quotes pair up, so a quoted field that holds line
/// breaks becomes one line. Only a line that ends inside a quoted field (a quote opened at the
/// start of a field and not closed) is continued, and a line whose quotes pair up and that
/// `SplitCSVLine` splits into as many fields as most lines have is never joined to the one
/// before: a stray quote in mid-field ("TV 55\" LED") leaves the lines as they stand. `firstLines`, when given, receives for each line left the
/// 0-based position of the line it starts with.
void JoinQuotedLines(QStringList& lines, QChar separator, QList<qsizetype>* firstLines = nullptr);

/// Removes the lines at the top that are blank after trimming.
void TrimLeadingBlankLines(QStringList& lines);

/// One letter per field: "D" date, "F" number with a fractional part, "N" whole number,
/// "S" other text, `emptyCode` for an empty field.
QString RowSignature(const QStringList& fields, const QString& emptyCode);

} // namespace ledrook
