/*
 * Builds an XLSX workbook in memory. MakeWorkbook writes each package part (content types, the two
 * relationship files, workbook, styles and one sheet) as UTF-8 XML and zips them with MakeZip.
 * SheetXml walks the rows and names each cell by column letters and 1-based row number. CellXml
 * writes text inline, and points number and date cells at cell styles 2 and 1. StylesXml defines
 * those styles as custom number formats 164 and 165, picked by index from kDateFormats and
 * kAmountFormats, so the style numbers used in cells must stay in step with the order of cellXfs.
 */
#include "support/StatementWorkbook.h"

#include "support/UpdateFixtures.h"

#include <array>

namespace ledrook::test {

namespace {

// MakeWorkbook's dateFormat picks one of these; at() in StylesXml throws std::out_of_range for an
// index outside 0..3.
constexpr std::array<const char*, 4> kDateFormats { "dd.mm.yyyy", "m/d/yyyy", "yyyy-mm-dd", "dd/mm/yyyy" };
// Picked by amountFormat, 0..4. Escaped turns the quotes of the last format into entities, so it
// can sit inside the double-quoted formatCode attribute.
constexpr std::array<const char*, 5> kAmountFormats {
    "#,##0.00",
    "0.00",
    "#,##0.00;[Red]#,##0.00", // red negatives without a minus
    "#,##0.00;(#,##0.00)",
    "#,##0.00 \"€\";-#,##0.00 \"€\"",
};

// Positions in the cellXfs list that StylesXml writes: 0 is the plain default, 1 uses numFmt 164
// (the date format) and 2 uses numFmt 165 (the amount format). Reordering that list means changing
// these.
constexpr int kDateStyle = 1;
constexpr int kAmountStyle = 2;

const QByteArray kXmlDeclaration = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";
const QByteArray kMain = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
const QByteArray kPackageRelationships = "http://schemas.openxmlformats.org/package/2006/relationships";
const QByteArray kDocumentRelationships
    = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";

// toHtmlEscaped replaces &, <, > and " with entities, which is enough for element text and for
// double-quoted attribute values alike; the result is UTF-8, matching the declaration.
QByteArray Escaped(const QString& text)
{
    return text.toHtmlEscaped().toUtf8();
}

// Spreadsheet column letters from a 0-based index, in bijective base 26: 0 gives "A", 25 "Z" and
// 26 "AA". For 27: n=28 prepends 'A'+27%26='B', then n=27/26=1 prepends 'A', giving "AB".
QByteArray ColumnName(std::size_t column)
{
    QByteArray name;
    for (std::size_t n = column + 1; n > 0; n = (n - 1) / 26)
        name.prepend(static_cast<char>('A' + (n - 1) % 26));
    return name;
}

// An empty cell writes no element at all; later cells still carry their own r reference, so the
// row stays consistent.
QByteArray CellXml(const WorkbookCell& cell, const QByteArray& reference)
{
    switch (cell.kind) {
    case WorkbookCell::Kind::Empty:
        return {};
    case WorkbookCell::Kind::Text:
        // An inline string needs no shared-strings part, and xml:space="preserve" keeps leading
        // and trailing spaces of the text.
        return "<c r=\"" + reference + "\" t=\"inlineStr\"><is><t xml:space=\"preserve\">" + Escaped(cell.text)
            + "</t></is></c>";
    case WorkbookCell::Kind::Number:
        // 17 significant digits always read back as the same double, though a value such as
        // 1234.56 may be written as 1234.5599999999999.
        return "<c r=\"" + reference + "\" s=\"" + QByteArray::number(kAmountStyle) + "\"><v>"
            + QByteArray::number(cell.number, 'g', 17) + "</v></c>";
    // The serial is a whole number of days with no time fraction; 2024-01-01, for example, gives
    // 45292.
    case WorkbookCell::Kind::Date:
        // Serial days since 30 December 1899.
        return "<c r=\"" + reference + "\" s=\"" + QByteArray::number(kDateStyle) + "\"><v>"
            + QByteArray::number(QDate(1899, 12, 30).daysTo(cell.date)) + "</v></c>";
    }
    // Reached only when kind holds a value outside the enum.
    return {};
}

QByteArray SheetXml(const std::vector<WorkbookRow>& rows)
{
    // rows[r] becomes row r+1, and each cell's reference joins its column letters with that
    // number, e.g. "C5".
    QByteArray xml = kXmlDeclaration + "<worksheet xmlns=\"" + kMain + "\"><sheetData>";
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const QByteArray number = QByteArray::number(static_cast<qulonglong>(r + 1));
        xml += "<row r=\"" + number + "\">";
        for (std::size_t c = 0; c < rows[r].size(); ++c)
            xml += CellXml(rows[r][c], ColumnName(c) + number);
        xml += "</row>";
    }
    return xml + "</sheetData></worksheet>";
}

// The count attributes must match the elements listed: two numFmts and three cellXfs. The custom
// ids start at 164 because lower ids are the built-in formats.
QByteArray StylesXml(int dateFormat, int amountFormat)
{
    return kXmlDeclaration + "<styleSheet xmlns=\"" + kMain + "\"><numFmts count=\"2\">"
        + "<numFmt numFmtId=\"164\" formatCode=\"" + Escaped(QString::fromUtf8(kDateFormats.at(dateFormat))) + "\"/>"
        + "<numFmt numFmtId=\"165\" formatCode=\"" + Escaped(QString::fromUtf8(kAmountFormats.at(amountFormat)))
        + "\"/></numFmts><fonts count=\"1\"><font/></fonts><fills count=\"1\"><fill/></fills>"
        + "<borders count=\"1\"><border/></borders><cellStyleXfs count=\"1\"><xf/></cellStyleXfs>"
        + "<cellXfs count=\"3\"><xf numFmtId=\"0\"/><xf numFmtId=\"164\" applyNumberFormat=\"1\"/>"
        + "<xf numFmtId=\"165\" applyNumberFormat=\"1\"/></cellXfs></styleSheet>";
}

} // namespace

