#pragma once

// The record layer of a BIFF5/BIFF8 workbook stream: records with the CONTINUE records that
// carry their overflow, a bounds-checked cursor over them and the string forms they hold.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringDecoder>

#include <cstdint>
#include <vector>

namespace ledrook {

namespace biff {
constexpr std::uint16_t kFormula = 0x0006;
constexpr std::uint16_t kEof = 0x000A;
constexpr std::uint16_t kDateMode = 0x0022;
constexpr std::uint16_t kFilePass = 0x002F;
constexpr std::uint16_t kContinue = 0x003C;
constexpr std::uint16_t kWindow1 = 0x003D;
constexpr std::uint16_t kCodePage = 0x0042;
constexpr std::uint16_t kBoundSheet = 0x0085;
constexpr std::uint16_t kMulRk = 0x00BD;
constexpr std::uint16_t kRString = 0x00D6;
constexpr std::uint16_t kXf = 0x00E0;
constexpr std::uint16_t kSst = 0x00FC;
constexpr std::uint16_t kLabelSst = 0x00FD;
constexpr std::uint16_t kNumber = 0x0203;
constexpr std::uint16_t kLabel = 0x0204;
constexpr std::uint16_t kBoolErr = 0x0205;
constexpr std::uint16_t kString = 0x0207;
constexpr std::uint16_t kRow = 0x0208;
constexpr std::uint16_t kRk = 0x027E;
constexpr std::uint16_t kFormat = 0x041E;
constexpr std::uint16_t kBof = 0x0809;
/// BOF records of BIFF2 to BIFF4, which this reader does not read.
constexpr std::uint16_t kOldBofs[] = { 0x0009, 0x0209, 0x0409 };
} // namespace biff

struct BiffRecord {
    std::uint16_t id = 0;
    /// The record's data, then the data of each CONTINUE record that follows it.
    std::vector<QByteArrayView> segments;
};

/// Reads records one after another from a position in the stream.
class BiffRecordReader {
public:
    BiffRecordReader(const QByteArray& stream, qsizetype offset);
    /// The next record; false at the end of the stream, or when a record runs past it
    /// (then `Truncated()`).
    bool Next(BiffRecord& record);
    bool Truncated() const { return m_truncated; }

private:
    bool ReadHeader(std::uint16_t& id, QByteArrayView& data);
    QByteArrayView m_stream;
    qsizetype m_offset;
    bool m_truncated = false;
};

/// Reads fields from a record and its continuations. Every read checks the bytes left and
/// returns false instead of reading past them.
class BiffCursor {
public:
    explicit BiffCursor(const BiffRecord& record);
    bool ReadU8(std::uint8_t& value);
    bool ReadU16(std::uint16_t& value);
    bool ReadU32(std::uint32_t& value);
    bool ReadDouble(double& value);
    bool ReadBytes(void* out, qsizetype count);
    bool Skip(qint64 count);
    bool AtEnd() const;

    /// A BIFF8 string: a character count of `countBytes` bytes (1 or 2), option flags, rich
    /// text and phonetic sizes when flagged, the characters, then the skipped runs and
    /// phonetic data. Characters split into a continuation start it with new option flags.
    bool ReadUnicodeString(int countBytes, QString& text);
    /// A BIFF5 string: a count of `countBytes` bytes, then bytes in the workbook's code page.
    bool ReadByteString(int countBytes, QStringDecoder& decoder, QString& text);

private:
    template <typename T> bool ReadLittleEndian(T& value);
    bool ReadCount(int countBytes, std::uint16_t& count);
    bool ReadChars(qint64 count, bool wide, QString& text);
    qsizetype LeftInSegment() const;
    bool NextSegment();

    const std::vector<QByteArrayView>& m_segments;
    std::size_t m_segment = 0;
    qsizetype m_position = 0;
};

} // namespace ledrook
