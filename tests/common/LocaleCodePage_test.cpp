/*
 * Checks that AnsiCodePageForLocale picks a code page name from a QLocale by language and, for
 * Serbian, also by script. Latin Serbian gets windows-1250 while the other Serbian case shares
 * windows-1251 with Russian. Chinese is split by country: China and Singapore get windows-936,
 * while Taiwan and Hong Kong get windows-950. German, English and the C locale all get
 * windows-1252.
 */
#include "common/LocaleCodePage.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <array>

namespace ledrook {
namespace {

TEST(LocaleCodePageTest, FollowsTheLanguageAndScriptAsADesktopSystemDoes)
{
    struct Case {
        const char* locale;
        const char* codePage;
    };
    const std::array cases {
        Case { "ru_RU", "windows-1251" },
        Case { "uk_UA", "windows-1251" },
        Case { "sr_RS", "windows-1251" },
        Case { "sr_Latn_RS", "windows-1250" },
        Case { "pl_PL", "windows-1250" },
        Case { "cs_CZ", "windows-1250" },
        Case { "el_GR", "windows-1253" },
        Case { "tr_TR", "windows-1254" },
        Case { "he_IL", "windows-1255" },
        Case { "ar_EG", "windows-1256" },
        Case { "lt_LT", "windows-1257" },
        Case { "vi_VN", "windows-1258" },
        Case { "ja_JP", "windows-932" },
        Case { "zh_CN", "windows-936" },
        Case { "zh_SG", "windows-936" },
        Case { "zh_TW", "windows-950" },
        Case { "zh_HK", "windows-950" },
        Case { "ko_KR", "windows-949" },
        Case { "th_TH", "windows-874" },
        Case { "de_DE", "windows-1252" },
        Case { "en_US", "windows-1252" },
        Case { "C", "windows-1252" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale);
        // Each name goes through QLocale, so the language, script and country compared come from
        // Qt's parsing rather than from the raw string.
        EXPECT_EQ(AnsiCodePageForLocale(QLocale(QString::fromLatin1(c.locale))), QString::fromLatin1(c.codePage));
    }
}

} // namespace
} // namespace ledrook
