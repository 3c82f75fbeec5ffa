/*
 * Tests the lookup that turns a control's name into a hint text and a button link. The rows are
 * searched in order, and the first row whose word appears in the name supplies the hint. The last
 * two tests attach a translator to the main window's text section and check that hints follow the
 * chosen language. Only rows that have a text id are translated, and the English text returns once
 * the translator and its section leave scope.
 */
#include "workspace/HintHelper.h"

#include "services/MainSectionTexts.h"
#include "services/Translator.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <array>

namespace ledrook {
namespace {


TEST(HintHelperTest, TheFirstRowWhoseWordTheNameHoldsGivesTheHint)
{
    // Each case pairs a control name with the first 30 characters of its expected hint, so a
    // reworded tail does not break the test.
    struct Case {
        const char* name;
        const char* hintStart; // "" for no hint
    };
    const std::array cases {
        Case { "rgCreditCardSwitch", "Expenses must be negative and " },
        Case { "ckNoBodyDetection", "Some CSV files have additional" },
        Case { "edINTUBID", "INTU.BID defines bank label sh" },
        Case { "btSetUSINTUBID", "INTU.BID defines bank label sh" },
        Case { "paINTUBID", "INTU.BID defines bank label sh" },
        Case { "cbInputDateFormat", "QuickBooks expects MM/DD/YYYY " },
        Case { "cbIIFDateFormat", "QuickBooks expects MM/DD/YYYY " },
        Case { "rgIIFTarget", "Accounting software has differ" },
        Case { "cbTarget", "Accounting software has differ" },
        Case { "DuplicatePayeeMemo", "When payee or memo is missing," },
        Case { "InputEncoding", "For non-Latin characters, use " },
        Case { "ckOpenAfterSave", "Set \"Open After Save\" to open" },
        Case { "AllowEmptyName", "QBO/QFX/OFX files require name" },
        Case { "ckAmountSign", "Use Change +/- to reverse amou" },
        Case { "edAccountNumber", "Account ID (#, number) is impo" },
        Case { "edAccount#", "" }, // "#" is removed before the comparison
        Case { "edOFXCurrency", "" }, // the currency row ends the lookup
        Case { "ForceCurrency", "" },
        Case { "laOFXDefaultCurrency", "" },
        Case { "", "" },
        Case { "lvImport", "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString hint = THintHelper::GetHint(QString::fromUtf8(c.name)).Hint;
        const QString expected = QString::fromUtf8(c.hintStart);
        // An empty expectation has to match the whole hint. Otherwise "edOFXCurrency" would pass
        // with any hint at all, since an empty prefix matches everything.
        if (expected.isEmpty())
            EXPECT_EQ(hint, QString());
        else
            EXPECT_EQ(hint.left(expected.size()), expected);
        // None of these rows carries a button link, so every lookup must leave ButtonURL empty.
        EXPECT_EQ(THintHelper::GetHint(QString::fromUtf8(c.name)).ButtonURL, QString());
    }
}

TEST(HintHelperTest, TheProductDoesNotChangeTheHint)
{
    // The second argument names a product, and "Other" must give the same hint as the default
    // call.
    EXPECT_EQ(THintHelper::GetHint(QStringLiteral("cbTarget"), QStringLiteral("Other")).Hint,
        THintHelper::GetHint(QStringLiteral("cbTarget")).Hint);
}

TEST(HintHelperTest, HintsFollowTheLanguageAppliedToTheMainWindowsSection)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    {
        QFile file(dir.filePath(QStringLiteral("xx.lng")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Ids 10439 and 10461 in the TfmMain section are the texts the ckAmountSign row and the
        // default hint read.
        file.write("[TfmMain]\n10439 = Vorzeichen umkehren\n10461 = Standardhinweis\n");
    }
    // Taken before any translator exists, this is the untranslated text that the untranslated row
    // must keep.
    const QString english = THintHelper::GetHint(QStringLiteral("rgCreditCardSwitch")).Hint;
    {
        TMainSectionTexts texts;
        TTarvellTranslator translator(QStringLiteral("Ledrook"));
        // The trailing slash makes the translator look for xx.lng inside the temporary folder.
        translator.AddPath(dir.path() + u'/');
        translator.Translate(texts);
        translator.SetLanguage(QStringLiteral("xx"));
        EXPECT_EQ(THintHelper::GetHint(QStringLiteral("ckAmountSign")).Hint, QStringLiteral("Vorzeichen umkehren"));
        EXPECT_EQ(THintHelper::DefaultHint(), QStringLiteral("Standardhinweis"));
        // Rows without an id stay English.
        EXPECT_EQ(THintHelper::GetHint(QStringLiteral("rgCreditCardSwitch")).Hint, english);
    }
    // The translator and the section are gone by now, so the default hint has to be the English
    // text again.
    EXPECT_EQ(THintHelper::DefaultHint().left(22), QStringLiteral("Hover your mouse over "));
}

TEST(HintHelperTest, AfterSwitchingToGermanTheTranslatedRowsAreGerman)
{
    const QString english = THintHelper::GetHint(QStringLiteral("rgCreditCardSwitch")).Hint;
    TMainSectionTexts texts;
    TTarvellTranslator translator(QStringLiteral("Ledrook"));
    translator.Translate(texts);
    translator.SetLanguage(QStringLiteral("de"));
    // Compared with the translator's own text for id 10439 rather than a literal, so the test
    // follows the shipped German file and only checks that the hint row reads that id.
    EXPECT_EQ(THintHelper::GetHint(QStringLiteral("ckAmountSign")).Hint,
        translator.Text(QStringLiteral("TfmMain"), 10439, QString()));
    EXPECT_TRUE(THintHelper::GetHint(QStringLiteral("ckAmountSign")).Hint.startsWith(QStringLiteral("Mit „Vorzeichen")));
    EXPECT_EQ(THintHelper::GetHint(QStringLiteral("rgCreditCardSwitch")).Hint, english);
}

} // namespace
} // namespace ledrook
