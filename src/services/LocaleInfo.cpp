/*
 * Maps locales to the codes, captions and names the language choices show, and maps installer
 * locale numbers to locales. LanguageCodeOf and CountryCodeOf give lower-case ISO codes.
 * GetMyLocaleInfo combines these codes with native names into a TMyLocaleInfo.
 * PlainNativeLanguageName finds a language's name without its region once per language and script
 * and caches it for the rest of the run. LocaleForNumber searches the fixed table kLocaleNumbers.
 */
#include "services/LocaleInfo.h"

#include "common/DelphiString.h"

#include <QHash>
#include <QPair>

#include <array>

namespace ledrook {

namespace {

// One row of the installer table: a number and the language and territory it stands for.
struct LocaleNumber {
    int number;
    QLocale::Language language;
    QLocale::Territory territory;
};

// The numbers installers write for the languages people run the program in.
constexpr std::array kLocaleNumbers {
    LocaleNumber { 1025, QLocale::Arabic, QLocale::SaudiArabia },
    LocaleNumber { 1026, QLocale::Bulgarian, QLocale::Bulgaria },
    LocaleNumber { 1027, QLocale::Catalan, QLocale::Spain },
    LocaleNumber { 1028, QLocale::Chinese, QLocale::Taiwan },
    LocaleNumber { 1029, QLocale::Czech, QLocale::CzechRepublic },
    LocaleNumber { 1030, QLocale::Danish, QLocale::Denmark },
    LocaleNumber { 1031, QLocale::German, QLocale::Germany },
    LocaleNumber { 1032, QLocale::Greek, QLocale::Greece },
    LocaleNumber { 1033, QLocale::English, QLocale::UnitedStates },
    LocaleNumber { 1034, QLocale::Spanish, QLocale::Spain },
    LocaleNumber { 1035, QLocale::Finnish, QLocale::Finland },
    LocaleNumber { 1036, QLocale::French, QLocale::France },
    LocaleNumber { 1037, QLocale::Hebrew, QLocale::Israel },
    LocaleNumber { 1038, QLocale::Hungarian, QLocale::Hungary },
    LocaleNumber { 1040, QLocale::Italian, QLocale::Italy },
    LocaleNumber { 1041, QLocale::Japanese, QLocale::Japan },
    LocaleNumber { 1042, QLocale::Korean, QLocale::SouthKorea },
    LocaleNumber { 1043, QLocale::Dutch, QLocale::Netherlands },
    LocaleNumber { 1044, QLocale::NorwegianBokmal, QLocale::Norway },
    LocaleNumber { 1045, QLocale::Polish, QLocale::Poland },
    LocaleNumber { 1046, QLocale::Portuguese, QLocale::Brazil },
    LocaleNumber { 1048, QLocale::Romanian, QLocale::Romania },
    LocaleNumber { 1049, QLocale::Russian, QLocale::Russia },
    LocaleNumber { 1050, QLocale::Croatian, QLocale::Croatia },
    LocaleNumber { 1051, QLocale::Slovak, QLocale::Slovakia },
    LocaleNumber { 1053, QLocale::Swedish, QLocale::Sweden },
    LocaleNumber { 1054, QLocale::Thai, QLocale::Thailand },
    LocaleNumber { 1055, QLocale::Turkish, QLocale::Turkey },
    LocaleNumber { 1058, QLocale::Ukrainian, QLocale::Ukraine },
    LocaleNumber { 1060, QLocale::Slovenian, QLocale::Slovenia },
    LocaleNumber { 1061, QLocale::Estonian, QLocale::Estonia },
    LocaleNumber { 1062, QLocale::Latvian, QLocale::Latvia },
    LocaleNumber { 1063, QLocale::Lithuanian, QLocale::Lithuania },
    LocaleNumber { 1081, QLocale::Hindi, QLocale::India },
    LocaleNumber { 2052, QLocale::Chinese, QLocale::China },
    LocaleNumber { 2055, QLocale::German, QLocale::Switzerland },
    LocaleNumber { 2057, QLocale::English, QLocale::UnitedKingdom },
    LocaleNumber { 2058, QLocale::Spanish, QLocale::Mexico },
    LocaleNumber { 2060, QLocale::French, QLocale::Belgium },
    LocaleNumber { 2064, QLocale::Italian, QLocale::Switzerland },
    LocaleNumber { 2067, QLocale::Dutch, QLocale::Belgium },
    LocaleNumber { 2070, QLocale::Portuguese, QLocale::Portugal },
    LocaleNumber { 3079, QLocale::German, QLocale::Austria },
    LocaleNumber { 3081, QLocale::English, QLocale::Australia },
    LocaleNumber { 3082, QLocale::Spanish, QLocale::Spain },
    LocaleNumber { 3084, QLocale::French, QLocale::Canada },
    LocaleNumber { 4103, QLocale::German, QLocale::Luxembourg },
    LocaleNumber { 4105, QLocale::English, QLocale::Canada },
    LocaleNumber { 4108, QLocale::French, QLocale::Switzerland },
    LocaleNumber { 5127, QLocale::German, QLocale::Liechtenstein },
    LocaleNumber { 5129, QLocale::English, QLocale::NewZealand },
    LocaleNumber { 5132, QLocale::French, QLocale::Luxembourg },
    LocaleNumber { 6153, QLocale::English, QLocale::Ireland },
    LocaleNumber { 7177, QLocale::English, QLocale::SouthAfrica },
    LocaleNumber { 9226, QLocale::Spanish, QLocale::Colombia },
    LocaleNumber { 11274, QLocale::Spanish, QLocale::Argentina },
    LocaleNumber { 16393, QLocale::English, QLocale::India },
};

/// The language's own name without a regional variant: "English" rather than "American English"
/// or "Canadian English", "español" rather than "español de España". The shortest name among
/// the locales of the language and script is that plain name.
QString PlainNativeLanguageName(const QLocale& locale)
{
    // Results are kept per language and script for the rest of the run, because matchingLocales is
    // walked for each new pair. An empty name is cached too.
    static QHash<QPair<int, int>, QString> known;
    const QPair<int, int> key { static_cast<int>(locale.language()), static_cast<int>(locale.script()) };
    const auto found = known.constFind(key);
    if (found != known.cend())
        return *found;
    QString plain = locale.nativeLanguageName();
    // A script without names of its own (English in Deseret) takes the language's usual name.
    for (const QLocale::Script script : { locale.script(), QLocale::AnyScript }) {
        // Example: English locales carry names such as "American English", "British English" and
        // "English", and the shortest, "English", wins. Among names of equal length, the first one
        // found stays.
        for (const QLocale& candidate : QLocale::matchingLocales(locale.language(), script, QLocale::AnyTerritory)) {
            const QString name = candidate.nativeLanguageName();
            if (!name.isEmpty() && (plain.isEmpty() || name.size() < plain.size()))
                plain = name;
        }
        // The AnyScript pass runs only when the locale's own script gave no name at all.
        if (!plain.isEmpty())
            break;
    }
    known.insert(key, plain);
    return plain;
}

} // namespace

std::optional<QLocale> LocaleForNumber(int number, const QLocale& userDefault)
{
    // 1024 is handled before the table, which has no row for it.
    if (number == kUserDefaultLocale)
        return userDefault;
    // A linear search in which the first row with the number wins. Several numbers can give the
    // same locale: 1034 and 3082 both give Spanish in Spain.
    for (const LocaleNumber& entry : kLocaleNumbers) {
        if (entry.number == number)
            return QLocale(entry.language, entry.territory);
    }
    return std::nullopt;
}

QString LanguageCodeOf(const QLocale& locale, bool addCountry)
{
    // C and AnyLanguage have no language code. They give an empty code, so GetMyLocaleInfo's
    // Language is empty too, which keeps them out of the choices.
    if (locale.language() == QLocale::C || locale.language() == QLocale::AnyLanguage)
        return QString();
    // Only two-letter ISO 639-1 codes are used. A language without one gives an empty code, and
    // then no country is added.
    const QString language = LowerCaseAscii(QLocale::languageToCode(locale.language(), QLocale::ISO639Part1));
    if (language.isEmpty() || !addCountry)
        return language;
    // Example: German in Austria gives "de-at". A locale without a territory gives "de-", because
    // CountryCodeOf returns empty.
    return language + u'-' + CountryCodeOf(locale);
}

QString CountryCodeOf(const QLocale& locale)
{
    if (locale.territory() == QLocale::AnyTerritory)
        return QString();
    // Example: Canada's code "CA" becomes "ca".
    return LowerCaseAscii(QLocale::territoryToCode(locale.territory()));
}

TMyLocaleInfo GetMyLocaleInfo(const QLocale& locale, bool captionCountry)
{
    TMyLocaleInfo info;
    info.Language = LanguageCodeOf(locale, false);
    info.Country = CountryCodeOf(locale);
    QString languageName = PlainNativeLanguageName(locale);
    // Without a native name, the code itself fills the caption, as in "xx - xx".
    if (languageName.isEmpty())
        languageName = info.Language;
    if (captionCountry) {
        QString countryName = locale.nativeTerritoryName();
        if (countryName.isEmpty())
            countryName = info.Country;
        // Built from the same parts as LanguageCodeOf(locale, true), so it matches the codes the
        // translator is asked about.
        info.CountryLanguage = info.Language + u'-' + info.Country;
        info.Caption = QStringLiteral("%1 - %2 ( %3 )").arg(info.Language, languageName, countryName);
        info.NativeName = QStringLiteral("%1 (%2)").arg(languageName, countryName);
    } else {
        info.CountryLanguage = info.Language;
        info.Caption = QStringLiteral("%1 - %2").arg(info.Language, languageName);
        info.NativeName = languageName;
    }
    return info;
}

QList<QLocale> SystemLocales()
{
    // Every combination of language, script and territory that Qt has data for, so one language
    // appears many times. The choice lists drop the repeats by caption.
    return QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyTerritory);
}

} // namespace ledrook
