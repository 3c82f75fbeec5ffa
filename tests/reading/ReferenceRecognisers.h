/*
 * Reference versions of the recognisers for keyword matching, amounts, dates, payee text and check
 * numbers, each built only from the 1-based Pos/Copy string helpers. Amounts go through
 * NormalizeAmountText, then ParseAmount's separator rules, then TextToFloat. Dates go through
 * ConvertDate, which rewrites the text into "a/b/c" parts and tries the orders from
 * DefaultFormats, using MonthToEnglish, IsMonthWord and LocateMonth along the way. The date state
 * lives in a DateState passed by reference, and ConvertDate can change its confirmed order.
 * PinDateHelper must run before ConvertDate so that the production helper and the transcription
 * start from the same preferred order and dot rule.
 */
#pragma once

// Plain transcriptions of the recognition rules, one rule after the other with the string
// primitives and no shortcuts: no parsed-list caches, no letter masks, no skipped steps. The
// differential tests and the fuzz targets compare the production recognisers with them, so
// every shortcut taken for speed must leave every answer unchanged.

#include "common/DateUtils.h"
#include "common/DelphiString.h"
#include "common/RegionalSettings.h"
#include "common/StringLists.h"
#include "model/TypographicMarks.h"
#include "reading/CurrencyCodes.h"
#include "reading/DateHelper.h"
#include "reading/DateTextCleanup.h"
#include "reading/ParserCommons.h"

#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <cmath>
#include <limits>
#include <utility>
#include <vector>

