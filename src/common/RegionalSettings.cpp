/*
 * Builds regional settings from a QLocale and keeps them in two layers. One is a process-wide
 * copy, built from the system locale on first use. The other is a per-thread pointer that
 * RegionalInForce sets and restores in nesting order. Regional reads the thread's pointer first.
 * SetRegional overwrites the process copy in place, so references to it stay valid.
 */
#include "common/RegionalSettings.h"

namespace ledrook {

namespace {

RegionalSettings& ProcessRegional()
{
    // A function-local static, so the system locale is read on the first call from any thread
    // rather than at program start.
    static RegionalSettings process = RegionalSettings::FromLocale(QLocale::system());
    return process;
}

// Each thread starts with no override. Each RegionalInForce saves the previous pointer, so scopes
// nest and unwind like a stack.
thread_local const RegionalSettings* t_inForce = nullptr;

// Returns the first unquoted non-letter of the pattern. "dd.MM.yyyy" gives '.' and "M/d/yyyy"
// gives '/'; a pattern of letters alone falls back to '/'.
QChar FirstSeparatorOf(const QString& pattern)
{
    bool quoted = false;
    for (const QChar c : pattern) {
        if (c == u'\'') {
            quoted = !quoted;
            continue;
        }
        if (!quoted && !c.isLetter())
            return c;
    }
    return u'/';
}

} // namespace

RegionalSettings RegionalSettings::FromLocale(const QLocale& requested)
{
    // Linux has no separate "C" region: read it as the conventions the program was made for.
    const QLocale locale
        = requested.language() == QLocale::C ? QLocale(QLocale::English, QLocale::UnitedStates) : requested;
    RegionalSettings settings;
    settings.decimalSeparator = locale.decimalPoint().isEmpty() ? QChar(u'.') : locale.decimalPoint().at(0);
    settings.thousandSeparator
        = locale.groupSeparator().isEmpty() ? QChar(u',') : locale.groupSeparator().at(0);
    // Linux has no list separator: the comma unless it is the decimal separator.
    settings.listSeparator = settings.decimalSeparator == u',' ? QChar(u';') : QChar(u',');
    settings.shortDateFormat = locale.dateFormat(QLocale::ShortFormat);
    settings.dateSeparator = FirstSeparatorOf(settings.shortDateFormat);
    for (int month = 1; month <= 12; ++month) {
        settings.shortMonthNames.append(locale.monthName(month, QLocale::ShortFormat));
        settings.longMonthNames.append(locale.monthName(month, QLocale::LongFormat));
    }
    // Qt counts days from Monday = 1; the lists here start with Sunday.
    for (int day : { 7, 1, 2, 3, 4, 5, 6 }) {
        settings.shortDayNames.append(locale.dayName(day, QLocale::ShortFormat));
        settings.longDayNames.append(locale.dayName(day, QLocale::LongFormat));
    }
    return settings;
}

const RegionalSettings& Regional()
{
    return t_inForce ? *t_inForce : ProcessRegional();
}

void SetRegional(const RegionalSettings& settings)
{
    ProcessRegional() = settings;
}

RegionalInForce::RegionalInForce(const RegionalSettings& settings)
    : m_previous(t_inForce)
{
    t_inForce = &settings;
}

RegionalInForce::~RegionalInForce()
{
    t_inForce = m_previous;
}

ScopedRegionalSettings::ScopedRegionalSettings(const RegionalSettings& settings)
    : m_settings(settings)
{
}

} // namespace ledrook
