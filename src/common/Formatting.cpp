/*
 * Formats dates and numbers by pattern, and reads and writes plain number text, with the regional
 * separators and names. AppendFormattedDate decodes the day once and walks the pattern, copying
 * quoted text, turning runs of D, M and Y into numbers or regional names and "/" into the date
 * separator. AppendFormattedFloat splits a number pattern into positive, negative and zero
 * sections, keeps them per thread for the pattern used last, rounds the value through
 * DecimalDigits to the section's decimals and lays out its digits with AppendNumber.
 */
#include "common/Formatting.h"

#include "common/DecimalDigits.h"
#include "common/DelphiString.h"
#include "common/RegionalSettings.h"

#include <algorithm>
#include <cmath>

namespace ledrook {

namespace {

// ---- dates ----

/// Appends a non-negative number with at least `width` digits.
void AppendPadded(QString& out, int value, int width)
{
    // A negative value goes through QString's padding instead.
    if (value < 0) {
        out.append(QStringLiteral("%1").arg(value, width, 10, QChar(u'0')));
        return;
    }
    // Digits are gathered last first; 11 places cover the ten digits of any int.
    char digits[12];
    int count = 0;
    do {
        digits[count++] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value > 0 && count < 11);
    // Zeros pad up to the width but nothing is cut: 7 at width 2 gives "07", and day 12 at width 1
    // gives "12".
    for (int i = count; i < width; ++i)
        out.append(u'0');
    while (count > 0)
        out.append(QLatin1Char(digits[--count]));
}

// Length of the run of one letter starting at `i`, in any letter case.
int RunLength(const QString& pattern, qsizetype i)
{
    const QChar letter = pattern[i].toUpper();
    qsizetype j = i;
    while (j < pattern.size() && pattern[j].toUpper() == letter)
        ++j;
    return static_cast<int>(j - i);
}

// ---- numbers ----

struct NumberSection {
    // Literal text before the first placeholder or point.
    QString prefix;
    // Literal text after it, wherever it stands among the placeholders.
    QString suffix;
    int minIntDigits = 0;
    // Places up to the last "0" after the point: "0.0#" has 1 of at most 2, and "0.#0" has 2 of 2.
    int minDecimals = 0;
    int maxDecimals = 0;
    // Set by a comma anywhere in the section.
    bool grouping = false;
    bool hasDigits = false;
};

NumberSection ParseSection(const QString& section)
{
    NumberSection parsed;
    bool afterPoint = false;
    bool seenPlaceholder = false;
    QChar quote;
    for (const QChar c : section) {
        // Text goes to the prefix until a placeholder or point is seen, and to the suffix after;
        // quoted text loses its quotes.
        QString& literal = seenPlaceholder ? parsed.suffix : parsed.prefix;
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            else
                literal.append(c);
            continue;
        }
        if (c == u'"' || c == u'\'') {
            quote = c;
        } else if (c == u'0' || c == u'#') {
            seenPlaceholder = true;
            parsed.hasDigits = true;
            if (afterPoint) {
                ++parsed.maxDecimals;
                if (c == u'0')
                    parsed.minDecimals = parsed.maxDecimals;
            } else if (c == u'0') {
                ++parsed.minIntDigits;
            }
        } else if (c == u'.' && !afterPoint) {
            afterPoint = true;
            seenPlaceholder = true;
        } else if (c == u',') {
            parsed.grouping = true;
        } else {
            literal.append(c);
        }
    }
    return parsed;
}

// Splits at semicolons outside quotes; quotes stay in the sections for ParseSection to strip.
QStringList SplitSections(const QString& pattern)
{
    QStringList sections;
    QString current;
    QChar quote;
    for (const QChar c : pattern) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == u'"' || c == u'\'') {
            quote = c;
        } else if (c == u';') {
            sections.append(current);
            current.clear();
            continue;
        }
        current.append(c);
    }
    // The last section is always added, so even an empty pattern gives one section and sections[0]
    // exists.
    sections.append(current);
    return sections;
}

