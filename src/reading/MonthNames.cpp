/*
 * Turns foreign month words into English ones with a fixed replacement table, then finds a month
 * number by prefix comparison against English and regional month names. Each table entry is tried
 * only when the text's character set covers the characters the entry needs, and that set grows as
 * replacements add letters. RegionalMonthNames keeps upper-cased regional names per thread and
 * rebuilds them only when the settings' name lists change. IsMonthAbbreviation feeds the
 * translated text to an exact keyword match against JAN to DEC.
 */
#include "reading/MonthNames.h"

#include "common/DelphiString.h"
#include "common/RegionalSettings.h"
#include "common/TextEdits.h"
#include "reading/CharacterSet.h"
#include "reading/MatchHelper.h"

#include <QStringList>

#include <array>
#include <vector>

namespace ledrook {

namespace {

// German "Januar" and "Februar" would turn an English "January" into "Januaryy".
enum class Guard { None, UnlessJanuary, UnlessFebruary };

struct MonthWord {
    QStringView from;
    QStringView to;
    Guard guard = Guard::None;
};

// Entries run top to bottom on the text as already edited, each replacing at most once. Example:
// "Januarie 5" becomes "January 5" through the first entry. The German "Januar" entry then finds
// JANUARY and its guard skips it; without the guard the result would be "Januaryy 5". A word
// listed twice, such as "juin", reaches the later entry only if it occurs a second time.
constexpr MonthWord kMonthWords[] = {
    // Afrikaans
    { u"Januarie", u"January" },
    { u"Februarie", u"February" },
    { u"Maart", u"March" },
    { u"Mei", u"May" },
    { u"Junie", u"June" },
    { u"Julie", u"July" },
    { u"Augustus", u"August" },
    { u"Desember", u"December" },
    // Portuguese
    { u"janeiro", u"January" },
    { u"fevereiro", u"February" },
    { u"mar\u00E7o", u"March" },
    { u"abril", u"April" },
    { u"maio", u"May" },
    { u"junho", u"June" },
    { u"julho", u"July" },
    { u"agosto", u"August" },
    { u"setembro", u"September" },
    { u"outubro", u"October" },
    { u"novembro", u"November" },
    { u"dezembro", u"December" },
    // Spanish
    { u"enero", u"January" },
    { u"febrero", u"February" },
    { u"marzo", u"March" },
    { u"abril", u"April" },
    { u"mayo", u"May" },
    { u"junio", u"June" },
    { u"julio", u"July" },
    { u"agosto", u"August" },
    { u"septiembre", u"September" },
    { u"octubre", u"October" },
    { u"noviembre", u"November" },
    { u"diciembre", u"December" },
    // French
    { u"janvier", u"January" },
    { u"f\u00E9vrier", u"February" },
    { u"mars", u"March" },
    { u"avril", u"April" },
    { u"mai", u"May" },
    { u"juin", u"June" },
    { u"juillet", u"July" },
    { u"ao\u00FBt", u"August" },
    { u"septembre", u"September" },
    { u"octobre", u"October" },
    { u"novembre", u"November" },
    { u"d\u00E9cembre", u"December" },
    // Abbreviations; U+017D and U+017E are "é" and "û" of Mac text read as Windows text.
    { u"f\u017Dvr", u"Feb" },
    { u"f\u00E9v", u"Feb" },
    { u"fev", u"Feb" },
    { u"avr", u"Apr" },
    { u"ao\u00FB", u"Aug" },
    { u"ao\u017Et", u"Aug" },
    { u"aou", u"Aug" },
    { u"ago", u"Aug" },
    { u"d\u00E9c", u"Dec" },
    { u"d\u017Dc", u"Dec" },
    { u"dic", u"Dec" },
    { u"juin", u"Jun" },
    { u"juil", u"Jul" },
    { u"abr", u"apr" },
    { u"marzo", u"mar" },
    // German
    { u"Januar", u"January", Guard::UnlessJanuary },
    { u"Februar", u"February", Guard::UnlessFebruary },
    { u"M\u00E4rz", u"March" },
    { u"MYE", u"May" },
    { u"Juni", u"June" },
    { u"Juli", u"July" },
    { u"Oktober", u"October" },
    { u"Dezember", u"December" },
};

constexpr std::array<QStringView, 12> kEnglishShortNames
    = { u"JAN", u"FEB", u"MAR", u"APR", u"MAY", u"JUN", u"JUL", u"AUG", u"SEP", u"OCT", u"NOV", u"DEC" };
constexpr std::array<QStringView, 12> kEnglishLongNames = { u"JANUARY", u"FEBRUARY", u"MARCH", u"APRIL",
    u"MAY", u"JUNE", u"JULY", u"AUGUST", u"SEPTEMBER", u"OCTOBER", u"NOVEMBER", u"DECEMBER" };

// The sets share their indices with kMonthWords and are built once, on the first call.
const std::vector<CharacterSet>& MonthWordCharacters()
{
    static const std::vector<CharacterSet> characters = [] {
        std::vector<CharacterSet> result;
        for (const MonthWord& word : kMonthWords)
            result.push_back(CharacterSet::NeededFor(word.from));
        return result;
    }();
    return characters;
}

// The check reads the partly replaced text, so a JANUARY or FEBRUARY produced by an earlier entry
// also blocks the German word.
bool GuardAllows(Guard guard, const QString& s)
{
    switch (guard) {
    case Guard::None:
        return true;
    case Guard::UnlessJanuary:
        return !UpperCaseFull(s).contains(u"JANUARY");
    case Guard::UnlessFebruary:
        return !UpperCaseFull(s).contains(u"FEBRUARY");
    }
    return true;
}

// The regional month names upper-cased, rebuilt when the regional settings change. The copies
// of the name lists keep their data alive, so shared data means unchanged names.
class RegionalMonthNames {
public:
    const QString& Short(int month) { return Refreshed().m_short[month]; }
    const QString& Long(int month) { return Refreshed().m_long[month]; }

private:
    // A rebuild happens on the first use, or when either regional list no longer shares data with
    // the kept copy. A list with fewer than 12 names leaves the missing months empty. An empty
    // name never begins with a word of three or more characters, so it never matches.
    RegionalMonthNames& Refreshed()
    {
        const RegionalSettings& regional = Regional();
        if (!m_built || !m_shortSource.isSharedWith(regional.shortMonthNames)
            || !m_longSource.isSharedWith(regional.longMonthNames)) {
            m_shortSource = regional.shortMonthNames;
            m_longSource = regional.longMonthNames;
            for (int month = 0; month < 12; ++month) {
                m_short[month] = UpperCaseFull(m_shortSource.value(month));
                m_long[month] = UpperCaseFull(m_longSource.value(month));
            }
            m_built = true;
        }
        return *this;
    }

