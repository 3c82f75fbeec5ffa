#pragma once

// The user's regional settings, read once from the system locale. Number and date texts that
// the program shows or writes, and the default field separator, follow them. A conversion
// session puts its own copy in force while it works (`RegionalInForce`); tests pin them with
// `ScopedRegionalSettings`.

#include <QChar>
#include <QLocale>
#include <QString>
#include <QStringList>

namespace ledrook {

struct RegionalSettings {
    QChar decimalSeparator = u'.';
    QChar thousandSeparator = u',';
    /// The separator of list items and of the default CSV field.
    QChar listSeparator = u',';
    QChar dateSeparator = u'/';
    /// Short date pattern in D/M/Y letters, for example "M/d/yyyy" or "dd.MM.yyyy".
    QString shortDateFormat = QStringLiteral("M/d/yyyy");
    /// Twelve names each, January first.
    QStringList shortMonthNames;
    QStringList longMonthNames;
    QStringList shortDayNames; // Sunday first
    QStringList longDayNames;

    /// The settings of a locale; the "C" locale reads as English (United States).
    static RegionalSettings FromLocale(const QLocale& locale);
};

/// The settings in force on this thread: the innermost `RegionalInForce`, else the process's
/// settings (read from the system locale on first use).
const RegionalSettings& Regional();
/// Changes the process's settings in place (start-up, tools); references to them stay valid.
void SetRegional(const RegionalSettings& settings);

/// Puts `settings`, which must outlive it, in force on this thread until it goes out of scope;
/// the settings in force before come back then.
class RegionalInForce {
public:
    explicit RegionalInForce(const RegionalSettings& settings);
    ~RegionalInForce();
    RegionalInForce(const RegionalInForce&) = delete;
    RegionalInForce& operator=(const RegionalInForce&) = delete;

private:
    const RegionalSettings* m_previous;
};

/// Puts a copy of `settings` in force on this thread until it goes out of scope.
class ScopedRegionalSettings {
public:
    explicit ScopedRegionalSettings(const RegionalSettings& settings);

private:
    RegionalSettings m_settings;
    RegionalInForce m_inForce { m_settings };
};

} // namespace ledrook
