#include "reading/workbook/SerialDateTime.h"

#include "common/DateUtils.h"

#include <QDate>
#include <QTime>

#include <charconv>
#include <cmath>

namespace ledrook {

namespace {

constexpr qint64 kSecondsPerDay = 86400;
// Day 0 of the 1904 system, 1 January 1904, as a day number from 30 December 1899.
constexpr qint64 kDay1904 = 1462;
// Serial of 1 January 10000 in the 1900 system; no date reaches it.
constexpr double kSerialLimit = 2958466.0;

void AppendPadded(QString& out, qint64 value, int width)
{
    char buffer[24];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    for (auto length = end - buffer; length < width; ++length)
        out += u'0';
    out += QLatin1StringView(buffer, end);
}

void AppendDate(QString& out, int year, int month, int day)
{
    AppendPadded(out, year, 4);
    out += u'/';
    AppendPadded(out, month, 2);
    out += u'/';
    AppendPadded(out, day, 2);
}

/// The calendar day of a whole serial. Serials 1 to 59 of the 1900 system are one day later
/// than plain day numbers because the system counts a 29 February 1900.
void AppendDay(QString& out, qint64 days, bool date1904)
{
    if (!date1904 && days == 0)
        return AppendDate(out, 1900, 1, 0);
    if (!date1904 && days == 60)
        return AppendDate(out, 1900, 2, 29);
    const qint64 dayNumber = date1904 ? days + kDay1904 : (days < 60 ? days + 1 : days);
    int year = 0;
    int month = 0;
    int day = 0;
    DecodeDate(static_cast<TDate>(dayNumber), year, month, day);
    AppendDate(out, year, month, day);
}

} // namespace

bool FormatSerialDateTime(double serial, const DateTimeParts& parts, bool date1904, QString& text)
{
    if (!std::isfinite(serial) || serial < 0.0 || serial + (date1904 ? kDay1904 : 0) >= kSerialLimit)
        return false;
    const qint64 totalSeconds = std::llround(serial * kSecondsPerDay);
    const qint64 days = totalSeconds / kSecondsPerDay;
    const qint64 secondOfDay = totalSeconds % kSecondsPerDay;
    QString out;
    if (parts.date)
        AppendDay(out, days, date1904);
    if (parts.time) {
        if (!out.isEmpty())
            out += u' ';
        AppendPadded(out, parts.elapsedHours ? totalSeconds / 3600 : secondOfDay / 3600, 2);
        out += u':';
        AppendPadded(out, secondOfDay / 60 % 60, 2);
        if (parts.seconds) {
            out += u':';
            AppendPadded(out, secondOfDay % 60, 2);
        }
    }
    text = out;
    return true;
}

bool SerialFromIsoDateTime(const QString& text, bool date1904, double& serial)
{
    // Date and time are read apart: a local date-time could fall into a daylight-saving gap.
    const qsizetype t = text.indexOf(u'T');
    const QDate date = QDate::fromString(t < 0 ? text : text.left(t), Qt::ISODate);
    QString timeText = t < 0 ? QStringLiteral("00:00:00") : text.mid(t + 1);
    if (timeText.endsWith(u'Z'))
        timeText.chop(1);
    const QTime time = QTime::fromString(timeText, Qt::ISODateWithMs);
    if (!date.isValid() || !time.isValid())
        return false;
    const TDate day = FromQDate(date);
    const double fraction = time.msecsSinceStartOfDay() / (1000.0 * kSecondsPerDay);
    if (date1904)
        serial = day - kDay1904 + fraction;
    else
        serial = (day < 61 ? day - 1 : day) + fraction;
    return true;
}

} // namespace ledrook
