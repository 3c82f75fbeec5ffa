#include "common/CompactText.h"

#include "common/SharedText.h"

#include <QByteArray>

#include <algorithm>
#include <limits>
#include <new>

namespace ledrook {

namespace {

using TextHeader = QTypedArrayData<char16_t>;
using ByteHeader = QTypedArrayData<char>;

/// Longest text a compact text holds: the top bit of its size tells the kind.
constexpr qsizetype kLongestText = 0x7FFFFFFF;
/// Bytes of a block that many Latin-1 copies share.
constexpr qsizetype kBlockBytes = qsizetype(64) << 10;
/// A longer copy takes a block of its own, so that little of a shared block is left unused.
constexpr qsizetype kLongestSharedCopy = kBlockBytes / 16;

thread_local bool t_copyingParts = false;

std::uintptr_t BytesBetween(const void* from, const void* to)
{
    return reinterpret_cast<std::uintptr_t>(to) - reinterpret_cast<std::uintptr_t>(from);
}

/// Storage of `bytes` Latin-1 characters with a reference to its block for the caller.
QArrayData* NewByteBlock(qsizetype bytes, char*& characters)
{
    QByteArray block(bytes, Qt::Uninitialized);
    QByteArray::DataPointer& data = block.data_ptr();
    data.d_ptr()->ref();
    characters = data.data();
    return data.d_ptr();
}

/// Gives up one reference to a block of Latin-1 characters.
void ReleaseByteBlock(QArrayData* header, char* characters) noexcept
{
    const QByteArray released(QByteArray::DataPointer(static_cast<ByteHeader*>(header), characters, 0));
}

/// The block this thread fills with Latin-1 copies; it holds one reference of its own.
class Latin1Blocks {
public:
    ~Latin1Blocks()
    {
        if (m_block)
            ReleaseByteBlock(m_block, m_next);
    }

    /// Room for `size` characters and a new reference to the block holding it.
    char* Take(qsizetype size, QArrayData*& header)
    {
        char* characters = nullptr;
        if (size > kLongestSharedCopy) {
            header = NewByteBlock(size, characters);
            return characters;
        }
        if (!m_block || m_end - m_next < size) {
            char* start = nullptr;
            QArrayData* fresh = NewByteBlock(kBlockBytes, start);
            if (m_block)
                ReleaseByteBlock(m_block, m_next);
            m_block = fresh;
            m_next = start;
            m_end = start + kBlockBytes;
        }
        m_block->ref();
        header = m_block;
        characters = m_next;
        m_next += size;
        return characters;
    }

private:
    QArrayData* m_block = nullptr;
    char* m_next = nullptr;
    char* m_end = nullptr;
};

thread_local Latin1Blocks t_latin1Blocks;

bool FitsLatin1(QStringView text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x100; });
}

} // namespace

TCompactText::CopyingParts::CopyingParts()
    : m_before(t_copyingParts)
{
    t_copyingParts = true;
}

TCompactText::CopyingParts::~CopyingParts()
{
    t_copyingParts = m_before;
}

QString TCompactText::ToString() const
{
    if (IsLatin1())
        return QString::fromLatin1(Characters(), Size());
    char16_t* data = reinterpret_cast<char16_t*>(const_cast<char*>(Characters()));
    if (m_offset == kRawData)
        return QString(QString::DataPointer(nullptr, data, Size()));
    m_header->ref();
    return QString(QString::DataPointer(static_cast<TextHeader*>(m_header), data, Size()));
}

void TCompactText::Assign(const QString& text)
{
    // Reading the storage does not change `text`; Qt offers it through the mutable pointer only.
    QString::DataPointer& source = const_cast<QString&>(text).data_ptr();
    if (source.size > kLongestText)
        throw std::bad_alloc();
    if (!t_copyingParts || source.size == 0 || !HoldsSpareStorage(text)) {
        Share(text);
    } else if (FitsLatin1(text)) {
        CopyAsLatin1(text);
    } else {
        const QString copy(text.constData(), text.size());
        Share(copy);
    }
}

void TCompactText::Share(const QString& text)
{
    QString::DataPointer& source = const_cast<QString&>(text).data_ptr();
    TextHeader* header = source.d_ptr();
    if (header && BytesBetween(header, source.data()) >= kRawData) {
        // Far into a very large text: a copy of its own starts near its header.
        Share(QString(text.constData(), text.size()));
        return;
    }
    // Taken before the old text is let go, which may be the same.
    if (header)
        header->ref();
    Release();
    m_sizeAndKind = static_cast<std::uint32_t>(source.size);
    if (header) {
        m_header = header;
        m_offset = static_cast<std::uint32_t>(BytesBetween(header, source.data()));
    } else {
        // A null text keeps its null pointer: it reads back null, not empty.
        m_raw = source.data();
        m_offset = kRawData;
    }
}

void TCompactText::CopyAsLatin1(QStringView text)
{
    QArrayData* header = nullptr;
    char* characters = t_latin1Blocks.Take(text.size(), header);
    std::transform(text.begin(), text.end(), characters, [](QChar c) { return static_cast<char>(c.unicode()); });
    Release();
    m_header = header;
    m_offset = static_cast<std::uint32_t>(BytesBetween(header, characters));
    m_sizeAndKind = static_cast<std::uint32_t>(text.size()) | kLatin1;
}

void TCompactText::Release() noexcept
{
    if (m_offset == kRawData)
        return;
    // A QString or QByteArray takes over this reference and gives it up as any does.
    char* characters = const_cast<char*>(Characters());
    if (IsLatin1()) {
        ReleaseByteBlock(m_header, characters);
    } else {
        const QString released(
            QString::DataPointer(static_cast<TextHeader*>(m_header), reinterpret_cast<char16_t*>(characters), Size()));
    }
    m_raw = nullptr;
    m_offset = kRawData;
    m_sizeAndKind = 0;
}

} // namespace ledrook
