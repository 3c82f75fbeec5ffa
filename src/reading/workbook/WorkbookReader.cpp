/*
 * Chooses the XLS or XLSX reader by the signature at the start of the content, then turns the
 * collected cells into delimited lines. The file overload reads the bytes first.
 */
#include "reading/workbook/WorkbookReader.h"

#include "reading/workbook/CompoundFile.h"
#include "reading/workbook/XlsReader.h"
#include "reading/workbook/XlsxReader.h"

#include "common/TextFile.h"

namespace ledrook {

namespace {

bool HasZipSignature(const QByteArray& bytes)
{
    // The local file header signature that a ZIP archive starts with.
    return bytes.startsWith(QByteArrayLiteral("PK\x03\x04"));
}

} // namespace

Result<SheetLines> ReadWorkbookLines(const QByteArray& bytes, QChar delimiter)
{
    // Stays as the result when neither signature matches.
    Result<SheetCells> cells = Result<SheetCells>::Fail(QStringLiteral("not an XLS or XLSX workbook"));
    if (HasCompoundFileSignature(bytes))
        cells = ReadXlsSheet(bytes);
    else if (HasZipSignature(bytes))
        cells = ReadXlsxSheet(bytes);
    if (!cells)
        return Result<SheetLines>::Fail(cells.message());
    // ToLines sorts the cells in place, so it runs on the moved-out value.
    return std::move(cells).value().ToLines(delimiter);
}

Result<SheetLines> ReadWorkbookLines(const QString& fileName, QChar delimiter)
{
    const Result<QByteArray> bytes = ReadFileBytes(fileName);
    if (!bytes)
        return Result<SheetLines>::Fail(bytes.message());
    return ReadWorkbookLines(bytes.value(), delimiter);
}

} // namespace ledrook
