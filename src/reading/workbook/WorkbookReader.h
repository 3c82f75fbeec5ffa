#pragma once

// Reading the active sheet of an XLS or XLSX workbook as delimited text lines, each cell as
// the sheet shows it (dates as YYYY/MM/DD, numbers with the regional separators).

#include "reading/workbook/SheetCells.h"

#include "common/Result.h"

#include <QByteArray>
#include <QChar>
#include <QString>
#include <QStringList>

namespace ledrook {

/// One line per sheet row from the first row to the last row with a value (rows without
/// values and rows the sheet hides give empty lines); in each line the cells from column A to the row's last cell,
/// joined by `delimiter`, in double quotes when they hold the delimiter, a quote, CR or LF.
/// The format is told by the content: an OLE2 compound file is read as XLS, a ZIP archive
/// as XLSX. Fails with a short technical reason for anything else or a damaged workbook.
Result<SheetLines> ReadWorkbookLines(const QByteArray& bytes, QChar delimiter);
/// `ReadWorkbookLines` of a file's content; also fails when the file cannot be read.
Result<SheetLines> ReadWorkbookLines(const QString& fileName, QChar delimiter);

} // namespace ledrook
