#pragma once

// Reading a date back from the text that `FormatDate` wrote with the same pattern.

#include "common/DateUtils.h"

#include <QString>
#include <QStringView>

namespace ledrook {

/// Reads `text` as written by `FormatDate(pattern, ...)`: numbers where the pattern has D, M
/// or Y letters (day and month of one or two digits, a year of one to four), the regional
/// month and weekday names for MMM/MMMM and DDD/DDDD (any letter case), quoted text and other
/// characters as they stand, and the regional date separator for "/". Nothing may follow. A
/// year of one or two digits is the one within 50 years of the current year. False when the
/// text does not fit the pattern or names no calendar day.
bool TryStrToDate(QStringView text, const QString& pattern, TDate& date);

/// The pattern with every one- or two-letter year written as a four-digit year, so that the
/// text it gives reads back as the same day in any century.
QString WithFourDigitYears(const QString& pattern);

} // namespace ledrook
