/*
 * Turns a worksheet part into cells of SheetCells. Parse streams the XML through ChunkedXmlReader
 * and hands each <row> start to ReadRow and each <c> start to ReadCell, stepping over everything
 * else. ReadRow sets the current row and resets the next column; ReadCell places a cell at its "r"
 * reference or, without one, at the current row and the column after the previous cell. ShownText
 * turns a cell's type, value and style into shown text through CellFormats and the shared strings.
 * m_row and m_nextColumn carry the position from call to call, so rows and cells must arrive in
 * document order.
 */
#include "reading/workbook/XlsxSheetParser.h"

#include "reading/workbook/CellValues.h"
#include "reading/workbook/SerialDateTime.h"
#include "reading/workbook/XlsxParts.h"

namespace ledrook {

namespace {

// Caps on the letters and digits read; they keep both sums far below the uint32 range before the
// SheetCells limits are checked.
constexpr int kMaxColumnLetters = 3;
constexpr int kMaxRowDigits = 7;

Status OutOfRange(QStringView what)
{
    // The offending text is cut to 32 characters so a huge attribute does not end up in the
    // message.
    return Status::Fail(QStringLiteral("cell outside the sheet: ") + what.left(32).toString());
}

} // namespace

// "B3" gives column 2-1=1 and row 3-1=2; "aa10" gives 1*26+1=27, so column 26 and row 9. "$A$1",
// "A0" and "A1x" fail. Row and column are written only on success.
bool ParseCellReference(QStringView reference, std::uint32_t& row, std::uint32_t& column)
{
    qsizetype i = 0;
    std::uint32_t letters = 0;
    // One letter more than the cap is read on purpose, so four letters leave i at 4 and are
    // refused below.
    for (; i < reference.size() && i < kMaxColumnLetters + 1; ++i) {
        const char16_t c = reference[i].toUpper().unicode();
        if (c < u'A' || c > u'Z')
            break;
        letters = letters * 26 + static_cast<std::uint32_t>(c - u'A' + 1);
    }
    const QStringView digits = reference.mid(i);
    if (i == 0 || i > kMaxColumnLetters || digits.isEmpty() || digits.size() > kMaxRowDigits)
        return false;
    std::uint32_t number = 0;
    for (const QChar d : digits) {
        if (d < u'0' || d > u'9')
            return false;
        number = number * 10 + static_cast<std::uint32_t>(d.unicode() - u'0');
    }
    if (number == 0 || number > SheetCells::kMaxRows || letters > SheetCells::kMaxColumns)
        return false;
    row = number - 1;
    column = letters - 1;
    return true;
}

XlsxSheetParser::XlsxSheetParser(
    const std::vector<QString>& sharedStrings, CellFormats& formats, SheetCells& cells)
    : m_sharedStrings(sharedStrings)
    , m_formats(formats)
    , m_cells(cells)
{
}

Status XlsxSheetParser::Parse(const QByteArray& xml)
{
    ChunkedXmlReader chunked(xml);
    QXmlStreamReader& reader = chunked.Reader();
    // Child elements of a cell are consumed inside ReadCell, so a <v> is never met here as a start
    // element.
    while (!reader.atEnd()) {
        if (reader.readNext() != QXmlStreamReader::StartElement)
            continue;
        Status status = Status::Ok();
        if (reader.name() == u"row")
            status = ReadRow(reader);
        else if (reader.name() == u"c")
            status = ReadCell(reader);
        if (!status)
            return status;
    }
    // On a parse error atEnd turns true and the loop ends, so damaged XML is reported only here.
    if (reader.hasError())
        return Status::Fail(QStringLiteral("damaged XML in the sheet"));
    return Status::Ok();
}

// A row without "r" follows the previous one; m_row starts at -1, so the first such row is 0.
// r="5" sets m_row to 4, while a non-number, 0 or a row past the limit fails.
Status XlsxSheetParser::ReadRow(QXmlStreamReader& reader)
{
    const QXmlStreamAttributes attributes = reader.attributes();
    const QStringView r = attributes.value(QLatin1String("r"));
    bool ok = false;
    const std::int64_t number = r.toLongLong(&ok);
    if (r.isEmpty())
        ++m_row;
    else if (ok && number >= 1 && number <= SheetCells::kMaxRows)
        m_row = number - 1;
    else
        return OutOfRange(r);
    // Reached by rows without "r" that count past the last row the sheet allows.
    if (m_row >= SheetCells::kMaxRows)
        return OutOfRange(u"row");
    const QStringView hidden = attributes.value(QLatin1String("hidden"));
    // Only "1" and "true" hide a row; any other value leaves it shown.
    if (hidden == u"1" || hidden == u"true")
        m_cells.HideRow(static_cast<std::uint32_t>(m_row));
    m_nextColumn = 0;
    return Status::Ok();
}

Status XlsxSheetParser::ReadCell(QXmlStreamReader& reader)
{
    const QXmlStreamAttributes attributes = reader.attributes();
    // A cell met before any <row> lands on row 0.
    std::uint32_t row = m_row < 0 ? 0 : static_cast<std::uint32_t>(m_row);
    std::uint32_t column = m_nextColumn;
    const QStringView reference = attributes.value(QLatin1String("r"));
    // A valid reference overrides both defaults, but m_row is left as it is, so a later cell
    // without "r" stays on the current row.
    if (!reference.isEmpty() && !ParseCellReference(reference, row, column))
        return OutOfRange(reference);
    // Catches a cell without "r" that follows one in the last column.
    if (column >= SheetCells::kMaxColumns)
        return OutOfRange(u"column");
    const QStringView type = attributes.value(QLatin1String("t"));
    bool styled = false;
    // A missing or non-numeric "s" falls back to style 0.
    const int style = attributes.value(QLatin1String("s")).toInt(&styled);
    QString value;
    QString inlineText;
    bool hasInline = false;
    // Loops over the cell's children and leaves the reader at </c>, so Parse resumes after the
    // cell.
    while (reader.readNextStartElement()) {
        if (reader.name() == u"v") {
            // IncludeChildElements takes nested text rather than failing on a child element.
            value = reader.readElementText(QXmlStreamReader::IncludeChildElements);
        } else if (reader.name() == u"is") {
            // Inline text is used instead of any <v> value.
            inlineText = ReadStringItem(reader);
            hasInline = true;
        } else {
            reader.skipCurrentElement(); // <f> and extensions: the cached <v> is what shows
        }
    }
    // A following cell without "r" goes one column to the right of this one, wherever it came
    // from.
    m_nextColumn = column + 1;
    if (!m_cells.Add(row, column, ShownText(type, hasInline ? inlineText : value, styled ? style : 0)))
        return Status::Fail(QStringLiteral("more than a statement can hold"));
    return Status::Ok();
}

// "s" indexes the shared strings, where a bad or negative index gives blank text; "inlineStr" and
// "str" are formatted text; "b" is true only for "1" or "true" in any case; "e" shows as given;
// "d" is an ISO date turned into a serial; any other type is parsed as a number. A value that
// fails to convert shows raw.
QString XlsxSheetParser::ShownText(QStringView type, const QString& value, int style)
{
    if (type == u"s") {
        bool ok = false;
        const qlonglong index = value.toLongLong(&ok);
        if (!ok || index < 0 || static_cast<std::size_t>(index) >= m_sharedStrings.size())
            return QString();
        return m_formats.FormatText(m_sharedStrings[static_cast<std::size_t>(index)], style);
    }
    if (type == u"inlineStr" || type == u"str")
        return m_formats.FormatText(DecodeXmlEscapes(value), style);
    if (type == u"b")
        return BooleanText(
            value.trimmed() == u"1" || value.trimmed().compare(u"true", Qt::CaseInsensitive) == 0);
    if (type == u"e")
        return value;
    // A value of " 45000 " with no type trims to 45000.0 and is formatted by its style.
    double number = 0.0;
    bool ok = false;
    if (type == u"d")
        ok = SerialFromIsoDateTime(value.trimmed(), m_formats.Date1904(), number);
    else
        number = value.trimmed().toDouble(&ok);
    return ok ? m_formats.FormatNumber(number, style) : value;
}

} // namespace ledrook
