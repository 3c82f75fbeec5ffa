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

PhraseScanner::PhraseScanner(std::span<const QStringView> phrases, Letters letters)
    : m_phrases(phrases)
    , m_letters(letters)
{
    Q_ASSERT(phrases.size() <= PhraseSet::kCapacity);
    for (char16_t c = 0; c < 0x80; ++c)
        m_keyOfAscii[c] = static_cast<Key>(letters == Letters::IgnoringCase ? FoldCase(c) : UpperCaseAsciiChar(c));
    std::array<std::vector<quint8>, kBuckets> buckets;
    for (std::size_t k = 0; k < phrases.size(); ++k) {
        m_keysStart.push_back(static_cast<quint16>(m_keys.size()));
        for (const QChar c : phrases[k]) {
            Q_ASSERT(c.unicode() < 0x80);
            // Phrases are matched as written in the upper-cased copy, folded otherwise.
            m_keys.push_back(static_cast<Key>(letters == Letters::IgnoringCase ? FoldCase(c.unicode()) : c.unicode()));
        }
        const Key first = m_keys[m_keysStart.back()];
        Q_ASSERT(phrases[k].size() > 0);
        const Key second = phrases[k].size() > 1 ? m_keys[m_keysStart.back() + 1u] : first;
        if (phrases[k].size() == 1) {
            m_alone[first] = true;
        } else {
            const std::size_t pair = PairCode(first, second);
            m_startingPairs[pair >> 6] |= quint64(1) << (pair & 63);
        }
        m_startingPair.push_back(static_cast<quint16>(PairCode(first, second)));
        buckets[Bucket(PairCode(first, second))].push_back(static_cast<quint8>(k));
    }
    m_keysStart.push_back(static_cast<quint16>(m_keys.size()));
    for (std::size_t b = 0; b < kBuckets; ++b) {
        m_bucketStart[b] = static_cast<quint16>(m_bucketPhrases.size());
        m_bucketPhrases.insert(m_bucketPhrases.end(), buckets[b].begin(), buckets[b].end());
    }
    m_bucketStart[kBuckets] = static_cast<quint16>(m_bucketPhrases.size());
}

PhraseScanner::Key PhraseScanner::KeyBeyondAscii(char16_t c)
{
    // The Kelvin sign and the long s fold to ASCII letters.
    const char16_t folded = FoldCaseBeyondAscii(c);
    return folded < 0x80 ? static_cast<Key>(folded) : kNoKey;
}

bool PhraseScanner::OccursAt(QStringView text, qsizetype at, int k, std::size_t known) const
{
    const std::size_t begin = m_keysStart[static_cast<std::size_t>(k)] + known;
    const std::size_t end = m_keysStart[static_cast<std::size_t>(k) + 1];
    if (text.size() - at - static_cast<qsizetype>(known) < static_cast<qsizetype>(end - begin))
        return false;
    const char16_t* c = text.utf16() + at + known;
    for (std::size_t j = begin; j < end; ++j, ++c) {
        if (KeyOf(*c) != m_keys[j])
            return false;
    }
    return true;
}

void PhraseScanner::Look(QStringView text, qsizetype at, std::size_t pairCode, bool alone, PhraseSet& found) const
{
    const std::size_t bucket = Bucket(pairCode);
    for (quint16 i = m_bucketStart[bucket]; i < m_bucketStart[bucket + 1]; ++i) {
        const int k = m_bucketPhrases[i];
        const std::size_t length = m_keysStart[static_cast<std::size_t>(k) + 1] - m_keysStart[static_cast<std::size_t>(k)];
        if (m_startingPair[static_cast<std::size_t>(k)] != pairCode || (length == 1) != alone)
            continue;
        // The keys looked up already match: what a phrase has beyond them is compared.
        if (OccursAt(text, at, k, alone ? 1 : 2))
            found.Add(k);
    }
}

PhraseSet PhraseScanner::Occurring(QStringView text) const
{
    PhraseSet found;
    const char16_t* c = text.utf16();
    const qsizetype size = text.size();
    Key next = size > 0 ? KeyOf(c[0]) : kNoKey;
    for (qsizetype i = 0; i < size; ++i) {
        const Key key = next;
        next = i + 1 < size ? KeyOf(c[i + 1]) : kNoKey;
        // Every phrase is ASCII: one starts only where the text's key is.
        if (key == kNoKey)
            continue;
        if (m_alone[key])
            Look(text, i, PairCode(key, key), true, found);
        if (next == kNoKey)
            continue;
        const std::size_t pair = PairCode(key, next);
        if ((m_startingPairs[pair >> 6] >> (pair & 63)) & 1)
            Look(text, i, pair, false, found);
    }
    return found;
}

qsizetype PhraseScanner::IndexIn(QStringView text, int k) const
{
    for (qsizetype at = 0; at < text.size(); ++at) {
        if (OccursAt(text, at, k))
            return at;
    }
    return -1;
}

} // namespace ledrook
