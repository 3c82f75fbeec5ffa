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

QString TCompactText::ToString() const
{
    char16_t* data = const_cast<char16_t*>(Data());
    if (m_offset == kRawData)
        return QString(QString::DataPointer(nullptr, data, m_size));
    m_header->ref();
    return QString(QString::DataPointer(m_header, data, m_size));
}

void TCompactText::Assign(const QString& text)
{
    if (static_cast<std::uint64_t>(text.size()) > std::numeric_limits<std::uint32_t>::max())
        throw std::bad_alloc();
    QString kept = text;
    QString::DataPointer* source = &kept.data_ptr();
    if (source->d_ptr() && BytesBetween(source->d_ptr(), source->data()) >= kRawData) {
        // Far into a very large text: a copy of its own starts near its header.
        kept = QString(text.constData(), text.size());
        source = &kept.data_ptr();
    }
    Release();
    m_size = static_cast<std::uint32_t>(kept.size());
    if (Header* header = source->d_ptr()) {
        header->ref();
        m_header = header;
        m_offset = static_cast<std::uint32_t>(BytesBetween(header, source->data()));
    } else {
        // A null text keeps its null pointer: it reads back null, not empty.
        m_raw = source->data();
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
