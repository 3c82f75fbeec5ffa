#pragma once

// The workbook stream of an OLE2 compound file (an XLS workbook).

#include "common/Result.h"

#include <QByteArray>

namespace ledrook {

struct WorkbookStream {
    QByteArray bytes;
    /// The stream is "Book" (Excel 5 and 95) rather than "Workbook".
    bool book = false;
};

/// Whether bytes start with the OLE2 compound file signature.
bool HasCompoundFileSignature(const QByteArray& bytes);
/// Reads the "Workbook" stream, or else the "Book" stream, of a compound file. Fails when the
/// container is damaged or holds neither (an encrypted XLSX is such a container).
Result<WorkbookStream> ReadWorkbookStream(const QByteArray& file);

} // namespace ledrook
