#pragma once

// The active sheet of an XLS workbook (BIFF8, or BIFF5 as written by Excel 5 and 95).

#include "reading/workbook/SheetCells.h"

#include "common/Result.h"

#include <QByteArray>

namespace ledrook {

/// Reads the shown text of every cell of the active sheet. Fails on a damaged or encrypted
/// workbook and on BIFF versions before 5.
Result<SheetCells> ReadXlsSheet(const QByteArray& file);

} // namespace ledrook
