/*
 * Checks the limits on XML nesting depth, attributes per element and namespaces in scope.
 * CheckXmlBounds is tested directly on generated documents. ReadWorkbookLines is tested on a small
 * zipped workbook, whose refusal message must name the limit that was broken. The helpers build
 * each document, so every case sits exactly at a limit or one step past it.
 */
#include "reading/workbook/WorkbookLimits.h"
#include "reading/workbook/WorkbookReader.h"
#include "reading/workbook/XmlBounds.h"

#include "support/UpdateFixtures.h"

#include <gtest/gtest.h>

#include <QStringEncoder>

#include <array>

namespace ledrook {
namespace {

using workbook_limits::kMaxXmlAttributes;
using workbook_limits::kMaxXmlDepth;
using workbook_limits::kMaxXmlNamespaces;

// Builds " a0=\"\" a1=\"\" …" with distinct names, so Attributes(2) yields two attributes for one
// element.
QByteArray Attributes(int count)
{
    QByteArray attributes;
    for (int i = 0; i < count; ++i)
        attributes += " a" + QByteArray::number(i) + "=\"\"";
    return attributes;
}

/// Elements that declare `count` namespaces in scope at once, `each` on every level.
QByteArray Declarations(int count, int each)
{
    QByteArray xml;
    QByteArray closing;
    for (int i = 0; i < count; i += each) {
        xml += "<g";
        for (int k = i; k < i + each && k < count; ++k)
            xml += " xmlns:q" + QByteArray::number(k) + " = 'u'";
        xml += ">";
        closing += "</g>";
    }
    return xml + "<q0:a/>" + closing;
}

QByteArray Nested(int depth, const QByteArray& inner = QByteArray())
{
    // Nested(3) is "<x><x><x></x></x></x>", which holds three open elements at its deepest point,
    // with inner placed there.
    return QByteArray("<x>").repeated(depth) + inner + QByteArray("</x>").repeated(depth);
}

TEST(XmlBoundsTest, RefusesOnlyBeyondTheLimits)
{
    struct Case {
        const char* name;
        QByteArray xml;
        bool ok;
    };
    // Depth counts open elements only, so 1000 closed sibling pairs under <r> stay at depth two.
    // The quoted case repeats one attribute name, which this check accepts because it counts
    // attributes rather than their names, and its root plus Nested(kMaxXmlDepth − 1) reaches
    // exactly the depth limit. Tags inside comments, CDATA and instructions would break the depth
    // limit if they were counted. Ten sequential Declarations trees each fill the namespace scope
    // and then close, so the final declaration at top level still fits. The last case places
    // kMaxXmlAttributes on each of ten elements, showing the limit applies per element.
    const std::array cases {
        Case { "deepest allowed", Nested(kMaxXmlDepth), true },
        Case { "one level deeper", Nested(kMaxXmlDepth + 1), false },
        Case { "closed siblings do not nest", QByteArray("<r>") + QByteArray("<x></x><y/>").repeated(1000) + "</r>",
            true },
        Case { "most attributes allowed", "<r" + Attributes(kMaxXmlAttributes) + "/>", true },
        Case { "one attribute more", "<r" + Attributes(kMaxXmlAttributes + 1) + "/>", false },
        Case { "quoted '=', '>' and '/' are values",
            "<r" + QByteArray(" a='==>/'").repeated(kMaxXmlAttributes) + ">" + Nested(kMaxXmlDepth - 1) + "</r>", true },
        Case { "comments, CDATA and instructions hold no markup",
            Nested(kMaxXmlDepth,
                QByteArray("<!-- <x a=b c=d> --><![CDATA[<x><x>]]><?pi <x> ?>").repeated(kMaxXmlAttributes)),
            true },
        Case { "namespaces in scope at most", Declarations(kMaxXmlNamespaces, 1), true },
        Case { "one namespace more in scope", Declarations(kMaxXmlNamespaces + 1, 4), false },
        Case { "namespaces of closed elements leave the scope",
            Declarations(kMaxXmlNamespaces, 8).repeated(10) + "<r xmlns='u'/>", true },
        Case { "attributes spread over elements",
            Nested(kMaxXmlDepth - 1, ("<c" + Attributes(kMaxXmlAttributes) + "/>").repeated(10)), true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Status status = CheckXmlBounds(c.xml);
        // The status message is printed on failure so that a wrong refusal shows its reason.
        EXPECT_EQ(status.ok(), c.ok) << status.message().toStdString();
    }
}

TEST(XmlBoundsTest, ReadsUtf16AsText)
{
    // U+4E3C and U+3C3C hold bytes that look like '<' in UTF-16.
    const QString text = QStringLiteral(u"\uFEFF<r>") + QStringLiteral(u"<t>\u4E3C\u3C3C</t>").repeated(kMaxXmlDepth * 2)
        + QStringLiteral(u"</r>");
    // The 2×kMaxXmlDepth <t> elements are siblings, so they must pass, while Nested(kMaxXmlDepth +
    // 1) must fail. Both results have to hold in both byte orders, which works only if the check
    // reads the byte order mark and decodes the text rather than counting raw '<' bytes.
    for (const auto encoding : { QStringConverter::Utf16LE, QStringConverter::Utf16BE }) {
        QStringEncoder encoder(encoding);
        EXPECT_TRUE(CheckXmlBounds(encoder.encode(text)).ok());
        // A fresh encoder is used here so that it writes its own output from the start,
        // independent of the first encoding.
        QStringEncoder deepEncoder(encoding);
        EXPECT_FALSE(CheckXmlBounds(deepEncoder.encode(QStringLiteral(u"\uFEFF") + QString::fromLatin1(Nested(kMaxXmlDepth + 1)))).ok());
    }
}

// Zips the three parts needed to reach one sheet: the workbook naming sheet "S" with r:id rId1,
// the relationship that maps rId1 to worksheets/sheet1.xml, and the sheet itself with sheetData
// wrapped in the main namespace.
QByteArray Workbook(const QByteArray& sheetData)
{
    const QByteArray main = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
    const QByteArray rels = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
    return test::MakeZip({
        { QStringLiteral("xl/workbook.xml"),
            "<workbook xmlns=\"" + main + "\" xmlns:r=\"" + rels
                + "\"><sheets><sheet name=\"S\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>" },
        { QStringLiteral("xl/_rels/workbook.xml.rels"),
            "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
            "<Relationship Id=\"rId1\" Type=\""
                + rels + "/worksheet\" Target=\"worksheets/sheet1.xml\"/></Relationships>" },
        { QStringLiteral("xl/worksheets/sheet1.xml"),
            "<worksheet xmlns=\"" + main + "\"><sheetData>" + sheetData + "</sheetData></worksheet>" },
    });
}

TEST(XmlBoundsTest, RefusesWorkbookBombsWithTheirReason)
{
    const QByteArray cell = R"(<c t="inlineStr"><is><t>kept</t></is></c>)";
    struct Case {
        const char* name;
        QByteArray sheetData;
        const char* refusal; // empty: read
    };
    // Inside the sheet, worksheet, sheetData and row already count towards the depth, so
    // Nested(kMaxXmlDepth) below a row or formula goes past the limit. The accepted case sits one
    // attribute below the limit and wraps the cell in an unknown <e>, whose inline string must
    // still be read as the single line "kept".
    const std::array cases {
        Case { "row of many attributes", "<row" + Attributes(kMaxXmlAttributes + 1) + ">" + cell + "</row>",
            "more attributes" },
        Case { "unknown elements nested in a row", "<row>" + Nested(kMaxXmlDepth) + cell + "</row>", "nested deeper" },
        Case { "unknown elements nested in a formula", "<row><c><f>" + Nested(kMaxXmlDepth) + "</f></c></row>",
            "nested deeper" },
        Case { "within both limits", "<row" + Attributes(kMaxXmlAttributes - 1) + "><e>" + cell + "</e></row>", "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Result<SheetLines> lines = ReadWorkbookLines(Workbook(c.sheetData), u',');
        // An empty refusal marks a case that must read. Otherwise the message only has to contain
        // the given phrase.
        if (*c.refusal == '\0') {
            ASSERT_TRUE(lines.ok()) << lines.message().toStdString();
            EXPECT_EQ(lines.value().lines, QStringList { QStringLiteral("kept") });
        } else {
            EXPECT_FALSE(lines.ok());
            EXPECT_TRUE(lines.message().contains(QLatin1StringView(c.refusal))) << lines.message().toStdString();
        }
    }
}

} // namespace
} // namespace ledrook
