#pragma once

// The user's regional settings, read once from the system locale. Number and date texts that
// the program shows or writes, and the default field separator, follow them. Tests pin them
// with `ScopedRegionalSettings`.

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

/// The process-wide settings, read from the system locale on first use.
const RegionalSettings& Regional();
/// Replaces the process-wide settings (start-up, a workbook export, tests).
void SetRegional(const RegionalSettings& settings);

/// Puts the previous settings back when it goes out of scope.
class ScopedRegionalSettings {
public:
    explicit ScopedRegionalSettings(const RegionalSettings& settings);
    ~ScopedRegionalSettings();
    ScopedRegionalSettings(const ScopedRegionalSettings&) = delete;
    ScopedRegionalSettings& operator=(const ScopedRegionalSettings&) = delete;

private:
    RegionalSettings m_saved;
};

} // namespace ledrook
