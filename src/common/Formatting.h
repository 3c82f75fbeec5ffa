#pragma once

// Dates and numbers written the way the user's regional settings show them.

#include "common/DateUtils.h"

#include <QString>

namespace ledrook {

/// Formats a date with a D/M/Y pattern. D and DD give the day without and with a leading
/// zero, DDD and DDDD the short and long weekday name; M, MM, MMM and MMMM the month number,
/// the padded number and the short and long month name; YY and YYYY the two- and four-digit
/// year. Letters are accepted in either case. Text in double or single quotes is written as
/// it stands, an unquoted "/" becomes the regional date separator, and other characters are
/// written literally.
QString FormatDate(const QString& pattern, TDate date);
/// `FormatDate` appended to `out`, for a writer that reuses one buffer.
void AppendFormattedDate(QString& out, const QString& pattern, TDate date);

/// Formats a number with a pattern of up to three ";"-separated sections (positive,
/// negative, zero) such as "0.00;-0.00" or ",0.00;-,0.00". In a section "0" is a required
/// digit, "#" an optional one, "." places the decimal separator and a "," anywhere before it
/// asks for thousands grouping; other characters, and quoted text, are written as they stand.
/// The number's 15-significant-digit decimal form is rounded half away from zero (2.675 gives
/// 2.68), and a value that rounds to zero takes the positive (or zero) section, so "-0.00" is
/// never written. Separators are the regional ones.
QString FormatFloat(const QString& pattern, double value);
/// `FormatFloat` appended to `out`.
void AppendFormattedFloat(QString& out, const QString& pattern, double value);

/// The shortest text that reads back as the same number (at most 15 significant digits),
/// with the regional decimal separator; exponent form for very large or small magnitudes.
QString FloatToStr(double value);
/// Reads a number written with the regional decimal separator (no thousands separators; an
/// optional exponent); surrounding blanks are allowed.
bool TryStrToFloat(const QString& text, double& value);

} // namespace ledrook
