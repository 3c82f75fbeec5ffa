/*
 * Recognizes currency markers beside amounts and strips them: three-letter codes by binary search
 * in a sorted table, local words by a case-insensitive comparison with a short list, and symbols
 * by their Unicode category. RemoveCurrencyCodeAround combines these with two helpers that find a
 * word at the start or end of the text only where a blank, a digit or a minus separates it from
 * the rest.
 */
#include "reading/CurrencyCodes.h"

#include "common/DelphiString.h"

#include <algorithm>
#include <array>

namespace ledrook {

namespace {

constexpr qsizetype kCodeLength = 3;

// The current codes and the older RUR, sorted for a binary search.
constexpr std::array<std::u16string_view, 172> kCodes {
    u"AED", u"AFN", u"ALL", u"AMD", u"ANG", u"AOA", u"ARS", u"AUD", u"AWG", u"AZN", u"BAM", u"BBD", u"BDT",
    u"BGN", u"BHD", u"BIF", u"BMD", u"BND", u"BOB", u"BOV", u"BRL", u"BSD", u"BTN", u"BWP", u"BYN", u"BZD",
    u"CAD", u"CDF", u"CHE", u"CHF", u"CHW", u"CLF", u"CLP", u"CNY", u"COP", u"COU", u"CRC", u"CUC", u"CUP",
    u"CVE", u"CZK", u"DJF", u"DKK", u"DOP", u"DZD", u"EGP", u"ERN", u"ETB", u"EUR", u"FJD", u"FKP", u"GBP",
    u"GEL", u"GHS", u"GIP", u"GMD", u"GNF", u"GTQ", u"GYD", u"HKD", u"HNL", u"HRK", u"HTG", u"HUF", u"IDR",
    u"ILS", u"INR", u"IQD", u"IRR", u"ISK", u"JMD", u"JOD", u"JPY", u"KES", u"KGS", u"KHR", u"KMF", u"KPW",
    u"KRW", u"KWD", u"KYD", u"KZT", u"LAK", u"LBP", u"LKR", u"LRD", u"LSL", u"LYD", u"MAD", u"MDL", u"MGA",
    u"MKD", u"MMK", u"MNT", u"MOP", u"MRU", u"MUR", u"MVR", u"MWK", u"MXN", u"MXV", u"MYR", u"MZN", u"NAD",
    u"NGN", u"NIO", u"NOK", u"NPR", u"NZD", u"OMR", u"PAB", u"PEN", u"PGK", u"PHP", u"PKR", u"PLN", u"PYG",
    u"QAR", u"RON", u"RSD", u"RUB", u"RUR", u"RWF", u"SAR", u"SBD", u"SCR", u"SDG", u"SEK", u"SGD", u"SHP",
    u"SLE", u"SLL", u"SOS", u"SRD", u"SSP", u"STN", u"SVC", u"SYP", u"SZL", u"THB", u"TJS", u"TMT", u"TND",
    u"TOP", u"TRY", u"TTD", u"TWD", u"TZS", u"UAH", u"UGX", u"USD", u"USN", u"UYI", u"UYU", u"UYW", u"UZS",
    u"VED", u"VES", u"VND", u"VUV", u"WST", u"XAF", u"XCD", u"XDR", u"XOF", u"XPF", u"XSU", u"XUA", u"YER",
    u"ZAR", u"ZMW", u"ZWL" };

// Local words and abbreviations, lower case, with the full stop some write after them.
constexpr std::array<std::u16string_view, 26> kWords { u"zł", u"zl", u"руб", u"руб.", u"р.", u"р", u"rs",
    u"rs.", u"kr", u"kr.", u"kn", u"kč", u"ft", u"lei", u"лв", u"лв.", u"грн", u"грн.", u"tl", u"rp", u"rp.",
    u"fr.", u"rm", u"元", u"円", u"圓" };

bool IsUpperAsciiLetter(QChar c)
{
    return c >= u'A' && c <= u'Z';
}

bool EndsWord(QChar c)
{
    return c == u' ' || IsAsciiDigit(c) || c == u'-';
}

/// The start of the word that ends `text` (letters, then a full stop) after a blank, a digit
/// or a minus; -1 when there is none.
qsizetype TrailingWordStart(QStringView text)
{
    // A trailing full stop is set aside first, then letters are walked back: for "450 RS." start
    // goes from 7 to 6 to 4, and text[3] is a blank, so 4 is returned and "RS." is the word.
    qsizetype start = text.endsWith(u'.') ? text.size() - 1 : text.size();
    const qsizetype letters = start;
    while (start > 0 && text[start - 1].isLetter())
        --start;
    // Minus one when no letters were found or the letters make up the whole text, since there is
    // then no number to separate from.
    return start == letters || start == 0 || !EndsWord(text[start - 1]) ? -1 : start;
}

/// The length of the word that starts `text` (letters, then a full stop) before a blank, a
/// digit or a minus; 0 when there is none.
qsizetype LeadingWordLength(QStringView text)
{
    qsizetype end = 0;
    while (end < text.size() && text[end].isLetter())
        ++end;
    if (end == 0)
        return 0;
    if (end < text.size() && text[end] == u'.')
        ++end;
    // The word must be followed by a separator: "RS.450" gives 3, while a bare "KR" gives 0.
    return end < text.size() && EndsWord(text[end]) ? end : 0;
}

} // namespace

bool IsCurrencyCode(QStringView text)
{
    if (text.size() != kCodeLength)
        return false;
    const std::u16string_view code(text.utf16(), kCodeLength);
    // The table must stay sorted for the binary search; the comparison is case-sensitive, so "cad"
    // is no code.
    return std::binary_search(kCodes.begin(), kCodes.end(), code);
}

bool IsCurrencyWord(QStringView text)
{
    return std::any_of(kWords.begin(), kWords.end(), [text](std::u16string_view word) {
        // Case-insensitive, so "RS." in upper-cased text matches the lower-case "rs.".
        return text.compare(QStringView(word.data(), static_cast<qsizetype>(word.size())), Qt::CaseInsensitive) == 0;
    });
}

bool IsCurrencySymbol(QChar c)
{
    return c.category() == QChar::Symbol_Currency;
}

void RemoveCurrencyCodeAround(QString& text)
{
    // A leading code is stripped only when the character after it is not an upper-case ASCII
    // letter, so "CAD100" becomes "100" while "CADX" is left alone.
    if (text.size() > kCodeLength && IsCurrencyCode(QStringView(text).left(kCodeLength))
        && !IsUpperAsciiLetter(text[kCodeLength]))
        text = Trim(QStringView(text).mid(kCodeLength));
    const qsizetype start = text.size() - kCodeLength;
    // Checked on the text left after the first step; start > 0 requires more than the code itself,
    // and the same letter test guards the character before it.
    if (start > 0 && IsCurrencyCode(QStringView(text).mid(start)) && !IsUpperAsciiLetter(text[start - 1]))
        text = Trim(QStringView(text).left(start));
    // Words are tried after codes: "RS.450" loses "RS." here, and "12,50 zł" loses its word in the
    // last step.
    const qsizetype leading = LeadingWordLength(text);
    if (leading > 0 && IsCurrencyWord(QStringView(text).left(leading)))
        text = Trim(QStringView(text).mid(leading));
    const qsizetype trailing = TrailingWordStart(text);
    if (trailing > 0 && IsCurrencyWord(QStringView(text).mid(trailing)))
        text = Trim(QStringView(text).left(trailing));
}

} // namespace ledrook
