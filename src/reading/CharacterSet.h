#pragma once

// A quick test that lets the recognisers skip searches that cannot succeed: which characters a
// text holds, letter case ignored the way a case-insensitive search ignores it.

#include <QStringView>
#include <QtGlobal>

#include <array>

namespace ledrook {

class CharacterSet {
public:
    CharacterSet() = default;
    /// The characters of `text`. A letter counts in both cases; a character whose case folding
    /// is an ASCII letter (the Kelvin sign, the long s) counts as that letter too.
    explicit CharacterSet(QStringView text) { Add(text); }

    /// What a search for `pattern` needs to find in a text, in either search mode.
    static CharacterSet NeededFor(QStringView pattern);

    void Add(QStringView text);

    /// False only when a search, case-sensitive or not, for a text needing `needed` cannot
    /// succeed in a text with these characters.
    bool Covers(const CharacterSet& needed) const
    {
        return (needed.m_ascii[0] & ~m_ascii[0]) == 0 && (needed.m_ascii[1] & ~m_ascii[1]) == 0
            && (!needed.m_other || m_other);
    }
    /// `Covers(NeededFor(pattern))` without building the set.
    bool MayHold(QStringView pattern) const;

    bool HasLetters() const;
    bool HasNonAscii() const { return m_other; }

private:
    void Mark(char16_t ascii);
    bool Has(char16_t ascii) const { return (m_ascii[ascii >> 6] >> (ascii & 63)) & 1; }

    std::array<quint64, 2> m_ascii {};
    bool m_other = false;
};

} // namespace ledrook
