#pragma once

// Which phrases of a fixed list a text holds, found in one pass over the text: phrase removal
// then searches and edits only for the few phrases a payee text really holds, instead of
// searching the text once per phrase of a list of a hundred.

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
    /// A character of the text as the phrases are compared with it: 0-127, or `kNoKey` for a
    /// character that no phrase character equals.
    using Key = quint8;
    static constexpr Key kNoKey = 0x80;
    static constexpr std::size_t kBuckets = 256;

    Key KeyOf(char16_t c) const
    {
        if (c < 0x80)
            return m_keyOfAscii[c];
        return m_letters == Letters::IgnoringCase ? KeyBeyondAscii(c) : kNoKey;
    }
    static Key KeyBeyondAscii(char16_t c);
    static std::size_t PairCode(Key first, Key second) { return std::size_t(first) << 7 | second; }
    static std::size_t Bucket(std::size_t pairCode) { return (pairCode * 40503u >> 8) % kBuckets; }
    /// Whether phrase `k` occurs at `at`, its first `known` keys being known to match there.
    bool OccursAt(QStringView text, qsizetype at, int k, std::size_t known = 0) const;
    /// Adds the phrases of the pair at `at` that occur there: the one-key phrases of its first
    /// key when `alone`, the longer ones otherwise.
    void Look(QStringView text, qsizetype at, std::size_t pairCode, bool alone, PhraseSet& found) const;

    std::span<const QStringView> m_phrases;
    Letters m_letters;
    std::array<Key, 128> m_keyOfAscii {};
    /// The keys of every phrase one after the other, and where each phrase's keys start.
    std::vector<Key> m_keys;
    std::vector<quint16> m_keysStart;
    /// Each phrase's first two keys (a one-key phrase: its key twice), by `PairCode`.
    std::vector<quint16> m_startingPair;
    /// Whether some phrase starts with a pair of keys, by `PairCode`.
    std::array<quint64, 128 * 128 / 64> m_startingPairs {};
    /// Whether some phrase is this one key.
    std::array<bool, 128> m_alone {};
    /// Phrases by the bucket of their first two keys (of a one-key phrase: its key twice),
    /// stored one bucket after the other.
    std::array<quint16, kBuckets + 1> m_bucketStart {};
    std::vector<quint8> m_bucketPhrases;
};

} // namespace ledrook
