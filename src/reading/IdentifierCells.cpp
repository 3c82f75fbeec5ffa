#include "reading/IdentifierCells.h"

#include "common/DelphiString.h"

#include <algorithm>

namespace ledrook {

namespace {

bool IsUpperAsciiLetter(QChar c)
{
    return c >= u'A' && c <= u'Z';
}

bool IsUpperAsciiAlphanumeric(QChar c)
{
    return IsUpperAsciiLetter(c) || IsAsciiDigit(c);
}

/// Four letters of the bank, two of the country, two of the place, three of the branch or none.
/// A name of eight or eleven capitals ("MUSTERSTROM") has that shape too: a digit or the branch
/// "XXX" tells a code.
bool IsBic(QStringView s)
{
    if (s.size() != 8 && s.size() != 11)
        return false;
    return std::all_of(s.begin(), s.begin() + 6, IsUpperAsciiLetter)
        && std::all_of(s.begin() + 6, s.end(), IsUpperAsciiAlphanumeric)
        && (std::any_of(s.begin() + 6, s.end(), IsAsciiDigit) || s.endsWith(u"XXX"));
}

/// Country letters, two check digits, then 10 to 30 letters and digits, spaces between groups.
bool IsIban(QStringView s)
{
    QString compact;
    for (const QChar c : s) {
        if (c != u' ')
            compact += c;
    }
    if (compact.size() < 14 || compact.size() > 34)
        return false;
    return IsUpperAsciiLetter(compact[0]) && IsUpperAsciiLetter(compact[1]) && IsAsciiDigit(compact[2])
        && IsAsciiDigit(compact[3]) && std::all_of(compact.begin() + 4, compact.end(), IsUpperAsciiAlphanumeric);
}

/// Digits and masks ("*", "X") in groups joined by spaces, "-" or "/", at least six of them, or
/// one word of letters and digits of which digits are the most.
bool IsNumberOrReference(QStringView s)
{
    qsizetype digits = 0;
    qsizetype masks = 0;
    qsizetype letters = 0;
    for (const QChar c : s) {
        if (IsAsciiDigit(c))
            ++digits;
        else if (c == u'*' || c == u'X' || c == u'x')
            ++masks;
        else if (IsAsciiLetter(c))
            ++letters;
        else if (c != u' ' && c != u'-' && c != u'/')
            return false;
    }
    if (letters == 0)
        return digits + masks >= 6 && digits > 0;
    return !s.contains(u' ') && s.size() >= 6 && digits * 2 > s.size();
}

} // namespace

bool LooksLikeIdentifier(QStringView cell)
{
    const QStringView s = cell.trimmed();
    return !s.isEmpty() && (IsBic(s) || IsIban(s) || IsNumberOrReference(s));
}

} // namespace ledrook
