#include "reading/workbook/CompoundFile.h"

#include <QString>
#include <QtEndian>

#include <algorithm>
#include <vector>

namespace ledrook {

namespace {

// Larger streams are refused rather than read into memory.
constexpr qint64 kMaxStreamBytes = qint64(512) * 1024 * 1024;

constexpr std::uint32_t kEndOfChain = 0xFFFFFFFE;
constexpr std::uint32_t kNoEntry = 0xFFFFFFFF;
constexpr int kHeaderBytes = 512;
constexpr int kHeaderFatSectors = 109;
constexpr int kDirectoryEntryBytes = 128;
constexpr int kMiniSectorBytes = 64;
constexpr int kMaxNameChars = 31;

enum EntryType : std::uint8_t { kStream = 2, kRoot = 5 };

struct DirectoryEntry {
    QString name;
    std::uint8_t type = 0;
    std::uint32_t left = kNoEntry;
    std::uint32_t right = kNoEntry;
    std::uint32_t child = kNoEntry;
    std::uint32_t start = kEndOfChain;
    qint64 size = 0;
};

/// An OLE2 compound file read from memory: its sector allocation table, its directory and
/// the streams they describe. Every index and chain is checked against the file, so that a
/// damaged container fails instead of reading out of bounds or looping.
class CompoundFile {
public:
    explicit CompoundFile(const QByteArray& file)
        : m_file(file)
    {
    }

    bool Open();
    /// The stream among the root's children named `name` (ASCII, without regard to case).
    const DirectoryEntry* RootStream(QStringView name) const;
    bool ReadStream(const DirectoryEntry& entry, QByteArray& bytes) const;

private:
    std::uint32_t U32(qint64 offset) const
    {
        return qFromLittleEndian<quint32>(m_file.constData() + offset);
    }
    std::uint16_t U16(qint64 offset) const
    {
        return qFromLittleEndian<quint16>(m_file.constData() + offset);
    }
    qint64 SectorOffset(std::uint32_t sector) const { return (qint64(sector) + 1) << m_sectorShift; }
    bool SectorInFile(std::uint32_t sector) const { return SectorOffset(sector) + m_sectorBytes <= m_file.size(); }
    /// The sectors of a chain in `table`, at most `limit` of them; false for a chain that
    /// leaves the table, loops or is longer.
    static bool Chain(const std::vector<std::uint32_t>& table, std::uint32_t start, std::size_t limit,
        std::vector<std::uint32_t>& sectors);
    bool ReadFat();
    bool ReadDirectory();
    bool ReadMiniStream();
    /// The bytes of a chain of whole sectors, cut to `size`.
    bool ReadChain(std::uint32_t start, qint64 size, QByteArray& bytes) const;

