#pragma once

// What reading a workbook may cost: as much as a statement can need, and no more. A crafted
// file of a few kilobytes can otherwise ask for gigabytes and minutes (one long shared string
// shown in thousands of cells, megabytes of blanks inside the sheet, a cell in the last
// column of every row). A workbook beyond these limits is refused as unreadable.

#include <QtGlobal>

namespace ledrook::workbook_limits {

/// The longest text a spreadsheet cell can hold.
inline constexpr qsizetype kMaxCellChars = 32767;
/// Cells with a value in the sheet, and strings in the shared-string table.
inline constexpr qint64 kMaxCells = 1'000'000;
/// Characters of all lines of the sheet together, delimiters included (64 MB as UTF-16).
inline constexpr qint64 kMaxTextChars = qint64(32) * 1024 * 1024;
/// Bytes of one inflated XML part of a workbook package.
inline constexpr qint64 kMaxPartBytes = qint64(64) * 1024 * 1024;
/// Elements open at once in an XML part; the sheet itself needs about ten.
inline constexpr int kMaxXmlDepth = 64;
/// Attributes of one XML element, namespace declarations included; the reader checks them
/// for repeats in time quadratic in their number.
inline constexpr int kMaxXmlAttributes = 256;
/// Namespace declarations in scope at once; the reader looks every prefix up through them.
inline constexpr int kMaxXmlNamespaces = 64;

} // namespace ledrook::workbook_limits
