/*
 * Reads calendar dates from statement text against the TDateReading held by the reading context in
 * force, which State() fetches on every call. Every conversion runs through ReadDateText. It
 * upper-cases the text, undoes export forms and cleans it to parts joined by "/". It then splits
 * it into three parts and reads them under the default orders, starting from the requested one;
 * the first order that yields a date wins. A date whose day is above 12 sets the confirmed order
 * and bumps that order's counter, which RescanNeeded and ConfirmationCount read later. The
 * separator list is cached in the state and rebuilt only after Reset or ConsiderDotAsSeparator.
 */
#include "reading/DateHelper.h"

#include "common/DelphiString.h"
#include "common/RegionalSettings.h"
#include "common/StringLists.h"
#include "common/TextEdits.h"
#include "reading/DateTextCleanup.h"
#include "reading/MonthNames.h"
#include "reading/ReadingContext.h"

#include <algorithm>
#include <array>
#include <atomic>

namespace ledrook {

namespace {

// Fraction of a day that ReadDateText adds to every positive date it reads, placing it at 13:00.
constexpr TDate kOneOClockPm = 13.0 / 24.0;

using DateHelperState = TDateReading;

// A clock for tests, not reading state: set before any reading starts.
std::atomic<int> g_pinnedTodayYear { 0 };

int TodayYear(const DateHelperState&)
{
    const int pinned = g_pinnedTodayYear.load(std::memory_order_relaxed);
    return pinned != 0 ? pinned : CurrentYear();
}

// The default order with the same first letter as `pattern`; an empty pattern stands for the
// preferred order.
int FormatIndex(const DateHelperState& state, const QString& pattern)
{
    const QStringView text = pattern.isEmpty() ? TrimmedView(state.preferred) : QStringView(pattern);
    if (text.isEmpty())
        return -1;
    const char16_t first = text.front().unicode();
    // Only ASCII capitals are lowered, so "D.M.Y" and "dd.MM.yyyy" both give "d" and index 1,
    // "YYYY-MM-DD" gives index 2, and any other first letter gives -1.
    const char16_t letter = first >= u'A' && first <= u'Z' ? first + (u'a' - u'A') : first;
    const QStringList& formats = TDateHelper::GetDefaultDateFormats();
    for (qsizetype i = 0; i < formats.size(); ++i) {
        if (formats[i].front() == letter)
            return static_cast<int>(i);
    }
    return -1;
}

void SetPreferred(DateHelperState& state, const QString& pattern)
{
    // An unknown pattern yields -1, which GetDateFormatByIndex turns into entry 0, so the
    // preferred order falls back to "m/d/y"; confirming the same order keeps RescanNeeded false
    // until a date confirms another.
    state.preferred = TDateHelper::GetDateFormatByIndex(FormatIndex(state, pattern));
    state.confirmed = state.preferred;
}

// A year-first regional pattern starts with "m/d/y", "dd.MM.yyyy" with "d/m/y".
void Reset(DateHelperState& state)
{
    state.dotIsSeparator = true;
    state.currentYear = TodayYear(state);
    state.defaultYear = state.currentYear;
    // Forces GetDateSeparators to rebuild, picking up the regional separator now in force.
    state.separatorsBuilt = false;
    state.separators.clear();
    // Cleared first so that an empty regional pattern makes FormatIndex find nothing and fall back
    // to "m/d/y" instead of keeping the old preferred order.
    state.preferred.clear();
    const QString pattern = Regional().shortDateFormat;
    SetPreferred(state, pattern.startsWith(u'Y', Qt::CaseInsensitive) ? QStringLiteral("M/D/Y") : pattern);
}

DateHelperState& State()
{
    return ReadingInForce().dates;
}

// The three parts of a cleaned date text, in the order written; views into the text or into
// `storage`.
struct DateParts {
    // The views stay valid only while the split text and `storage` live, so both must outlive
    // every read of `part`.
    std::array<QStringView, 3> part;
    QStringList storage;
};

// Without quotes and blanks, splitting by comma-text rules is splitting at every "/".
bool IsPlainSlashText(QStringView s)
{
    if (s.isEmpty())
        return false;
    for (const QChar c : s) {
        if (c.unicode() <= 0x20 || c == u'"')
            return false;
    }
    return true;
}

qsizetype SplitAtSlashes(const QString& s, DateParts& parts)
{
    // Texts with quotes or blanks go through the delimited-text splitter, which keeps every part
    // in `storage`; only the first three are viewed, but the full count is returned.
    if (!IsPlainSlashText(s)) {
        parts.storage = SplitDelimitedText(s, u'/');
        for (qsizetype i = 0; i < std::min<qsizetype>(parts.storage.size(), 3); ++i)
            parts.part[i] = parts.storage[i];
        return parts.storage.size();
    }
    qsizetype count = 0;
    qsizetype start = 0;
    // Running to i == size closes the last part: "01/15/2018" gives 3 and "15JAN" gives 1, and
    // parts past the third are counted but not kept.
    for (qsizetype i = 0; i <= s.size(); ++i) {
        if (i < s.size() && s[i] != u'/')
            continue;
        if (count < 3)
            parts.part[count] = QStringView(s).mid(start, i - start);
        ++count;
        start = i + 1;
    }
    return count;
}

bool SplitIntoParts(const QString& s, const QString& format, int yearToUse, DateParts& parts)
{
    qsizetype count = SplitAtSlashes(s, parts);
    // Two parts are a day and month without a year, so the year to use becomes the third part:
    // "15/01" with 2018 gives 15, 01, 2018. A negative year rejects the text.
    if (count == 2) {
        if (yearToUse < 0)
            return false;
        parts.storage.append(IntToStr(yearToUse));
        parts.part[2] = parts.storage.back();
        count = 3;
    }
    if (count == 3)
        return true;
    // "150118", "01152018", "20180115" without separators.
    const QStringView text(s);
    // Reached with one part or more than three: only lengths 6 and 8 are split by position, and an
    // 8-character text is split year first only when the format starts with a capital "Y".
    if (s.size() == 6)
        parts.part = { text.mid(0, 2), text.mid(2, 2), text.mid(4, 2) };
    else if (s.size() == 8 && format.startsWith(u'Y'))
        parts.part = { text.mid(0, 4), text.mid(4, 2), text.mid(6, 2) };
    else if (s.size() == 8)
        parts.part = { text.mid(0, 2), text.mid(2, 2), text.mid(4, 4) };
    else
        return false;
    return true;
}

// Which part holds the day, the month and the year under an order such as "m/d/y".
struct PartOrder {
    int day = 0;
    int month = 0;
    int year = 0;
};

PartOrder OrderOf(const QString& format)
{
    // Counts lowercase d, m and y only, in the order met: "d/m/y" gives day 0, month 1, year 2; a
    // letter missing from the format leaves its index at 0.
    PartOrder order;
    int index = 0;
    for (const QChar c : format) {
        if (c == u'd')
            order.day = index++;
        else if (c == u'm')
            order.month = index++;
        else if (c == u'y')
            order.year = index++;
    }
    return order;
}

bool ReadDay(QStringView part, int& day)
{
    const QStringView text = TrimmedView(part);
    // At most two characters after trimming, and positive; days past the month's end are left to
    // TryEncodeDate.
    return text.size() <= 2 && TryStrToInt(text, day) && day > 0;
}

// Two-digit years: below 50 is 20xx, 50 to 99 is 19xx, and either must lie before the current
// year plus 30. `written` is the year as it stands.
bool ReadYear(QStringView part, int currentYear, int& year, int& written)
{
    const QStringView text = TrimmedView(part);
    if (text.isEmpty() || part.size() >= 5 || !TryStrToInt(text, written))
        return false;
    const int y = written;
    if (y >= 9999 || y < 0)
        return false;
    // With current year 2025, "45" passes 2045 < 2055 and reads 2045, "60" fails since 2060 is not
    // below 2055, "75" passes and reads 1975, and four-digit years above 1901 pass as written.
    if (!(y > 1901 || (y < 70 && y + 2000 < currentYear + 30) || (y >= 70 && y + 1900 < currentYear + 30)))
        return false;
    year = y < 50 ? y + 2000 : (y <= 99 ? y + 1900 : y);
    return true;
}

bool ReadMonth(QStringView part, int& month, bool& inWords)
{
    const QStringView text = TrimmedView(part);
    if (text.isEmpty())
        return false;
    inWords = false;
    // A text that is no number is looked up as a month word; a numeric month is only checked for
    // being positive here, and TryEncodeDate rejects 13 and above.
    if (!TryStrToInt(text, month)) {
        month = LocateMonth(text.toString());
        inWords = month > 0;
    }
    return month > 0;
}

struct ReadDate {
    TDate date = kNoDate;
    int day = 0;
    int writtenYear = 0;
    bool monthInWords = false;
};

bool ReadWithOrder(const DateParts& parts, const QString& format, int currentYear, ReadDate& read)
{
    const PartOrder order = OrderOf(format);
    int year = 0;
    int month = 0;
    // Day, year and month are read in this order and the first failure stops; `read` keeps
    // whatever was read before it.
    if (!ReadDay(parts.part[order.day], read.day)
        || !ReadYear(parts.part[order.year], currentYear, year, read.writtenYear)
        || !ReadMonth(parts.part[order.month], month, read.monthInWords))
        return false;
    if (TryEncodeDate(year, month, read.day, read.date))
        return true;
    // 29 February of a year without one still counts as a date, with no day.
    read.date = kNoDate;
    // "29/02/2019" under "d/m/y" returns true with kNoDate, which ReadDateText passes on
    // unchanged.
    return read.day == 29 && month == 2;
}

// A day above 12 tells the order apart, whatever the year, when the text is no plain number,
// the month is a number, and the parts are separated or the year has four digits.
bool IsUnambiguous(const ReadDate& read, const QString& cleaned, const QString& original)
{
    int number = 0;
    // "13/04/2018" has day 13 and slashes, so it confirms "d/m/y". "13 APR 2018" counts for
    // nothing because its month is a word, and neither does a day above 31 or a cleaned text that
    // is a nonzero plain number.
    if (read.day < 13 || read.day > 31 || (TryStrToInt(cleaned, number) && number != 0) || read.monthInWords)
        return false;
    const bool separated = original.contains(u'/') || original.contains(u'.') || original.contains(u'-');
    // `original` is the text as passed in, before cleaning turned its separators into "/"; without
    // one, a four-digit year still counts, as in "13 04 2018".
    return separated || read.writtenYear > 99;
}

enum class Orders { All, OnlyThis };
enum class Counting { Confirmations, None };

/// Reads `s` with the order `aDateFormat` first and then, unless told otherwise, the others.
bool ReadDateText(const QString& s, TDate& aDate, const QString& aDateFormat, int YearToUse, Orders orders,
    Counting counting)
{
    aDate = kNoDate;
    QString text = UpperCaseFull(s);
    DateHelperState& state = State();
    // 0 stands for the default year; a negative value reaches SplitIntoParts and rejects texts
    // with two parts.
    const int yearToUse = YearToUse == 0 ? state.defaultYear : YearToUse;
    const QString format = aDateFormat.isEmpty() ? state.preferred : aDateFormat;
    DateParts parts;
    // Each step edits `text` in place and `parts` then views into it, so `text` must not change
    // after splitting.
    if (!UndoExportedDateForms(text) || !CleanDateText(text, state.dotIsSeparator, TDateHelper::GetDateSeparators())
        || !SplitIntoParts(text, format, yearToUse, parts))
        return false;

    const QStringList& formats = TDateHelper::GetDefaultDateFormats();
    // An order not found among the defaults starts at index 0. The loop wraps around, so from
    // "y/m/d" the orders tried are y/m/d, m/d/y, d/m/y; in an ambiguous text such as "04/05/2018"
    // the order tried first wins.
    const qsizetype first = std::max<qsizetype>(IndexOfText(formats, format), 0);
    const qsizetype tried = orders == Orders::OnlyThis ? 1 : formats.size();
    for (qsizetype k = 0; k < tried; ++k) {
        const qsizetype index = (first + k) % formats.size();
        const QString& order = formats[index];
        ReadDate read;
        if (!ReadWithOrder(parts, order, state.currentYear, read))
            continue;
        // Only date cells of the table confirm an order: "13.04" in a balance column or a date
        // inside a payee must not turn a month-first statement day-first.
        if (counting == Counting::Confirmations && IsUnambiguous(read, text, s)) {
            TDateHelper::SetConfirmedDateFormat(order);
            // The index follows GetDefaultDateFormats, whose three entries match the three
            // counters.
            ++state.confirmations[static_cast<size_t>(index)];
        }
        // Only a positive date gets the 13:00 fraction; the 29 February case keeps kNoDate.
        aDate = read.date > 0 ? read.date + kOneOClockPm : read.date;
        return true;
    }
    return false;
}

} // namespace

bool TDateHelper::ConvertDate(const QString& s, TDate& aDate, const QString& aDateFormat, int YearToUse)
{
    return ReadDateText(s, aDate, aDateFormat, YearToUse, Orders::All, Counting::Confirmations);
}

bool TDateHelper::ConvertDateInOrder(const QString& s, TDate& aDate, const QString& aDateFormat)
{
    // Year 0 stands for the default year.
    return ReadDateText(s, aDate, aDateFormat, 0, Orders::OnlyThis, Counting::Confirmations);
}

bool TDateHelper::ConvertDate(const QString& s, TDate& aDate, int YearToUse)
{
    return ConvertDate(s, aDate, GetCurrentDateFormat(), YearToUse);
}

bool TDateHelper::IsDate(const QString& s, bool /*ignorealphas*/)
{
    // Texts asked about are no date cells of the table: they count no confirmation.
    TDate scratch = kNoDate;
    return ReadDateText(s, scratch, GetCurrentDateFormat(), 0, Orders::All, Counting::None);
}

bool TDateHelper::MayBeDate(QStringView s)
{
    // Cleaning a date text only removes digits; without one from 1 to 9 it gives up.
    return std::any_of(
        s.begin(), s.end(), [](QChar c) { return c.unicode() >= u'1' && c.unicode() <= u'9'; });
}

int TDateHelper::LocateMonth(const QString& s)
{
    return ledrook::LocateMonth(s);
}

QString TDateHelper::MonthToEnglish(const QString& s)
{
    return ledrook::MonthToEnglish(s);
}

const QStringList& TDateHelper::GetDefaultDateFormats()
{
    // Built once; the order of these entries fixes the indices used by FormatIndex and by the
    // confirmation counters.
    static const QStringList formats = SplitCommaText(u"m/d/y,d/m/y,y/m/d");
    return formats;
}

const QStringList& TDateHelper::GetDateSeparators()
{
    DateHelperState& state = State();
    // Cached until Reset or ConsiderDotAsSeparator clears the flag; regional settings changed in
    // between are not seen.
    if (!state.separatorsBuilt) {
        QStringList separators;
        const auto add = [&separators](const QString& separator) {
            if (!separators.contains(separator))
                separators.append(separator);
        };
        // The regional separator comes first and is added whatever `dotIsSeparator` says; the
        // lambda skips any entry already present, so a regional "/" appears once.
        add(QString(Regional().dateSeparator));
        add(QStringLiteral("/"));
        add(QStringLiteral("-"));
        if (state.dotIsSeparator)
            add(QStringLiteral("."));
        add(QStringLiteral("'"));
        state.separators = separators;
        state.separatorsBuilt = true;
    }
    return state.separators;
}

int TDateHelper::GetDateFormatIndex(const QString& aShortDateFormat)
{
    return FormatIndex(State(), aShortDateFormat);
}

QString TDateHelper::GetDateFormatByIndex(int i, const QStringList* list)
{
    const QStringList& formats = list ? *list : GetDefaultDateFormats();
    // value() gives an empty text for an index past the end, and -1 from FormatIndex maps to entry
    // 0.
    return formats.value(std::max(i, 0));
}

QString TDateHelper::GetCurrentDateFormat()
{
    // Maps the preferred order through its first letter, so a preferred order matching none of the
    // defaults gives "m/d/y".
    return GetDateFormatByIndex(GetDateFormatIndex(QString()));
}

void TDateHelper::SetPreferredDateFormat(const QString& s)
{
    SetPreferred(State(), s);
}

void TDateHelper::SetConfirmedDateFormat(const QString& s)
{
    State().confirmed = s;
}

bool TDateHelper::RescanNeeded()
{
    const DateHelperState& state = State();
    // Compares by first letter only, so "d/m/y" and "D.M.Y" count as the same order.
    return FormatIndex(state, state.preferred) != FormatIndex(state, state.confirmed);
}

void TDateHelper::SetConfirmedAsPreferredDateFormat()
{
    DateHelperState& state = State();
    // The confirmed order stays as it is, so RescanNeeded is false afterwards.
    state.preferred = state.confirmed;
}

void TDateHelper::ResetConfirmationCounts()
{
    State().confirmations = {};
}

int TDateHelper::ConfirmationCount(const QString& order)
{
    const DateHelperState& state = State();
    const int index = FormatIndex(state, order);
    // An order with no default of the same first letter has no counter and gives 0.
    return index < 0 ? 0 : state.confirmations[static_cast<size_t>(index)];
}

QString TDateHelper::PreferredDateFormat()
{
    return State().preferred;
}

QString TDateHelper::ConfirmedDateFormat()
{
    return State().confirmed;
}

void TDateHelper::ConsiderDotAsSeparator(bool value)
{
    DateHelperState& state = State();
    state.dotIsSeparator = value;
    // Makes the next GetDateSeparators call rebuild the list with or without ".".
    state.separatorsBuilt = false;
}

bool TDateHelper::IsDotConsideredAsSeparator()
{
    return State().dotIsSeparator;
}

void TDateHelper::InitCurrentYear()
{
    DateHelperState& state = State();
    // Only the year that bounds two-digit years is renewed; the default year stays as it is.
    state.currentYear = TodayYear(state);
}

void TDateHelper::SetDefaultYear(int year)
{
    State().defaultYear = year;
}

int TDateHelper::DefaultYear()
{
    return State().defaultYear;
}

QString TDateHelper::NormalizeDateFormat(const QString& s)
{
    QString result;
    for (const QChar c : s) {
        // Quotes already in the pattern are dropped, and each other character is then quoted on
        // its own: "D-M-Y" becomes D"-"M"-"Y.
        if (c == u'"')
            continue;
        const char16_t u = c.unicode();
        if (u == u'D' || u == u'd' || u == u'M' || u == u'm' || u == u'Y' || u == u'y') {
            result.append(c);
        } else {
            result.append(u'"');
            result.append(c);
            result.append(u'"');
        }
    }
    return result;
}

TDateReading TDateHelper::StartingState()
{
    TDateReading state;
    // Uses the regional settings and the year in force at the call, not the state of the reading
    // context.
    Reset(state);
    return state;
}

void TDateHelper::Initialize()
{
    Reset(State());
}

TDateHelper::TReadingState TDateHelper::ReadingState()
{
    return ReadingState(State());
}

TDateHelper::TReadingState TDateHelper::ReadingState(const TDateReading& state)
{
    // `todayYear` follows a pinned test year, so two states that differ only in the year in force
    // at the time they were taken compare unequal.
    return { state.preferred, state.confirmed, state.dotIsSeparator, state.currentYear, state.defaultYear,
        TodayYear(state) };
}

void TDateHelper::SetTodayYearForTesting(int year)
{
    g_pinnedTodayYear.store(year, std::memory_order_relaxed);
}

} // namespace ledrook
