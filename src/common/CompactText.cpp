#include "common/CompactText.h"

#include <limits>
#include <new>

namespace ledrook {

namespace {

using Header = QTypedArrayData<char16_t>;

std::uintptr_t BytesBetween(const void* from, const void* to)
{
    return reinterpret_cast<std::uintptr_t>(to) - reinterpret_cast<std::uintptr_t>(from);
}

} // namespace

void TCompactText::Assign(const QString& text)
{
    // Reading the storage does not change `text`; Qt offers it through the mutable pointer only.
    QString::DataPointer& source = const_cast<QString&>(text).data_ptr();
    Header* header = source.d_ptr();
    if (static_cast<std::uint64_t>(source.size) > std::numeric_limits<std::uint32_t>::max())
        throw std::bad_alloc();
    if (header && BytesBetween(header, source.data()) >= kRawData) {
        // Far into a very large text: a copy of its own starts near its header.
        Assign(QString(text.constData(), text.size()));
        return;
    }
    // Taken before the old text is let go, which may be the same.
    if (header)
        header->ref();
    Release();
    m_size = static_cast<std::uint32_t>(source.size);
    if (header) {
        m_header = header;
        m_offset = static_cast<std::uint32_t>(BytesBetween(header, source.data()));
    } else {
        // A null text keeps its null pointer: it reads back null, not empty.
        m_raw = source.data();
        m_offset = kRawData;
    }
}

void TCompactText::Release() noexcept
{
    if (m_offset == kRawData)
        return;
    // The QString takes over this reference and gives it up as any QString does.
    QString released(QString::DataPointer(m_header, const_cast<char16_t*>(Data()), m_size));
    m_raw = nullptr;
    m_offset = kRawData;
    m_size = 0;
}

} // namespace ledrook
