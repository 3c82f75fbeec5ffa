#pragma once

// A text held in 16 bytes instead of a QString's 24: a million records hold several each.

#include <QString>
#include <QStringView>

#include <cstdint>

namespace ledrook {

/// Holds a QString's storage by reference, as a QString does, so that a text shared with a
/// larger one (see `SharedPart`) keeps sharing it. Reads back as a QString that shares the
/// storage too; null, empty and raw-data texts read back as they were stored.
class TCompactText {
public:
    TCompactText() noexcept
        : m_raw(nullptr)
    {
    }
    explicit TCompactText(const QString& text)
        : TCompactText()
    {
        Assign(text);
    }
    ~TCompactText() { Release(); }
    TCompactText(const TCompactText&) = delete;
    TCompactText& operator=(const TCompactText&) = delete;

    TCompactText& operator=(const QString& text)
    {
        Assign(text);
        return *this;
    }

    QString ToString() const
    {
        char16_t* data = const_cast<char16_t*>(Data());
        if (m_offset == kRawData)
            return QString(QString::DataPointer(nullptr, data, m_size));
        m_header->ref();
        return QString(QString::DataPointer(m_header, data, m_size));
    }
    QStringView View() const noexcept { return QStringView(Data(), static_cast<qsizetype>(m_size)); }
    bool isEmpty() const noexcept { return m_size == 0; }

private:
    /// `m_offset` of a text without storage of its own: `m_raw` points at its characters.
    static constexpr std::uint32_t kRawData = 0xFFFFFFFF;

    void Assign(const QString& text);
    void Release() noexcept;
    const char16_t* Data() const noexcept
    {
        return m_offset == kRawData
            ? m_raw
            : reinterpret_cast<const char16_t*>(reinterpret_cast<const char*>(m_header) + m_offset);
    }

    union {
        QTypedArrayData<char16_t>* m_header;
        const char16_t* m_raw;
    };
    /// Bytes from `m_header` to the first character.
    std::uint32_t m_offset = kRawData;
    std::uint32_t m_size = 0;
};

} // namespace ledrook
