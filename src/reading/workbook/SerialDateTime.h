#pragma once

// Cell values that a date or time format shows: day serials of the 1900 or 1904 date system.

#include <QString>

namespace ledrook {

/// What a date or time format shows of a serial.
struct DateTimeParts {
    bool date = false;
    bool time = false;
    bool seconds = false;
    /// "[h]": hours counted from the serial's start instead of the day's.
    bool elapsedHours = false;
    bool Any() const { return date || time; }
};

/// Writes a serial as "YYYY/MM/DD", "YYYY/MM/DD HH:MM[:SS]" or "HH:MM[:SS]", as the parts
/// ask, rounded to the second. In the 1900 system serial 60 is the 29 February 1900 that
/// spreadsheets keep for compatibility and serial 0 is "1900/01/00". False (and `text`
/// untouched) for a negative serial or one past the year 9999.
bool FormatSerialDateTime(double serial, const DateTimeParts& parts, bool date1904, QString& text);

/// The serial of an ISO 8601 date or date-time ("2024-03-01", "2024-03-01T10:30:00"); false
/// when the text is no such date.
bool SerialFromIsoDateTime(const QString& text, bool date1904, double& serial);

} // namespace ledrook
