/*
 * Reads a file in pieces that end at line feeds, keeping one buffer across calls. Each Next moves
 * the bytes after the last piece's final line feed to the front, reads more until a line feed
 * shows or the file ends, and hands out the bytes up to and including the last line feed.
 * ReadFileAt stands apart: a positioned read with pread on the file's descriptor.
 */
#include "common/FilePieces.h"

#include <cerrno>
#include <cstring>

#include <unistd.h>

namespace ledrook {

FilePieces::FilePieces(QFile& file, qsizetype pieceBytes)
    : m_file(file)
    , m_pieceBytes(pieceBytes)
{
}

bool FilePieces::Next(QByteArrayView& piece)
{
    // What followed the last line feed of the previous piece starts this one.
    const qsizetype carried = m_filled - m_pieceEnd;
    // The carried bytes may overlap their new place, hence memmove.
    if (m_pieceEnd > 0 && carried > 0)
        std::memmove(m_buffer.data(), m_buffer.constData() + m_pieceEnd, static_cast<size_t>(carried));
    m_filled = carried;
    m_pieceEnd = 0;
    while (true) {
        if (!m_atEnd) {
            // The buffer grows only when the carried bytes and a full piece would not fit, so one
            // long line enlarges it for the rest of the reading.
            if (m_buffer.size() < m_filled + m_pieceBytes)
                m_buffer.resize(m_filled + m_pieceBytes);
            const qint64 read = m_file.read(m_buffer.data() + m_filled, m_pieceBytes);
            if (read < 0)
                return false;
            // A read of 0 marks the end; the last piece is every byte left, empty when none is.
            m_atEnd = read == 0;
            m_filled += read;
        }
        if (m_atEnd) {
            m_pieceEnd = m_filled;
            break;
        }
        // Carried bytes hold no line feed, so the line feed found is always in the bytes just
        // read.
        const qsizetype feed = QByteArrayView(m_buffer.constData(), m_filled).lastIndexOf('\n');
        if (feed >= 0) {
            m_pieceEnd = feed + 1;
            break;
        }
        // A line longer than a piece: read on until it ends.
    }
    piece = QByteArrayView(m_buffer.constData(), m_pieceEnd);
    return true;
}

bool ReadFileAt(const QFile& file, qint64 offset, char* data, qsizetype size)
{
    const int handle = file.handle();
    if (handle < 0)
        return false;
    qsizetype done = 0;
    while (done < size) {
        const ssize_t read = ::pread(handle, data + done, static_cast<size_t>(size - done), offset + done);
        // A read interrupted by a signal is tried again.
        if (read < 0 && errno == EINTR)
            continue;
        // 0 means the file ended before `size` bytes.
        if (read <= 0)
            return false;
        done += read;
    }
    return true;
}

} // namespace ledrook
