/*
 * Converts between calendar days and day numbers by way of QDate's Julian days: encoding subtracts
 * the Julian day of day 0, decoding truncates the fraction and adds it back. A day that does not
 * exist gives kNoDate or false, and a day number that is not finite or lies beyond four million
 * days gives an invalid QDate.
 */
#include "common/DateUtils.h"

#include <cmath>

namespace ledrook {

namespace {

// Julian day of 30 December 1899, the day numbered 0.
constexpr qint64 kEpochJulianDay = 2415019;

} // namespace

bool IsValidDate(int year, int month, int day)
{
    // QDate accepts years outside 1 to 9999; this range is narrower on purpose of the format.
    return year >= 1 && year <= 9999 && QDate::isValid(year, month, day);
}

bool TryEncodeDate(int year, int month, int day, TDate& date)
{
    if (!IsValidDate(year, month, day))
        return false;
    date = static_cast<TDate>(QDate(year, month, day).toJulianDay() - kEpochJulianDay);
    return true;
}

TDate EncodeDate(int year, int month, int day)
{
    TDate date = kNoDate;
    return TryEncodeDate(year, month, day, date) ? date : kNoDate;
}

void DecodeDate(TDate date, int& year, int& month, int& day)
{
    const QDate q = ToQDate(date);
    year = q.year();
    month = q.month();
    day = q.day();
}

int DayOfWeek(TDate date)
{
    // QDate numbers Monday 1 to Sunday 7; % 7 + 1 maps Sunday 7 to 1, Monday 1 to 2 and Saturday 6
    // to 7.
    return ToQDate(date).dayOfWeek() % 7 + 1;
}

TDate FromQDate(const QDate& date)
{
    return date.isValid() ? static_cast<TDate>(date.toJulianDay() - kEpochJulianDay) : kNoDate;
}

QDate ToQDate(TDate date)
{
    if (!std::isfinite(date) || std::fabs(date) > 4.0e6)
        return QDate();
    // The time of day is cut off by truncating toward zero before the epoch's Julian day is added.
    return QDate::fromJulianDay(static_cast<qint64>(std::trunc(date)) + kEpochJulianDay);
}

TDate Today()
{
    return FromQDate(QDate::currentDate());
}

int CurrentYear()
{
    return QDate::currentDate().year();
}

} // namespace ledrook
