#pragma once

// A text held in 16 bytes instead of a QString's 24: a million records hold several each.

#include <QAnyStringView>
#include <QString>

#include <cstdint>

namespace ledrook {

/// Holds a QString's storage by reference, as a QString does, so that a text shared with a
/// larger one (see `SharedPart`) keeps sharing it. Reads back as a QString that shares the
/// storage too; null, empty and raw-data texts read back as they were stored.
///
/// While a `CopyingParts` lives on the thread, a text given there that holds spare storage (a
/// cell sharing its line, a grown buffer) is copied instead, so that the larger text can go:
/// one byte a character when every character fits in Latin-1, in blocks shared by many texts.
class TCompactText {
public:
    class CopyingParts {
    public:
        CopyingParts();
        ~CopyingParts();
        CopyingParts(const CopyingParts&) = delete;
        CopyingParts& operator=(const CopyingParts&) = delete;

    private:
        bool m_before;
    };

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

    QString ToString() const;
    /// The characters, UTF-16 or Latin-1, without building a QString.
    QAnyStringView View() const noexcept
    {
        if (IsLatin1())
            return QLatin1StringView(Characters(), Size());
        return QStringView(reinterpret_cast<const char16_t*>(Characters()), Size());
    }
    /// The characters as UTF-16 without building a QString: Latin-1 ones are widened into
    /// `scratch`, whose storage is reused from text to text.
    QStringView Utf16View(QString& scratch) const
    {
        if (!IsLatin1())
            return QStringView(reinterpret_cast<const char16_t*>(Characters()), Size());
        scratch = QLatin1StringView(Characters(), Size());
        return scratch;
    }
    bool isEmpty() const noexcept { return Size() == 0; }

private:
    /// `m_offset` of a text without storage of its own: `m_raw` points at its characters.
    static constexpr std::uint32_t kRawData = 0xFFFFFFFF;
    /// Set in `m_sizeAndKind` when the characters are Latin-1 bytes.
    static constexpr std::uint32_t kLatin1 = 0x80000000;

    void Assign(const QString& text);
    void Share(const QString& text);
    void CopyAsLatin1(QStringView text);
    void Release() noexcept;
    bool IsLatin1() const noexcept { return (m_sizeAndKind & kLatin1) != 0; }
    qsizetype Size() const noexcept { return static_cast<qsizetype>(m_sizeAndKind & ~kLatin1); }
    const char* Characters() const noexcept
    {
        return m_offset == kRawData ? reinterpret_cast<const char*>(m_raw)
                                    : reinterpret_cast<const char*>(m_header) + m_offset;
    }

    union {
        QArrayData* m_header;
        const char16_t* m_raw;
    };
    /// Bytes from `m_header` to the first character.
    std::uint32_t m_offset = kRawData;
    std::uint32_t m_sizeAndKind = 0;
};

} // namespace ledrook
