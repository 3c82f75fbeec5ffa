#pragma once

// Dates are day numbers counted from 30 December 1899 (day 0); the fraction is the time of
// day. 0 means "no date".

#include <QDate>

namespace ledrook {

using TDate = double;

/// The "no date" value of every date field.
inline constexpr TDate kNoDate = 0.0;

/// Whether the year, month and day name a real calendar day (years 1 to 9999).
bool IsValidDate(int year, int month, int day);
/// Day number of a calendar day; false when the day does not exist.
bool TryEncodeDate(int year, int month, int day, TDate& date);
/// Day number of a calendar day; 0 when the day does not exist.
TDate EncodeDate(int year, int month, int day);
/// Calendar day of a day number (the time of day is ignored).
void DecodeDate(TDate date, int& year, int& month, int& day);
/// Day of the week, 1 = Sunday to 7 = Saturday.
int DayOfWeek(TDate date);

TDate FromQDate(const QDate& date);
QDate ToQDate(TDate date);

/// Today's date at midnight, local time.
TDate Today();
/// The current year, local time.
int CurrentYear();

} // namespace ledrook
