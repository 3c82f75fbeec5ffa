#pragma once

// The first half of date recognition: a date text as banks write it ("Monday 15 January 2018
// 10:30:00", "Jan 15, 2018", "15.01.18") reduced to parts separated by "/".

#include <QString>
#include <QStringList>

namespace ledrook {

/// Cleans the upper-cased date text `s` in place: times, weekdays, time zones and noise words
/// removed, month words made English, and day, month and year separated by "/" where they can
/// be told apart. `dotIsSeparator` allows "." between the parts; every entry of `separators`
/// other than "/" becomes "/". False when the text is certainly no date (a balance line, an
/// amount, no digit).
bool CleanDateText(QString& s, bool dotIsSeparator, const QStringList& separators);

/// Undoes what exports add around a date, in place: the apostrophe that marks a spreadsheet
/// cell as text ("'02/01/2026"), the time and zone of a compact time stamp
/// ("20091224120000[0:GMT]" keeps "20091224"), and colons between year, month and day
/// ("2012:03:01" becomes "2012/03/01"). False for a number with a decimal comma and nothing
/// else ("9,01"), which is no date.
bool UndoExportedDateForms(QString& s);

} // namespace ledrook
