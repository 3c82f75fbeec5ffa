/*
 * Checks that TranslatedText gives the translation for an id while a TMainSectionTexts and a
 * TTarvellTranslator with a language set are alive, and gives the English text passed in before
 * any language is set and after both are destroyed.
 */
#include "services/MainSectionTexts.h"

#include "common/TextLookup.h"
#include "services/Translator.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace ledrook {
namespace {

TEST(MainSectionTextsTest, MessagesAndCaptionsFollowTheLanguageAndStayEnglishWithoutOne)
{
    const QString english = QStringLiteral("Cannot save to this file");
    EXPECT_EQ(TranslatedText(10063, english), english);
    {
        TMainSectionTexts texts;
        TTarvellTranslator translator(QStringLiteral("Ledrook"));
        translator.Translate(texts); // "default": nothing applied yet
        EXPECT_EQ(TranslatedText(10063, english), english);
        translator.SetLanguage(QStringLiteral("de"));
        EXPECT_EQ(TranslatedText(10063, english), QStringLiteral("In diese Datei kann nicht gespeichert werden"));
        EXPECT_EQ(TranslatedText(10019, QStringLiteral("Date")), QStringLiteral("Datum"));
        // A language without a file keeps the texts applied last.
        translator.SetLanguage(QStringLiteral("zz"));
        EXPECT_EQ(TranslatedText(10019, QStringLiteral("Date")), QStringLiteral("Datum"));
        // Id 0 returns the text passed in even while German texts are applied.
        EXPECT_EQ(TranslatedText(0, QStringLiteral("Fixed")), QStringLiteral("Fixed"));
    }
    // Once the block's texts object and translator are destroyed, the lookup is back to English.
    EXPECT_EQ(TranslatedText(10063, english), english);
}

} // namespace
} // namespace ledrook
