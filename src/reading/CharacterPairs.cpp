/*
 * Hashes each adjacent case-folded character pair to a 12-bit code: Assign sets that code's bit in
 * a 4096-bit array, NeededFor lists a pattern's codes, and MayHold tests them.
 */
#include "reading/CharacterPairs.h"

#include "common/TextEdits.h"

namespace ledrook {

namespace {

constexpr quint16 kPairMask = 4095;

quint16 PairCode(char16_t first, char16_t second)
{
    return static_cast<quint16>((FoldCase(first) * 67u + FoldCase(second)) & kPairMask);
}

} // namespace

CharacterPairs::Needed CharacterPairs::NeededFor(QStringView pattern)
{
    Needed needed;
    for (qsizetype i = 1; i < pattern.size(); ++i)
        needed.push_back(PairCode(pattern[i - 1].unicode(), pattern[i].unicode()));
    return needed;
}

void CharacterPairs::Assign(QStringView text)
{
    m_bits.fill(0);
    for (qsizetype i = 1; i < text.size(); ++i) {
        const quint16 pair = PairCode(text[i - 1].unicode(), text[i].unicode());
        // The upper six bits pick the word and the lower six the bit; code 100 sets bit 36 of word
        // 1.
        m_bits[pair >> 6] |= quint64(1) << (pair & 63);
    }
}

} // namespace ledrook
