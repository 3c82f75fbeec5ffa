/*
 * Splits a workbook stream into records and reads typed fields from them. BiffRecordReader walks
 * 4-byte headers (a little-endian id, then a length) and gathers each record with the CONTINUE
 * records right after it into one BiffRecord, whose segments are views into the stream's bytes.
 * BiffCursor then reads across those segments in order and steps into the next one whenever the
 * current one is used up. The cursor holds a reference to the record's segments, so the stream and
 * the record must outlive it. The string reads handle the option-flag byte that starts a
 * continuation splitting a BIFF8 string's characters.
 */
#include "reading/workbook/BiffRecords.h"

#include <QtEndian>

#include <cstring>

namespace ledrook {

namespace {

// Bits of the BIFF8 string option byte: two-byte characters, a phonetic size present, and a rich
// text run count present.
constexpr std::uint8_t kHighByteFlag = 0x01;
constexpr std::uint8_t kPhoneticFlag = 0x04;
constexpr std::uint8_t kRichTextFlag = 0x08;
// Each rich text run takes four bytes, which are skipped after the characters.
constexpr qint64 kRichRunBytes = 4;

} // namespace

BiffRecordReader::BiffRecordReader(const QByteArray& stream, qsizetype offset)
    : m_stream(stream)
    , m_offset(offset)
{
}

bool BiffRecordReader::ReadHeader(std::uint16_t& id, QByteArrayView& data)
{
    // Fewer than four bytes cannot hold a header. Moving the offset to the end makes every later
    // call stop too, without marking truncation.
    if (m_offset + 4 > m_stream.size()) {
        // Some writers pad the stream's end with zeros or a partial sector.
        m_offset = m_stream.size();
        return false;
    }
    const auto* header = reinterpret_cast<const uchar*>(m_stream.data() + m_offset);
    id = qFromLittleEndian<quint16>(header);
    const qsizetype length = qFromLittleEndian<quint16>(header + 2);
    // A length that runs past the stream marks it truncated. For example, with 10 bytes left a
    // length of 8 needs 12.
    if (m_offset + 4 + length > m_stream.size()) {
        m_truncated = true;
        m_offset = m_stream.size();
        return false;
    }
    data = m_stream.sliced(m_offset + 4, length);
    m_offset += 4 + length;
    return true;
}

bool BiffRecordReader::Next(BiffRecord& record)
{
    record.segments.clear();
    QByteArrayView data;
    if (!ReadHeader(record.id, data))
        return false;
    record.segments.push_back(data);
    // A CONTINUE record is recognised by its id alone before ReadHeader consumes it. Any other id
    // is left for the next call.
    while (m_offset + 4 <= m_stream.size()
        && qFromLittleEndian<quint16>(m_stream.data() + m_offset) == biff::kContinue) {
        std::uint16_t id = 0;
        // A truncated continuation fails the whole record and leaves Truncated() set.
        if (!ReadHeader(id, data))
            return false;
        record.segments.push_back(data);
    }
    return true;
}

BiffCursor::BiffCursor(const BiffRecord& record)
    : m_segments(record.segments)
{
}

qsizetype BiffCursor::LeftInSegment() const
{
    return m_segment < m_segments.size() ? m_segments[m_segment].size() - m_position : 0;
}

bool BiffCursor::NextSegment()
{
    if (m_segment + 1 >= m_segments.size())
        return false;
    ++m_segment;
    m_position = 0;
    return true;
}

bool BiffCursor::AtEnd() const
{
    if (LeftInSegment() > 0)
        return false;
    // Empty continuations after the current segment count as nothing left, so a read that ends
    // exactly at a segment boundary is at the end.
    for (std::size_t s = m_segment + 1; s < m_segments.size(); ++s) {
        if (!m_segments[s].isEmpty())
            return false;
    }
    return true;
}

bool BiffCursor::ReadBytes(void* out, qsizetype count)
{
    auto* target = static_cast<char*>(out);
    while (count > 0) {
        // Copies run across segment boundaries. Running out of segments returns false, and out may
        // then hold a partial copy.
        if (LeftInSegment() == 0 && !NextSegment())
            return false;
        const qsizetype n = std::min(count, LeftInSegment());
        std::memcpy(target, m_segments[m_segment].data() + m_position, static_cast<std::size_t>(n));
        target += n;
        m_position += n;
        count -= n;
    }
    return true;
}

bool BiffCursor::Skip(qint64 count)
{
    while (count > 0) {
        if (LeftInSegment() == 0 && !NextSegment())
            return false;
        const qsizetype n = static_cast<qsizetype>(std::min<qint64>(count, LeftInSegment()));
        m_position += n;
        count -= n;
    }
    return true;
}

bool BiffCursor::ReadU8(std::uint8_t& value)
{
    return ReadBytes(&value, 1);
}

template <typename T> bool BiffCursor::ReadLittleEndian(T& value)
{
    // The bytes are gathered first so that a value split across two segments still decodes in
    // order.
    uchar bytes[sizeof(T)];
    if (!ReadBytes(bytes, sizeof bytes))
        return false;
    value = qFromLittleEndian<T>(bytes);
    return true;
}

bool BiffCursor::ReadU16(std::uint16_t& value)
{
    return ReadLittleEndian(value);
}

bool BiffCursor::ReadU32(std::uint32_t& value)
{
    return ReadLittleEndian(value);
}

bool BiffCursor::ReadDouble(double& value)
{
    quint64 bits = 0;
    if (!ReadLittleEndian(bits))
        return false;
    // The eight little-endian bytes are the double's bit pattern, so they are copied rather than
    // converted.
    std::memcpy(&value, &bits, sizeof value);
    return true;
}

bool BiffCursor::ReadCount(int countBytes, std::uint16_t& count)
{
    // Any countBytes other than 2 reads a one-byte count.
    if (countBytes == 2)
        return ReadU16(count);
    std::uint8_t shortCount = 0;
    if (!ReadU8(shortCount))
        return false;
    count = shortCount;
    return true;
}

bool BiffCursor::ReadChars(qint64 count, bool wide, QString& text)
{
    text.clear();
    // The reservation is capped at 65536 so that a large count cannot allocate a big buffer before
    // any character is read.
    text.reserve(static_cast<qsizetype>(std::min<qint64>(count, 0x10000)));
    while (count > 0) {
        // At a segment boundary inside the characters, the continuation starts with a new flag
        // byte that can switch between one- and two-byte characters.
        if (LeftInSegment() == 0) {
            std::uint8_t flags = 0;
            if (!NextSegment() || !ReadU8(flags))
                return false;
            wide = (flags & kHighByteFlag) != 0;
        }
        const int width = wide ? 2 : 1;
        // With wide characters and 5 bytes left, 2 characters are read. The leftover byte then
        // gives n of 0 on the next pass.
        const qsizetype n = static_cast<qsizetype>(std::min<qint64>(count, LeftInSegment() / width));
        if (n == 0)
            return false; // half a character before the segment's end
        const char* data = m_segments[m_segment].data() + m_position;
        if (wide) {
            const qsizetype start = text.size();
            text.resize(start + n);
            qFromLittleEndian<char16_t>(data, n, text.data() + start);
        } else {
            // Narrow characters are Latin-1, one code point per byte.
            text.append(QLatin1StringView(data, n));
        }
        m_position += n * width;
        count -= n;
    }
    return true;
}

bool BiffCursor::ReadUnicodeString(int countBytes, QString& text)
{
    std::uint16_t count = 0;
    std::uint8_t flags = 0;
    if (!ReadCount(countBytes, count) || !ReadU8(flags))
        return false;
    std::uint16_t runs = 0;
    std::uint32_t phoneticBytes = 0;
    // The run count comes before the phonetic size, and both come before the characters.
    if ((flags & kRichTextFlag) && !ReadU16(runs))
        return false;
    if ((flags & kPhoneticFlag) && !ReadU32(phoneticBytes))
        return false;
    // The run count times 4 is computed as qint64, so 65535 runs give 262140 bytes to skip.
    return ReadChars(count, (flags & kHighByteFlag) != 0, text) && Skip(runs * kRichRunBytes)
        && Skip(phoneticBytes);
}

bool BiffCursor::ReadByteString(int countBytes, QStringDecoder& decoder, QString& text)
{
    std::uint16_t count = 0;
    if (!ReadCount(countBytes, count))
        return false;
    QByteArray bytes(count, Qt::Uninitialized);
    if (!ReadBytes(bytes.data(), count))
        return false;
    // Resetting drops any state left in the shared decoder by the previous string, so each string
    // decodes on its own.
    decoder.resetState();
    text = decoder.decode(bytes);
    return true;
}

} // namespace ledrook
