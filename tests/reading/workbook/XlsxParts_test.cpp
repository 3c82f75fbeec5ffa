/*
 * Checks the helpers that read xlsx parts: cell references such as "B3" become zero-based row and
 * column numbers inside the largest sheet, relationship targets resolve against a base folder, hex
 * escapes in text decode, and the sheet parser refuses any cell that would land outside the sheet.
 * Each test runs a table of cases under SCOPED_TRACE, so a failure names its input.
 */
#include "reading/workbook/XlsxParts.h"
#include "reading/workbook/XlsxSheetParser.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <array>

namespace ledrook {
namespace {

TEST(ParseCellReferenceTest, AcceptsPlacesInsideTheLargestSheet)
{
    struct Case {
        const char* reference;
        bool ok;
        std::uint32_t row;
        std::uint32_t column;
    };
    // Letters count in base 26 with A as 1, and both results are zero-based: "AA10" gives column
    // 1×26+1−1 = 26 and row 9. "XFD" gives 24×676+6×26+4−1 = 16383, the last column, and 1048576
    // is the last row. The row and column are checked only on success, since a refused reference
    // promises no outputs.
    constexpr std::array cases {
        Case { "A1", true, 0, 0 },
        Case { "b3", true, 2, 1 },
        Case { "AA10", true, 9, 26 },
        Case { "XFD1048576", true, 1048575, 16383 },
        Case { "XFE1", false, 0, 0 },
        Case { "A1048577", false, 0, 0 },
        Case { "AAAA1", false, 0, 0 },
        Case { "A0", false, 0, 0 },
        Case { "A", false, 0, 0 },
        Case { "1A", false, 0, 0 },
        Case { "A1B", false, 0, 0 },
        Case { "A99999999999", false, 0, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reference);
        std::uint32_t row = 0;
        std::uint32_t column = 0;
        EXPECT_EQ(ParseCellReference(QString::fromLatin1(c.reference), row, column), c.ok);
        if (c.ok) {
            EXPECT_EQ(row, c.row);
            EXPECT_EQ(column, c.column);
        }
    }
}

TEST(ResolvePartPathTest, RelativeAndAbsoluteTargets)
{
    struct Case {
        const char* base;
        const char* target;
        const char* expected;
    };
    // Leading "/" makes a target absolute, and "./" or "../" steps are resolved against the base.
    // In the last case the "../" steps run past the root and stop there, giving "etc/x.xml" rather
    // than a path outside the package.
    constexpr std::array cases {
        Case { "xl/", "worksheets/sheet1.xml", "xl/worksheets/sheet1.xml" },
        Case { "xl/", "/xl/worksheets/sheet1.xml", "xl/worksheets/sheet1.xml" },
        Case { "xl/worksheets/", "../sharedStrings.xml", "xl/sharedStrings.xml" },
        Case { "xl/", "./styles.xml", "xl/styles.xml" },
        Case { "", "xl/workbook.xml", "xl/workbook.xml" },
        Case { "xl/", "../../../etc/x.xml", "etc/x.xml" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        EXPECT_EQ(ResolvePartPath(QString::fromLatin1(c.base), QString::fromLatin1(c.target)),
            QString::fromLatin1(c.expected));
    }
}

TEST(DecodeXmlEscapesTest, DecodesHexEscapesOnly)
{
    EXPECT_EQ(DecodeXmlEscapes(QStringLiteral("a_x000D__x000A_b")), QStringLiteral("a\r\nb"));
    // "_x005F_" decodes to "_", and the result is not scanned again, so "_x0041_" survives as
    // text. Non-hex digits or fewer than four digits leave the run as written.
    EXPECT_EQ(DecodeXmlEscapes(QStringLiteral("_x005F_x0041_")), QStringLiteral("_x0041_"));
    EXPECT_EQ(DecodeXmlEscapes(QStringLiteral("_xZZZZ_ and _x12_")), QStringLiteral("_xZZZZ_ and _x12_"));
}

TEST(XlsxSheetParserTest, RefusesCellsOutsideTheSheet)
{
    const std::vector<QString> noStrings;
    struct Case {
        const char* name;
        const char* xml;
    };
    // A cell without r takes the next column after its neighbour, so the cell after "XFD1" would
    // fall in column XFE and must be refused. An unclosed element fails the whole parse.
    constexpr std::array cases {
        Case { "column past XFD", R"(<sheetData><row r="1"><c r="XFE1"><v>1</v></c></row></sheetData>)" },
        Case { "row past the last", R"(<sheetData><row r="1048577"><c><v>1</v></c></row></sheetData>)" },
        Case { "implicit column past XFD",
            R"(<sheetData><row><c r="XFD1"><v>1</v></c><c><v>2</v></c></row></sheetData>)" },
        Case { "unclosed element", R"(<sheetData><row><c><v>1</v></c>)" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CellFormats formats;
        SheetCells cells;
        EXPECT_FALSE(XlsxSheetParser(noStrings, formats, cells).Parse(QByteArray(c.xml)).ok());
    }
}

} // namespace
} // namespace ledrook
