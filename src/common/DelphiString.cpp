/*
 * Implements the string helpers with 1-based positions over QStringView: trimming by character
 * class, ASCII-only and length-keeping Unicode case mapping, search and edit functions that turn
 * 1-based positions into Qt's 0-based ones and clamp or refuse arguments out of range, and strict
 * reading of decimal and hexadecimal integers. Replacing and case-insensitive search are handed to
 * ReplaceAllIn, ReplaceFirstIn and FindText.
 */
#include "common/DelphiString.h"

#include "common/TextEdits.h"

#include <limits>

namespace ledrook {

namespace {

// One output character for each input character; the uninitialized result is safe to return only
// because every slot is written.
template <typename MapChar> QString MapChars(QStringView s, MapChar map)
{
    QString result(s.size(), Qt::Uninitialized);
    QChar* out = result.data();
    for (qsizetype i = 0; i < s.size(); ++i)
        out[i] = map(s[i]);
    return result;
}

// One-to-one case mapping keeps lengths (and so positions) intact: "ß" stays "ß".
template <bool Upper> QString MapCaseFull(QStringView s)
{
    QString result(s.size(), Qt::Uninitialized);
    QChar* out = result.data();
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s[i];
        // ASCII letters are mapped by arithmetic, without a table lookup.
        if (c.unicode() < 0x80) {
            const char16_t u = c.unicode();
            if (Upper && u >= 'a' && u <= 'z')
                out[i] = QChar(u - 32);
            else if (!Upper && u >= 'A' && u <= 'Z')
                out[i] = QChar(u + 32);
            else
                out[i] = c;
        } else if (c.isHighSurrogate() && i + 1 < s.size() && s[i + 1].isLowSurrogate()) {
            // A surrogate pair is mapped as one code point, and both halves are written when the
            // mapped code point needs a pair again.
            const char32_t cp = QChar::surrogateToUcs4(c, s[i + 1]);
            const char32_t mapped = Upper ? QChar::toUpper(cp) : QChar::toLower(cp);
            if (QChar::requiresSurrogates(mapped)) {
                out[i] = QChar(QChar::highSurrogate(mapped));
                out[i + 1] = QChar(QChar::lowSurrogate(mapped));
            } else {
                // A pair that maps outside the supplementary planes keeps its length.
                out[i] = c;
                out[i + 1] = s[i + 1];
            }
            // Skips the low surrogate already written.
            ++i;
        } else {
            // Any other character, including a surrogate without its partner, goes through QChar's
            // one-character mapping.
            out[i] = Upper ? c.toUpper() : c.toLower();
        }
    }
    return result;
}

} // namespace

QString Trim(QStringView s)
{
    return TrimmedView(s).toString();
}

QString TrimLeft(QStringView s)
{
    qsizetype begin = 0;
    // Control characters and the space are dropped from the front only.
    while (begin < s.size() && IsTrimmable(s[begin]))
        ++begin;
    return s.mid(begin).toString();
}

QString TrimRight(QStringView s)
{
    qsizetype end = s.size();
    while (end > 0 && IsTrimmable(s[end - 1]))
        --end;
    return s.left(end).toString();
}

QString TrimSpaces(QStringView s)
{
    qsizetype begin = 0;
    qsizetype end = s.size();
    // Only U+0020 is removed; tabs and line breaks stay.
    while (begin < end && s[begin] == u' ')
        ++begin;
    while (end > begin && s[end - 1] == u' ')
        --end;
    return s.mid(begin, end - begin).toString();
}

QString UpperCaseAscii(QStringView s)
{
    return MapChars(s, [](QChar c) { return QChar(UpperCaseAsciiChar(c.unicode())); });
}

QString LowerCaseAscii(QStringView s)
{
    return MapChars(s, [](QChar c) {
        const char16_t u = c.unicode();
        return (u >= 'A' && u <= 'Z') ? QChar(u + 32) : c;
    });
}

QString UpperCaseFull(QStringView s)
{
    return MapCaseFull<true>(s);
}

QString LowerCaseFull(QStringView s)
{
    return MapCaseFull<false>(s);
}

int Pos(QStringView sub, QStringView s, int from)
{
    // A start before 1 gives 0 instead of being clamped, unlike Copy; a start past the end finds
    // nothing and also gives 0.
    if (sub.isEmpty() || from < 1)
        return 0;
    const qsizetype index = s.indexOf(sub, from - 1, Qt::CaseSensitive);
    // "b" in "abc" is found at index 1 and reported as position 2.
    return index < 0 ? 0 : static_cast<int>(index) + 1;
}

