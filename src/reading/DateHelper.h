#pragma once

// Calendar dates from the date texts found in statements: "01/15/2018", "15.01.18",
// "2018-01-15", "15JAN2018", "Jan 15, 2018", "Monday 15 January 2018 10:30:00",
// "15 janvier 2018", "20180115". The text is reduced to three parts separated by "/", then the
// part orders "m/d/y", "d/m/y" and "y/m/d" are tried, the preferred one first.
//
// Reading works on the date state of the reading context in force (`TReadingContext`): the
// preferred order, the confirmed order (the one that last read an unambiguous date, such as
// 13/02/2018), whether "." separates date parts, the current and the default year. After
// loading a file the loader asks `RescanNeeded` and, when the confirmed order differs from the
// preferred one, adopts it with `SetConfirmedAsPreferredDateFormat` and reads the dates again.

#include "common/DateUtils.h"

#include <QString>
#include <QStringList>

#include <array>

namespace ledrook {

/// The state date reading depends on and changes; a reading context owns one.
struct TDateReading {
    QString preferred;
    QString confirmed;
    bool dotIsSeparator = true;
    int currentYear = 0;
    int defaultYear = 0;
    /// The separators while `dotIsSeparator` and the regional settings stay as they are.
    bool separatorsBuilt = false;
    QStringList separators;
    /// Unambiguous dates read in each default order since the counts were last reset.
    std::array<int, 3> confirmations {};
};

class TDateHelper {
public:
    /// Reads the date text `s`. `aDateFormat` names the part order to try first by its first
    /// letter ("M/D/Y", "d/m/y"; empty for the preferred order). `YearToUse` is the year of a
    /// date written without one: 0 for the default year; negative rejects such dates. On
    /// success `aDate` is the day at 13:00; on failure it is 0. A 29 February of a year that
    /// has none reads as true with the date 0. Reading an unambiguous date may change the
    /// confirmed order.
    static bool ConvertDate(const QString& s, TDate& aDate, const QString& aDateFormat, int YearToUse);
    /// Reads `s` with the order `aDateFormat` only and the default year.
    static bool ConvertDateInOrder(const QString& s, TDate& aDate, const QString& aDateFormat);
    /// The same with `GetCurrentDateFormat` as the order tried first.
    static bool ConvertDate(const QString& s, TDate& aDate, int YearToUse);
    /// Whether `s` reads as a date with the current order and the default year.
    static bool IsDate(const QString& s, bool ignorealphas = false);
    /// False for a text without a digit 1 to 9, which no `ConvertDate` reads; asking about it
    /// changes no state either, so callers that ask about many texts may skip it.
    static bool MayBeDate(QStringView s);

    /// Month 1 to 12 of a month word (English, regional, or one `MonthToEnglish` knows); 0 when
    /// none. "SEPT" gives 9, "MA" gives 0.
    static int LocateMonth(const QString& s);
    /// Foreign month words replaced by English ones.
    static QString MonthToEnglish(const QString& s);

    /// "m/d/y", "d/m/y", "y/m/d", in this order.
    static const QStringList& GetDefaultDateFormats();
    /// The regional date separator, "/", "-", "." (while dots count as separators) and "'".
    static const QStringList& GetDateSeparators();
    /// Index of the default order with the same first letter as `aShortDateFormat` (any case);
    /// an empty argument stands for the preferred order; -1 when none ("dd.MM.yyyy" gives 1).
    static int GetDateFormatIndex(const QString& aShortDateFormat);
    /// Entry `i` of `list` (the default orders when null); a negative index counts as 0, an
    /// index past the end gives an empty text.
    static QString GetDateFormatByIndex(int i, const QStringList* list = nullptr);
    /// The preferred order as one of the default orders; "m/d/y" when it is none of them.
    static QString GetCurrentDateFormat();

    /// Sets the preferred order from a date pattern ("dd.MM.yyyy" gives "d/m/y") and confirms it.
    static void SetPreferredDateFormat(const QString& s);
    static void SetConfirmedDateFormat(const QString& s);
    /// Whether the confirmed order differs from the preferred one.
    static bool RescanNeeded();
    static void SetConfirmedAsPreferredDateFormat();
    /// How many unambiguous dates `ConvertDate` and `ConvertDateInOrder` (not `IsDate`) read in
    /// each order since the last reset: a table whose dates confirm two orders holds dates
    /// that contradict each other.
    static void ResetConfirmationCounts();
    static int ConfirmationCount(const QString& order);
    static QString PreferredDateFormat();
    static QString ConfirmedDateFormat();

    /// Whether "." separates the parts of a date; the list of separators follows it.
    static void ConsiderDotAsSeparator(bool value);
    static bool IsDotConsideredAsSeparator();

    /// The current year, which bounds two-digit years, becomes this year again.
    static void InitCurrentYear();
    /// The year given to dates written without one when the caller passes year 0.
    static void SetDefaultYear(int year);
    static int DefaultYear();

    /// A date pattern as a display pattern: D, M and Y kept, every other character quoted
    /// ("MM/DD/YYYY" gives MM"/"DD"/"YYYY), so the regional date separator never appears.
    static QString NormalizeDateFormat(const QString& s);

    /// The start-up state: dots count as separators, current and default year are this year,
    /// the preferred order comes from the short date pattern of the regional settings in force
    /// ("m/d/y" when that starts with the year).
    static TDateReading StartingState();
    /// Puts the state in force back to `StartingState`.
    static void Initialize();

    /// What reading a date text depends on besides the text. Texts read under an equal state
    /// read the same again.
    struct TReadingState {
        QString preferred;
        QString confirmed;
        bool dotIsSeparator = true;
        int currentYear = 0;
        int defaultYear = 0;
        int todayYear = 0;
        bool operator==(const TReadingState&) const = default;
    };
    static TReadingState ReadingState();
    static TReadingState ReadingState(const TDateReading& state);

    /// Test only: pins "this year" for the whole process (0 goes back to the clock). Takes
    /// effect for the current and default year of states started or initialised afterwards.
    static void SetTodayYearForTesting(int year);
};

} // namespace ledrook
