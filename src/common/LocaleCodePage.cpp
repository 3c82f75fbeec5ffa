/*
 * Maps a locale to the name of a Windows ANSI code page. Chinese is decided by script or
 * territory, Serbian and Uzbek by script, and the other languages are looked up in a fixed table.
 * A language with no entry falls back to windows-1252.
 */
#include "common/LocaleCodePage.h"

#include <algorithm>
#include <array>

namespace ledrook {

namespace {

struct LanguagePage {
    QLocale::Language language;
    const char* codePage;
};

// The table is searched from the front and each language appears once, so the order of entries
// does not change the result. Chinese, Serbian and Uzbek have no entry because they are decided
// before the search.
constexpr std::array kLanguagePages {
    LanguagePage { QLocale::Russian, "windows-1251" },
    LanguagePage { QLocale::Ukrainian, "windows-1251" },
    LanguagePage { QLocale::Belarusian, "windows-1251" },
    LanguagePage { QLocale::Bulgarian, "windows-1251" },
    LanguagePage { QLocale::Macedonian, "windows-1251" },
    LanguagePage { QLocale::Kazakh, "windows-1251" },
    LanguagePage { QLocale::Kyrgyz, "windows-1251" },
    LanguagePage { QLocale::Tatar, "windows-1251" },
    LanguagePage { QLocale::Tajik, "windows-1251" },
    LanguagePage { QLocale::Mongolian, "windows-1251" },
    LanguagePage { QLocale::Polish, "windows-1250" },
    LanguagePage { QLocale::Czech, "windows-1250" },
    LanguagePage { QLocale::Slovak, "windows-1250" },
    LanguagePage { QLocale::Hungarian, "windows-1250" },
    LanguagePage { QLocale::Slovenian, "windows-1250" },
    LanguagePage { QLocale::Croatian, "windows-1250" },
    LanguagePage { QLocale::Bosnian, "windows-1250" },
    LanguagePage { QLocale::Romanian, "windows-1250" },
    LanguagePage { QLocale::Albanian, "windows-1250" },
    LanguagePage { QLocale::Greek, "windows-1253" },
    LanguagePage { QLocale::Turkish, "windows-1254" },
    LanguagePage { QLocale::Azerbaijani, "windows-1254" },
    LanguagePage { QLocale::Hebrew, "windows-1255" },
    LanguagePage { QLocale::Arabic, "windows-1256" },
    LanguagePage { QLocale::Persian, "windows-1256" },
    LanguagePage { QLocale::Urdu, "windows-1256" },
    LanguagePage { QLocale::Estonian, "windows-1257" },
    LanguagePage { QLocale::Latvian, "windows-1257" },
    LanguagePage { QLocale::Lithuanian, "windows-1257" },
    LanguagePage { QLocale::Vietnamese, "windows-1258" },
    LanguagePage { QLocale::Japanese, "windows-932" },
    LanguagePage { QLocale::Korean, "windows-949" },
    LanguagePage { QLocale::Thai, "windows-874" },
};

bool WritesTraditionalChinese(const QLocale& locale)
{
    // A set script decides on its own. Only when the script is AnyScript does the territory count,
    // and then Taiwan, Hong Kong and Macao read as traditional.
    if (locale.script() != QLocale::AnyScript)
        return locale.script() == QLocale::TraditionalHanScript;
    const QLocale::Territory territory = locale.territory();
    return territory == QLocale::Taiwan || territory == QLocale::HongKong || territory == QLocale::Macao;
}

} // namespace

QString AnsiCodePageForLocale(const QLocale& locale)
{
    const QLocale::Language language = locale.language();
    // Serbian in any script but Cyrillic, an unset script included, gets windows-1250; Uzbek in
    // any script but Cyrillic gets windows-1254.
    if (language == QLocale::Chinese)
        return QString::fromLatin1(WritesTraditionalChinese(locale) ? "windows-950" : "windows-936");
    // Serbian and Uzbek are written in Cyrillic or in Latin letters.
    if (language == QLocale::Serbian || language == QLocale::Uzbek)
        return QString::fromLatin1(locale.script() == QLocale::CyrillicScript ? "windows-1251"
                : language == QLocale::Serbian                            ? "windows-1250"
                                                                          : "windows-1254");
    // Example: Polish finds windows-1250 in the table. A language without an entry, such as
    // French, ends the search at end() and gets windows-1252.
    const auto page = std::find_if(kLanguagePages.begin(), kLanguagePages.end(),
        [language](const LanguagePage& entry) { return entry.language == language; });
    return QString::fromLatin1(page == kLanguagePages.end() ? "windows-1252" : page->codePage);
}

} // namespace ledrook
