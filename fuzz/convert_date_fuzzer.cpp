// Date recognition on arbitrary texts. The first byte picks the preferred order, the dot rule,
// the year given to dates without one, the order passed by the caller, the regional settings
// and the text encoding.

#include "FuzzInput.h"

#include "../tests/reading/ReferenceRecognisers.h"
#include "reading/DateHelper.h"

#include <array>

namespace {

using namespace ledrook;

struct Settings {
    QString preferred;
    bool dotIsSeparator;
    int yearToUse;
    QString order;
};

// Bits 0–1 pick the preferred order, and 3 wraps to "m/d/y". A clear bit 2 makes the dot a
// separator, bits 3–4 pick the year, bits 5–6 pick the caller's order, and bit 7 is unused. For
// example, 0x2D gives "d/m/y" preferred, the dot not a separator, year -1 and order "d/m/y".
Settings SettingsOf(uint8_t flags)
{
    static const std::array<QString, 3> preferred = { "m/d/y", "d/m/y", "y/m/d" };
    static const std::array<QString, 4> orders = { "", "d/m/y", "Y/M/D", "dd.MM.yyyy" };
    // Indexes 0 and 3 both give 0.
    static const std::array<int, 4> years = { 0, -1, 2015, 0 };
    return Settings { preferred[(flags & 3) % 3], (flags & 4) == 0, years[(flags >> 3) & 3],
        orders[(flags >> 5) & 3] };
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    // data[1] is read below: bit 0 picks German settings and bit 1 picks UTF-16.
    const Settings settings = SettingsOf(data[0]);
    fuzz::PinRegional(data[1] & 1);
    const QString text = fuzz::DecodeText(data + 2, size - 2, data[1] & 2);

    // Both recognisers are set up afresh for each input, with the current year fixed, so earlier
    // inputs and the calendar do not change the outcome.
    TDateHelper::SetTodayYearForTesting(2018);
    TDateHelper::Initialize();
    reference::DateState state = reference::PinDateHelper(settings.preferred, settings.dotIsSeparator);

    // Both outputs start at -1, so a conversion that leaves its output untouched on failure still
    // compares equal.
    TDate date = -1;
    TDate expected = -1;
    const bool ok = TDateHelper::ConvertDate(text, date, settings.order, settings.yearToUse);
    const bool expectedOk = reference::ConvertDate(state, text, expected, settings.order, settings.yearToUse);
    fuzz::ExpectSame(ok == expectedOk && date == expected, "ConvertDate", text);
    fuzz::ExpectSame(TDateHelper::ConfirmedDateFormat() == state.confirmed, "the confirmed order", text);
    fuzz::ExpectSame(
        TDateHelper::MonthToEnglish(text) == reference::MonthToEnglish(text), "MonthToEnglish", text);
    fuzz::ExpectSame(TDateHelper::LocateMonth(text) == reference::LocateMonth(text), "LocateMonth", text);

    // The results are ignored: these calls only have to survive the text. They run after the
    // comparisons, so the state they change cannot affect them.
    TDateHelper::IsDate(text);
    TDateHelper::ConvertDate(text, date, 0);
    TDateHelper::RescanNeeded();
    TDateHelper::NormalizeDateFormat(text);
    TDateHelper::SetPreferredDateFormat(text);
    TDateHelper::GetCurrentDateFormat();
    return 0;
}
