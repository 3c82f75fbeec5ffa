/*
 * Tests ReadWorkbookStream against compound files built byte by byte. CompoundBuilder lays out a
 * header, one allocation-table sector, one directory sector and the stream's data, stored either
 * in ordinary sectors or in 64-byte mini pieces. An optional damage callback then corrupts the
 * finished bytes. The tests check three things: intact files return the stream unchanged and flag
 * a "BOOK" stream, damaged chains, sizes and headers return an error message, and the directory
 * search stops on cycles.
 */
#include "reading/workbook/CompoundFile.h"

#include <QtEndian>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace ledrook {
namespace {

constexpr quint32 kEnd = 0xFFFFFFFE;
constexpr quint32 kFree = 0xFFFFFFFF;
constexpr quint32 kFatSector = 0xFFFFFFFD;

// Writes a little-endian 32-bit value at a byte offset. The caller must keep offset + 4 within
// bytes.
void Put32(QByteArray& bytes, qsizetype offset, quint32 value)
{
    qToLittleEndian<quint32>(value, bytes.data() + offset);
}

/// A version 3 compound file (512-byte sectors) with one stream in the root storage: sector 0
/// holds the allocation table, sector 1 the directory, then the stream's sectors, or for a
/// stream under 4096 bytes the mini allocation table and the root's mini stream.
struct CompoundBuilder {
    QString name = QStringLiteral("Workbook");
    QByteArray stream;
    quint8 streamType = 2;