int PosText(QStringView sub, QStringView s, int from)
{
    if (sub.isEmpty() || from < 1)
        return 0;
    const qsizetype index = FindText(s, sub, from - 1, Qt::CaseInsensitive);
    return index < 0 ? 0 : static_cast<int>(index) + 1;
}

QString ReplaceAll(const QString& s, QStringView from, QStringView to, Qt::CaseSensitivity cs)
{
    // The copy is edited in place, leaving the caller's string unchanged.
    QString result = s;
    ReplaceAllIn(result, from, to, cs);
    return result;
}

QString ReplaceFirst(const QString& s, QStringView from, QStringView to, Qt::CaseSensitivity cs)
{
    QString result = s;
    ReplaceFirstIn(result, from, to, cs);
    return result;
}

QString Copy(QStringView s, int index, int count)
{
    // A start below 1 is raised to 1 without shortening the count, so Copy("abc", 0, 2) gives
    // "ab"; a count past the end stops at the end.
    if (index < 1)
        index = 1;
    if (count <= 0 || index > s.size())
        return QString();
    return s.mid(index - 1, count).toString();
}

void Delete(QString& s, int index, int count)
{
    // A start outside the string or a count of zero or less leaves the string unchanged; a count
    // past the end removes up to the end.
    if (index < 1 || index > s.size() || count <= 0)
        return;
    s.remove(index - 1, count);
}

void Insert(QStringView sub, QString& s, int index)
{
    if (index < 1)
        index = 1;
    // A position past the end appends, and one before 1 prepends.
    if (index > s.size() + 1)
        index = static_cast<int>(s.size()) + 1;
    s.insert(index - 1, sub.toString());
}

bool StartsText(QStringView prefix, QStringView s)
{
    return s.startsWith(prefix, Qt::CaseInsensitive);
}

bool EndsText(QStringView suffix, QStringView s)
{
    return s.endsWith(suffix, Qt::CaseInsensitive);
}

bool SameText(QStringView a, QStringView b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

bool TryStrToInt(QStringView s, int& value)
{
    qsizetype i = 0;
    while (i < s.size() && s[i] == u' ')
        ++i;
    bool negative = false;
    if (i < s.size() && (s[i] == u'+' || s[i] == u'-')) {
        negative = s[i] == u'-';
        ++i;
    }
    // Empty text, only spaces, or a sign without digits is refused.
    if (i >= s.size())
        return false;
    qint64 acc = 0;
    // A negative number may reach one more than a positive one, so "-2147483648" reads while
    // "2147483648" is refused.
    const qint64 limit
        = negative ? -static_cast<qint64>(std::numeric_limits<int>::min()) : std::numeric_limits<int>::max();
    for (; i < s.size(); ++i) {
        if (!IsAsciiDigit(s[i]))
            return false;
        acc = acc * 10 + (s[i].unicode() - '0');
        // Checking after every digit keeps the total below ten times the limit, well inside 64
        // bits, however many leading zeros there are.
        if (acc > limit)
            return false;
    }
    // Any trailing character, a space included, was refused in the loop above.
    value = static_cast<int>(negative ? -acc : acc);
    return true;
}

int StrToIntDef(QStringView s, int defaultValue)
{
    int value = 0;
    return TryStrToInt(s, value) ? value : defaultValue;
}

int StrToIntDefHex(QStringView s, int defaultValue)
{
    // The prefix matches in any letter case, so "0X1F" reads as 31; a sign before it goes to the
    // decimal path and gives the default.
    if (!s.startsWith(u"0x", Qt::CaseInsensitive))
        return StrToIntDef(s, defaultValue);
    const QStringView digits = s.mid(2);
    // Eight hex digits at most, so the total fits in 32 bits.
    if (digits.isEmpty() || digits.size() > 8)
        return defaultValue;
    quint32 acc = 0;
    for (const QChar c : digits) {
        // Only ASCII digits count, as isDigit alone would accept other scripts' digits.
        const int digit = c.isDigit() && c.unicode() < 0x80 ? c.unicode() - '0'
            : (c.unicode() >= 'a' && c.unicode() <= 'f')    ? c.unicode() - 'a' + 10
            : (c.unicode() >= 'A' && c.unicode() <= 'F')    ? c.unicode() - 'A' + 10
                                                            : -1;
        if (digit < 0)
            return defaultValue;
        acc = acc * 16 + static_cast<quint32>(digit);
    }
    return static_cast<int>(acc);
}

QString IntToStr(qint64 value)
{
    return QString::number(value);
}

} // namespace ledrook
