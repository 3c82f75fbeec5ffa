#pragma once

// Working out the layout of a statement without a profile: the separator, the line where the
// table starts, whether it is a header, and the role of every column, first from the header
// vocabulary and then from the look of the cells.

#include "reading/CSVConfig.h"

#include <QStringList>

namespace ledrook {

/// The "Parse as is" switch of the reading context in force: with it on, no header line is
/// searched, the table starts at the first line and has no header.
void SetParseAsIs(bool parseAsIs);
bool IsParseAsIs();

/// Turns "." off as a date separator when the date column of `conf` writes its dates with "/"
/// or "-", so that a number such as "12.10" elsewhere is no date. Only the date column decides,
/// and only when the dates of its first rows agree: "Lohn/Gehalt 01/2015" in a memo proves
/// nothing. `names` are the column names of `lines`.
void DecideDotDateSeparator(const QStringList& lines, const QStringList& names, const TCSVConfig& conf);

/// When the money column `balance` of the table is the running balance of another column
/// (each row's balance is the one next to it plus or minus an amount), that column's name;
/// empty otherwise. Without a header the balance is often the first money column met.
QString AmountBesideBalance(
    const QStringList& lines, const QStringList& names, const TCSVConfig& conf, const QString& balance);

/// Fills `conf` with the layout detected in `lines`; `dateFormat` becomes its date format.
/// `knownSeparator`, when not null, is the separator that wrote the lines (a workbook's cells),
/// used instead of one guessed from them.
void DetectLayout(const QStringList& lines, const QString& dateFormat, TCSVConfig& conf, QChar knownSeparator = QChar());

/// 0-based index of the line that scores best as a header (0 when none does).
int FindHeaderLine(const QStringList& lines, QChar separator);

/// Whether line `lineNumber` (1-based) has no cell that looks like a number.
bool LooksLikeHeader(const QStringList& lines, QChar separator, int lineNumber);

/// 0-based index of the first data line: the start line, skipping the header when there is one.
int FirstDataLine(const TCSVConfig& conf);

/// The column names of the table: the header cells (or "Field" + position), extended to the
/// width of the first data line, repeated names made distinct. False when the configuration
/// points past the end of the lines.
bool BuildColumnNames(const QStringList& lines, QStringList& names, const TCSVConfig& conf);

/// Assigns column fields from the header names, in three passes: exact, starts-with, contains.
void MatchHeaderColumns(const QStringList& lines, TCSVConfig& conf);

/// Assigns the roles the header left open from the cells of the data lines; true when every
/// column ended up assigned.
bool ScanColumnContents(const QStringList& lines, TCSVConfig& conf);

} // namespace ledrook
