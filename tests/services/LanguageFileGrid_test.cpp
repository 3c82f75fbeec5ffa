/*
 * Checks the editing grid for a language file. Load takes an optional reference file and an
 * optional target file, plus English content for the place-holder check. Rows follow the target
 * when there is one and the reference otherwise. Each row carries the reference text, the value
 * being edited and the English text, and SetValue edits single rows. Save writes the rows back as
 * UTF-8 with a byte order mark and CRLF line ends.
 */
#include "services/LanguageFileGrid.h"

#include "support/TestSupport.h"
#include "support/UpdateFixtures.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace ledrook {
namespace {

// The German file has "10030=&Laden..." without spaces and ends with an empty line. English has an
// extra id 10031. Both details surface in the row count and in the saved text.
const QStringList kGerman { "[credits]", "1 = Team", "[TfmMain]", "10029 = &Datei", "10030=&Laden...", "" };
const QStringList kEnglish { "[credits]", "1 = Team", "[TfmMain]", "10029 = &File", "10030 = &Load...",
    "10031 = &Save..." };

TEST(LanguageFileGridTest, ANewTranslationStartsFromTheReference)
{
    TLanguageFileGrid grid;
    grid.Load(kEnglish, std::nullopt);
    ASSERT_EQ(grid.Rows().size(), 6);
    EXPECT_TRUE(grid.Rows()[0].header);
    EXPECT_EQ(grid.Rows()[0].original, QStringLiteral("[credits]"));
    EXPECT_EQ(grid.Rows()[3].name, QStringLiteral("10029"));
    EXPECT_EQ(grid.Rows()[3].original, QStringLiteral("&File"));
    EXPECT_EQ(grid.Rows()[3].value, QStringLiteral("&File"));
}

TEST(LanguageFileGridTest, AnExistingTranslationShowsTheReferenceTextOfEachId)
{
    TLanguageFileGrid grid;
    grid.Load(kEnglish, kGerman);
    // The rows follow the German target, so English 10031 has no row. Each row's first column is
    // looked up by id in the reference.
    ASSERT_EQ(grid.Rows().size(), 5); // the empty line is dropped
    EXPECT_EQ(grid.Rows()[3].original, QStringLiteral("&File"));
    EXPECT_EQ(grid.Rows()[3].value, QStringLiteral("&Datei"));
    EXPECT_EQ(grid.Rows()[4].original, QStringLiteral("&Load..."));
    // Editing German against German: the first column shows German too.
    grid.Load(kGerman, kGerman);
    EXPECT_EQ(grid.Rows()[3].original, QStringLiteral("&Datei"));
}

TEST(LanguageFileGridTest, WithNeitherLanguageTheRowsStay)
{
    TLanguageFileGrid grid;
    grid.Load(kEnglish, std::nullopt);
    grid.SetValue(3, QStringLiteral("Fichier"));
    grid.Load(std::nullopt, std::nullopt);
    EXPECT_EQ(grid.Rows()[3].value, QStringLiteral("Fichier"));
    // Loading with no reference and no target keeps the rows and values already there, and an
    // empty target list counts as no target.
    grid.Load(std::nullopt, QStringList {}); // a target without lines counts as none
    EXPECT_EQ(grid.Rows()[3].value, QStringLiteral("Fichier"));
}

TEST(LanguageFileGridTest, SavesUtf8WithTheMarkAndEveryLineEndedByCrLf)
{
    TLanguageFileGrid grid;
    // Nothing is loaded yet, so this save fails even before the path is tried.
    EXPECT_FALSE(grid.Save(QStringLiteral("/nonexistent/x.lng")).ok()); // an empty grid is not saved
    grid.Load(kEnglish, kGerman);
    // The value comes out trimmed with its line break replaced by a space ("Fi chier"). The header
    // row ignores values. The untouched "10030=&Laden..." is rewritten with spaces around "=", and
    // every line, including the last, ends with CRLF.
    grid.SetValue(3, QStringLiteral("  Fi\nchier  "));
    grid.SetValue(0, QStringLiteral("ignored on a header"));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("fr.lng"));
    ASSERT_TRUE(grid.Save(path).ok());
    EXPECT_EQ(test::ReadFile(path),
        QByteArray("\xEF\xBB\xBF[credits]\r\n1 = Team\r\n[TfmMain]\r\n10029 = Fi chier\r\n10030 = &Laden...\r\n"));
    EXPECT_FALSE(grid.Save(dir.filePath(QStringLiteral("missing/fr.lng"))).ok());
}

TEST(LanguageFileGridTest, TranslationsWhosePlaceholdersDifferFromTheEnglishTextAreFound)
{
    const TLanguageFileContent english = TLanguageFileContent::Parse(
        { "[TfmMain]", "10028 = %d transactions are found.", "10475 = Row %1 adds up to %2", "[Other]",
            "10028 = no place-holder" });
    const QStringList german { "[TfmMain]", "10028 = Es wurden Buchungen gefunden.", "10475 = %2 ergibt Zeile %1",
        "10476 = %s unknown to English", "[Other]", "10028 = %d in another section" };
    TLanguageFileGrid grid;
    // The English text of a row is looked up by section and id. Row 1 drops "%d". Row 2 reorders
    // the numbered place-holders, which is allowed. Row 3's id has no English text, so it is not
    // flagged. Row 5 gains "%d" against the English text of [Other], which differs from the
    // [TfmMain] text with the same id. That leaves rows 1 and 5 flagged.
    grid.Load(std::nullopt, german, english);
    ASSERT_EQ(grid.Rows().size(), 6);
    EXPECT_EQ(grid.Rows()[1].english, QStringLiteral("%d transactions are found."));
    EXPECT_EQ(grid.RowsWithOtherPlaceholders(), (QList<qsizetype> { 1, 5 }));
    grid.SetValue(1, QStringLiteral("Es wurden %d Buchungen gefunden."));
    grid.SetValue(5, QString()); // an empty translation shows the English text
    EXPECT_EQ(grid.RowsWithOtherPlaceholders(), QList<qsizetype> {});
    EXPECT_FALSE(grid.PlaceholdersDiffer(0)); // a header
}

} // namespace
} // namespace ledrook