    /// Padded to whole sectors: some writers leave the last one short.
    QByteArray m_file;
    int m_sectorShift = 9;
    qint64 m_sectorBytes = 512;
    std::vector<std::uint32_t> m_fat;
    std::vector<std::uint32_t> m_miniFat;
    QByteArray m_miniStream;
    std::vector<DirectoryEntry> m_entries;
};

bool CompoundFile::Chain(
    const std::vector<std::uint32_t>& table, std::uint32_t start, std::size_t limit, std::vector<std::uint32_t>& sectors)
{
    sectors.clear();
    for (std::uint32_t sector = start; sector != kEndOfChain; sector = table[sector]) {
        // A chain visits each sector once, so it cannot be longer than the table.
        if (sector >= table.size() || sectors.size() >= limit || sectors.size() >= table.size())
            return false;
        sectors.push_back(sector);
    }
    return true;
}

bool CompoundFile::Open()
{
    if (m_file.size() < kHeaderBytes || U16(28) != 0xFFFE)
        return false;
    m_sectorShift = U16(30);
    if (m_sectorShift != 9 && m_sectorShift != 12)
        return false;
    m_sectorBytes = qint64(1) << m_sectorShift;
    if (const qint64 partial = m_file.size() % m_sectorBytes; partial != 0)
        m_file.append(QByteArray(static_cast<qsizetype>(m_sectorBytes - partial), '\0'));
    return ReadFat() && ReadDirectory() && ReadMiniStream();
}

bool CompoundFile::ReadFat()
{
    const std::uint32_t fatSectors = U32(44);
    const qint64 entriesPerSector = m_sectorBytes / 4;
    // The table cannot name more sectors than the file holds.
    const qint64 fileSectors = m_file.size() / m_sectorBytes;
    if (fatSectors > fileSectors)
        return false;
    std::vector<std::uint32_t> fatList;
    for (int i = 0; i < kHeaderFatSectors && fatList.size() < fatSectors; ++i)
        fatList.push_back(U32(76 + 4 * i));
    // Further FAT sectors are listed in a chain of DIFAT sectors, each ending with the next.
    std::uint32_t difat = U32(68);
    for (qint64 steps = 0; fatList.size() < fatSectors; ++steps) {
        if (steps > fileSectors || !SectorInFile(difat))
            return false;
        const qint64 base = SectorOffset(difat);
        for (qint64 i = 0; i < entriesPerSector - 1 && fatList.size() < fatSectors; ++i)
            fatList.push_back(U32(base + 4 * i));
        difat = U32(base + 4 * (entriesPerSector - 1));
    }
    m_fat.reserve(static_cast<std::size_t>(fatSectors * entriesPerSector));
    for (const std::uint32_t sector : fatList) {
        if (!SectorInFile(sector))
            return false;
        const qint64 base = SectorOffset(sector);
        for (qint64 i = 0; i < entriesPerSector; ++i)
            m_fat.push_back(U32(base + 4 * i));
    }
    return true;
}

bool CompoundFile::ReadChain(std::uint32_t start, qint64 size, QByteArray& bytes) const
{
    std::vector<std::uint32_t> sectors;
    const auto needed = static_cast<std::size_t>((size + m_sectorBytes - 1) / m_sectorBytes);
    if (!Chain(m_fat, start, size < 0 ? m_fat.size() : needed, sectors))
        return false;
    if (size >= 0 && sectors.size() < needed)
        return false;
    bytes.clear();
    bytes.reserve(static_cast<qsizetype>(sectors.size() * m_sectorBytes));
    for (const std::uint32_t sector : sectors) {
        if (!SectorInFile(sector))
            return false;
        bytes.append(m_file.constData() + SectorOffset(sector), static_cast<qsizetype>(m_sectorBytes));
    }
    if (size >= 0)
        bytes.truncate(static_cast<qsizetype>(size));
    return true;
}

bool CompoundFile::ReadDirectory()
{
    QByteArray directory;
    if (!ReadChain(U32(48), -1, directory))
        return false;
    const qsizetype count = directory.size() / kDirectoryEntryBytes;
    m_entries.reserve(static_cast<std::size_t>(count));
    for (qsizetype i = 0; i < count; ++i) {
        const char* raw = directory.constData() + i * kDirectoryEntryBytes;
        DirectoryEntry entry;
        const int nameBytes = qFromLittleEndian<quint16>(raw + 64);
        const int chars = std::clamp(nameBytes / 2 - 1, 0, kMaxNameChars);
        for (int c = 0; c < chars; ++c)
            entry.name.append(QChar(qFromLittleEndian<quint16>(raw + 2 * c)));
        entry.type = static_cast<std::uint8_t>(raw[66]);
        entry.left = qFromLittleEndian<quint32>(raw + 68);
        entry.right = qFromLittleEndian<quint32>(raw + 72);
        entry.child = qFromLittleEndian<quint32>(raw + 76);
        entry.start = qFromLittleEndian<quint32>(raw + 116);
        // Version 3 files leave the high half of the size undefined.
        entry.size = m_sectorShift == 9 ? qint64(qFromLittleEndian<quint32>(raw + 120))
                                         : qFromLittleEndian<qint64>(raw + 120);
        m_entries.push_back(std::move(entry));
    }
    return !m_entries.empty() && m_entries.front().type == kRoot;
}

bool CompoundFile::ReadMiniStream()
{
    // Streams shorter than the cut-off live in 64-byte pieces of the root entry's stream.
    std::vector<std::uint32_t> sectors;
    if (!Chain(m_fat, U32(60), m_fat.size(), sectors))
        return false;
    for (const std::uint32_t sector : sectors) {
        if (!SectorInFile(sector))
            return false;
        const qint64 base = SectorOffset(sector);
        for (qint64 i = 0; i < m_sectorBytes / 4; ++i)
            m_miniFat.push_back(U32(base + 4 * i));
    }
    const DirectoryEntry& root = m_entries.front();
    if (m_miniFat.empty() || root.start == kEndOfChain)
        return true;
    if (root.size < 0 || root.size > m_file.size())
        return false;
    return ReadChain(root.start, root.size, m_miniStream);
}

const DirectoryEntry* CompoundFile::RootStream(QStringView name) const
{
    // The root's children form a tree through their left and right siblings.
    std::vector<std::uint32_t> pending { m_entries.front().child };
    std::vector<bool> seen(m_entries.size(), false);
    while (!pending.empty()) {
        const std::uint32_t index = pending.back();
        pending.pop_back();
        if (index >= m_entries.size() || seen[index])
            continue;
        seen[index] = true;
        const DirectoryEntry& entry = m_entries[index];
        if (entry.type == kStream && entry.name.compare(name, Qt::CaseInsensitive) == 0)
            return &entry;
        pending.push_back(entry.left);
        pending.push_back(entry.right);
    }
    return nullptr;
}

bool CompoundFile::ReadStream(const DirectoryEntry& entry, QByteArray& bytes) const
{
    if (entry.size >= U32(56) || m_miniStream.isEmpty())
        return ReadChain(entry.start, entry.size, bytes);
    std::vector<std::uint32_t> pieces;
    const auto needed = static_cast<std::size_t>((entry.size + kMiniSectorBytes - 1) / kMiniSectorBytes);
    if (!Chain(m_miniFat, entry.start, needed, pieces) || pieces.size() < needed)
        return false;
    bytes.clear();
    bytes.reserve(static_cast<qsizetype>(entry.size));
    for (const std::uint32_t piece : pieces) {
        const qint64 offset = qint64(piece) * kMiniSectorBytes;
        if (offset + kMiniSectorBytes > m_miniStream.size())
            return false;
        bytes.append(m_miniStream.constData() + offset, kMiniSectorBytes);
    }
    bytes.truncate(static_cast<qsizetype>(entry.size));
    return true;
}

} // namespace

bool HasCompoundFileSignature(const QByteArray& bytes)
{
    static const QByteArray signature = QByteArray::fromHex("d0cf11e0a1b11ae1");
    return bytes.startsWith(signature);
}

Result<WorkbookStream> ReadWorkbookStream(const QByteArray& file)
{
    CompoundFile container(file);
    if (!container.Open())
        return Result<WorkbookStream>::Fail(QStringLiteral("damaged compound file"));
    WorkbookStream stream;
    const DirectoryEntry* entry = container.RootStream(u"Workbook");
    if (entry == nullptr) {
        entry = container.RootStream(u"Book");
        stream.book = true;
    }
    if (entry == nullptr)
        return Result<WorkbookStream>::Fail(QStringLiteral("no workbook stream in the compound file"));
    // Stream data lives in the file's own sectors, so it cannot be longer than the file.
    if (entry->size < 0 || entry->size > kMaxStreamBytes || entry->size > file.size())
        return Result<WorkbookStream>::Fail(QStringLiteral("workbook stream too large"));
    if (!container.ReadStream(*entry, stream.bytes))
        return Result<WorkbookStream>::Fail(QStringLiteral("damaged workbook stream"));
    return Result<WorkbookStream>::Ok(std::move(stream));
}

} // namespace ledrook
