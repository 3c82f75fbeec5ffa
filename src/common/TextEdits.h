#pragma once

// Allocation-free forms of the string rules of DelphiString.h, for code that applies many
// steps to one text: a search that finds nothing neither copies nor allocates.

#include <QString>
#include <QStringView>

namespace ledrook {

/// Simple case folding, as Qt compares case-insensitively: ASCII letters to lower case, and a
/// few other characters (the Kelvin sign, the long s) to ASCII letters too.
char16_t FoldCaseBeyondAscii(char16_t c);
inline char16_t FoldCase(char16_t c)
{
    if (c < 0x80)
        return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + (u'a' - u'A')) : c;
    return FoldCaseBeyondAscii(c);
}

/// Index of the first `what` in `s` at or after index `from`, or -1: the same answer as
/// QStringView::indexOf. Case-insensitive searches for an ASCII text (every keyword and phrase
/// of the statement rules) run without Qt's per-character folding of the needle.
qsizetype FindText(
    QStringView s, QStringView what, qsizetype from = 0, Qt::CaseSensitivity cs = Qt::CaseSensitive);

/// Replaces every occurrence, scanning left to right without overlap; true when one was found.
bool ReplaceAllIn(QString& s, QStringView from, QStringView to, Qt::CaseSensitivity cs = Qt::CaseSensitive);
/// Replaces the first occurrence only; true when there was one.
bool ReplaceFirstIn(QString& s, QStringView from, QStringView to, Qt::CaseSensitivity cs = Qt::CaseSensitive);
/// Removes every occurrence; true when one was found.
inline bool RemoveAllIn(QString& s, QStringView what, Qt::CaseSensitivity cs = Qt::CaseSensitive)
{
    return ReplaceAllIn(s, what, QStringView(), cs);
}
/// Removes the first occurrence only; true when there was one.
inline bool RemoveFirstIn(QString& s, QStringView what, Qt::CaseSensitivity cs = Qt::CaseSensitive)
{
    return ReplaceFirstIn(s, what, QStringView(), cs);
}

/// The part of `s` that `Trim` keeps, without copying it.
QStringView TrimmedView(QStringView s);
/// `s = Trim(s)` without a new string.
void TrimIn(QString& s);

/// The letter a-z upper-cased; every other character as it is.
inline char16_t UpperCaseAsciiChar(char16_t c)
{
    return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - (u'a' - u'A')) : c;
}
/// `s = UpperCaseAscii(s)` in place.
void UpperCaseAsciiIn(QString& s);
/// Whether `UpperCaseAscii(s)` starts with `upperPrefix`, without upper-casing a copy.
bool StartsWithUpperCaseAscii(QStringView s, QStringView upperPrefix);

} // namespace ledrook
