/*
 * Checks how a language file is read. LanguageFileLines turns bytes into lines.
 * TLanguageFileContent::Parse groups those lines under bracketed section headers.
 * ParseLanguageEntry splits one "id = text" line. PlaceholderMarks reduces a text to its
 * place-holders so that two texts can be compared. The last tests feed very large or binary input
 * and mixed place-holder orders.
 */
#include "services/LanguageFile.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <array>

namespace ledrook {
namespace {

TEST(LanguageFileLinesTest, DropsTheMarkAndBothLineEnds)
{
    // The byte order mark is removed, both "\n" and "\r\n" end a line, "\n\r\n" leaves one empty
    // line, and the final line end adds no empty line after it.
    const QByteArray bytes = QByteArray("\xEF\xBB\xBF[TfmMain]\r\n10029 = File\n\r\n10030=Load\r\n");
    const QStringList expected { "[TfmMain]", "10029 = File", "", "10030=Load" };
    EXPECT_EQ(LanguageFileLines(bytes), expected);
}

TEST(LanguageFileLinesTest, ReadsBytesThatAreNoUtf8AsReplacementCharacters)
{
    const QStringList lines = LanguageFileLines(QByteArray("1 = a\xFF" "b\n"));
    ASSERT_EQ(lines.size(), 1);
    EXPECT_EQ(lines[0], QStringLiteral("1 = a\uFFFDb"));
}

TEST(LanguageFileContentTest, HeadersSectionsAndTheLinesBeforeTheFirstHeader)
{
    // Lines before the first header form a section named kDefaultSectionName. [Empty] has no lines
    // and becomes no section. The two [TfmMain] headers stay separate sections, giving four in
    // all. Lookup ignores case and takes the first match. An unknown name falls back to the
    // default section's lines.
    const TLanguageFileContent content = TLanguageFileContent::Parse({ "1 = early", "[tfmMAIN]",
        "10029 = File", "", "[Empty]", "[TfmSelfUpdate]", "31001 = Auto Update", "[TfmMain]", "10029 = Again" });
    ASSERT_EQ(content.Sections().size(), 4); // [Empty] has no entry; [TfmMain] comes twice
    EXPECT_EQ(content.Sections()[0].name, QString::fromUtf16(kDefaultSectionName));
    EXPECT_EQ(content.SectionLines(QStringLiteral("TfmMain")), QStringList { "10029 = File" }); // first one wins
    EXPECT_EQ(content.SectionLines(QStringLiteral("TFMSELFUPDATE")), QStringList { "31001 = Auto Update" });
    EXPECT_EQ(content.SectionLines(QStringLiteral("Missing")), QStringList { "1 = early" });
}

TEST(LanguageFileContentTest, ALineHoldingABracketIsAHeader)
{
    struct Case {
        const char* line;
        const char* name;
    };
    // Any line holding "[" is a header, even one that looks like an entry, and the name ends at
    // "]" or at the end of the line. The "1 = x" that follows belongs to that header, so no
    // default section appears and the count is one.
    const std::array cases {
        Case { "10029 = File [beta]", "beta" },
        Case { "[open", "open" },
        Case { "a]b[c", "" }, // "]" before "["
        Case { "[]", "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const TLanguageFileContent content
            = TLanguageFileContent::Parse({ QString::fromUtf8(c.line), QStringLiteral("1 = x") });
        ASSERT_EQ(content.Sections().size(), 1);
        EXPECT_EQ(content.Sections()[0].name, QString::fromUtf8(c.name));
    }
}

TEST(LanguageFileContentTest, NoSectionFallsBackToNothingWithoutEarlyLines)
{
    // With no lines before the first header there is no default section, so an unknown name yields
    // nothing.
    const TLanguageFileContent content = TLanguageFileContent::Parse({ "[A]", "1 = a" });
    EXPECT_TRUE(content.SectionLines(QStringLiteral("B")).isEmpty());
}

TEST(ParseLanguageEntryTest, IdsAndTexts)
{
    struct Case {
        const char* line;
        int id;
        const char* text;
    };
    // The line is trimmed and split at its first "=". Text may be empty, but the id must lie
    // between 1 and 65535, and 0 marks a refusal. 75975 is 65536 + 10439, so a 16-bit id would
    // become 10439, and it is refused instead. Negative and overlong numbers are refused as well.
    const std::array cases {
        Case { "10029 = File", 10029, "File" },
        Case { "  31002=New version %s is available!  ", 31002, "New version %s is available!" },
        Case { "1 = a = b", 1, "a = b" },
        Case { "2 =", 2, "" },
        Case { "no equals sign", 0, "" },
        Case { "abc = text", 0, "" },
        Case { "0 = zero", 0, "" },
        Case { "65535 = top", 65535, "top" },
        Case { "65536 = out of range", 0, "" },
        Case { "75975 = would wrap onto 10439", 0, "" },
        Case { "-1 = negative", 0, "" },
        Case { "99999999999999 = huge", 0, "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const LanguageEntry entry = ParseLanguageEntry(QString::fromUtf8(c.line));
        EXPECT_EQ(entry.id, c.id);
        if (entry.id != 0) {
            EXPECT_EQ(entry.text, QString::fromUtf8(c.text));
        }
    }
}

} // namespace
} // namespace ledrook

namespace ledrook {
namespace {

TEST(LanguageFileHostileTest, AMillionEntriesAndAHugeLineAreReadWhole)
{
    // This builds 1,000,000 entries, some with ids above 65535, then a 4,000,000-byte line of 'z',
    // then a 14-byte tail holding a NUL and 0xFF. The section must hold 1,000,002 lines: every
    // entry, the long line and the binary line. The binary line starts with NUL, so it parses to
    // id 0.
    QByteArray bytes = "[TfmMain]\n";
    bytes.reserve(12 * 1000 * 1000);
    for (int i = 0; i < 1000000; ++i)
        bytes += QByteArray::number(i % 70000) + " = x\n";
    bytes += QByteArray(4 * 1000 * 1000, 'z');
    bytes += QByteArray("\n\0\x01\xff = binary\n", 14);
    const TLanguageFileContent content = TLanguageFileContent::Parse(LanguageFileLines(bytes));
    ASSERT_EQ(content.Sections().size(), 1);
    EXPECT_EQ(content.Sections()[0].lines.size(), 1000002);
    EXPECT_EQ(ParseLanguageEntry(content.Sections()[0].lines.last()).id, 0);
}

TEST(PlaceholderMarksTest, OrderedMarksInOrderNumberedOnesInAnyOrder)
{
    struct Case {
        const char* english;
        const char* translation;
        bool same;
    };
    // Ordered marks are compared in sequence, so swapping "%s" and "%d" differs, while "%1" and
    // "%2" may trade places. A "%" not followed by s, d or a digit from 1 to 9 is not a mark.
    // Repeating "%1" in place of "%2" changes the sorted set.
    const std::array cases {
        Case { "%d transactions are found.", "%d Buchungen gefunden.", true },
        Case { "%d transactions are found.", "Buchungen gefunden.", false },
        Case { "%d transactions are found.", "%s Buchungen gefunden.", false },
        Case { "Copy %s to %d places", "%d places for %s", false }, // filled in order: swapped values
        Case { "Row %1 adds up to %2", "%2 ergibt Zeile %1", true },
        Case { "Row %1 adds up to %2", "Zeile %1 ergibt %1", false },
        Case { "100% sure, %", "100% sicher, %", true }, // a lone "%" is no place-holder
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.english) + " / " + c.translation);
        EXPECT_EQ(PlaceholderMarks(QString::fromUtf8(c.english)) == PlaceholderMarks(QString::fromUtf8(c.translation)),
            c.same);
    }
    // Ordered marks come first in their order, then a space, then the numbered ones sorted: "%2 %s
    // %1 %d" gives "%s%d %1%2".
    EXPECT_EQ(PlaceholderMarks(QStringLiteral("%2 %s %1 %d")), QStringLiteral("%s%d %1%2"));
}

} // namespace
} // namespace ledrook
