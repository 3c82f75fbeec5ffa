#pragma once

// Turning a workbook or CSV file that already holds IIF rows ("!TRNS", "TRNS", "SPL",
// "ENDTRNS", ...) into an IIF text file: only the separators and the encoding change; no
// transaction is read.

#include "common/Result.h"

#include <QString>

namespace ledrook {

/// The IIF file made from `fileName`: the same name with the extension ".IIF".
QString IIFLayoutOutputName(const QString& fileName);

/// A CSV line with Tabs in place of the commas that separate fields; a comma inside a quoted
/// field stays, and quotes stay as they are.
QString CommaSeparatedToTabs(const QString& line);

/// Reads `fileName` (CSV: as text, byte-order mark or ANSI; anything else: the active sheet of
/// a workbook) and writes its rows to `output`, Tab-separated, in the ANSI code page with
/// CR LF, replacing an existing file only once the whole file is written. The failure message
/// is technical; the caller shows its own text.
Status ConvertIIFLayoutFile(const QString& fileName, const QString& output);

} // namespace ledrook
