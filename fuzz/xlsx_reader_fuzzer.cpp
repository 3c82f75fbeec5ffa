// Arbitrary bytes through the workbook reader (seeded with XLSX files). A
// refused workbook is an expected outcome; crashes and sanitizer reports are findings.

#include "reading/workbook/WorkbookReader.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const ledrook::Result<ledrook::SheetLines> lines = ledrook::ReadWorkbookLines(bytes, QChar(u','));
    (void)lines;
    return 0;
}
