#include "reading/CharacterSet.h"

#include <QChar>

namespace ledrook {

namespace {

bool IsLetter(char16_t c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

} // namespace

CharacterSet CharacterSet::NeededFor(QStringView pattern)
{
    CharacterSet needed;
    for (const QChar ch : pattern) {
        const char16_t c = ch.unicode() < 0x80 ? ch.unicode() : FoldCaseBeyondAscii(ch.unicode());
        if (c < 0x80)
            needed.Mark(c);
        else
            needed.m_other = true;
    }
    return needed;
}

void CharacterSet::Add(QStringView text)
{
    for (const QChar ch : text) {
        const char16_t c = ch.unicode();
        if (c < 0x80) {
            Mark(c);
            continue;
        }
        m_other = true;
        const char16_t folded = FoldCaseBeyondAscii(c);
        if (folded < 0x80)
            Mark(folded);
    }
}

bool CharacterSet::MayHoldNonAscii(char16_t c) const
{
    // No character of Latin-1 folds to ASCII: save the lookup for the common signs.
    if (c < 0x100)
        return m_other;
    const char16_t folded = FoldCaseBeyondAscii(c);
    return folded < 0x80 ? Has(folded) : m_other;
}

bool CharacterSet::HasLetters() const
{
    // Bits of A-Z (65-90) in the first word's upper part and of a-z (97-122) in the second.
    constexpr quint64 kUpper = ((quint64(1) << 26) - 1) << (u'A' - 64);
    return (m_ascii[1] & kUpper) != 0;
}

void CharacterSet::Mark(char16_t ascii)
{
    const auto set = [this](char16_t c) { m_ascii[c >> 6] |= quint64(1) << (c & 63); };
    set(ascii);
    if (IsLetter(ascii))
        set(ascii ^ 0x20);
}

} // namespace ledrook
