#pragma once

// Locale facts the translator needs: language codes ("de", "en-ca"), captions for the language
// choices, and locale numbers as an installer stores them (1033 = English (United States),
// 3084 = French (Canada), 1024 = the user's default locale).

#include <QList>
#include <QLocale>
#include <QString>

#include <optional>

namespace ledrook {

/// The user's default locale.
inline constexpr int kUserDefaultLocale = 1024;

struct TMyLocaleInfo {
    /// Lower-case ISO 639 language name, "en".
    QString Language;
    /// Lower-case ISO 3166 country name, "ca".
    QString Country;
    /// Language + "-" + Country when a caption with the country was asked for, else Language.
    QString CountryLanguage;
    /// "en - English ( Canada )" with the country, "de - Deutsch" without.
    QString Caption;
    /// "English (Canada)", "Deutsch": the names alone, as their speakers write them.
    QString NativeName;
};

/// The locale of an installer's locale number; kUserDefaultLocale gives `userDefault`;
/// nothing for a number the table does not know.
std::optional<QLocale> LocaleForNumber(int number, const QLocale& userDefault);

/// "de", or "de-at" with `addCountry`; empty for a locale without an ISO language name.
QString LanguageCodeOf(const QLocale& locale, bool addCountry);
QString CountryCodeOf(const QLocale& locale);

TMyLocaleInfo GetMyLocaleInfo(const QLocale& locale, bool captionCountry);

/// Every locale the system knows, in its own order.
QList<QLocale> SystemLocales();

} // namespace ledrook
