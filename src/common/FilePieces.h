#pragma once

// A large text file read a piece at a time into one reused buffer, so that reading it touches
// a few MiB of fresh memory instead of a block the size of the file.

#include <QByteArray>
#include <QByteArrayView>
#include <QFile>

namespace ledrook {

class FilePieces {
public:
    /// Reads `file` from where it stands, about `pieceBytes` at a time.
    explicit FilePieces(QFile& file, qsizetype pieceBytes = qsizetype(4) << 20);

    /// The next piece: every piece but the last ends after a line feed, so no line and no
    /// character of an encoding in which a line feed is never part of another character is
    /// cut apart. Empty at the end of the file; false when reading failed. A piece stays valid
    /// until the next call.
    bool Next(QByteArrayView& piece);

private:
    QFile& m_file;
    qsizetype m_pieceBytes;
    QByteArray m_buffer;
    /// Bytes read into the buffer, and the end of the piece handed out last.
    qsizetype m_filled = 0;
    qsizetype m_pieceEnd = 0;
    bool m_atEnd = false;
};

/// Reads `size` bytes of the open local `file` from `offset` into `data`, leaving the file's
/// position as it was; threads may read one file at once. False when the bytes are not all
/// there (the file changed) or reading failed.
bool ReadFileAt(const QFile& file, qint64 offset, char* data, qsizetype size);

} // namespace ledrook
