/*
 * Reads a date back from text by walking a format pattern once, keeping a text position beside the
 * pattern index. Quoted literals and other characters must match the text exactly, "/" matches the
 * regional date separator, and each run of D, M or Y letters hands one field to ReadField, which
 * fills a DateParts through ReadNumber and ReadName. After the walk the whole text must be used
 * and a year must have been seen; a short year is widened against the current year and
 * TryEncodeDate decides whether the day exists. WithFourDigitYears rewrites a pattern so its short
 * year runs print four digits, copying quoted text unchanged.
 */
#include "common/DateText.h"

#include "common/DelphiString.h"
#include "common/RegionalSettings.h"

namespace ledrook {

namespace {

// WidenYear puts every two-digit year in the hundred years that start this many years before the
// current year.
constexpr int kTwoDigitYearWindow = 50;

// Length of the run of one letter starting at `i`, in any letter case, so "dD" counts as 2; `i`
// must lie inside the pattern.
qsizetype LetterRun(const QString& pattern, qsizetype i)
{
    const QChar letter = pattern[i].toUpper();
    qsizetype j = i;
    while (j < pattern.size() && pattern[j].toUpper() == letter)
        ++j;
    return j - i;
}

/// Reads one to `maxDigits` ASCII digits at `pos`; the count read, 0 when there is none.
int ReadNumber(QStringView text, qsizetype& pos, int maxDigits, int& value)
{
    int digits = 0;
    value = 0;
    while (digits < maxDigits && pos < text.size() && IsAsciiDigit(text[pos])) {
        // At most four digits are ever read, so the value cannot overflow.
        value = value * 10 + (text[pos].unicode() - '0');
        ++pos;
        ++digits;
    }
    return digits;
}

/// The 1-based index of the longest name found at `pos` (any letter case); 0 when none.
int ReadName(QStringView text, qsizetype& pos, const QStringList& names)
{
    int found = 0;
    qsizetype foundLength = 0;
    for (int i = 0; i < names.size(); ++i) {
        const QString& name = names[i];
        // Only a strictly longer match replaces the one found, so the longest name wins and, among
        // equal lengths, the earlier one; an empty name never matches.
        if (name.size() > foundLength && text.mid(pos).startsWith(name, Qt::CaseInsensitive)) {
            found = i + 1;
            foundLength = name.size();
        }
    }
    // The position moves past the matched name only, and not at all when nothing matched.
    pos += foundLength;
    return found;
}

// 2-digit years fall within 50 years of today: in 2025, "75" is 1975 and "74" is 2074.
int WidenYear(int year)
{
    const int windowStart = CurrentYear() - kTwoDigitYearWindow;
    // The century of the window start is added first; a year that then falls before the window
    // moves one century on, so the result lies between windowStart and windowStart + 99.
    year += windowStart / 100 * 100;
    return year < windowStart ? year + 100 : year;
}

// Fields the pattern never names stay 0; a month or day of 0 then makes TryEncodeDate fail.
struct DateParts {
    int year = 0;
    int month = 0;
    int day = 0;
    // How many digits the year had, so that only a one- or two-digit year is widened.
    int yearDigits = 0;
};

/// Reads the field of a run of `count` D, M or Y letters.
bool ReadField(QStringView text, qsizetype& pos, char16_t letter, qsizetype count, DateParts& parts)
{
    const RegionalSettings& regional = Regional();
    // A Y run of any length reads up to four digits; the count of letters does not limit it.
    if (letter == u'Y') {
        parts.yearDigits = ReadNumber(text, pos, 4, parts.year);
        return parts.yearDigits > 0;
    }
    if (count >= 3 && letter == u'M') {
        parts.month = ReadName(text, pos, count == 3 ? regional.shortMonthNames : regional.longMonthNames);
        return parts.month > 0;
    }
    // The weekday a name gives follows from the date itself.
    if (count >= 3)
        return ReadName(text, pos, count == 3 ? regional.shortDayNames : regional.longDayNames) > 0;
    // One or two letters read one or two digits, so "M" accepts "3", "03" and "12".
    return ReadNumber(text, pos, 2, letter == u'M' ? parts.month : parts.day) > 0;
}

} // namespace

bool TryStrToDate(QStringView text, const QString& pattern, TDate& date)
{
    DateParts parts;
    qsizetype pos = 0;
    for (qsizetype i = 0; i < pattern.size();) {
        const QChar c = pattern[i];
        // An unclosed quote takes the rest of the pattern as its literal; the literal must match
        // the text with the same letter case.
        if (c == u'"' || c == u'\'') {
            const qsizetype close = pattern.indexOf(c, i + 1);
            const qsizetype end = close < 0 ? pattern.size() : close;
            const QStringView literal = QStringView(pattern).mid(i + 1, end - i - 1);
            if (!text.mid(pos).startsWith(literal))
                return false;
            pos += literal.size();
            // Skips the closing quote; for an unclosed one this lands past the end and ends the
            // walk.
            i = end + 1;
            continue;
        }
        const char16_t upper = c.toUpper().unicode();
        if (upper == u'D' || upper == u'M' || upper == u'Y') {
            const qsizetype count = LetterRun(pattern, i);
            if (!ReadField(text, pos, upper, count, parts))
                return false;
            i += count;
            continue;
        }
        const QChar expected = c == u'/' ? Regional().dateSeparator : c;
        if (pos >= text.size() || text[pos] != expected)
            return false;
        ++pos;
        ++i;
    }
    // Trailing text is refused, and so is a pattern that read no year.
    if (pos != text.size() || parts.yearDigits == 0)
        return false;
    // Three or four digits are taken as written, so "075" is the year 75.
    const int year = parts.yearDigits <= 2 ? WidenYear(parts.year) : parts.year;
    return TryEncodeDate(year, parts.month, parts.day, date);
}

// Copies the pattern character by character, widening each Y run of one or two letters, so that
// the text FormatDate writes with it carries the full year.
QString WithFourDigitYears(const QString& pattern)
{
    QString out;
    QChar quote;
    for (qsizetype i = 0; i < pattern.size();) {
        const QChar c = pattern[i];
        if (!quote.isNull() || c == u'"' || c == u'\'') {
            // A quote opens quoted text and only the same quote character closes it; the other
            // quote character inside is plain text, and quotes are copied with the text.
            quote = quote.isNull() ? c : (c == quote ? QChar() : quote);
            out.append(c);
            ++i;
            continue;
        }
        if (c.toUpper() == u'Y') {
            const qsizetype count = LetterRun(pattern, i);
            // "y" and "yy" become "yyyy"; runs of three or more stay as written, since FormatDate
            // already writes four digits for them.
            out.append(count <= 2 ? QStringLiteral("yyyy") : pattern.mid(i, count));
            i += count;
            continue;
        }
        out.append(c);
        ++i;
    }
    return out;
}

} // namespace ledrook
