// The XML parts of an XLSX package without their ZIP container, where mutations would only
// break checksums: the input is split at 0xFF bytes (which UTF-8 never holds) into shared
// strings, styles and the sheet.

#include "reading/workbook/CellFormats.h"
#include "reading/workbook/SheetCells.h"
#include "reading/workbook/XlsxParts.h"
#include "reading/workbook/XlsxSheetParser.h"

#include <QList>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QList<QByteArray> parts = bytes.split('\xFF');
    const ledrook::Result<std::vector<QString>> strings = ledrook::ParseSharedStrings(parts.value(0));
    ledrook::CellFormats formats;
    (void)ledrook::ParseStyles(parts.value(1), formats);
    ledrook::SheetCells cells;
    const std::vector<QString> none;
    if (ledrook::XlsxSheetParser(strings.ok() ? strings.value() : none, formats, cells).Parse(parts.value(2)))
        (void)cells.ToLines(QChar(u','));
    return 0;
}