void AppendNumber(QString& text, const NumberSection& section, const DecimalDigits& number)
{
    const RegionalSettings& regional = Regional();
    const QStringView digits(number.digits);
    const int k = number.intDigits;
    // The integer part is the first k digits, zeros past the last one, then zeros in front up
    // to the pattern's minimum; the fraction the digits after them, zeros after up to its
    // minimum.
    const qsizetype intDigits = std::max(k, 0);
    // For "268564" with intDigits 4 and "#,##0.00": the integer part is 4 long with a separator
    // before the last three, and the fraction 2 long, giving "2,685.64".
    const qsizetype intLength = std::max<qsizetype>(intDigits, section.minIntDigits);
    // A number below 0.1 starts its fraction with zeros: 0.05 ("5", intDigits -1) with "0.00"
    // writes "0", then "0" and "5", giving "0.05".
    const qsizetype leadingZeros = k < 0 ? -k : 0;
    const qsizetype fracDigits = leadingZeros + std::max<qsizetype>(digits.size() - intDigits, 0);
    const qsizetype fracLength = std::max<qsizetype>(fracDigits, section.minDecimals);
    // Room for the prefix, a separator for every three integer digits, the point, the fraction and
    // the suffix.
    text.reserve(text.size() + section.prefix.size() + intLength * 4 / 3 + 1 + fracLength + section.suffix.size());
    text += section.prefix;
    for (qsizetype i = 0; i < intLength; ++i) {
        if (section.grouping && i > 0 && (intLength - i) % 3 == 0)
            text += regional.thousandSeparator;
        // Index of the digit at this place: negative in the padding zeros, past the end for zeros
        // after the last digit, as in 2000 stored as "2" with intDigits 4.
        const qsizetype at = i - (intLength - intDigits);
        text += at >= 0 && at < digits.size() ? digits[at] : QChar(u'0');
    }
    if (fracLength > 0) {
        text += regional.decimalSeparator;
        for (qsizetype i = 0; i < fracLength; ++i) {
            const qsizetype at = intDigits + i - leadingZeros;
            // The first leadingZeros places are zeros, and so is every place past the last digit.
            text += i >= leadingZeros && at < digits.size() ? digits[at] : QChar(u'0');
        }
    }
    text += section.suffix;
}

/// A pattern's sections, parsed once for the pattern used last: the IIF writer formats every
/// amount with the same one.
struct ParsedPattern {
    QString pattern;
    QStringList sections;
    NumberSection positive;
    NumberSection negative;
    NumberSection zero;
};

const ParsedPattern& Parsed(const QString& pattern)
{
    // One entry per thread; the reference returned holds until the same thread asks for another
    // pattern.
    thread_local ParsedPattern last;
    thread_local bool filled = false;
    if (!filled || last.pattern != pattern) {
        last.pattern = pattern;
        last.sections = SplitSections(pattern);
        last.positive = ParseSection(last.sections[0]);
        // A missing negative section stays empty and is never used, as only a non-empty second
        // section is.
        last.negative = last.sections.size() > 1 ? ParseSection(last.sections[1]) : NumberSection();
        // Without a third section, zero is written with the positive layout.
        last.zero = last.sections.size() > 2 ? ParseSection(last.sections[2]) : last.positive;
        filled = true;
    }
    return last;
}

} // namespace

QString FormatDate(const QString& pattern, TDate date)
{
    QString out;
    out.reserve(pattern.size() + 4);
    AppendFormattedDate(out, pattern, date);
    return out;
}

