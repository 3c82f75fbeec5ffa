/*
 * Reads the active sheet of an XLS workbook from its workbook stream in two passes over BIFF
 * records. ReadGlobals walks the globals substream from the start of the stream. It collects the
 * code page, the date system, the first active tab, the sheet offsets, the number formats, the
 * cell styles and the shared strings. ReadActiveSheet then jumps to the chosen sheet's BOF and
 * turns each cell record into the text that CellFormats gives for its style, adding it to
 * SheetCells. ReadActiveSheet relies on ReadGlobals having succeeded, which guarantees at least
 * one sheet offset.
 */
#include "reading/workbook/XlsReader.h"

#include "reading/workbook/BiffRecords.h"
#include "reading/workbook/CellFormats.h"
#include "reading/workbook/CellValues.h"
#include "reading/workbook/CodePages.h"
#include "reading/workbook/CompoundFile.h"

#include <QtEndian>

#include <algorithm>
#include <cstring>
#include <optional>

namespace ledrook {

namespace {

// A BOF version at or above this is read as BIFF8, with Unicode strings; a lower one as BIFF5,
// with bytes in the workbook's code page.
constexpr std::uint16_t kBiff8Version = 0x0600;
// The substream type that the workbook's first BOF must carry.
constexpr std::uint16_t kGlobalsSubstream = 0x0005;
// Bytes of a WINDOW1 record that come before its active tab field.
constexpr int kWindow1ActiveTabOffset = 10;
// Bytes of an XF record that come before its format id.
constexpr int kXfFormatOffset = 2;
// Option flag of a ROW record that marks the row hidden.
constexpr std::uint16_t kRowHidden = 0x0020;

// Every structural failure carries this prefix followed by the record or field that failed.
Status Corrupt(const char* what)
{
    return Status::Fail(QStringLiteral("damaged workbook: ") + QLatin1StringView(what));
}

/// Where a cell record puts its value.
struct CellPlace {
    std::uint16_t row = 0;
    std::uint16_t column = 0;
    std::uint16_t style = 0;
};

// Row, column and style index, 16 bits each, as they open every single-cell record; false when the
// record is too short.
bool ReadPlace(BiffCursor& cursor, CellPlace& place)
{
    return cursor.ReadU16(place.row) && cursor.ReadU16(place.column) && cursor.ReadU16(place.style);
}

/// An RK number: a 30-bit integer or the top 30 bits of a double, optionally times 100.
double DecodeRk(std::uint32_t rk)
{
    // Examples: 0x0E has bit 1 set, so it is the integer 14 >> 2 = 3; 0x0F also has bit 0 set,
    // giving 3 / 100 = 0.03. Shifting the signed value keeps a negative integer negative.
    double value = 0.0;
    if (rk & 0x02) {
        value = static_cast<std::int32_t>(rk) >> 2;
    } else {
        // Otherwise the upper 30 bits become the top of a double whose low 34 bits are zero.
        const quint64 bits = static_cast<quint64>(rk & 0xFFFFFFFCu) << 32;
        std::memcpy(&value, &bits, sizeof value);
    }
    return (rk & 0x01) ? value / 100.0 : value;
}

class XlsWorkbook {
public:
    // m_stream refers to the caller's bytes, which must outlive the object; the decoder reads
    // windows-1252 until a CODEPAGE record replaces it.
    explicit XlsWorkbook(const QByteArray& stream)
        : m_stream(stream)
        , m_decoder("windows-1252")
    {
    }
    Status ReadGlobals();
    Status ReadActiveSheet(SheetCells& cells);

private:
    Status OnGlobalRecord(const BiffRecord& record);
    Status ReadSharedStrings(const BiffRecord& record);
    bool ReadString(BiffCursor& cursor, int countBytes, QString& text);
    Status OnCellRecord(const BiffRecord& record, SheetCells& cells);
    Status ReadFormula(BiffCursor& cursor, SheetCells& cells);
    Status AddCell(SheetCells& cells, const CellPlace& place, QString text);
    Status AddNumber(SheetCells& cells, const CellPlace& place, double value);