namespace ledrook::reference {

// Passed as the count to Copy to mean "up to the end of the string".
inline constexpr int kRest = std::numeric_limits<int>::max();

// Keyword matching ---------------------------------------------------------------------------

inline bool Match(const QString& sValue, const QString& matchesAsString, bool hasToBeExact,
    bool hasToStartWith, const QString& extraValue = QString())
{
    // Pos counts from 1 and gives 0 when the text is absent. The value loses punctuation, currency
    // signs, blanks and case, and umlauts fold to two letters, so "Date:" becomes "DATE" and
    // matches the keyword "date" exactly. Without hasToBeExact, a keyword only has to occur in the
    // value, and hasToStartWith requires it at position 1.
    QString v = sValue;
    const QString removed = QStringLiteral("():/$\u20AC\u00A3\u00A5\u00C2\u2122\u00AE*&\\|.=-#'`");
    for (const QChar c : removed)
        v = ReplaceAll(v, QString(c), u"");
    // This runs before the blanks go, so "payment s" ends up as "PAYMENT_S" and stays distinct
    // from "PAYMENTS".
    v = ReplaceAll(v, u"payment s", u"payment_s", Qt::CaseInsensitive);
    v = ReplaceAll(v, u" ", u"");
    v = UpperCaseFull(v);
    const auto foldUmlauts = [](QString text) {
        for (const auto& [umlaut, folded] : { std::pair(u"\u00C4", u"AE"), std::pair(u"\u00D6", u"OE"),
                 std::pair(u"\u00DC", u"UE"), std::pair(u"\u00DF", u"SS"), std::pair(u"\u1E9E", u"SS") })
            text = ReplaceAll(text, umlaut, folded);
        return text;
    };
    v = foldUmlauts(v);

    // Keywords get the same case and umlaut folding, but only blanks, dots and slashes are removed
    // from them. Other punctuation in a keyword stays, so it cannot match a value that lost that
    // punctuation.
    QString keywordText = foldUmlauts(UpperCaseFull(matchesAsString));
    keywordText = ReplaceAll(keywordText, u" ", u"");
    keywordText = ReplaceAll(keywordText, u".", u"");
    keywordText = ReplaceAll(keywordText, u"/", u"");
    QStringList keywords = SplitCommaText(keywordText);
    // The extra value is folded but keeps its blanks, and it is added only when no keyword already
    // equals it.
    if (!extraValue.isEmpty()) {
        const QString extra = foldUmlauts(UpperCaseFull(extraValue));
        if (IndexOfText(keywords, extra) < 0)
            keywords.append(extra);
    }
    for (const QString& keyword : keywords) {
        if (hasToBeExact) {
            if (keyword == v)
                return true;
        } else {
            const int at = Pos(keyword, v);
            if (at > 0 && (!hasToStartWith || at == 1))
                return true;
        }
    }
    return false;
}

// Returns the index of the first item that matches, or -1. Items already in excludeList are
// skipped, and so are items that match negativeMatch. Unless dry is set, the matched item is added
// to excludeList, so the next call with the same list cannot claim the same column again.
inline int MatchList(const QStringList& list, const QString& matchesAsString, bool hasToBeExact,
    bool hasToStartWith, const QString& extraValue, QStringList* excludeList, const QString& negativeMatch,
    bool negativeMatchStart, bool dry)
{
    int result = -1;
    QString claimed;
    for (int i = 0; i < list.size(); ++i) {
        const QString s = UpperCaseAscii(UpperCaseFull(list[i]));
        if (excludeList && IndexOfText(*excludeList, s) >= 0)
            continue;
        if (!negativeMatch.isEmpty() && Match(s, negativeMatch, false, negativeMatchStart))
            continue;
        QString t = s;
        const int hash = Pos(u"#", s);
        int number = 0;
        // A numeric "#n" suffix is dropped before matching, so "AMOUNT #2" is matched as "AMOUNT".
        // "AMOUNT #B" stays whole because the suffix is not a number.
        if (hash > 0 && TryStrToInt(Copy(s, hash + 1, kRest), number))
            t = Trim(Copy(s, 1, hash - 1));
        if (result == -1 && Match(t, matchesAsString, hasToBeExact, hasToStartWith, extraValue)) {
            result = i;
            claimed = s;
        }
    }
    // The claimed text keeps its suffix, so "AMOUNT #2" is excluded while "AMOUNT #3" can still
    // match later.
    if (result >= 0 && excludeList && !claimed.isEmpty() && !dry)
        excludeList->append(claimed);
    return result;
}

// Amounts ------------------------------------------------------------------------------------

inline QString NormalizeAmountText(const QString& text)
{
    // Turns a raw amount cell into an optional sign, digits and separators. Minus variants become
    // '-', brackets become a leading minus, currency tokens go, sign suffixes move to the front,
    // and a comma two places from the end becomes the decimal point.
    QString s = UpperCaseAscii(Trim(text));
    s = ReplaceAll(s, u"\u00AF$", u"-");
    s = ReplaceAll(s, u"_$", u"-");
    s = ReplaceAll(s, u"\u0096", u"-");
    for (const char16_t* minus : { u"\u2212", u"\u2010", u"\u2013", u"\u2014", u"\uFF0D" })
        s = ReplaceAll(s, minus, u"-");
    // Brackets and a minus are one negative sign.
    if (Pos(u"(", s) > 0 && Pos(u")", s) > 0) {
        // Only the first ')' and '(' are removed, and a minus is added only if none remains. So
        // "(12.50)" gives "-12.50" and "(-5)" gives "-5".
        s = ReplaceFirst(s, u")", u"");
        s = ReplaceFirst(s, u"(", u"");
        if (Pos(u"-", s) == 0)
            s = u'-' + s;
    }
    // Removals run in list order, so "--" goes before "+" and "US$" goes before the bare "$". For
    // example, "US$ 10" leaves " 10". "POS" is removed wherever it appears.
    const QStringList removals = QStringLiteral(
        "--|+|#|(|)|US$|USD|GBP|EUR|AED|\u00E2\u201A\u00AC|$|\u20AC|\u00A3|\u00A5|\u00C2|\u00A8|\u00A4|POS")
                                     .split(u'|');
    for (const QString& removal : removals)
        s = ReplaceAll(s, removal, u"");
    // Currency symbols anywhere, and a currency code or word at either end, go before the
    // suffix steps.
    QString withoutSymbols;
    // Any character in the Unicode currency-symbol category is dropped, whether or not it is in
    // the list above.
    for (const QChar c : s) {
        if (c.category() != QChar::Symbol_Currency)
            withoutSymbols += c;
    }
    s = withoutSymbols;
    // A leading three-letter code accepted by IsCurrencyCode is dropped only when the fourth
    // character is not an uppercase letter. A code followed by a blank and digits goes; a longer
    // word that merely begins with a code stays.
    if (s.size() > 3 && IsCurrencyCode(QStringView(s).left(3)) && !(s[3] >= u'A' && s[3] <= u'Z'))
        s = Trim(Copy(s, 4, kRest));
    // This is the mirror case for a code at the end. The character before the code must not be an
    // uppercase letter.
    if (s.size() > 3 && IsCurrencyCode(QStringView(s).right(3)) && !(s[s.size() - 4] >= u'A' && s[s.size() - 4] <= u'Z'))
        s = Trim(Copy(s, 1, static_cast<int>(s.size()) - 3));
    const auto endsWord = [](QChar c) { return c == u' ' || IsAsciiDigit(c) || c == u'-'; };
    // The leading run of letters, with one optional dot, is dropped only if a blank, digit or
    // minus follows it and IsCurrencyWord accepts it, dot included.
    int leading = 0;
    while (leading < s.size() && s[leading].isLetter())
        ++leading;
    if (leading > 0 && leading < s.size() && s[leading] == u'.')
        ++leading;
    if (leading > 0 && leading < s.size() && endsWord(s[leading]) && IsCurrencyWord(Copy(s, 1, leading)))
        s = Trim(Copy(s, leading + 1, kRest));
    // A final dot is ignored when finding the trailing letter run. The run needs a blank, digit or
    // minus before it, and the word passed to IsCurrencyWord still includes that dot.
    int trailing = static_cast<int>(s.size());
    if (s.endsWith(u'.'))
        --trailing;
    const int lettersEnd = trailing;
    while (trailing > 0 && s[trailing - 1].isLetter())
        --trailing;
    if (trailing < lettersEnd && trailing > 0 && endsWord(s[trailing - 1]) && IsCurrencyWord(Copy(s, trailing + 1, kRest)))
        s = Trim(Copy(s, 1, trailing));
    // Debit suffixes turn into a sign. For example, "12.00 DR" becomes "12.00-", "12.00D" becomes
    // "-12.00", and a trailing "C" is simply dropped, so "12.00C" gives "12.00".
    if (s.endsWith(u" DR"))
        s = ReplaceAll(s, u" DR", u"-");
    if (s.endsWith(u"OD"))
        s = ReplaceAll(s, u"OD", u"-");
    if (s.endsWith(u" D"))
        s = ReplaceAll(s, u" D", u"-");
    if (s.endsWith(u"D"))
        s = u'-' + Copy(s, 1, static_cast<int>(s.size()) - 1);
    if (s.endsWith(u"C"))
        s = Copy(s, 1, static_cast<int>(s.size()) - 1);
    // CR marks a credit, which has no sign; DR a debit, at either end.
    if (s.endsWith(u"CR"))
        s = Copy(s, 1, static_cast<int>(s.size()) - 2);
    else if (s.startsWith(u"CR "))
        s = Copy(s, 4, kRest);
    if (s.endsWith(u"DR"))
        s = u'-' + Copy(s, 1, static_cast<int>(s.size()) - 2);
    else if (s.startsWith(u"DR "))
        s = u'-' + Copy(s, 4, kRest);
    if (s.endsWith(u"DB"))
        s = ReplaceFirst(s, u"DB", u"-");
    // Every 'R', "KT", no-break space and apostrophe is removed. That clears grouping marks such
    // as "1'000".
    for (const char16_t* removal : { u"R", u"KT", u"\u00A0", u"'", u"\u2019" })
        s = ReplaceAll(s, removal, u"");
    const int n = static_cast<int>(s.size());
    // Worked example: "1.234,56" splits into "1234" and "56", giving "1234.56".
    if (n >= 3 && s[n - 3] == u',') {
        // That very comma becomes the decimal point once the dots are gone.
        const QString before = ReplaceAll(Copy(s, 1, n - 3), u".", u"");
        const QString after = ReplaceAll(Copy(s, n - 1, 2), u".", u"");
        s = before + u'.' + after;
    }
    return s;
}

// Sign, digits with one decimal separator, optional exponent, blanks around.
inline bool TextToFloat(const QString& s, QChar separator, double& number)
{
    // The separator is regex-escaped because '.' is a regex metacharacter. The dot and comma
    // grammars are compiled once; any other separator compiles a new pattern on each call.
    const auto grammarFor = [](QChar sep) {
        const QString escaped = QRegularExpression::escape(QString(sep));
        // Anchored at the very end: "$" would also match before a final line break.
        return QRegularExpression(QRegularExpression::anchoredPattern(
            QStringLiteral(" *[+-]?([0-9]+(%1[0-9]*)?|%1[0-9]+)([eE][+-]?[0-9]+)? *").arg(escaped)));
    };
    static const QRegularExpression dotGrammar = grammarFor(u'.');
    static const QRegularExpression commaGrammar = grammarFor(u',');
    const QRegularExpression grammar
        = separator == u'.' ? dotGrammar : (separator == u',' ? commaGrammar : grammarFor(separator));
    if (!grammar.match(s).hasMatch())
        return false;
    QString plain = s.trimmed();
    plain.replace(separator, u'.');
    bool ok = false;
    const double parsed = plain.toDouble(&ok);
    if (!ok)
        return false;
    number = parsed;
    return true;
}

// True when the dots can only be thousands marks. The first group must end in one to three digits
// with a non-digit or the start before them, and every later group must be exactly three digits.
// "1.234.567" gives true, while "12.34" and "1234.567" give false. split always returns at least
// one group, so groups[0] exists.
inline bool FullStopsGroupThousands(const QString& s)
{
    const QStringList groups = s.split(u'.');
    static const QRegularExpression firstGroup(QStringLiteral("(^|[^0-9])[0-9]{1,3}$"));
    if (!firstGroup.match(groups[0]).hasMatch())
        return false;
    for (qsizetype i = 1; i < groups.size(); ++i) {
        if (groups[i].size() != 3 || !std::all_of(groups[i].begin(), groups[i].end(), IsAsciiDigit))
            return false;
    }
    return true;
}

// Text longer than 120 characters, or containing '%', is rejected. Because value is reset to 0
// first, most failures leave it at 0.
inline bool ParseAmount(const QString& text, double& value, bool strict)
{
    if (text.size() > 120)
        return false;
    value = 0;
    if (Pos(u"%", text) > 0)
        return false;
    QString s = NormalizeAmountText(text);
    int n = static_cast<int>(s.size());
    // When a dot sits two places from the end, an earlier dot with no comma after it rejects the
    // text, e.g. "1.234.56". "1,234.56" passes because its only dot is that last one.
    if (n >= 3 && s[n - 3] == u'.') {
        const int first = Pos(u".", s);
        if (first < n - 2 && Pos(u",", s, first) == 0)
            return false;
    }
    // A trailing minus moves to the front: "12.50-" becomes "-12.50".
    if (n >= 1 && n <= 119 && s.endsWith(u'-'))
        s = u'-' + Copy(s, 1, n - 1);
    const auto leadingOk
        = [](QChar c) { return IsAsciiDigit(c) || c == u'+' || c == u',' || c == u'-' || c == u'.'; };
    // In lenient mode, leading characters are dropped one at a time until a digit, sign, comma or
    // dot comes first.
    if (!strict) {
        while (!s.isEmpty() && !leadingOk(s[0]))
            s = Copy(s, 2, kRest);
    }
    s = Trim(s);
    const int d = Pos(u".", s);
    const int c = Pos(u",", s);
    const int b = Pos(u" ", s);
    // Separator cases, checked in order. Comma before dot: "1,234.56" gives "1234.56". Dot before
    // comma: "1.234,56" gives "1234.56". Blank before comma: "1 234,56" gives "1234.56". Only
    // grouping dots under a regional decimal comma: "1.234" gives "1234". Only a comma: it becomes
    // a dot when 1, 2 or 4 characters follow it, so "12,5" gives "12.5", while "1,234" keeps its
    // comma, which is removed below.
    if (d > 0 && c > 0 && c < d) {
        s = ReplaceAll(s, u",", u"");
    } else if (d > 0 && c > 0 && d < c) {
        s = ReplaceAll(s, u".", u"");
        s = ReplaceAll(s, u",", u".");
    } else if (b > 0 && c > 0 && b < c) {
        s = ReplaceAll(s, u" ", u"");
        s = ReplaceAll(s, u",", u".");
    } else if (d > 0 && c == 0 && Regional().decimalSeparator == u',' && FullStopsGroupThousands(s)) {
        s = ReplaceAll(s, u".", u"");
    } else if (c > 0 && d == 0) {
        const int following = static_cast<int>(s.size()) - c;
        if (following == 1 || following == 2 || following == 4)
            s = ReplaceAll(s, u",", u".");
    }
    // The text is rewritten for the regional decimal separator. Blanks and commas go unless they
    // are that separator, and the first dot becomes it; with ',' the text "1234.56" turns into
    // "1234,56".
    const QChar sep = Regional().decimalSeparator;
    if (sep != u' ')
        s = ReplaceAll(s, u" ", u"");
    if (sep != u',')
        s = ReplaceAll(s, u",", u"");
    if (sep != u'.')
        s = ReplaceFirst(s, u".", QString(sep));
    const auto trailingOk
        = [sep](QChar ch) { return IsAsciiDigit(ch) || ch == u'-' || ch == u'E' || ch == u'e' || ch == sep; };
    if (!strict) {
        while (!s.isEmpty() && !trailingOk(s[s.size() - 1]))
            s = Copy(s, 1, static_cast<int>(s.size()) - 1);
    }
    // Any 'E' rejects the text, so the exponent branch of TextToFloat is never reached from here.
    // Empty text and a lone separator are rejected too.
    if (s.isEmpty() || s == QString(sep) || Pos(u"E", UpperCaseAscii(s)) > 0)
        return false;
    double number = 0;
    // Anything above 999999999999.99 in magnitude is rejected, in either sign.
    if (!TextToFloat(s, sep, number) || std::abs(number) > 999999999999.99)
        return false;
    value = number;
    return true;
}

// Picks out what ParseAmount refuses for its 'E': text with an exponent that reads as a positive
// number above the amount limit.
inline bool IsHugeScientificNumber(const QString& text)
{
    double number = 0;
    return Pos(u"E", UpperCaseAscii(text)) > 0 && TextToFloat(text, Regional().decimalSeparator, number)
        && number > 999999999999.99;
}

// Dates --------------------------------------------------------------------------------------

inline const std::vector<std::pair<QString, QString>>& MonthWordPairs()
{
    // Built once. NamePart and ValuePart give the foreign word and its English replacement, and
    // MonthToEnglish applies the pairs in this order.
    static const std::vector<std::pair<QString, QString>> pairs = [] {
        // Afrikaans, Portuguese, Spanish, French, abbreviations, German.
        const QString text = QStringLiteral(
            "Januarie=January,Februarie=February,Maart=March,Mei=May,Junie=June,Julie=July,"
            "Augustus=August,Desember=December,"
            "janeiro=January,fevereiro=February,mar\u00E7o=March,abril=April,maio=May,junho=June,"
            "julho=July,agosto=August,setembro=September,outubro=October,novembro=November,"
            "dezembro=December,"
            "enero=January,febrero=February,marzo=March,abril=April,mayo=May,junio=June,julio=July,"
            "agosto=August,septiembre=September,octubre=October,noviembre=November,diciembre=December,"
            "janvier=January,f\u00E9vrier=February,mars=March,avril=April,mai=May,juin=June,"
            "juillet=July,ao\u00FBt=August,septembre=September,octobre=October,novembre=November,"
            "d\u00E9cembre=December,"
            "f\u017Dvr=Feb,f\u00E9v=Feb,fev=Feb,avr=Apr,ao\u00FB=Aug,ao\u017Et=Aug,aou=Aug,ago=Aug,"
            "d\u00E9c=Dec,d\u017Dc=Dec,dic=Dec,juin=Jun,juil=Jul,abr=apr,marzo=mar,"
            "Januar=January,Februar=February,M\u00E4rz=March,MYE=May,Juni=June,Juli=July,"
            "Oktober=October,Dezember=December");
        std::vector<std::pair<QString, QString>> result;
        for (const QString& item : text.split(u','))
            result.emplace_back(NamePart(item), ValuePart(item));
        return result;
    }();
    return pairs;
}

// Replaces the first case-insensitive occurrence of each foreign word, taking the words in list
// order.
inline QString MonthToEnglish(const QString& text)
{
    QString s = text;
    for (const auto& [from, to] : MonthWordPairs()) {
        // "Januar" is a prefix of "January", so replacing it inside "January" would give
        // "Januaryy". The same holds for "Februar".
        if (from == u"Januar" && Pos(u"JANUARY", UpperCaseFull(s)) > 0)
            continue;
        if (from == u"Februar" && Pos(u"FEBRUARY", UpperCaseFull(s)) > 0)
            continue;
        s = ReplaceFirst(s, from, to, Qt::CaseInsensitive);
    }
    return s;
}

// Returns 1 to 12 when the translated, uppercased text is a prefix of the month's three-letter
// name, full English name, or regional short or long name. For example, "SEPT" gives 9. Text under
// three characters gives 0.
inline int LocateMonth(const QString& text)
{
    const QString s = Trim(UpperCaseAscii(MonthToEnglish(text)));
    if (s.size() < 3)
        return 0;
    const QStringList english = QStringLiteral(
        "January,February,March,April,May,June,July,August,September,October,November,December")
                                    .split(u',');
    const RegionalSettings& regional = Regional();
    for (int n = 1; n <= 12; ++n) {
        const QString names[] = { Copy(english[n - 1], 1, 3), english[n - 1],
            regional.shortMonthNames.value(n - 1), regional.longMonthNames.value(n - 1) };
        for (const QString& name : names) {
            if (Pos(s, UpperCaseFull(name)) == 1)
                return n;
        }
    }
    return 0;
}

// Requires an exact three-letter English abbreviation once Match strips the punctuation, so "Sep."
// passes but "Sept" does not.
inline bool IsMonthWord(const QString& x)
{
    return Match(MonthToEnglish(x),
        QStringLiteral(R"("JAN","FEB","MAR","APR","MAY","JUN","JUL","AUG","SEP","OCT","NOV","DEC")"), true,
        false);
}

inline bool IsMonthish(const QString& x)
{
    // StrToIntDef falls back to 99, so text that is not a number counts only if it is a month
    // word.
    return IsMonthWord(x) || StrToIntDef(x, 99) < 13;
}

/// The process-wide state of the date recogniser, passed explicitly.
struct DateState {
    // The order tried first, written as "m/d/y", "d/m/y" or "y/m/d".
    QString preferred = QStringLiteral("m/d/y");
    // ConvertDate overwrites this when a day of 13 or more proves which order fits.
    QString confirmed = QStringLiteral("m/d/y");
    bool dotIsSeparator = true;
    // Sets the two-digit year window in ConvertDate, which accepts years up to this value plus 29.
    int currentYear = 2018;
    // Used when ConvertDate is given a yearToUse of 0.
    int defaultYear = 2018;
    int todayYear = 2018;
};

/// Sets the preferred order and the dot rule of `TDateHelper` (after `Initialize` with "this
/// year" pinned to 2018) and returns the same state for the transcription.
inline DateState PinDateHelper(const QString& preferred, bool dotIsSeparator)
{
    TDateHelper::SetPreferredDateFormat(preferred);
    TDateHelper::ConsiderDotAsSeparator(dotIsSeparator);
    DateState state;
    // Read back from TDateHelper rather than taken from the argument, so both sides use the text
    // the helper actually stored.
    state.preferred = TDateHelper::PreferredDateFormat();
    state.confirmed = TDateHelper::ConfirmedDateFormat();
    state.dotIsSeparator = dotIsSeparator;
    return state;
}

inline const QStringList& DefaultFormats()
{
    static const QStringList formats
        = { QStringLiteral("m/d/y"), QStringLiteral("d/m/y"), QStringLiteral("y/m/d") };
    return formats;
}

inline QString CurrentFormat(const DateState& state)
{
    // Chooses the default order whose first letter matches the preferred one, ignoring case:
    // "D/M/Y" gives "d/m/y". An empty or unknown preference gives "m/d/y".
    const QString preferred = Trim(state.preferred);
    for (const QString& format : DefaultFormats()) {
        if (!preferred.isEmpty() && format[0] == LowerCaseAscii(Copy(preferred, 1, 1))[0])
            return format;
    }
    return DefaultFormats()[0];
}

inline QStringList Separators(const DateState& state)
{
    QStringList list;
    // The order is regional separator, '/', '-', then '.' only under the dot rule, then
    // apostrophe. Duplicates are dropped and the first one kept.
    QStringList candidates = { QString(Regional().dateSeparator), QStringLiteral("/"), QStringLiteral("-") };
    if (state.dotIsSeparator)
        candidates.append(QStringLiteral("."));
    candidates.append(QStringLiteral("'"));
    for (const QString& candidate : candidates) {
        if (!list.contains(candidate))
            list.append(candidate);
    }
    return list;
}

inline bool ReadsAsIntBelow(const QString& s, int limit)
{
    int value = 0;
    return TryStrToInt(s, value) && value < limit;
}

inline bool ReadsAsNonNegativeInt(const QString& s)
{
    int value = 0;
    return TryStrToInt(s, value) && value >= 0;
}

// Rewrites the text into "a/b/c" and tries the three orders, starting at format. The first order
// that gives a valid date wins, and aDate is set 13 hours into that day. 29 February in a non-leap
// year still returns true but leaves aDate at 0. A yearToUse of 0 means defaultYear, and a
// negative one forbids two-part dates.
inline bool ConvertDate(
    DateState& state, const QString& original, TDate& aDate, QString format, int yearToUse)
{
    aDate = 0;
    QString s = UpperCaseFull(original);
    if (!UndoExportedDateForms(s))
        return false;
    if (Pos(u"BALANCE", s) > 0)
        return false;
    if (yearToUse == 0)
        yearToUse = state.defaultYear;
    if (format.isEmpty())
        format = state.preferred;

    // The last blank or 'T' before the first colon is remembered. If the colon is at most three
    // characters after it, the time is cut off: "12/03/2018 10:45" keeps "12/03/2018", and
    // "2018-03-12T10:45" keeps "2018-03-12".
    int remembered = 0;
    int colon = 0;
    for (int i = 1; i <= s.size(); ++i) {
        if (s[i - 1] == u':') {
            colon = i;
            break;
        }
        if (s[i - 1] == u' ' || s[i - 1] == u'T')
            remembered = i;
    }
    if (colon > 0 && colon - remembered <= 3)
        s = Copy(s, 1, remembered - 1);

    const int space = Pos(u" ", s);
    const int bracket = Pos(u"(", s);
    const int utc = Pos(u"UTC", s);
    if (space > 0 && bracket > 0 && utc > 0 && space < bracket && bracket < utc)
        s = Copy(s, 1, space - 1);

    for (const QString& day :
        QStringLiteral("MONDAY,TUESDAY,WEDNESDAY,THURSDAY,FRIDAY,SATURDAY,SUNDAY").split(u',')) {
        s = ReplaceFirst(s, day, u"", Qt::CaseInsensitive);
        s = ReplaceFirst(s, Copy(day, 1, 3), u"", Qt::CaseInsensitive);
    }
    s = Trim(s);

    // A clock time "hh:mm:ss" is deleted and a blank put in its place, so the text on either side
    // stays apart.
    const int g = Pos(u":", s);
    if (g > 0 && Copy(Copy(s, g + 1, kRest), 3, 1) == u":" && ReadsAsNonNegativeInt(Copy(s, g - 2, 2))
        && ReadsAsNonNegativeInt(Copy(s, g + 1, 2)) && ReadsAsNonNegativeInt(Copy(s, g + 4, 2))) {
        Delete(s, g - 2, 8);
        Insert(u" ", s, g - 2);
    }

    // Each of these zone names is replaced by a blank once.
    for (const QString& zone :
        QStringLiteral("AST EST EDT CST CDT MST MDT PST PDT AKST AKDT HST HAST HADT SST SDT CHST")
            .split(u' '))
        s = ReplaceFirst(s, zone, u" ");

    s = ReplaceAll(s, u"#", u"");
    // Only the first dash becomes a slash. The ordinal endings ST, ND, RD and TH go once each, so
    // "21ST MARCH" becomes "21 MARCH".
    s = ReplaceFirst(s, u" - ", u"/");
    s = ReplaceFirst(s, u"-", u"/");
    s = ReplaceFirst(s, u"/ ", u"/");
    s = ReplaceFirst(s, u"ST", u"");
    s = ReplaceAll(s, u"DE C", u"DEC");
    for (const char16_t* word : { u"DE ", u"ND", u"RD", u"THURSDAY", u"THUR", u"THU", u"TH" })
        s = ReplaceFirst(s, word, u"");
    s = ReplaceFirst(s, u"' ", u"/");
    s = ReplaceFirst(s, u"'", u"/");
    s = ReplaceFirst(s, u"'", u"/");
    s = ReplaceAll(s, u"\u00C2", u"");
    s = ReplaceAll(s, u"\u00A0", u"");
    s = ReplaceAll(s, u"*", u"");
    s = ReplaceAll(s, u", ", u",");

    // Dots act as separators only when there is no slash or comma. The text before the first dot
    // must be a month word, or a number below 13 under the dot rule.
    const int h = Pos(u".", s);
    if (h > 1 && Pos(u"/", s) == 0 && Pos(u",", s) == 0) {
        const QString x = Copy(s, 1, h - 1);
        if ((IsMonthWord(x) || (StrToIntDef(x, 99) < 13 && state.dotIsSeparator))
            && StrToIntDef(Trim(Copy(s, h + 2, kRest)), 0) < 32)
            s = ReplaceAll(s, u".", u"/");
    }

    // Blank rules. Worked example: "12 MARCH 2018" fails the first rule, because "MARCH 2018" is
    // not month-like. It passes the second, because "12" is month-like and 2018 follows a second
    // blank, so it becomes "12/MARCH/2018". The third rule handles pairs such as "MAR 15".
    int b = Pos(u" ", s);
    if (b > 1 && Pos(u"/", s) == 0 && Pos(u",", s) == 0) {
        const QString r = Copy(s, b + 1, kRest);
        if (IsMonthish(r)) {
            if (Pos(u" ", r) >= 2)
                s = ReplaceAll(s, u" ", u"/");
            else if (ReadsAsIntBelow(Copy(s, 1, b - 1), 32))
                s = ReplaceAll(s, u" ", u"/");
        }
    }
    b = Pos(u" ", s);
    if (b > 1) {
        const QString f = Copy(s, 1, b - 1);
        const QString r = Copy(s, b + 1, kRest);
        const int m = Pos(u" ", r);
        int value = 0;
        if (IsMonthish(f) && m > 0 && TryStrToInt(Copy(r, m + 1, kRest), value) && value > 0)
            s = ReplaceAll(s, u" ", u"/");
    }
    b = Pos(u" ", s);
    if (b > 1) {
        const QString f = Copy(s, 1, b - 1);
        const QString r = Copy(s, b + 1, kRest);
        if ((IsMonthish(f) && ReadsAsIntBelow(r, 32)) || (IsMonthish(r) && ReadsAsIntBelow(f, 32)))
            s = ReplaceAll(s, u" ", u"/");
    }
    s = ReplaceAll(s, u" ", u"");

    const int slash = Pos(u"/", s);
    // A repeated month is cut back to its first copy: "MAR18/MAR18" has its slash at position 6
    // and becomes "MAR18".
    if (slash >= 5 && slash <= 7 && Copy(s, 1, 3) == Copy(s, slash + 1, 3) && IsMonthWord(Copy(s, 1, 3)))
        s = Copy(s, 1, slash - 1);

    // A nonzero digit must come before any currency sign or '+'. That turns away amounts, and also
    // all-zero text such as "0/0/0".
    bool digitSeen = false;
    for (const QChar c : s) {
        if (c >= u'1' && c <= u'9') {
            digitSeen = true;
            break;
        }
        if (QStringView(u"$+\u00A3\u00A4\u00A5\u20AC").contains(c))
            return false;
    }
    if (!digitSeen || s.startsWith(u"BALANCE"))
        return false;

    // The text is translated again because the cleanup above can expose foreign month words.
    s = MonthToEnglish(s);

    // A slash goes in at each boundary between digits and other letters, so "12MAR2018" becomes
    // "12/MAR/2018".
    const auto classOf = [](QChar c) {
        if (IsAsciiDigit(c))
            return 0;
        return QStringView(u" ,-./").contains(c) ? 1 : 2;
    };
    QString bounded;
    for (int i = 0; i < s.size(); ++i) {
        if (i > 0) {
            const int previous = classOf(s[i - 1]);
            const int current = classOf(s[i]);
            if ((previous == 0 && current == 2) || (previous == 2 && current == 0))
                bounded += u'/';
        }
        bounded += s[i];
    }
    s = bounded;

    if (Pos(u".", s) > 0 && !state.dotIsSeparator)
        return false;
    s = ReplaceAll(s, u", ", u"/");
    s = ReplaceAll(s, u",", u"/");
    for (const QString& separator : Separators(state)) {
        if (separator != u"/")
            s = ReplaceAll(s, separator, u"/");
    }
    int compactYear = 0;
    // An 8-digit run whose first four digits exceed 1900 is read as a compact year first:
    // "20180312" becomes "2018/03/12".
    if (Pos(u"/", s) == 0 && s.size() == 8 && TryStrToInt(Copy(s, 1, 4), compactYear) && compactYear > 1900)
        s = Copy(s, 1, 4) + u'/' + Copy(s, 5, 2) + u'/' + Copy(s, 7, 2);

    QStringList parts = SplitDelimitedText(s, u'/');
    if (parts.size() == 2) {
        if (yearToUse < 0)
            return false;
        parts.append(IntToStr(yearToUse));
    }
    // Without three parts, digit runs are cut by length. Six digits become three pairs. Eight
    // digits become "yyyy mm dd" when format starts with 'Y', and pairs plus a four-digit year
    // otherwise.
    if (parts.size() != 3) {
        if (s.size() == 6)
            parts = { Copy(s, 1, 2), Copy(s, 3, 2), Copy(s, 5, 2) };
        else if (s.size() == 8 && format.startsWith(u'Y'))
            parts = { Copy(s, 1, 4), Copy(s, 5, 2), Copy(s, 7, 2) };
        else if (s.size() == 8)
            parts = { Copy(s, 1, 2), Copy(s, 3, 2), Copy(s, 5, 4) };
        else
            return false;
    }

    const QStringList& formats = DefaultFormats();
    // The search starts at format's order. For example, with "d/m/y" the parts {"12","03","2018"}
    // give 12 March 2018 on the first try.
    int start = static_cast<int>(IndexOfText(formats, format));
    if (start < 0)
        start = 0;
    bool result = false;
    TDate date = 0;
    for (int k = 0; k < 3 && !result; ++k) {
        const QString order = formats[(start + k) % 3];
        const QString letters = ReplaceAll(order, u"/", u"");
        const QString dayPart = Trim(parts[letters.indexOf(u'd')]);
        const QString yearPart = parts[letters.indexOf(u'y')];
        const QString monthPart = Trim(parts[letters.indexOf(u'm')]);
        int day = 0;
        if (dayPart.size() > 2 || !TryStrToInt(dayPart, day) || day <= 0)
            continue;
        int y0 = 0;
        if (Trim(yearPart).isEmpty() || yearPart.size() >= 5 || !TryStrToInt(Trim(yearPart), y0))
            continue;
        if (y0 >= 9999 || y0 < 0)
            continue;
        // With currentYear 2018, two-digit years 0 to 47 and 70 to 99 pass, and 48 and 49 do not.
        // Below, 47 becomes 2047 and 85 becomes 1985.
        if (!(y0 > 1901 || (y0 < 70 && y0 + 2000 < state.currentYear + 30)
                || (y0 >= 70 && y0 + 1900 < state.currentYear + 30)))
            continue;
        int year = y0;
        if (year < 50)
            year += 2000;
        else if (year <= 99)
            year += 1900;
        int month = 0;
        bool inWords = false;
        if (monthPart.isEmpty())
            continue;
        // The month is read as a number or, failing that, through LocateMonth, which sets inWords.
        if (!TryStrToInt(monthPart, month)) {
            month = LocateMonth(monthPart);
            inWords = month > 0;
        }
        if (month <= 0)
            continue;
        if (IsValidDate(year, month, day)) {
            result = true;
            date = EncodeDate(year, month, day);
        } else if (day == 29 && month == 2) {
            result = true;
        } else {
            continue;
        }
        int whole = 0;
        const bool separated = Pos(u"/", original) > 0 || Pos(u".", original) > 0 || Pos(u"-", original) > 0;
        // A day from 13 to 31 fits only one order, so that order is recorded. For example,
        // "25/03/18" fails m/d/y, because 25 is not a month, then passes d/m/y and sets confirmed
        // to "d/m/y". Plain digit runs such as "250318" and named months never set it.
        if (day >= 13 && day <= 31 && !(TryStrToInt(s, whole) && whole != 0) && !inWords
            && (separated || y0 > 99))
            state.confirmed = order;
    }
    if (date > 0)
        date += 13.0 / 24.0;
    aDate = date;
    return result;
}

// Payee cleanup ------------------------------------------------------------------------------

inline QString StripBankPhrases(const QString& text)
{
    // Every phrase from detail::BankPhrases is removed, ignoring case, and '#' becomes a blank.
    QString r = text;
    for (const QStringView phrase : detail::BankPhrases())
        r = ReplaceAll(r, phrase.toString(), u"", Qt::CaseInsensitive);
    r = Trim(ReplaceAll(r, u"#", u" "));
    const qsizetype space = r.indexOf(u' ');
    // A leading word of eight or more characters that TDateHelper reads as a date is dropped. With
    // no blank, indexOf gives -1 and the test fails.
    if (space + 1 > 8 && TDateHelper::IsDate(r.left(space)))
        r = r.mid(space + 1);
    // A trailing 10-character date after a blank is dropped too, but only when the original text
    // is longer than 11 characters.
    if (text.size() > 11 && r.size() >= 11 && r[r.size() - 11] == u' ' && TDateHelper::IsDate(r.right(10)))
        r = r.left(r.size() - 11);
    return Trim(r);
}

/// Whether character `i` of `r` is noise after a phrase; `first` for the first one after it.
inline bool IsNoiseAfterPhrase(const QString& r, qsizetype i, bool first)
{
    // ASCII digits and the listed punctuation are always noise, and they are the only noise
    // allowed first. Later, an 'A' or 'P' between a non-blank and a blank counts as noise, as in
    // "10:30P ". So does a letter between a blank and a digit. Since i is past the first position
    // here, i - 1 is valid.
    const QChar c = r[i];
    if (c.isDigit() && c.unicode() < 0x80)
        return true;
    if (QStringLiteral(" #,-./:").contains(c))
        return true;
    if (first || i + 1 >= r.size())
        return false;
    const QChar previous = r[i - 1];
    const QChar next = r[i + 1];
    if (QStringLiteral("APap").contains(c) && previous != u' ' && next == u' ')
        return true;
    const bool letter = (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
    return letter && previous == u' ' && next >= u'0' && next <= u'9';
}

inline bool IsNumberRunCharacter(QChar c)
{
    return (c >= u'0' && c <= u'9') || c == u'-' || c == u'/';
}

inline QString CleanPayee(const QString& text)
{
    // If stripping leaves nothing, the original text is returned. After that, each stage falls
    // back to the result before it whenever the stage empties the text.
    QString r = StripBankPhrases(ReplaceSpecialChars(text));
    if (r.isEmpty())
        return text;
    QString saved = UpperCaseAscii(text).startsWith(u"LOAN PAYMENT NO") ? text : r;

    // A noise phrase is removed along with the noise run after it, plus an "AT " that follows the
    // run. A phrase with no noise after it stays. For example, a phrase followed by " 12/03 AT
    // SHOP" leaves " SHOP".
    for (const QStringView phrase : detail::NoisePhrases()) {
        const qsizetype at = UpperCaseAscii(r).indexOf(phrase);
        if (at < 0)
            continue;
        qsizetype end = at + phrase.size();
        while (end < r.size() && IsNoiseAfterPhrase(r, end, end == at + phrase.size()))
            ++end;
        if (end == at + phrase.size())
            continue;
        if (r.mid(end, 3) == u"AT ")
            end += 3;
        r = r.left(at) + u' ' + r.mid(end);
    }
    r = Trim(r);
    if (r.isEmpty())
        r = saved;
    saved = r;

    for (const QStringView phrase : detail::KindWords())
        r = ReplaceAll(r, phrase.toString(), u"", Qt::CaseInsensitive);
    // "PURCHASE" is removed unless Match finds "PURCHASES", so the plural word is kept whole.
    if (!Match(r, QStringLiteral("\"PURCHASES\""), false, false))
        r = ReplaceAll(r, u"PURCHASE", u"", Qt::CaseInsensitive);
    for (const QStringView phrase : detail::LastKindWords())
        r = ReplaceAll(r, phrase.toString(), u"", Qt::CaseInsensitive);
    r = Trim(r);
    if (r.isEmpty())
        r = saved;
    saved = r;

    if (r.startsWith(u"AT "))
        r = r.mid(3);
    if (r.startsWith(u','))
        r = r.mid(1);

    // After the first separator, runs of three or more digits, dashes or slashes are removed:
    // "SHOP 12345 LONDON" becomes "SHOP  LONDON". Resetting i to runStart makes the loop step past
    // the separator that now sits there.
    bool separatorPassed = false;
    qsizetype runStart = -1;
    qsizetype runEnd = -1;
    for (qsizetype i = 0; i < r.size(); ++i) {
        if (r[i] == u' ' || r[i] == u',') {
            if (runStart >= 0 && runEnd - runStart + 1 >= 3) {
                r = r.left(runStart) + r.mid(runEnd + 1);
                i = runStart;
            }
            runStart = -1;
            separatorPassed = true;
        } else if (separatorPassed && IsNumberRunCharacter(r[i])) {
            if (runStart < 0)
                runStart = i;
            runEnd = i;
        }
    }
    // A run still open at the end of the text is cut off whatever its length, but only when the
    // last character is a run character.
    if (runStart >= 0 && !r.isEmpty() && IsNumberRunCharacter(r.back()))
        r = r.left(runStart);

    // Commas become blanks, then leading dashes go, double blanks collapse and one trailing dash
    // is dropped.
    r = Trim(ReplaceAll(r, u",", u" "));
    while (r.startsWith(u'-'))
        r = r.mid(1);
    while (r.contains(u"  "))
        r = ReplaceAll(r, u"  ", u" ");
    r = Trim(r);
    if (r.endsWith(u'-'))
        r.chop(1);
    r = Trim(r);
    return r.isEmpty() ? saved : r;
}

inline QString ExtractCheckNumber(const QString& text)
{
    // Text containing " FOR CHE" names a check without being one, so it yields an empty string.
    QString s = UpperCaseAscii(text);
    if (s.contains(u" FOR CHE"))
        return QString();
    // Number words and punctuation become blanks, so "CHQ#00123" becomes "CHQ 00123". These words
    // are replaced inside longer words too.
    for (const QStringView noise : { u"NUMBER", u"NBR", u"NUM", u"NO", u".", u",", u"#", u":", u"-", u"/" })
        s = ReplaceAll(s, noise.toString(), u" ");
    QString result;
    // Each keyword search starts from what the previous hit left behind. The first word after a
    // keyword must read as a nonzero integer, and its text, here "00123", is passed to
    // CleanCheckNumber unchanged.
    for (const QStringView word : { u"CHECK", u"CHEQUE", u"CHQ", u"CHK" }) {
        const qsizetype at = s.indexOf(word);
        if (at < 0)
            continue;
        s = Trim(s.mid(at + word.size()));
        const qsizetype space = s.indexOf(u' ');
        const QString candidate = space < 0 ? s : s.left(space);
        int number = 0;
        if (TryStrToInt(candidate, number) && number != 0) {
            result = candidate;
            break;
        }
    }
    return CleanCheckNumber(result);
}

} // namespace ledrook::reference
