/*
 * Tests the BIFF record layer. Record frames a payload as a record, BiffRecordReader splits a byte
 * stream into records, and BiffCursor reads values out of one record, crossing into its CONTINUE
 * segments. Each test builds a stream in memory and reads it with a reader. It then checks either
 * the cursor's reads or the reader's end-of-stream and Truncated state.
 */
#include "reading/workbook/BiffRecords.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace ledrook {
namespace {

// Puts a four-byte header before the payload: the record id, then the payload length, each as a
// little-endian 16-bit value with the low byte first.
QByteArray Record(quint16 id, const QByteArray& data)
{
    QByteArray bytes;
    bytes.append(char(id & 0xFF)).append(char(id >> 8));
    bytes.append(char(data.size() & 0xFF)).append(char(data.size() >> 8));
    return bytes + data;
}

// If the stream yields no record, the calling test fails, but the default record is still returned
// so the caller can go on. The record views stream, so the caller's stream must outlive it.
BiffRecord ReadOne(const QByteArray& stream)
{
    BiffRecordReader reader(stream, 0);
    BiffRecord record;
    EXPECT_TRUE(reader.Next(record));
    return record;
}

// An SST string of 6 characters: "abc" one byte each in the record, then "ЖЖЖ" two bytes
// each in the CONTINUE record, whose first byte gives the new width; its rich-text runs and
// phonetic block also run over into the continuation.
TEST(BiffCursorTest, StringSwitchesWidthInItsContinuation)
{
    const QByteArray head = QByteArray::fromHex("0600"
                                                "0c"
                                                "0100"
                                                "02000000")
        + QByteArray("abc");
    const QByteArray tail = QByteArray::fromHex("01"
                                                "1604"
                                                "1604"
                                                "1604"
                                                "00000000"
                                                "ffff")
        + QByteArray("Z");
    const QByteArray stream = Record(biff::kSst, head) + Record(biff::kContinue, tail);
    const BiffRecord record = ReadOne(stream);
    // The SST record and its CONTINUE record come back as one record with two segments, which is
    // the form the cursor needs to read across the boundary.
    ASSERT_EQ(record.segments.size(), 2u);
    BiffCursor cursor(record);
    QString text;
    ASSERT_TRUE(cursor.ReadUnicodeString(2, text));
    EXPECT_EQ(text, QStringLiteral("abcЖЖЖ"));
    std::uint8_t next = 0;
    // Reading 'Z' right after the string and then reaching AtEnd shows that the cursor consumed
    // the runs and phonetic bytes in the continuation, no more and no less.
    ASSERT_TRUE(cursor.ReadU8(next));
    EXPECT_EQ(next, 'Z');
    EXPECT_TRUE(cursor.AtEnd());
}

TEST(BiffCursorTest, RefusesToReadPastTheRecord)
{
    struct Case {
        const char* name;
        QByteArray data;
    };
    const Case cases[] {
        { "count past the end", QByteArray::fromHex("05") },
        { "characters past the end",
            QByteArray::fromHex("0500"
                                "00")
                + QByteArray("abc") },
        { "half a wide character",
            QByteArray::fromHex("0100"
                                "01"
                                "41") },
        { "phonetic block past the end",
            QByteArray::fromHex("0100"
                                "04"
                                "ffffff7f")
                + QByteArray("a") },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray stream = Record(biff::kLabel, c.data); // the record views these bytes
        // stream is a named local rather than a temporary, so the bytes the record views stay
        // alive while cursor reads them.
        const BiffRecord record = ReadOne(stream);
        BiffCursor cursor(record);
        QString text;
        // Every case must fail. A success would mean the cursor read bytes beyond the record's
        // payload.
        EXPECT_FALSE(cursor.ReadUnicodeString(2, text));
    }
}

TEST(BiffRecordReaderTest, TruncatedRecordEndsTheStream)
{
    const QByteArray stream
        = Record(biff::kNumber, QByteArray(14, '\0')) + Record(biff::kLabel, "abc").left(6);
    BiffRecordReader reader(stream, 0);
    BiffRecord record;
    ASSERT_TRUE(reader.Next(record));
    EXPECT_EQ(record.id, biff::kNumber);
    // A failed Next together with Truncated set separates a cut-off record from a clean end of
    // stream.
    EXPECT_FALSE(reader.Next(record));
    EXPECT_TRUE(reader.Truncated());
}

TEST(BiffRecordReaderTest, PaddingAfterTheLastRecordIsNoRecord)
{
    // Three trailing zero bytes are too few to form a 4-byte header, so they end the stream
    // without counting as truncation.
    const QByteArray stream = Record(biff::kEof, QByteArray()) + QByteArray(3, '\0');
    BiffRecordReader reader(stream, 0);
    BiffRecord record;
    ASSERT_TRUE(reader.Next(record));
    EXPECT_FALSE(reader.Next(record));
    EXPECT_FALSE(reader.Truncated());
}

} // namespace
} // namespace ledrook