    const QByteArray& m_stream;
    QStringDecoder m_decoder;
    // Set from the globals BOF; it chooses how every string in the workbook is read.
    bool m_biff8 = true;
    CellFormats m_formats;
    std::vector<QString> m_sharedStrings;
    // Stream offsets of each sheet's BOF, in BOUNDSHEET order, indexed by the active tab.
    std::vector<std::uint32_t> m_sheetOffsets;
    // Only the first WINDOW1 record sets it.
    std::optional<std::uint16_t> m_activeSheet;
    std::optional<CellPlace> m_pendingFormula; // a string result follows in a STRING record
};

bool XlsWorkbook::ReadString(BiffCursor& cursor, int countBytes, QString& text)
{
    // BIFF8 strings are read as Unicode strings; BIFF5 strings are read as bytes through the
    // current code page decoder.
    return m_biff8 ? cursor.ReadUnicodeString(countBytes, text)
                   : cursor.ReadByteString(countBytes, m_decoder, text);
}

Status XlsWorkbook::ReadGlobals()
{
    BiffRecordReader reader(m_stream, 0);
    BiffRecord record;
    if (!reader.Next(record))
        return Corrupt("empty workbook stream");
    // A BOF id from before BIFF5 gets its own message instead of a damage report.
    if (std::find(std::begin(biff::kOldBofs), std::end(biff::kOldBofs), record.id)
        != std::end(biff::kOldBofs))
        return Status::Fail(QStringLiteral("workbooks older than Excel 5 are not supported"));
    BiffCursor bof(record);
    std::uint16_t version = 0;
    std::uint16_t substream = 0;
    if (record.id != biff::kBof || !bof.ReadU16(version) || !bof.ReadU16(substream)
        || substream != kGlobalsSubstream)
        return Corrupt("no workbook globals");
    m_biff8 = version >= kBiff8Version;
    while (reader.Next(record)) {
        if (record.id == biff::kEof)
            break;
        const Status status = OnGlobalRecord(record);
        if (!status)
            return status;
    }
    // The loop ends at EOF or when no record follows; a record cut short is reported as damage.
    if (reader.Truncated())
        return Corrupt("truncated record");
    // Refusing a workbook without sheets here lets ReadActiveSheet index m_sheetOffsets directly.
    if (m_sheetOffsets.empty())
        return Corrupt("no sheets");
    return Status::Ok();
}

Status XlsWorkbook::OnGlobalRecord(const BiffRecord& record)
{
    BiffCursor cursor(record);
    switch (record.id) {
    case biff::kFilePass:
        // An encrypted workbook's cells cannot be read, so reading stops at once.
        return Status::Fail(QStringLiteral("the workbook is encrypted"));
    case biff::kCodePage: {
        std::uint16_t codePage = 0;
        if (!cursor.ReadU16(codePage))
            return Corrupt("CODEPAGE");
        // Only strings read after this record use the new decoder.
        m_decoder = QStringDecoder(CodePageDecoderName(codePage).constData());
        return Status::Ok();
    }
    case biff::kDateMode: {
        std::uint16_t date1904 = 0;
        if (!cursor.ReadU16(date1904))
            return Corrupt("DATEMODE");
        m_formats.SetDate1904(date1904 == 1);
        return Status::Ok();
    }
    case biff::kWindow1: {
        std::uint16_t activeTab = 0;
        if (!cursor.Skip(kWindow1ActiveTabOffset) || !cursor.ReadU16(activeTab))
            return Corrupt("WINDOW1");
        if (!m_activeSheet)
            m_activeSheet = activeTab;
        return Status::Ok();
    }
    case biff::kBoundSheet: {
        std::uint32_t offset = 0;
        if (!cursor.ReadU32(offset))
            return Corrupt("BOUNDSHEET");
        m_sheetOffsets.push_back(offset);
        return Status::Ok();
    }
    case biff::kFormat: {
        std::uint16_t id = 0;
        QString code;
        if (!cursor.ReadU16(id) || !ReadString(cursor, m_biff8 ? 2 : 1, code))
            return Corrupt("FORMAT");
        m_formats.AddFormatCode(id, code);
        return Status::Ok();
    }
    case biff::kXf: {
        std::uint16_t formatId = 0;
        if (!cursor.Skip(kXfFormatOffset) || !cursor.ReadU16(formatId))
            return Corrupt("XF");
        // Each XF is passed in record order, which matches the style index that cell records
        // carry.
        m_formats.AddCellStyle(formatId);
        return Status::Ok();
    }
    case biff::kSst:
        return ReadSharedStrings(record);
    default:
        return Status::Ok();
    }
}

Status XlsWorkbook::ReadSharedStrings(const BiffRecord& record)
{
    BiffCursor cursor(record);
    std::uint32_t total = 0;
    std::uint32_t unique = 0;
    if (!cursor.ReadU32(total) || !cursor.ReadU32(unique))
        return Corrupt("SST");
    // The count comes from the file: reserve no more than its bytes can hold.
    qsizetype bytes = 0;
    for (const QByteArrayView& segment : record.segments)
        bytes += segment.size();
    // Each string takes at least three bytes (a two-byte count and a flags byte), so bytes / 3
    // bounds the string count. A 30-byte record that claims four billion strings reserves 10
    // slots.
    m_sharedStrings.reserve(std::min<std::size_t>(unique, static_cast<std::size_t>(bytes / 3)));
    // Some writers count more strings than they write; the table ends with its bytes.
    for (std::uint32_t i = 0; i < unique && !cursor.AtEnd(); ++i) {
        QString text;
        if (!cursor.ReadUnicodeString(2, text))
            return Corrupt("SST string");
        m_sharedStrings.push_back(std::move(text));
    }
    return Status::Ok();
}

Status XlsWorkbook::ReadActiveSheet(SheetCells& cells)
{
    // A missing or out-of-range active tab falls back to the first sheet.
    const std::size_t index
        = m_activeSheet.value_or(0) < m_sheetOffsets.size() ? m_activeSheet.value_or(0) : 0;
    const std::uint32_t offset = m_sheetOffsets[index];
    // The offset comes from the file; an offset at or past the end of the stream is refused before
    // a reader is placed there.
    if (offset >= static_cast<std::uint32_t>(m_stream.size()))
        return Corrupt("sheet offset");
    BiffRecordReader reader(m_stream, static_cast<qsizetype>(offset));
    BiffRecord record;
    if (!reader.Next(record) || record.id != biff::kBof)
        return Corrupt("sheet start");
    // Charts embedded in the sheet are substreams of their own, BOF to EOF.
    int depth = 1;
    while (reader.Next(record)) {
        if (record.id == biff::kBof) {
            ++depth;
        } else if (record.id == biff::kEof) {
            if (--depth == 0)
                break;
        } else if (depth == 1) {
            const Status status = OnCellRecord(record, cells);
            if (!status)
                return status;
        }
    }
    if (reader.Truncated())
        return Corrupt("truncated record");
    return Status::Ok();
}

Status XlsWorkbook::AddCell(SheetCells& cells, const CellPlace& place, QString text)
{
    // Rows come from 16-bit fields and so always stay below kMaxRows, but a 16-bit column can pass
    // kMaxColumns.
    if (place.column >= SheetCells::kMaxColumns)
        return Corrupt("column out of range");
    // Add refuses a cell once a workbook limit is passed, and that fails the whole read.
    if (!cells.Add(place.row, place.column, std::move(text)))
        return Status::Fail(QStringLiteral("more than a statement can hold"));
    return Status::Ok();
}

Status XlsWorkbook::AddNumber(SheetCells& cells, const CellPlace& place, double value)
{
    return AddCell(cells, place, m_formats.FormatNumber(value, place.style));
}

Status XlsWorkbook::OnCellRecord(const BiffRecord& record, SheetCells& cells)
{
    BiffCursor cursor(record);
    CellPlace place;
    // A STRING record holds the text result of the formula just before it; without a pending
    // formula the record is ignored.
    if (record.id == biff::kString) {
        QString text;
        if (!m_pendingFormula)
            return Status::Ok();
        place = *m_pendingFormula;
        // Cleared before the read, so a second STRING record cannot attach to the same cell.
        m_pendingFormula.reset();
        if (!ReadString(cursor, 2, text))
            return Corrupt("STRING");
        return AddCell(cells, place, m_formats.FormatText(text, place.style));
    }
    switch (record.id) {
    case biff::kRow: {
        // row, first and last column, height, two reserved words, then the option flags
        std::uint16_t row = 0;
        std::uint16_t flags = 0;
        // Skips the first column, last column, height and two reserved words, 2 bytes each, to
        // reach the flags.
        if (!cursor.ReadU16(row) || !cursor.Skip(10) || !cursor.ReadU16(flags))
            return Corrupt("ROW");
        if (flags & kRowHidden)
            cells.HideRow(row);
        return Status::Ok();
    }
    case biff::kLabelSst: {
        std::uint32_t index = 0;
        if (!ReadPlace(cursor, place) || !cursor.ReadU32(index))
            return Corrupt("LABELSST");
        // An index past the strings read is skipped without failing, because the table may hold
        // fewer strings than it counts.
        if (index >= m_sharedStrings.size())
            return Status::Ok();
        return AddCell(cells, place, m_formats.FormatText(m_sharedStrings[index], place.style));
    }
    case biff::kLabel:
    case biff::kRString: {
        QString text;
        if (!ReadPlace(cursor, place) || !ReadString(cursor, 2, text))
            return Corrupt("LABEL");
        return AddCell(cells, place, m_formats.FormatText(text, place.style));
    }
    case biff::kNumber: {
        double value = 0.0;
        if (!ReadPlace(cursor, place) || !cursor.ReadDouble(value))
            return Corrupt("NUMBER");
        return AddNumber(cells, place, value);
    }
    case biff::kRk: {
        std::uint32_t rk = 0;
        if (!ReadPlace(cursor, place) || !cursor.ReadU32(rk))
            return Corrupt("RK");
        return AddNumber(cells, place, DecodeRk(rk));
    }
    case biff::kMulRk: {
        // row, first column, (style, RK) per cell, last column
        if (!cursor.ReadU16(place.row) || !cursor.ReadU16(place.column))
            return Corrupt("MULRK");
        // After the row and first column, each cell takes 6 bytes and a 2-byte last column closes
        // the record. An 18-byte segment thus holds (18 - 6) / 6 = 2 cells, and a segment shorter
        // than 6 bytes holds none, by truncating division.
        const qsizetype count = (record.segments.front().size() - 6) / 6;
        // Each cell of the run sits one column to the right of the one before it.
        for (qsizetype i = 0; i < count; ++i, ++place.column) {
            std::uint32_t rk = 0;
            if (!cursor.ReadU16(place.style) || !cursor.ReadU32(rk))
                return Corrupt("MULRK");
            const Status status = AddNumber(cells, place, DecodeRk(rk));
            if (!status)
                return status;
        }
        return Status::Ok();
    }
    case biff::kFormula:
        return ReadFormula(cursor, cells);
    case biff::kBoolErr: {
        std::uint8_t value = 0;
        std::uint8_t isError = 0;
        if (!ReadPlace(cursor, place) || !cursor.ReadU8(value) || !cursor.ReadU8(isError))
            return Corrupt("BOOLERR");
        // isError decides whether the same byte is read as an error code or as a boolean.
        return AddCell(cells, place, isError ? ErrorText(value) : BooleanText(value != 0));
    }
    default:
        return Status::Ok();
    }
}

/// A formula's cached result: a number, or when its last two bytes are FFFF a string (in
/// the STRING record that follows), a boolean, an error or an empty string by its first byte.
Status XlsWorkbook::ReadFormula(BiffCursor& cursor, SheetCells& cells)
{
    // A STRING record belongs only to the formula right before it, so any earlier pending place is
    // dropped.
    m_pendingFormula.reset();
    CellPlace place;
    uchar result[8];
    if (!ReadPlace(cursor, place) || !cursor.ReadBytes(result, sizeof result))
        return Corrupt("FORMULA");
    // Top bytes of FFFF would make the eight bytes a NaN. Any other pattern is taken as the
    // little-endian double result.
    if (qFromLittleEndian<quint16>(result + 6) != 0xFFFF) {
        double value = 0.0;
        const quint64 bits = qFromLittleEndian<quint64>(result);
        std::memcpy(&value, &bits, sizeof value);
        return AddNumber(cells, place, value);
    }
    switch (result[0]) {
    case 0:
        m_pendingFormula = place;
        return Status::Ok();
    case 1:
        return AddCell(cells, place, BooleanText(result[2] != 0));
    case 2:
        return AddCell(cells, place, ErrorText(result[2]));
    // Other result types, such as an empty string, add no cell.
    default:
        return Status::Ok();
    }
}

} // namespace

Result<SheetCells> ReadXlsSheet(const QByteArray& file)
{
    const Result<WorkbookStream> stream = ReadWorkbookStream(file);
    if (!stream)
        return Result<SheetCells>::Fail(stream.message());
    // `stream` stays in scope for the whole read, because the workbook keeps only a reference to
    // its bytes.
    XlsWorkbook workbook(stream.value().bytes);
    Status status = workbook.ReadGlobals();
    SheetCells cells;
    // The sheet is read only when the globals were; a failure in the globals is returned as it is.
    if (status)
        status = workbook.ReadActiveSheet(cells);
    if (!status)
        return Result<SheetCells>::Fail(status.message());
    return Result<SheetCells>::Ok(std::move(cells));
}

} // namespace ledrook
