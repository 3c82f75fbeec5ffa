/*
 * Reduces an upper-cased date text to parts joined by "/" through CleanDateText, which runs its
 * steps in a fixed order. First it cuts the time of day and zone notes and removes weekdays, clock
 * times, zone names and noise words. Then dots and spaces become separators, month words are made
 * English, and a "/" goes between digits and letters. Every listed separator is finally replaced
 * by "/". The order matters because the dot and space steps do nothing once the text holds a "/"
 * or ",". UndoExportedDateForms runs before it and handles spreadsheet and time-stamp forms.
 */
#include "reading/DateTextCleanup.h"

#include "common/DelphiString.h"
#include "reading/CharacterSet.h"
#include "reading/MonthNames.h"

#include <limits>

namespace ledrook {

namespace {

// Length for Copy meaning everything to the end of the text.
constexpr int kRest = std::numeric_limits<int>::max();

// Full names come before their abbreviations, so "MONDAY" is removed whole instead of leaving
// "DAY".
constexpr QStringView kWeekdays[] = { u"MONDAY", u"MON", u"TUESDAY", u"TUE", u"WEDNESDAY", u"WED",
    u"THURSDAY", u"THU", u"FRIDAY", u"FRI", u"SATURDAY", u"SAT", u"SUNDAY", u"SUN" };

constexpr QStringView kTimeZones[] = { u"AST", u"EST", u"EDT", u"CST", u"CDT", u"MST", u"MDT", u"PST", u"PDT",
    u"AKST", u"AKDT", u"HST", u"HAST", u"HADT", u"SST", u"SDT", u"CHST" };

// Spanish and Portuguese "de" and ordinal endings, removed once each.
constexpr QStringView kNoiseWords[] = { u"DE ", u"ND", u"RD", u"THURSDAY", u"THUR", u"THU", u"TH" };

bool ReadsAsIntBelow(QStringView s, int limit)
{
    int value = 0;
    return TryStrToInt(s, value) && value < limit;
}

bool ReadsAsNonNegativeInt(QStringView s)
{
    int value = 0;
    return TryStrToInt(s, value) && value >= 0;
}

// A month word, or a number that can be a month (a text that is no number counts as 99).
bool IsMonthish(const QString& x)
{
    return StrToIntDef(x, 99) < 13 || IsMonthAbbreviation(x);
}

// "... 2018 10:30:00" and "2018-01-15T10:30:00": a colon at most three characters after the last
// space or "T" cuts the text there.
void CutTimeOfDay(QString& s)
{
    qsizetype cut = -1;
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s[i];
        if (c == u':') {
            // A colon within three characters of the last space or "T" cuts the text there; with
            // no space before it and the colon at index 2 or less, the whole text goes, as with
            // "10:30".
            if (i - cut <= 3)
                s.truncate(cut < 0 ? 0 : cut);
            // Only the first colon is looked at, whether or not it cut.
            return;
        }
        if (c == u' ' || c == u'T')
            cut = i;
    }
}

// "15/01/2018 (UTC+1)"
void CutTimeZoneNote(GuardedText& text)
{
    QString& s = text.Text();
    if (!text.MayHold(u"(UTC"))
        return;
    const qsizetype space = s.indexOf(u' ');
    const qsizetype bracket = s.indexOf(u'(');
    const qsizetype utc = s.indexOf(u"UTC");
    // Cuts at the first space, and only when that space comes before "(" and "(" before "UTC".
    if (space >= 0 && bracket >= 0 && utc >= 0 && space < bracket && bracket < utc)
        s.truncate(space);
}

void RemoveWeekdays(GuardedText& text)
{
    for (const QStringView day : kWeekdays)
        text.RemoveFirst(day, Qt::CaseInsensitive);
    QString& s = text.Text();
    if (!s.isEmpty() && (IsTrimmable(s.front()) || IsTrimmable(s.back())))
        s = Trim(s);
}

// "15 JAN 2018 10:30:00" where the time was not cut off: hh:mm:ss becomes a space.
void RemoveClockTime(GuardedText& text)
{
    QString& s = text.Text();
    // Positions count from 1 here, as Pos, Copy, Delete and Insert use them. "15 JAN 201810:30:00"
    // has its first colon at 14 with 10, 30 and 00 around it, and becomes "15 JAN 2018 ".
    const int g = Pos(u":", s);
    if (g == 0 || s.size() < g + 3 || s[g + 2] != u':')
        return;
    if (ReadsAsNonNegativeInt(Copy(s, g - 2, 2)) && ReadsAsNonNegativeInt(Copy(s, g + 1, 2))
        && ReadsAsNonNegativeInt(Copy(s, g + 4, 2))) {
        Delete(s, g - 2, 8);
        Insert(u" ", s, g - 2);
        text.Note(u" ");
    }
}

void RemoveTimeZones(GuardedText& text)
{
    for (const QStringView zone : kTimeZones)
        text.ReplaceFirst(zone, u" ");
}

void RemoveNoise(GuardedText& text)
{
    text.RemoveAll(u"#");
    // Only the first dash becomes "/" here; later ones are left to UnifySeparators, so
    // "15-01-2018" becomes "15/01-2018" and later "15/01/2018".
    text.ReplaceFirst(u" - ", u"/");
    text.ReplaceFirst(u"-", u"/");
    text.ReplaceFirst(u"/ ", u"/");
    text.RemoveFirst(u"ST");
    text.ReplaceAll(u"DE C", u"DEC");
    for (const QStringView word : kNoiseWords)
        text.RemoveFirst(word);
    text.ReplaceFirst(u"' ", u"/");
    // Two single apostrophes become "/", as in "15'01'18".
    text.ReplaceFirst(u"'", u"/");
    text.ReplaceFirst(u"'", u"/");
    text.RemoveAll(u"\u00C2");
    text.RemoveAll(u"\u00A0");
    text.RemoveAll(u"*");
    // Commas lose a following space, so the comma checks below and UnifySeparators see a plain
    // ",".
    text.ReplaceAll(u", ", u",");
}

// "01.15.2018", "JAN.15": the dot separates a month from what follows.
void DotsToSeparators(QString& s, bool dotIsSeparator)
{
    const int h = Pos(u".", s);
    // `h` is the 1-based position of the first dot; no dot, a leading dot, or a text already
    // holding "/" or "," is left alone.
    if (h <= 1 || s.contains(u'/') || s.contains(u','))
        return;
    const QString x = Copy(s, 1, h - 1);
    // A number below 13 before the dot counts as a month only while dots separate; a month
    // abbreviation always does.
    const bool monthFirst = (StrToIntDef(x, 99) < 13 && dotIsSeparator) || IsMonthAbbreviation(x);
    // Every dot in the text is replaced, not just the first.
    if (monthFirst && StrToIntDef(Trim(Copy(s, h + 2, kRest)), 0) < 32)
        s.replace(u'.', u'/');
}

// "JAN 15 2018", "15 JAN 2018", "01 15 2018": spaces between day, month and year.
void SpacesToSeparators(QString& s)
{
    // Three checks follow in turn; each that matches replaces every space with "/", and any space
    // left at the end is removed.
    int b = Pos(u" ", s);
    if (b == 0)
        return;
    if (b > 1 && !s.contains(u'/') && !s.contains(u',')) {
        const QString r = Copy(s, b + 1, kRest);
        if (IsMonthish(r) && (Pos(u" ", r) >= 2 || ReadsAsIntBelow(Copy(s, 1, b - 1), 32)))
            s.replace(u' ', u'/');
    }
    b = Pos(u" ", s);
    if (b > 1) {
        const QString f = Copy(s, 1, b - 1);
        const QString r = Copy(s, b + 1, kRest);
        const int m = Pos(u" ", r);
        int year = 0;
        // "JAN 15 2018" matches here: the word before the first space is a month and what follows
        // the second space reads as a positive year.
        if (m > 0 && TryStrToInt(Copy(r, m + 1, kRest), year) && year > 0 && IsMonthish(f))
            s.replace(u' ', u'/');
    }
    b = Pos(u" ", s);
    if (b > 1) {
        const QString f = Copy(s, 1, b - 1);
        const QString r = Copy(s, b + 1, kRest);
        // The last check takes a number below 32 next to something that can be a month.
        if ((ReadsAsIntBelow(r, 32) && IsMonthish(f)) || (ReadsAsIntBelow(f, 32) && IsMonthish(r)))
            s.replace(u' ', u'/');
    }
    s.remove(u' ');
}

// "JAN15/JAN16" keeps "JAN15".
void DropRepeatedMonth(QString& s)
{
    const int p = Pos(u"/", s);
    // `p` is the 1-based position of the first "/", which must fall from 5 to 7; "JAN15/JAN16" has
    // p = 6 and keeps its first five characters.
    if (p < 5 || p > 7)
        return;
    const QString head = Copy(s, 1, 3);
    if (head == Copy(s, p + 1, 3) && IsMonthAbbreviation(head))
        s.truncate(p - 1);
}

// A currency sign or "+" before the first significant digit makes an amount, not a date.
bool HasDateCharacters(QStringView s)
{
    // Only characters before the first digit 1 to 9 matter: "$15" and "+1" are amounts, and a text
    // with no such digit is rejected as well.
    for (const QChar c : s) {
        if (c >= u'1' && c <= u'9')
            return true;
        switch (c.unicode()) {
        case u'$':
        case u'+':
        case u'\u00A3':
        case u'\u00A4':
        case u'\u00A5':
        case u'\u20AC':
            return false;
        default:
            break;
        }
    }
    return false;
}

enum class CharClass { Digit, Separator, Other };

CharClass ClassOf(QChar c)
{
    if (IsAsciiDigit(c))
        return CharClass::Digit;
    switch (c.unicode()) {
    case u' ':
    case u',':
    case u'-':
    case u'.':
    case u'/':
        return CharClass::Separator;
    default:
        return CharClass::Other;
    }
}

// "15JAN2018" becomes "15/JAN/2018".
void InsertBoundaries(QString& s)
{
    QString result;
    // Starts as a separator so a leading word or number gets no "/"; `result` stays null until the
    // first boundary, so a text without one is not copied.
    CharClass previous = CharClass::Separator;
    for (qsizetype i = 0; i < s.size(); ++i) {
        const CharClass current = ClassOf(s[i]);
        const bool boundary = (current == CharClass::Digit && previous == CharClass::Other)
            || (current == CharClass::Other && previous == CharClass::Digit);
        if (boundary) {
            if (result.isNull()) {
                result.reserve(s.size() + 4);
                result.append(QStringView(s).left(i));
            }
            result.append(u'/');
        }
        if (!result.isNull())
            result.append(s[i]);
        previous = current;
    }
    if (!result.isNull())
        s = result;
}

void UnifySeparators(GuardedText& text, const QStringList& separators)
{
    text.ReplaceAll(u", ", u"/");
    text.ReplaceAll(u",", u"/");
    for (const QString& separator : separators) {
        // Every other separator, including "." and "'", becomes "/".
        if (separator.size() != 1 || separator.front() != u'/')
            text.ReplaceAll(separator, u"/");
    }
}

// "20180115" is year, month and day.
void SplitCompactYearFirst(QString& s)
{
    int year = 0;
    // The first four digits must read above 1900, so a day-first "15012018" stays whole for the
    // splitter.
    if (s.size() == 8 && !s.contains(u'/') && TryStrToInt(QStringView(s).left(4), year) && year > 1900)
        s = s.left(4) + u'/' + s.mid(4, 2) + u'/' + s.mid(6, 2);
}

qsizetype CountDigits(QStringView s, qsizetype from)
{
    qsizetype end = from;
    while (end < s.size() && IsAsciiDigit(s[end]))
        ++end;
    return end - from;
}

} // namespace

