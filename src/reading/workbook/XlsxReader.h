#pragma once

// The active sheet of an XLSX workbook.

#include "reading/workbook/SheetCells.h"

#include "common/Result.h"

#include <QByteArray>

namespace ledrook {

/// Reads the shown text of every cell of the active sheet. Fails on a damaged package or a
/// cell outside the sheet's limits.
Result<SheetCells> ReadXlsxSheet(const QByteArray& file);

} // namespace ledrook
