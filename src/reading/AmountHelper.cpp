#include "reading/AmountHelper.h"

#include "common/DecimalChars.h"
#include "common/DelphiString.h"
#include "common/RegionalSettings.h"
#include "common/TextEdits.h"
#include "reading/CharacterSet.h"
#include "reading/CurrencyCodes.h"

#include <QVarLengthArray>

#include <cmath>

namespace ledrook {

namespace {

constexpr double kLargestAmount = 999999999999.99;
constexpr qsizetype kLongestAmountText = 120;
// The minus sign, hyphen, en and em dash and the full-width hyphen-minus that exports write
// for "-".
constexpr QStringView kUnicodeMinusSigns[] = { u"\u2212", u"\u2010", u"\u2013", u"\u2014", u"\uFF0D" };

void UnifyMinusSigns(GuardedText& text)
{
    text.ReplaceAll(u"\u00AF$", u"-");
    text.ReplaceAll(u"_$", u"-");
    text.ReplaceAll(u"\u0096", u"-");
    for (const QStringView minus : kUnicodeMinusSigns)
        text.ReplaceAll(minus, u"-");
}

// Brackets and a minus are one negative sign: "(12.50)", "-(12.50)" and "(-12.50)" alike.
void RemoveBrackets(GuardedText& text)
{
    QString& s = text.Text();
    if (!s.contains(u'(') || !s.contains(u')'))
        return;
    RemoveFirstIn(s, u")");
    RemoveFirstIn(s, u"(");
    if (!s.contains(u'-'))
        s.prepend(u'-');
}

void RemoveCurrencyAndSigns(GuardedText& text)
{
    // "\u00E2\u201A\u00AC" is the euro sign read in the wrong code page.
    static constexpr QStringView kRemovals[]
        = { u"--", u"+", u"#", u"(", u")", u"US$", u"USD", u"GBP", u"EUR", u"AED", u"\u00E2\u201A\u00AC",
              u"$", u"\u20AC", u"\u00A3", u"\u00A5", u"\u00C2", u"\u00A8", u"\u00A4", u"POS" };
    for (const QStringView removal : kRemovals)
        text.RemoveAll(removal);
    // Before the suffix steps, which would read the last letter of "CAD" or "AUD" as a mark.
    if (text.HasLetters()) {
        QString& s = text.Text();
        s.removeIf(IsCurrencySymbol);
        RemoveCurrencyCodeAround(s);
    }
}

// "12.50 DR", "12.50DR", "DR 12.50", "12.50OD", "12.50D", "12.50DB" are debits; "12.50C",
// "12.50 CR", "CR 12.50" credits, which carry no sign.
void ApplyDebitCreditSuffixes(GuardedText& text)
{
    QString& s = text.Text();
    if (s.endsWith(u" DR"))
        ReplaceAllIn(s, u" DR", u"-");
    if (s.endsWith(u"OD"))
        ReplaceAllIn(s, u"OD", u"-");
    if (s.endsWith(u" D"))
        ReplaceAllIn(s, u" D", u"-");
    if (s.endsWith(u'D')) {
        s.chop(1);
        s.prepend(u'-');
    }
    if (s.endsWith(u'C'))
        s.chop(1);
    if (s.endsWith(u"CR"))
        s.chop(2);
    else if (s.startsWith(u"CR "))
        s.remove(0, 3);
    if (s.endsWith(u"DR")) {
        s.chop(2);
        s.prepend(u'-');
    } else if (s.startsWith(u"DR ")) {
        s.replace(0, 3, QStringLiteral("-"));
    }
    if (s.endsWith(u"DB"))
        ReplaceFirstIn(s, u"DB", u"-");
}

// "1.234,56": the comma third from the end is the decimal separator.
void ApplyDecimalComma(QString& s)
{
    const qsizetype comma = s.size() - 3;
    if (comma < 0 || s[comma] != u',')
        return;
    // The comma itself becomes the full stop, even when a dot among the last two characters
    // moves it once the dots are gone ("1,2." gives "1.2").
    QString before = s.left(comma);
    QString after = s.mid(comma + 1);
    RemoveAllIn(before, u".");
    RemoveAllIn(after, u".");
    s = before + u'.' + after;
}

// "1.234.56": two full stops before the decimals are no amount.
bool HasTwoFullStopsBeforeDecimals(const QString& s)
{
    const qsizetype last = s.size() - 3;
    if (last < 0 || s[last] != u'.')
        return false;
    const qsizetype first = s.indexOf(u'.');
    return first < last && s.indexOf(u',', first) < 0;
}

void MoveTrailingMinusToFront(QString& s)
{
    if (s.size() >= 1 && s.size() < kLongestAmountText && s.endsWith(u'-')) {
        s.chop(1);
        s.prepend(u'-');
    }
}

void DropLeadingNoise(QString& s)
{
    qsizetype start = 0;
    while (start < s.size()) {
        const QChar c = s[start];
        if (IsAsciiDigit(c) || c == u'+' || c == u',' || c == u'-' || c == u'.')
            break;
        ++start;
    }
    s.remove(0, start);
}

void DropTrailingNoise(QString& s, QChar decimalSeparator)
{
    qsizetype end = s.size();
    while (end > 0) {
        const QChar c = s[end - 1];
        if (IsAsciiDigit(c) || c == u'-' || c == u'E' || c == u'e' || c == decimalSeparator)
            break;
        --end;
    }
    s.truncate(end);
}

// "2.500" and "1.234.567": one to three digits before the first full stop, and every full stop
// followed by three digits and then by another one or the end. "1234.500" is no grouping.
bool FullStopsGroupThousands(const QString& s, qsizetype firstDot)
{
    qsizetype leading = 0;
    while (leading < firstDot && IsAsciiDigit(s[firstDot - 1 - leading]))
        ++leading;
    if (leading < 1 || leading > 3)
        return false;
    for (qsizetype dot = firstDot; dot >= 0; dot = s.indexOf(u'.', dot + 1)) {
        qsizetype digits = 0;
        while (dot + 1 + digits < s.size() && IsAsciiDigit(s[dot + 1 + digits]))
            ++digits;
        const qsizetype after = dot + 1 + digits;
        if (digits != 3 || (after < s.size() && s[after] != u'.'))
            return false;
    }
    return true;
}

// Decides which of "." and "," is the decimal separator and leaves "." as the only one.
// Where a comma writes decimals, "2.500" is two thousand five hundred, as people there read it.
void UnifyDecimalSeparator(QString& s, QChar decimalSeparator)
{
    const qsizetype dot = s.indexOf(u'.');
    const qsizetype comma = s.indexOf(u',');
    const qsizetype space = s.indexOf(u' ');
    if (dot >= 0 && comma >= 0 && comma < dot) { // 1,234.56
        s.remove(u',');
    } else if (dot >= 0 && comma >= 0) { // 1.234,56
        s.remove(u'.');
        s.replace(u',', u'.');
    } else if (space >= 0 && comma >= 0 && space < comma) { // 1 234,56
        s.remove(u' ');
        s.replace(u',', u'.');
    } else if (dot >= 0 && comma < 0 && decimalSeparator == u',' && FullStopsGroupThousands(s, dot)) {
        s.remove(u'.');
    } else if (comma >= 0 && dot < 0) {
        // 12,5 12,50 1,2345 are decimals; 1,234 keeps its thousands comma.
        const qsizetype following = s.size() - comma - 1;
        if (following == 1 || following == 2 || following == 4)
            s.replace(u',', u'.');
    }
}

void ToSystemSeparator(QString& s, QChar decimalSeparator)
{
    if (decimalSeparator != u' ')
        s.remove(u' ');
    if (decimalSeparator != u',')
        s.remove(u',');
    if (decimalSeparator != u'.') {
        const qsizetype dot = s.indexOf(u'.');
        if (dot >= 0)
            s[dot] = decimalSeparator;
    }
}

void AppendDigits(QStringView s, qsizetype& i, QVarLengthArray<char, 128>& out, int& count)
{
    for (; i < s.size() && IsAsciiDigit(s[i]); ++i, ++count)
        out.append(static_cast<char>(s[i].unicode()));
}

// A number written with the regional decimal separator: blanks around it, a sign, digits with
// at most one decimal separator, an optional exponent. No thousands separators, no "INF".
bool TextToFloat(QStringView s, QChar decimalSeparator, double& number)
{
    QVarLengthArray<char, 128> plain;
    qsizetype i = 0;
    while (i < s.size() && s[i] == u' ')
        ++i;
    if (i < s.size() && (s[i] == u'-' || s[i] == u'+')) {
        if (s[i] == u'-')
            plain.append('-');
        ++i;
    }
    int digits = 0;
    AppendDigits(s, i, plain, digits);
    if (i < s.size() && s[i] == decimalSeparator) {
        plain.append('.');
        ++i;
        AppendDigits(s, i, plain, digits);
    }
    if (digits == 0)
        return false;
    if (i < s.size() && (s[i] == u'E' || s[i] == u'e')) {
        plain.append('e');
        ++i;
        if (i < s.size() && (s[i] == u'-' || s[i] == u'+'))
            plain.append(static_cast<char>(s[i++].unicode()));
        int exponentDigits = 0;
        AppendDigits(s, i, plain, exponentDigits);
        if (exponentDigits == 0)
            return false;
    }
    while (i < s.size() && s[i] == u' ')
        ++i;
    if (i != s.size())
        return false;
    double parsed = 0;
    if (!ReadDecimalChars(plain.data(), plain.data() + plain.size(), parsed) || !std::isfinite(parsed))
        return false;
    number = parsed;
    return true;
}

/// The digit runs of a text made of digits and "," or "." only: "1,234.56" is 1 234 56.
struct DigitGroups {
    static constexpr int kMostGroups = 8;
    QStringView runs[kMostGroups];
    QChar separators[kMostGroups + 1]; // separators[i] stands before runs[i], the last one after them
    int count = 0;

