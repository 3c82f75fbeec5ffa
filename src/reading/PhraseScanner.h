#pragma once

// Which phrases of a fixed list a text holds, found in one pass over the text by an automaton
// of all the phrases: phrase removal then searches and edits only for the few phrases a payee
// text really holds, instead of searching the text once per phrase of a list of a hundred.

#include <QStringView>
#include <QtGlobal>

#include <array>
#include <span>
#include <vector>

namespace ledrook {

/// Indexes into a phrase list, as a set.
class PhraseSet {
public:
    static constexpr int kCapacity = 128;

    void Add(int index) { m_words[static_cast<std::size_t>(index) >> 6] |= quint64(1) << (index & 63); }
    bool Contains(int index) const
    {
        return (m_words[static_cast<std::size_t>(index) >> 6] >> (index & 63)) & 1;
    }
    PhraseSet& operator|=(const PhraseSet& other)
    {
        for (std::size_t w = 0; w < m_words.size(); ++w)
            m_words[w] |= other.m_words[w];
        return *this;
    }
    bool IsEmpty() const { return (m_words[0] | m_words[1]) == 0; }
    /// The lowest index in the set that is `from` or above, or -1.
    int NextFrom(int from) const;

private:
    std::array<quint64, kCapacity / 64> m_words {};
};

class PhraseScanner {
public:
    /// How a text's characters compare with the phrases' characters.
    enum class Letters {
        /// As a case-insensitive search compares them (`FoldCase` on both sides).
        IgnoringCase,
        /// The text's letters a-z upper-cased, then compared exactly: a search in the text's
        /// ASCII upper-cased copy.
        UpperCasedAscii,
    };

    /// `phrases` are ASCII, not empty, at most `PhraseSet::kCapacity` of them, and outlive the
    /// scanner.
    PhraseScanner(std::span<const QStringView> phrases, Letters letters);

    /// The phrases that occur in `text`.
    PhraseSet Occurring(QStringView text) const;
    /// Index in `text` of the first occurrence of phrase `k`, or -1.
    qsizetype IndexIn(QStringView text, int k) const;
    QStringView Phrase(int k) const { return m_phrases[static_cast<std::size_t>(k)]; }

private:
    /// A character of the text as the automaton reads it: the index of the phrase character it
    /// equals among those the phrases hold, or 0 for one that no phrase character equals.
    using Symbol = quint8;
    /// An edge of the automaton: where the row of the state it leads to starts in `m_next`,
    /// shifted left by one, and in bit 0 whether some phrase ends in that state. Two bytes keep
    /// the table of a hundred phrases in the fastest cache.
    using Edge = quint16;

    Symbol SymbolOf(char16_t c) const
    {
        if (c < 0x80)
            return m_symbolOfAscii[c];
        return m_letters == Letters::IgnoringCase ? SymbolBeyondAscii(c) : 0;
    }
    Symbol SymbolBeyondAscii(char16_t c) const;
    /// Runs the automaton over `text`, calling `onEnding(i, phrases)` where phrases end at
    /// index `i`, until it returns true.
    template <typename OnEnding> void Walk(QStringView text, OnEnding onEnding) const;
    /// From the start state, the first index from `i` on where a phrase may start, or the
    /// last index. Phrases start with a few pairs of characters: where none does, the automaton
    /// would only pass through and return to the start state, ending nothing. The pairs are
    /// tested without waiting for the automaton's table, many in flight at a time.
    qsizetype NextPossibleStart(const char16_t* text, qsizetype i, qsizetype n) const
    {
        if (i + 1 >= n)
            return i;
        // Held in locals: a call for a character beyond ASCII would have them read again.
        const quint8* pairs = m_startingPairs.data();
        const std::size_t symbols = m_symbolCount;
        std::size_t first = SymbolOf(text[i]);
        for (; i + 1 < n; ++i) {
            const std::size_t second = SymbolOf(text[i + 1]);
            if (pairs[first * symbols + second])
                return i;
            first = second;
        }
        return i;
    }
    std::span<const QStringView> m_phrases;
    Letters m_letters;
    /// Symbols by the ASCII character a phrase character compares as, and by text character.
    std::array<Symbol, 128> m_symbolOfKey {};
    std::array<Symbol, 128> m_symbolOfAscii {};
    std::size_t m_symbolCount = 1;
    /// By the symbols of two characters, whether a phrase starts with them: a phrase of one
    /// character starts every pair it begins.
    std::vector<quint8> m_startingPairs;
    /// The automaton: a row of edges per state, one per symbol; the first row is the start.
    std::vector<Edge> m_next;
    /// The phrases that end where the automaton reaches a state, by state.
    std::vector<PhraseSet> m_endingAt;
};

} // namespace ledrook
