#pragma once

// Reading and writing whole text files. Files are written through a temporary file in the
// same folder that is synced to disk and renamed into place, so a failed write leaves the old
// file (or no file) untouched and a finished one survives a crash.

#include "common/Result.h"

#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <QStringList>

namespace ledrook {

/// Splits text into lines at CR LF, CR or LF. A final line break does not add an empty line.
QStringList SplitLines(QStringView text);

/// Writes each line in the ANSI code page followed by CR LF, without byte-order mark.
bool WriteAnsiLines(QIODevice& device, const QStringList& lines);
/// `WriteAnsiLines` into a file, atomically. The failure message names the file.
Status SaveAnsiTextFile(const QString& fileName, const QStringList& lines);
/// Writes bytes into a file, atomically. The failure message names the file.
Status SaveFileAtomically(const QString& fileName, const QByteArray& bytes);

/// Reads the whole file.
Result<QByteArray> ReadFileBytes(const QString& fileName);

enum class TextEncoding { Utf8, Utf16LE, Utf16BE, Ansi };
/// The encoding that a byte-order mark announces (Ansi without one) and the mark's length.
TextEncoding DetectByteOrderMark(const QByteArray& bytes, int& markLength);
/// Decodes bytes by their byte-order mark; without one, in the ANSI code page.
QString DecodeWithByteOrderMark(const QByteArray& bytes);

} // namespace ledrook
