#pragma once

// A quick test that lets the recognisers skip searches that cannot succeed: which characters a
// text holds, letter case ignored the way a case-insensitive search ignores it.

#include "common/TextEdits.h"

#include <QString>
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
    bool MayHold(QStringView pattern) const
    {
        for (const QChar ch : pattern) {
            const char16_t c = ch.unicode();
            if (c < 0x80 ? !Has(c) : !MayHoldNonAscii(c))
                return false;
        }
        return true;
    }

    bool HasLetters() const;
    bool HasNonAscii() const { return m_other; }

private:
    void Mark(char16_t ascii);
    bool MayHoldNonAscii(char16_t c) const;
    bool Has(char16_t ascii) const { return (m_ascii[ascii >> 6] >> (ascii & 63)) & 1; }

    std::array<quint64, 2> m_ascii {};
    bool m_other = false;
};

/// A text under a series of replacements, with a superset of its characters so that a
/// replacement whose pattern holds a character the text lacks is skipped without a search.
/// Replacements add their new characters to the set; code that edits `Text()` directly notes
/// what it inserts.
class GuardedText {
public:
    /// `alwaysNoted`: characters the caller inserts often enough not to note each time.
    GuardedText(QString& s, QStringView alwaysNoted)
        : m_s(s)
        , m_alwaysNoted(alwaysNoted)
    {
        Refresh();
    }

    QString& Text() { return m_s; }
    bool MayHold(QStringView pattern) const { return m_chars.MayHold(pattern); }
    bool HasLetters() const { return m_chars.HasLetters() || m_chars.HasNonAscii(); }
    /// Starts again from the text's characters, after edits that inserted many.
    void Refresh()
    {
        m_chars = CharacterSet(m_s);
        m_chars.Add(m_alwaysNoted);
    }
    void Note(QStringView inserted) { m_chars.Add(inserted); }

    void RemoveFirst(QStringView pattern, Qt::CaseSensitivity cs = Qt::CaseSensitive)
    {
        if (MayHold(pattern))
            RemoveFirstIn(m_s, pattern, cs);
    }
    void RemoveAll(QStringView pattern)
    {
        if (MayHold(pattern))
            RemoveAllIn(m_s, pattern);
    }
    void ReplaceFirst(QStringView from, QStringView to)
    {
        if (MayHold(from) && ReplaceFirstIn(m_s, from, to))
            m_chars.Add(to);
    }
    void ReplaceAll(QStringView from, QStringView to)
    {
        if (MayHold(from) && ReplaceAllIn(m_s, from, to))
            m_chars.Add(to);
    }

private:
    QString& m_s;
    QStringView m_alwaysNoted;
    CharacterSet m_chars;
};

} // namespace ledrook