    bool m_built = false;
    QStringList m_shortSource;
    QStringList m_longSource;
    std::array<QString, 12> m_short;
    std::array<QString, 12> m_long;
};

// The word has to be a prefix of the name: "SEPT" fits SEPTEMBER, but "SEPTEMBERS" fits nothing.
bool BeginsWith(QStringView name, const QString& word)
{
    return name.startsWith(word);
}

} // namespace

QString MonthToEnglish(const QString& s)
{
    // Entries whose needed characters are not all present cannot occur in the text and are skipped
    // without a search.
    CharacterSet available(s);
    // Every month word has a letter.
    if (!available.HasLetters())
        return s;
    const std::vector<CharacterSet>& needed = MonthWordCharacters();
    QString result = s;
    for (std::size_t i = 0; i < std::size(kMonthWords); ++i) {
        const MonthWord& word = kMonthWords[i];
        if (!available.Covers(needed[i]) || !GuardAllows(word.guard, result))
            continue;
        // The set only grows, so it stays a superset of the text's characters.
        if (ReplaceFirstIn(result, word.from, word.to, Qt::CaseInsensitive))
            available.Add(word.to);
    }
    return result;
}

// Example: "dic" becomes "Dec", then "DEC", which begins the short name DEC and gives 12. "de" has
// fewer than three characters and gives 0.
int LocateMonth(const QString& s)
{
    const QString word = Trim(UpperCaseAscii(MonthToEnglish(s)));
    if (word.size() < 3)
        return 0;
    // Each thread holds its own cache, so the rebuild in Refreshed needs no locking.
    thread_local RegionalMonthNames regionalNames;
    for (int month = 0; month < 12; ++month) {
        if (BeginsWith(kEnglishShortNames[month], word) || BeginsWith(kEnglishLongNames[month], word)
            || BeginsWith(regionalNames.Short(month), word) || BeginsWith(regionalNames.Long(month), word))
            return month + 1;
    }
    return 0;
}

bool IsMonthAbbreviation(const QString& x)
{
    // Upper-casing gives no letter to a text of ASCII characters other than letters.
    const CharacterSet characters(x);
    if (!characters.HasLetters() && !characters.HasNonAscii())
        return false;
    // The list is parsed once and then reused on every call.
    static const TKeywordList kMonths(
        QStringLiteral(R"("JAN","FEB","MAR","APR","MAY","JUN","JUL","AUG","SEP","OCT","NOV","DEC")"));
    // Exact mode rejects "JANX". The examined text is normalised first, so "fév." becomes "Feb.",
    // loses its dot and equals FEB.
    return TMatchHelper::Match(MonthToEnglish(x), kMonths, true, false);
}

} // namespace ledrook