bool UndoExportedDateForms(QString& s)
{
    if (s.startsWith(u'\''))
        s = Trim(QStringView(s).mid(1));
    const qsizetype leading = CountDigits(s, 0);
    // "9,01"
    if (leading > 0 && leading + 1 < s.size() && s[leading] == u','
        && CountDigits(s, leading + 1) == s.size() - leading - 1)
        return false;
    // "20091224120000", "20091224120000[0:GMT]"
    if ((leading == 14 && s.size() == 14) || (leading >= 8 && s.size() > leading && s[leading] == u'['
            && s.endsWith(u']') && (leading == 8 || leading == 14))) {
        s.truncate(8);
        return true;
    }
    // "2012:03:01", also with a time after it
    if (leading == 4 && s.size() >= 10 && s[4] == u':' && CountDigits(s, 5) == 2 && s[7] == u':'
        && CountDigits(s, 8) == 2 && (s.size() == 10 || s[10] == u' ')) {
        s[4] = u'/';
        s[7] = u'/';
    }
    return true;
}

bool CleanDateText(QString& s, bool dotIsSeparator, const QStringList& separators)
{
    // Steps that edit the text directly insert "/" or note what they insert.
    GuardedText text(s, u"/");
    // Rejected before any edit when "BALANCE" appears anywhere.
    if (text.MayHold(u"BALANCE") && s.contains(u"BALANCE"))
        return false;
    CutTimeOfDay(s);
    CutTimeZoneNote(text);
    RemoveWeekdays(text);
    RemoveClockTime(text);
    RemoveTimeZones(text);
    RemoveNoise(text);
    DotsToSeparators(s, dotIsSeparator);
    SpacesToSeparators(s);
    DropRepeatedMonth(s);
    if (!HasDateCharacters(s) || s.startsWith(u"BALANCE"))
        return false;
    if (text.HasLetters()) {
        s = MonthToEnglish(s);
        text.Refresh();
    }
    InsertBoundaries(s);
    // With dots not separating, a dot still left rejects the text, so "15.01.18" fails here.
    if (s.contains(u'.') && !dotIsSeparator)
        return false;
    UnifySeparators(text, separators);
    SplitCompactYearFirst(s);
    return true;
}

} // namespace ledrook