void AppendFormattedDate(QString& out, const QString& pattern, TDate date)
{
    const RegionalSettings& regional = Regional();
    int year = 0;
    int month = 0;
    int day = 0;
    DecodeDate(date, year, month, day);
    // Weekday and month index the regional name lists from 0; value() gives an empty string for an
    // index out of range.
    const int weekday = DayOfWeek(date); // 1 = Sunday
    for (qsizetype i = 0; i < pattern.size();) {
        const QChar c = pattern[i];
        if (c == u'"' || c == u'\'') {
            const qsizetype close = pattern.indexOf(c, i + 1);
            const qsizetype end = close < 0 ? pattern.size() : close;
            out.append(QStringView(pattern).mid(i + 1, end - i - 1));
            i = end + 1;
            continue;
        }
        const char16_t upper = c.toUpper().unicode();
        if (upper == u'D' || upper == u'M' || upper == u'Y') {
            const int count = RunLength(pattern, i);
            if (upper == u'D') {
                if (count == 1)
                    AppendPadded(out, day, 1);
                else if (count == 2)
                    AppendPadded(out, day, 2);
                else if (count == 3)
                    out.append(regional.shortDayNames.value(weekday - 1));
                else
                    out.append(regional.longDayNames.value(weekday - 1));
            } else if (upper == u'M') {
                if (count == 1)
                    AppendPadded(out, month, 1);
                else if (count == 2)
                    AppendPadded(out, month, 2);
                else if (count == 3)
                    out.append(regional.shortMonthNames.value(month - 1));
                else
                    out.append(regional.longMonthNames.value(month - 1));
            } else {
                // Short runs write the last two digits, so 1905 gives "05"; longer runs write at
                // least four.
                AppendPadded(out, count <= 2 ? year % 100 : year, count <= 2 ? 2 : 4);
            }
            i += count;
            continue;
        }
        out.append(c == u'/' ? regional.dateSeparator : c);
        ++i;
    }
}

QString FormatFloat(const QString& pattern, double value)
{
    QString text;
    AppendFormattedFloat(text, pattern, value);
    return text;
}

void AppendFormattedFloat(QString& out, const QString& pattern, double value)
{
    const ParsedPattern& parsed = Parsed(pattern);
    const NumberSection& positive = parsed.positive;
    // The positive section's places decide whether the value shows as zero: -0.004 with "0.00"
    // goes to the zero section and gets no minus sign.
    DecimalDigits number = RoundedDigits(value, positive.maxDecimals);
    if (number.IsZero()) {
        // Zero is written with the zero section's own places.
        AppendNumber(out, parsed.zero, RoundedDigits(0.0, parsed.zero.maxDecimals));
        return;
    }
    if (value < 0) {
        if (parsed.sections.size() > 1 && !parsed.sections[1].isEmpty()) {
            const NumberSection& negative = parsed.negative;
            if (negative.maxDecimals != positive.maxDecimals) {
                // With "0.00;(0)", -0.3 is not zero at two places, but rounds to zero at none, and
                // then prints with the positive layout as "0.00".
                number = RoundedDigits(value, negative.maxDecimals);
                if (number.IsZero()) {
                    AppendNumber(out, positive, number);
                    return;
                }
            }
            AppendNumber(out, negative, number);
            return;
        }
        // Without a usable negative section a minus sign comes before the positive layout.
        out.append(u'-');
    }
    AppendNumber(out, positive, number);
}

QString FloatToStr(double value)
{
    // Fifteen significant digits with an upper-case exponent and no plus sign: 1e20 gives "1E20".
    QString text = QString::number(value, 'g', 15).toUpper();
    text.replace(QStringLiteral("E+"), QStringLiteral("E"));
    const QChar separator = Regional().decimalSeparator;
    if (separator != u'.')
        text.replace(u'.', separator);
    return text;
}

bool TryStrToFloat(const QString& text, double& value)
{
    const QChar separator = Regional().decimalSeparator;
    QString s = text.trimmed();
    if (s.isEmpty())
        return false;
    if (separator != u'.') {
        // Under a regional separator other than ".", a "." is refused, so "1,5" reads as 1.5 and
        // "1.5" fails.
        if (s.contains(u'.'))
            return false;
        s.replace(separator, u'.');
    }
    for (const QChar c : s) {
        if (!(IsAsciiDigit(c) || c == u'.' || c == u'-' || c == u'+' || c == u'e' || c == u'E'))
            return false;
    }
    bool ok = false;
    const double parsed = s.toDouble(&ok);
    // Any infinite result, as from "1e999", is refused.
    if (!ok || !std::isfinite(parsed))
        return false;
    value = parsed;
    return true;
}

} // namespace ledrook
