#pragma once

// Decoding CSV and TXT statement files into text lines, in the encoding the user chose or
// one detected from the bytes.

#include "common/Result.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

namespace ledrook {

/// The entries of the "Input encoding" choice, default first.
QStringList InputEncodingNames();

enum class InputDecoding { Automatic, Utf8, Ansi, Utf16LE, Hebrew, Japanese, Polish, None };

/// The decoding an "Input encoding" text selects; `None` when it names no known decoding.
InputDecoding DecodingForInputEncoding(const QString& encodingName);

/// Decodes file bytes into lines split at CR LF, CR or LF. The automatic decoding follows the
/// byte-order mark, else takes valid UTF-8 as UTF-8 and other bytes as ANSI, with the
/// "©" and single-long-line rules for files whose encoding the bytes do not tell.
QStringList DecodeStatementText(const QByteArray& bytes, InputDecoding decoding);

/// Reads and decodes a statement file. The failure message is for the log; the caller shows
/// its own text.
Result<QStringList> ReadTextStatementLines(const QString& fileName, InputDecoding decoding);

/// The lines of the first block of a statement file larger than one block, decoded as the
/// whole file would be, so that binary data is told without reading gigabytes of it. Nothing
/// when the file fits in one block (its whole reading tells) or cannot be read.
std::optional<QStringList> ReadFirstBlockLines(const QString& fileName, InputDecoding decoding);

/// TXT exports separate columns by runs of spaces: the first space of every run of two or
/// more after text, and a space before "$" after text, become Tabs. Lines that already hold a
/// Tab stay as they are.
void ConvertSpacedColumnsToTabs(QStringList& lines);

} // namespace ledrook