// Spans over the constexpr arrays, so tests can loop over every index that MakeWorkbook accepts.
std::span<const char* const> WorkbookDateFormats()
{
    return kDateFormats;
}

std::span<const char* const> WorkbookAmountFormats()
{
    return kAmountFormats;
}

// The parts chain together: _rels/.rels points at xl/workbook.xml, whose relationships give rId1
// to the sheet and rId2 to the styles; the sheet element's r:id must name rId1. Each XML part also
// gets an Override in [Content_Types].xml.
QByteArray MakeWorkbook(const std::vector<WorkbookRow>& rows, int dateFormat, int amountFormat)
{
    const QByteArray contentTypes = kXmlDeclaration
        + "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
          "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
          "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
          "<Override PartName=\"/xl/workbook.xml\" "
          "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml\"/>"
          "<Override PartName=\"/xl/worksheets/sheet1.xml\" "
          "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml\"/>"
          "<Override PartName=\"/xl/styles.xml\" "
          "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml\"/></Types>";
    const QByteArray rootRelationships = kXmlDeclaration + "<Relationships xmlns=\"" + kPackageRelationships
        + "\"><Relationship Id=\"rId1\" Type=\"" + kDocumentRelationships
        + "/officeDocument\" Target=\"xl/workbook.xml\"/></Relationships>";
    const QByteArray workbook = kXmlDeclaration + "<workbook xmlns=\"" + kMain + "\" xmlns:r=\""
        + kDocumentRelationships + "\"><sheets><sheet name=\"Sheet1\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>";
    const QByteArray workbookRelationships = kXmlDeclaration + "<Relationships xmlns=\"" + kPackageRelationships
        + "\"><Relationship Id=\"rId1\" Type=\"" + kDocumentRelationships
        + "/worksheet\" Target=\"worksheets/sheet1.xml\"/><Relationship Id=\"rId2\" Type=\""
        + kDocumentRelationships + "/styles\" Target=\"styles.xml\"/></Relationships>";
    // Entry names are the part paths inside the package. If MakeZip fails, the result is empty
    // bytes.
    return MakeZip({
        { QStringLiteral("[Content_Types].xml"), contentTypes },
        { QStringLiteral("_rels/.rels"), rootRelationships },
        { QStringLiteral("xl/workbook.xml"), workbook },
        { QStringLiteral("xl/_rels/workbook.xml.rels"), workbookRelationships },
        { QStringLiteral("xl/styles.xml"), StylesXml(dateFormat, amountFormat) },
        { QStringLiteral("xl/worksheets/sheet1.xml"), SheetXml(rows) },
    });
}

} // namespace ledrook::test