    /// False when `s` holds anything else, or a separator not between two digits.
    bool Split(QStringView s)
    {
        qsizetype start = 0;
        for (qsizetype i = 0; i <= s.size(); ++i) {
            if (i < s.size() && IsAsciiDigit(s[i]))
                continue;
            if (i == start || count == kMostGroups || (i < s.size() && s[i] != u',' && s[i] != u'.'))
                return false;
            runs[count++] = s.mid(start, i - start);
            separators[count] = i < s.size() ? s[i] : QChar();
            start = i + 1;
        }
        return true;
    }
    /// Runs 1 to `last` - 1 are thousands after separators `separator`, run 0 has 1 to 3 digits.
    bool GroupedUpTo(int last, QChar separator) const
    {
        if (runs[0].size() > 3)
            return false;
        for (int i = 1; i < last; ++i) {
            if (separators[i] != separator || runs[i].size() != 3)
                return false;
        }
        return true;
    }
};

/// The shapes of nearly every money cell, read without the cleanup steps: "-123.45", "1234",
/// "1,234.56" and, unless the decimal separator is a comma, "1,234,567"; "1.234,56", "123,45"
/// and, where the decimal separator is a comma, "2.500" as thousands. False for any other text
/// and for an amount out of range: the full reading takes those. Where true, the number is the one the full reading gives,
/// which hands the same digits to the same parser.
bool ReadPlainAmount(QStringView s, double& number)
{
    const QChar regionalSeparator = Regional().decimalSeparator;
    if (regionalSeparator != u'.' && regionalSeparator != u',')
        return false;
    const bool negative = s.startsWith(u'-');
    DigitGroups groups;
    if (!groups.Split(negative ? s.mid(1) : s))
        return false;
    const int last = groups.count - 1;
    const QChar lastSeparator = groups.separators[last];
    const qsizetype lastSize = groups.runs[last].size();
    int integerRuns = groups.count; // the runs before the decimals
    if (groups.count == 1) {
        // 1234
    } else if (groups.count == 2 && lastSeparator == u'.') {
        // 1234.5; but where a comma writes decimals, 2.500 is two thousand five hundred.
        if (regionalSeparator != u',' || lastSize != 3 || groups.runs[0].size() > 3)
            integerRuns = 1;
    } else if (groups.count == 2 && lastSeparator == u',' && lastSize == 2) {
        integerRuns = 1; // 1234,56
    } else if (lastSeparator == u'.' && groups.GroupedUpTo(last, u',')) {
        integerRuns = last; // 1,234.56
    } else if (lastSeparator == u',' && lastSize == 3 && groups.GroupedUpTo(groups.count, u',')) {
        // 1,234,567 reads as thousands only where the comma is no decimal separator.
        if (regionalSeparator == u',')
            return false;
    } else if (groups.count > 2 && lastSeparator == u',' && lastSize == 2 && groups.GroupedUpTo(last, u'.')) {
        integerRuns = last; // 1.234,56
    } else {
        return false;
    }
    char plain[kLongestAmountText + 2];
    qsizetype size = 0;
    if (negative)
        plain[size++] = '-';
    for (int i = 0; i < groups.count; ++i) {
        if (i == integerRuns)
            plain[size++] = '.';
        for (const QChar c : groups.runs[i])
            plain[size++] = static_cast<char>(c.unicode());
    }
    double parsed = 0;
    if (!ReadDecimalChars(plain, plain + size, parsed) || std::abs(parsed) > kLargestAmount)
        return false;
    number = parsed;
    return true;
}

bool ReadAmount(const QString& text, bool strict, double& number)
{
    // "12.50%" is a rate, not money.
    if (text.contains(u'%'))
        return false;
    QString s = NormalizeAmountText(text);
    if (HasTwoFullStopsBeforeDecimals(s))
        return false;
    MoveTrailingMinusToFront(s);
    if (!strict)
        DropLeadingNoise(s);
    s = Trim(s);
    const QChar decimalSeparator = Regional().decimalSeparator;
    UnifyDecimalSeparator(s, decimalSeparator);
    ToSystemSeparator(s, decimalSeparator);
    if (!strict)
        DropTrailingNoise(s, decimalSeparator);
    if (s.isEmpty() || (s.size() == 1 && s[0] == decimalSeparator) || s.contains(u'E') || s.contains(u'e'))
        return false;
    return TextToFloat(s, decimalSeparator, number) && std::abs(number) <= kLargestAmount;
}

} // namespace

bool IsMinusSign(QChar c)
{
    if (c == u'-')
        return true;
    for (const QStringView minus : kUnicodeMinusSigns) {
        if (minus.front() == c)
            return true;
    }
    return false;
}

QString NormalizeAmountText(const QString& text)
{
    QString s = UpperCaseAscii(Trim(text));
    // The sign steps insert "-" directly.
    GuardedText cleaned(s, u"-");
    UnifyMinusSigns(cleaned);
    RemoveBrackets(cleaned);
    RemoveCurrencyAndSigns(cleaned);
    // Every suffix has a letter; steps that find none change nothing.
    if (cleaned.HasLetters())
        ApplyDebitCreditSuffixes(cleaned);
    // Apostrophes, typographic ones too, group thousands: 1'234.50, 1’234.50.
    for (const QStringView removal : { u"R", u"KT", u"\u00A0", u"'", u"\u2019" })
        cleaned.RemoveAll(QStringView(removal));
    ApplyDecimalComma(s);
    return s;
}

bool ParseAmount(const QString& text, double& value, bool strict)
{
    if (text.size() > kLongestAmountText)
        return false;
    double number = 0;
    const bool ok = ReadPlainAmount(text, number) || ReadAmount(text, strict, number);
    value = ok ? number : 0.0;
    return ok;
}

double AmountOrZero(const QString& text)
{
    double value = 0;
    return ParseAmount(text, value, false) ? value : 0.0;
}

bool IsPlainAmount(const QString& text)
{
    double scratch = 0;
    return !text.isEmpty() && ParseAmount(text, scratch, true);
}

bool IsHugeScientificNumber(const QString& text)
{
    double number = 0;
    return text.contains(u'E', Qt::CaseInsensitive) && TextToFloat(text, Regional().decimalSeparator, number)
        && number > kLargestAmount;
}

} // namespace ledrook
