#pragma once

// Reading and writing whole text files. Files are written through a temporary file in the
// same folder that is synced to disk and renamed into place, so a failed write leaves the old
// file (or no file) untouched and a finished one survives a crash.

#include "common/Result.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QIODevice>
#include <QSaveFile>
#include <QString>
#include <QStringList>

namespace ledrook {

/// The position of the first CR or LF at or after `from`, or the text's size when none follows.
qsizetype NextLineBreak(QStringView text, qsizetype from);

/// Calls `onLine` with each line of `text`, split at CR LF, CR or LF. A final line break does
/// not add an empty line.
template <typename OnLine> void ForEachLine(QStringView text, OnLine&& onLine)
{
    qsizetype start = 0;
    const qsizetype n = text.size();
    for (qsizetype i = NextLineBreak(text, 0); i < n; i = NextLineBreak(text, i + 1)) {
        onLine(text.mid(start, i - start));
        if (text[i] == u'\r' && i + 1 < n && text[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    if (start < n)
        onLine(text.mid(start));
}

/// Splits text into lines as `ForEachLine` does.
QStringList SplitLines(QStringView text);

/// Writes lines in the ANSI code page, each followed by CR LF, without byte-order mark. Lines
/// are encoded in blocks as they come, so a large file never sits in memory whole.
class AnsiLineWriter {
public:
    explicit AnsiLineWriter(QIODevice& device)
        : m_device(device)
    {
    }
    void Write(QStringView line);
    /// Writes lines already encoded, each with its CR LF, after those written before.
    void WriteEncoded(QByteArrayView lines);
    /// Writes what is buffered; false when any write failed.
    bool Finish();

private:
    void WriteBlock();

    QIODevice& m_device;
    QString m_block;
    QByteArray m_bytes;
    bool m_ok = true;
};

/// A text file written line by line in the ANSI code page, that replaces the old file only
/// when `Commit` succeeds. Without a commit the old file (or no file) stays.
class AnsiTextFile {
public:
    explicit AnsiTextFile(const QString& fileName);
    void Write(QStringView line)
    {
        if (m_opened)
            m_writer.Write(line);
    }
    void Write(const QStringList& lines);
    /// Lines already in the ANSI code page, each with its CR LF.
    void WriteEncoded(QByteArrayView lines);
    /// The failure message names the file.
    Status Commit();

private:
    /// Starts putting what was written on disk every few megabytes.
    void StartWriteback();

    QSaveFile m_file;
    bool m_opened;
    AnsiLineWriter m_writer;
    /// Where the next writeback starts.
    qint64 m_writebackFrom = 0;
};

/// Writes each line in the ANSI code page followed by CR LF, without byte-order mark.
bool WriteAnsiLines(QIODevice& device, const QStringList& lines);
/// `WriteAnsiLines` into a file, atomically. The failure message names the file.
Status SaveAnsiTextFile(const QString& fileName, const QStringList& lines);
/// Writes bytes into a file, atomically. The failure message names the file.
Status SaveFileAtomically(const QString& fileName, const QByteArray& bytes);
/// Commits a file written through `QSaveFile` once its data reached the disk, so that a full
/// disk never replaces the old file. The failure message names the file.
Status CommitDurably(QSaveFile& file);

/// Reads the whole file.
Result<QByteArray> ReadFileBytes(const QString& fileName);

enum class TextEncoding { Utf8, Utf16LE, Utf16BE, Ansi };
/// The encoding that a byte-order mark announces (Ansi without one) and the mark's length.
TextEncoding DetectByteOrderMark(const QByteArray& bytes, int& markLength);
/// Decodes bytes by their byte-order mark; without one, in the ANSI code page.
QString DecodeWithByteOrderMark(const QByteArray& bytes);

} // namespace ledrook
