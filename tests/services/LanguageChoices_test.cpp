/*
 * Checks the language lists the translator offers. The menu list holds languages that have a
 * built-in translation, with the current one marked. The editor list holds either the languages
 * with any translation, including files added by path, or every language of the given locales.
 * Captions() flattens each list to "code - name" strings, adding " *" to the current entry, so
 * that a single comparison checks order, content and marking.
 */
#include "services/LanguageChoices.h"

#include "services/Translator.h"
#include "support/TestSupport.h"
#include "support/UpdateFixtures.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace ledrook {
namespace {

QStringList Captions(const QList<LanguageChoice>& choices)
{
    QStringList captions;
    for (const LanguageChoice& choice : choices)
        captions.append(choice.caption + (choice.current ? QStringLiteral(" *") : QString()));
    return captions;
}

// The expected captions below show the Austrian and German German locales yielding a single "de -
// Deutsch" entry, while Japanese appears only once a ja.lng file is added.
const QList<QLocale> kLocales {
    QLocale(QLocale::German, QLocale::Germany),
    QLocale(QLocale::German, QLocale::Austria), // same caption as Germany's language entry
    QLocale(QLocale::English, QLocale::Canada),
    QLocale(QLocale::English, QLocale::UnitedStates),
    QLocale(QLocale::Japanese, QLocale::Japan), // no translation
    QLocale(QLocale::Ukrainian, QLocale::Ukraine),
};

TEST(LanguageChoicesTest, TheMenuListsEachAvailableLanguageOnceSortedWithTheCurrentOneMarked)
{
    TTarvellTranslator translator(QStringLiteral("Ledrook"));
    // The code is given in upper case, yet "en - English ( Canada )" is the entry marked, so the
    // match ignores case.
    translator.SetLanguage(QStringLiteral("EN-CA"));
    EXPECT_EQ(Captions(MenuLanguageChoices(translator, kLocales)),
        (QStringList { "de - Deutsch", "en - English", "en - English ( Canada ) *", "uk - українська" }));
}

TEST(LanguageChoicesTest, AnUnavailableCurrentLanguageMarksNothing)
{
    TTarvellTranslator translator(QStringLiteral("Ledrook"));
    translator.SetLanguage(QStringLiteral("zz"));
    for (const LanguageChoice& choice : MenuLanguageChoices(translator, kLocales))
        EXPECT_FALSE(choice.current) << choice.code.toStdString();
}

TEST(LanguageChoicesTest, TheEditorOffersEveryLanguageOrOnlyThoseWithATranslation)
{
    QTemporaryDir dir;
    // A ja.lng file in a folder added with AddPath makes Japanese count as a language with a
    // translation. The path gets a trailing '/' before it is added.
    ASSERT_TRUE(test::WriteFile(dir.filePath(QStringLiteral("ja.lng")), "[TfmMain]\n10003 = 参照\n"));
    TTarvellTranslator translator(QStringLiteral("Ledrook"));
    translator.AddPath(dir.path() + u'/');
    const QList<LanguageChoice> existing = EditorLanguageChoices(translator, true, kLocales);
    EXPECT_EQ(Captions(existing),
        (QStringList { "de - Deutsch", "en - English", "en - English ( Canada )", "ja - 日本語", "uk - українська" }));
    const QList<LanguageChoice> every = EditorLanguageChoices(translator, false, kLocales);
    // Six locales give twelve entries, one for each language alone and one with its country. The
    // two German locales share "de" and the two English ones share "en", leaving 10.
    EXPECT_EQ(every.size(), 10); // six locales, each alone and with its country, less "de" and "en" repeated
}

TEST(LanguageChoicesTest, ALocaleOfARareScriptIsCaptionedWithItsLanguagesName)
{
    // English in the Deseret script has no names of its own; it once showed as "en - en".
    TTarvellTranslator translator(QStringLiteral("Ledrook"));
    // The Deseret locale is listed first so that every[0] is its entry, which must borrow the
    // English name instead of repeating its code.
    const QList<LanguageChoice> every = EditorLanguageChoices(translator, false,
        { QLocale(QLocale::English, QLocale::DeseretScript, QLocale::UnitedStates),
            QLocale(QLocale::English, QLocale::LatinScript, QLocale::UnitedStates) });
    ASSERT_FALSE(every.isEmpty());
    EXPECT_EQ(every[0].caption, QStringLiteral("en - English"));
    EXPECT_EQ(every[0].code, QStringLiteral("en"));
}

} // namespace
} // namespace ledrook
