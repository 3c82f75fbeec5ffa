#pragma once

// A quick test that lets phrase removal skip searches that cannot succeed: which pairs of
// adjacent characters a text holds, letter case ignored the way a case-insensitive search
// ignores it. Far more selective than the characters alone for the words of a payee text.

#include <QStringView>
#include <QtGlobal>

#include <array>
#include <vector>

namespace ledrook {

class CharacterPairs {
public:
    /// What a text must hold for a search of `pattern`, in either case mode, to succeed.
    using Needed = std::vector<quint16>;
    static Needed NeededFor(QStringView pattern);

    CharacterPairs() = default;
    explicit CharacterPairs(QStringView text) { Assign(text); }
    /// Starts again from the pairs of `text` (after an edit that joined characters).
    void Assign(QStringView text);

    /// False only when no text with these pairs holds a pattern needing `needed`.
    bool MayHold(const Needed& needed) const
    {
        for (const quint16 pair : needed) {
            if (((m_bits[pair >> 6] >> (pair & 63)) & 1) == 0)
                return false;
        }
        return true;
    }

private:
    std::array<quint64, 64> m_bits {};
};

} // namespace ledrook
