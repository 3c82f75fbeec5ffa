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

} // namespace ledrook
