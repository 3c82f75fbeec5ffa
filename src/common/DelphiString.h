#pragma once

// The string rules every statement-reading step relies on. Positions are 1-based (0 means
// "not found"), trimming removes every character up to and including the space, and
// upper-casing is either ASCII-only or full, as each caller says.

#include <QString>
#include <QStringView>

namespace ledrook {

/// Removes every character <= U+0020 at both ends.
QString Trim(QStringView s);
QString TrimLeft(QStringView s);
QString TrimRight(QStringView s);
/// Removes only U+0020 spaces at both ends.
QString TrimSpaces(QStringView s);

/// Upper-cases the letters a-z only; every other character stays.
QString UpperCaseAscii(QStringView s);
/// Lower-cases the letters A-Z only.
QString LowerCaseAscii(QStringView s);
/// Full Unicode upper-casing (accented letters included).
QString UpperCaseFull(QStringView s);
/// Full Unicode lower-casing.
QString LowerCaseFull(QStringView s);

/// 1-based position of the first `sub` in `s` at or after position `from`; 0 when absent
/// or when `sub` is empty.
int Pos(QStringView sub, QStringView s, int from = 1);
/// Case-insensitive `Pos`.
int PosText(QStringView sub, QStringView s, int from = 1);

/// Replaces every occurrence, scanning left to right without overlap.
QString ReplaceAll(
    const QString& s, QStringView from, QStringView to, Qt::CaseSensitivity cs = Qt::CaseSensitive);
/// Replaces the first occurrence only.
QString ReplaceFirst(
    const QString& s, QStringView from, QStringView to, Qt::CaseSensitivity cs = Qt::CaseSensitive);

/// 1-based substring: up to `count` characters from position `index` (clamped like Copy).
QString Copy(QStringView s, int index, int count);
/// Deletes `count` characters from 1-based position `index` (clamped).
void Delete(QString& s, int index, int count);
/// Inserts `sub` before 1-based position `index` (clamped to the ends).
void Insert(QStringView sub, QString& s, int index);

bool StartsText(QStringView prefix, QStringView s);
bool EndsText(QStringView suffix, QStringView s);
bool SameText(QStringView a, QStringView b);

/// Reads a decimal integer: optional leading spaces, an optional sign, digits, nothing after;
/// the value must fit in 32 bits.
bool TryStrToInt(QStringView s, int& value);
int StrToIntDef(QStringView s, int defaultValue);
/// As `StrToIntDef`, and a text that begins with "0x" is read as hexadecimal.
int StrToIntDefHex(QStringView s, int defaultValue);

/// Decimal text of a 32-bit integer.
QString IntToStr(qint64 value);

/// True for a character that `Trim` removes.
inline bool IsTrimmable(QChar c)
{
    return c.unicode() <= 0x20;
}
inline bool IsAsciiDigit(QChar c)
{
    return c.unicode() >= '0' && c.unicode() <= '9';
}
inline bool IsAsciiLetter(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z');
}
/// DEL or a C1 control (U+007F to U+009F). Without a branch, so that loops over many
/// characters can test several at a time.
inline bool IsDeleteOrC1Control(char16_t u)
{
    return static_cast<char16_t>(u - 0x7F) <= 0x9F - 0x7F;
}

} // namespace ledrook
