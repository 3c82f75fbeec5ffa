#include "reading/PhraseScanner.h"

#include "common/TextEdits.h"

#include <bit>

namespace ledrook {

int PhraseSet::NextFrom(int from) const
{
    for (int word = from >> 6; word < static_cast<int>(m_words.size()); ++word) {
        quint64 bits = m_words[static_cast<std::size_t>(word)];
        if (word == from >> 6)
            bits &= ~quint64(0) << (from & 63);
        if (bits != 0)
            return word * 64 + std::countr_zero(bits);
    }
    return -1;
}

namespace {

constexpr std::size_t kNoState = ~std::size_t(0);
/// Edges hold where a row starts in 15 bits.
constexpr std::size_t kMaxRows = std::size_t(1) << 15;

/// The ASCII character that a character of a phrase compares as: phrases are matched as
/// written in an upper-cased copy, folded otherwise.
char16_t PhraseKey(char16_t c, PhraseScanner::Letters letters)
{
    return letters == PhraseScanner::Letters::IgnoringCase ? FoldCase(c) : c;
}

/// The same for an ASCII character of the text.
char16_t TextKey(char16_t c, PhraseScanner::Letters letters)
{
    return letters == PhraseScanner::Letters::IgnoringCase ? FoldCase(c) : UpperCaseAsciiChar(c);
}

} // namespace

PhraseScanner::PhraseScanner(std::span<const QStringView> phrases, Letters letters)
    : m_phrases(phrases)
    , m_letters(letters)
{
    Q_ASSERT(phrases.size() <= PhraseSet::kCapacity);
    for (const QStringView phrase : phrases) {
        Q_ASSERT(!phrase.isEmpty());
        for (const QChar c : phrase) {
            Q_ASSERT(c.unicode() < 0x80);
            Symbol& symbol = m_symbolOfKey[PhraseKey(c.unicode(), letters)];
            if (symbol == 0)
                symbol = static_cast<Symbol>(m_symbolCount++);
        }
    }
    for (char16_t c = 0; c < 0x80; ++c)
        m_symbolOfAscii[c] = m_symbolOfKey[TextKey(c, letters)];

    // The trie of the phrases, its missing edges left open.
    std::vector<std::size_t> trie(m_symbolCount, kNoState);
    m_endingAt.emplace_back();
    for (std::size_t k = 0; k < phrases.size(); ++k) {
        std::size_t state = 0;
        for (const QChar c : phrases[k]) {
            const std::size_t edge = state * m_symbolCount + m_symbolOfKey[PhraseKey(c.unicode(), letters)];
            if (trie[edge] == kNoState) {
                trie[edge] = m_endingAt.size();
                m_endingAt.emplace_back();
                trie.resize(trie.size() + m_symbolCount, kNoState);
            }
            state = trie[edge];
        }
        m_endingAt[state].Add(static_cast<int>(k));
    }
    // The states numbered breadth first: the shallow ones, where the characters of a text
    // mostly lead, lie together in memory.
    std::vector<std::size_t> order { 0 };
    for (std::size_t i = 0; i < order.size(); ++i) {
        for (std::size_t s = 0; s < m_symbolCount; ++s) {
            if (trie[order[i] * m_symbolCount + s] != kNoState)
                order.push_back(trie[order[i] * m_symbolCount + s]);
        }
    }
    std::vector<std::size_t> number(order.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        number[order[i]] = i;

    // In that order, each state's open edges lead where the edges of its longest proper suffix
    // in the trie lead, and it ends the phrases that suffix ends.
    std::vector<std::size_t> next(order.size() * m_symbolCount, 0);
    std::vector<std::size_t> fallback(order.size(), 0);
    std::vector<PhraseSet> endingAt(order.size());
    for (std::size_t n = 0; n < order.size(); ++n) {
        endingAt[n] = m_endingAt[order[n]];
        endingAt[n] |= endingAt[fallback[n]];
        for (std::size_t s = 0; s < m_symbolCount; ++s) {
            const std::size_t child = trie[order[n] * m_symbolCount + s];
            const std::size_t viaFallback = n == 0 ? 0 : next[fallback[n] * m_symbolCount + s];
            if (child == kNoState) {
                next[n * m_symbolCount + s] = viaFallback;
                continue;
            }
            next[n * m_symbolCount + s] = number[child];
            fallback[number[child]] = viaFallback;
        }
    }
    m_endingAt = std::move(endingAt);
    if (next.size() > kMaxRows)
        qFatal("Too many phrases for one scanner: %zu states", order.size());
    m_next.reserve(next.size());
    for (const std::size_t target : next)
        m_next.push_back(static_cast<Edge>(target * m_symbolCount << 1 | !m_endingAt[target].IsEmpty()));
    m_startingPairs.assign(m_symbolCount * m_symbolCount, 0);
    for (const QStringView phrase : phrases) {
        const std::size_t first = m_symbolOfKey[PhraseKey(phrase[0].unicode(), letters)];
        for (std::size_t second = 0; second < m_symbolCount; ++second) {
            if (phrase.size() == 1 || m_symbolOfKey[PhraseKey(phrase[1].unicode(), letters)] == second)
                m_startingPairs[first * m_symbolCount + second] = 1;
        }
    }
}

PhraseScanner::Symbol PhraseScanner::SymbolBeyondAscii(char16_t c) const
{
    // The Kelvin sign and the long s fold to ASCII letters.
    const char16_t folded = FoldCaseBeyondAscii(c);
    return folded < 0x80 ? m_symbolOfKey[folded] : 0;
}

template <typename OnEnding> void PhraseScanner::Walk(QStringView text, OnEnding onEnding) const
{
    // An edge without its end bit is where its row starts in bytes: the next edge is read
    // without a shift in between, the step that each character waits for.
    static_assert(sizeof(Edge) == 2);
    const char* next = reinterpret_cast<const char*>(m_next.data());
    const char16_t* chars = text.utf16();
    const qsizetype n = text.size();
    std::size_t rowBytes = 0;
    for (qsizetype i = 0; i < n; ++i) {
        if (rowBytes == 0)
            i = NextPossibleStart(chars, i, n);
        const Edge edge = *reinterpret_cast<const Edge*>(next + rowBytes + sizeof(Edge) * SymbolOf(chars[i]));
        rowBytes = edge & ~Edge(1);
        if ((edge & 1) && onEnding(i, m_endingAt[rowBytes / sizeof(Edge) / m_symbolCount]))
            return;
    }
}

PhraseSet PhraseScanner::Occurring(QStringView text) const
{
    PhraseSet found;
    Walk(text, [&found](qsizetype, const PhraseSet& ending) {
        found |= ending;
        return false;
    });
    return found;
}

qsizetype PhraseScanner::IndexIn(QStringView text, int k) const
{
    qsizetype at = -1;
    Walk(text, [&](qsizetype i, const PhraseSet& ending) {
        // Every occurrence of a phrase is as long: the first to end is the first to start.
        if (!ending.Contains(k))
            return false;
        at = i + 1 - Phrase(k).size();
        return true;
    });
    return at;
}

} // namespace ledrook