    // Sector n starts at file offset 512 * (n + 1), because the header fills the first 512 bytes.
    // Example: a 300-byte stream is mini. It needs (300 + 63) / 64 = 5 pieces and (320 + 511) /
    // 512 = 1 container sector, so the file is 512 * (3 + 1 + 1) = 2560 bytes. A 5000-byte stream
    // needs (5000 + 511) / 512 = 10 sectors, making the file 512 * 13 bytes.
    QByteArray Build(const std::function<void(QByteArray&)>& damage = {}) const
    {
        const bool mini = stream.size() < 4096;
        const qsizetype dataSectors = (stream.size() + 511) / 512;
        const qsizetype miniPieces = (stream.size() + 63) / 64;
        const qsizetype containerSectors = (miniPieces * 64 + 511) / 512;
        QByteArray file(512 * (3 + (mini ? 1 + containerSectors : dataSectors)), '\0');
        file.replace(0, 8, QByteArray::fromHex("d0cf11e0a1b11ae1"));
        qToLittleEndian<quint16>(0x3E, file.data() + 24);
        qToLittleEndian<quint16>(3, file.data() + 26);
        qToLittleEndian<quint16>(0xFFFE, file.data() + 28);
        qToLittleEndian<quint16>(9, file.data() + 30);
        qToLittleEndian<quint16>(6, file.data() + 32);
        Put32(file, 44, 1);
        Put32(file, 48, 1);
        // The 4096 written here equals the limit that chooses mini above, so a 4096-byte stream
        // goes to ordinary sectors and anything smaller goes to the mini stream.
        Put32(file, 56, 4096);
        Put32(file, 60, mini ? 2 : kEnd);
        Put32(file, 64, mini ? 1 : 0);
        Put32(file, 68, kEnd);
        // Only the first of these 109 slots names an allocation-table sector, which is sector 0.
        // The "allocation table beyond the file" case rewrites this slot.
        for (int i = 0; i < 109; ++i)
            Put32(file, 76 + 4 * i, i == 0 ? 0 : kFree);
        const qsizetype fat = 512;
        for (int i = 0; i < 128; ++i)
            Put32(file, fat + 4 * i, kFree);
        // Entry 0 marks sector 0 as holding the table itself, and entry 1 ends the one-sector
        // directory chain.
        Put32(file, fat, kFatSector);
        Put32(file, fat + 4, kEnd);
        // Links count sectors from first onward: each entry names the next sector and the last one
        // ends the chain. For 5000 bytes, chain(2, 10) links sectors 2 to 11.
        const auto chain = [&](quint32 first, qsizetype count) {
            for (qsizetype i = 0; i < count; ++i)
                Put32(file, fat + 4 * (first + i), i + 1 < count ? quint32(first + i + 1) : kEnd);
        };
        const quint32 dataStart = mini ? 3 : 2;
        if (mini) {
            chain(2, 1);
            chain(3, containerSectors);
            const qsizetype miniFat = 512 * 3;
            for (int i = 0; i < 128; ++i)
                Put32(file, miniFat + 4 * i, i + 1 < miniPieces ? quint32(i + 1) : (i < miniPieces ? kEnd : kFree));
        } else {
            chain(2, dataSectors);
        }
        // Copies the stream to the first data sector. That is sector 2 for ordinary storage, or
        // sector 3, the mini container, where the pieces sit back to back from piece 0.
        file.replace(512 * (1 + dataStart), stream.size(), stream);
        const qsizetype directory = 512 * 2;
        // Each 128-byte directory entry gets its UTF-16 name, the name length in bytes including
        // the terminator, its type, both sibling links set free, a child, a first sector and a
        // size.
        const auto entry = [&](int index, const QString& entryName, quint8 type, quint32 child, quint32 start, quint32 size) {
            const qsizetype at = directory + 128 * index;
            for (qsizetype c = 0; c < entryName.size(); ++c)
                qToLittleEndian<quint16>(entryName[c].unicode(), file.data() + at + 2 * c);
            qToLittleEndian<quint16>(quint16(2 * (entryName.size() + 1)), file.data() + at + 64);
            file[at + 66] = char(type);
            Put32(file, at + 68, kFree);
            Put32(file, at + 72, kFree);
            Put32(file, at + 76, child);
            Put32(file, at + 116, start);
            Put32(file, at + 120, size);
        };
        // The root names entry 1 as its child. For a mini stream it also owns the container from
        // sector 3, with a size rounded up to whole 64-byte pieces.
        entry(0, QStringLiteral("Root Entry"), 5, 1, mini ? 3 : kEnd, mini ? quint32(miniPieces * 64) : 0);
        entry(1, name, streamType, kFree, mini ? 0 : dataStart, quint32(stream.size()));
        if (damage)
            damage(file);
        return file;
    }
};

// The period of 251 divides neither 512 nor 64, so in these small files a sector or piece read
// from the wrong place gives bytes that differ from the expected ones.
QByteArray Pattern(qsizetype size)
{
    QByteArray bytes(size, '\0');
    for (qsizetype i = 0; i < size; ++i)
        bytes[i] = char(i * 7 % 251);
    return bytes;
}

TEST(CompoundFileTest, ReadsTheWorkbookStreamFromSectorsOrFromTheMiniStream)
{
    // 4096 sits exactly at the limit and uses ordinary sectors. 64 fills one mini piece exactly. 1
    // leaves 63 padding bytes that must not appear in the result.
    for (const qsizetype size : { 5000, 4096, 300, 64, 1 }) {
        SCOPED_TRACE(size);
        CompoundBuilder builder;
        builder.stream = Pattern(size);
        const Result<WorkbookStream> read = ReadWorkbookStream(builder.Build());
        ASSERT_TRUE(read.ok()) << read.message().toStdString();
        EXPECT_EQ(read.value().bytes, builder.stream);
        EXPECT_FALSE(read.value().book);
    }
    // A stream named "BOOK" instead of "Workbook" is read as well, with book set. At 700 bytes it
    // comes from the mini stream.
    CompoundBuilder excel95;
    excel95.name = QStringLiteral("BOOK");
    excel95.stream = Pattern(700);
    const Result<WorkbookStream> book = ReadWorkbookStream(excel95.Build());
    ASSERT_TRUE(book.ok());
    EXPECT_TRUE(book.value().book);
}

TEST(CompoundFileTest, DamagedContainersFailWithoutReadingOutsideOrLooping)
{
    struct Case {
        const char* name;
        qsizetype streamSize;
        std::function<void(QByteArray&)> damage;
    };
    // Entry n of the table sits at 512 + 4n. So the first case points sector 4 back to sector 2,
    // making 2, 3, 4, 2, and the mini cases rewrite mini entry 1 at 512 * 3 + 4.
    const std::vector<Case> cases {
        { "sector chain loops", 5000, [](QByteArray& f) { Put32(f, 512 + 4 * 4, 2); } },
        { "sector beyond the file", 5000, [](QByteArray& f) { Put32(f, 512 + 4 * 3, 90000); } },
        { "chain shorter than the stream", 5000, [](QByteArray& f) { Put32(f, 512 + 4 * 3, kEnd); } },
        { "mini chain loops", 300, [](QByteArray& f) { Put32(f, 512 * 3 + 4, 0); } },
        { "mini piece beyond the mini stream", 300, [](QByteArray& f) { Put32(f, 512 * 3 + 4, 4000); } },
        { "allocation table beyond the file", 5000, [](QByteArray& f) { Put32(f, 76, 70000); } },
        { "more table sectors than the file", 5000, [](QByteArray& f) { Put32(f, 44, 1000); } },
        { "directory chain loops", 5000, [](QByteArray& f) { Put32(f, 512 + 4, 1); } },
        { "unknown sector size", 5000, [](QByteArray& f) { qToLittleEndian<quint16>(10, f.data() + 30); } },
        { "stream larger than the file", 5000, [](QByteArray& f) { Put32(f, 1024 + 128 + 120, 0x7FFFFFFF); } },
        { "truncated header", 5000, [](QByteArray& f) { f.truncate(300); } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CompoundBuilder builder;
        builder.stream = Pattern(c.streamSize);
        // Each case must end in a failed result with a message, neither reading past the buffer
        // nor hanging.
        const Result<WorkbookStream> read = ReadWorkbookStream(builder.Build(c.damage));
        EXPECT_FALSE(read.ok());
        EXPECT_FALSE(read.message().isEmpty());
    }
}

TEST(CompoundFileTest, OnlyAStreamOfTheRootStorageIsTheWorkbook)
{
    CompoundBuilder storage;
    storage.stream = Pattern(5000);
    storage.streamType = 1; // a storage named "Workbook" holds no bytes
    EXPECT_FALSE(ReadWorkbookStream(storage.Build()).ok());

    // Siblings that point at each other end the search instead of looping.
    CompoundBuilder cyclic;
    cyclic.name = QStringLiteral("Other");
    cyclic.stream = Pattern(5000);
    const Result<WorkbookStream> read = ReadWorkbookStream(cyclic.Build([](QByteArray& f) {
        // Both sibling links of entry 1 name entry 1 itself, so following them leads back to the
        // same entry forever.
        Put32(f, 1024 + 128 + 68, 1);
        Put32(f, 1024 + 128 + 72, 1);
    }));
    EXPECT_FALSE(read.ok());
    EXPECT_EQ(read.message(), QStringLiteral("no workbook stream in the compound file"));
}

} // namespace
} // namespace ledrook
