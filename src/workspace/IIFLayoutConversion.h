#pragma once

// Turning a workbook or CSV file that already holds IIF rows ("!TRNS", "TRNS", "SPL",
// "ENDTRNS", ...) into an IIF text file: only the separators and the encoding change; no
// transaction is read.

#include "common/Result.h"

#include <QString>
#include <QStringList>

namespace ledrook {

/// The IIF file made from `fileName`: the same name with the extension ".IIF".
QString IIFLayoutOutputName(const QString& fileName);

/// A CSV line with Tabs in place of the commas that separate fields; a comma inside a quoted
/// field stays, and quotes stay as they are.
QString CommaSeparatedToTabs(const QString& line);

/// Whether `lines` hold IIF rows: the first line that is not blank starts with a header field
/// ("!TRNS", "!ACCNT", ...). A bank statement does not, and copying it would give a file that
/// no import takes.
bool HasIIFLayout(const QStringList& lines);

/// What became of a conversion of a file with IIF layout.
struct IIFLayoutResult {
    enum class Outcome { Written, NoIIFLayout, Failed };
    Outcome outcome = Outcome::Failed;
    /// Why it failed, technical; empty unless `Failed`.
    QString failure;
    bool ok() const { return outcome == Outcome::Written; }
    const QString& message() const { return failure; }
};

/// Reads `fileName` (CSV: as text, byte-order mark or ANSI; anything else: the active sheet of
/// a workbook) and writes its rows to `output`, Tab-separated, in the ANSI code page with
/// CR LF, replacing an existing file only once the whole file is written. A file without IIF
/// layout is not written.
IIFLayoutResult ConvertIIFLayoutFile(const QString& fileName, const QString& output);

} // namespace ledrook
