// Applying a parsed number format to a value.

#include "reading/workbook/NumberFormat.h"

#include "common/DecimalDigits.h"
#include "common/RegionalSettings.h"
#include "reading/AmountHelper.h"
#include "reading/workbook/GeneralNumber.h"

#include <algorithm>
#include <cmath>

namespace ledrook {

using detail::FormatSection;
using detail::FormatToken;
using detail::FormatTokenKind;

namespace {

/// The digits a section shows, split where its tokens place them.
struct ShownNumber {
    // Integer and fraction digits for the placeholders before and after the point; in exponent
    // form this holds the mantissa only.
    DigitParts mantissa;
    QString exponentDigits;
    bool exponentNegative = false;
    double magnitude = 0.0; // for "General" inside a section
    // The room a General token gets; RenderNumberSection takes one away for a negative number
    // whose minus it writes itself.
    int generalWidth = kGeneralNumberWidth;
};

// The text of a non-digit token: General shows the unsigned magnitude, a literal shows its text,
// and every other kind shows nothing.
QString TokenText(const FormatToken& token, const ShownNumber& number)
{
    if (token.kind == FormatTokenKind::General)
        return FormatGeneralNumber(number.magnitude, number.generalWidth);
    return token.kind == FormatTokenKind::Literal ? token.literal : QString();
}

/// Places digits into the digit placeholders of tokens [begin, end) from the right; the
/// leftmost placeholder takes every digit left over. Unfilled "0" shows 0, "?" a space and
/// "#" nothing. Digits without any placeholder go at the end of the range.
QString PlaceFromRight(const std::vector<FormatToken>& tokens, std::size_t begin, std::size_t end,
    const QString& digits, bool grouping, const ShownNumber& number)
{
    // Walks the tokens right to left, building the text backwards and reversing it at the end. For
    // "#,##0" and digits 1234567, the four placeholders take 7, 6 and 5, then the leftmost takes
    // 4321, with a separator before every third digit emitted, giving 1,234,567.
    const auto placeholders = std::count_if(tokens.begin() + static_cast<std::ptrdiff_t>(begin),
        tokens.begin() + static_cast<std::ptrdiff_t>(end),
        [](const FormatToken& t) { return t.kind == FormatTokenKind::Digit; });
    const QChar separator = Regional().thousandSeparator;
    QString reversed;
    qsizetype next = digits.size();
    int emitted = 0;
    // Grouping counts only digits pushed here, so literals between placeholders do not shift the
    // separators; a padding 0 counts as a digit.
    auto pushDigit = [&](QChar digit) {
        if (grouping && emitted > 0 && emitted % 3 == 0)
            reversed += separator;
        reversed += digit;
        ++emitted;
    };
    // With no placeholder at all, the digits are pushed first, so once reversed they stand after
    // all of the range's literals.
    if (placeholders == 0) {
        while (next > 0)
            pushDigit(digits[--next]);
    }
    qsizetype seen = 0;
    for (std::size_t k = end; k-- > begin;) {
        const FormatToken& token = tokens[k];
        if (token.kind != FormatTokenKind::Digit) {
            QString text = TokenText(token, number);
            std::reverse(text.begin(), text.end());
            reversed += text;
            continue;
        }
        ++seen;
        if (next > 0) {
            pushDigit(digits[--next]);
            // Only the last placeholder met, which is the leftmost one, drains every remaining
            // digit.
            while (seen == placeholders && next > 0)
                pushDigit(digits[--next]);
        } else if (token.placeholder == u'0') {
            pushDigit(u'0');
        } else if (token.placeholder == u'?') {
            reversed += u' ';
        }
    }
    std::reverse(reversed.begin(), reversed.end());
    return reversed;
}

// Fraction digits fill the placeholders left to right; digits beyond the last placeholder are not
// shown, and the callers round to fractionPlaceholders beforehand.
QString PlaceFromLeft(
    const std::vector<FormatToken>& tokens, std::size_t begin, std::size_t end, const ShownNumber& number)
{
    QString out;
    qsizetype next = 0;
    const QString& digits = number.mantissa.fraction;
    for (std::size_t k = begin; k < end; ++k) {
        const FormatToken& token = tokens[k];
        if (token.kind != FormatTokenKind::Digit)
            out += TokenText(token, number);
        else if (next < digits.size())
            out += digits[next++];
        else if (token.placeholder == u'0')
            out += u'0';
        else if (token.placeholder == u'?')
            out += u' ';
    }
    return out;
}

// Returns tokens.size() when no token has the kind, and callers read that both as absent and as
// the end of a range.
std::size_t IndexOf(const std::vector<FormatToken>& tokens, FormatTokenKind kind)
{
    const auto it
        = std::find_if(tokens.begin(), tokens.end(), [kind](const FormatToken& t) { return t.kind == kind; });
    return static_cast<std::size_t>(it - tokens.begin());
}

QString RenderTokens(const FormatSection& section, const ShownNumber& number)
{
    const std::vector<FormatToken>& tokens = section.tokens;
    const std::size_t exponentAt = IndexOf(tokens, FormatTokenKind::Exponent);
    // A point after the exponent is not the decimal point; capping at exponentAt ends the integer
    // range at E when no earlier point exists.
    const std::size_t pointAt = std::min(IndexOf(tokens, FormatTokenKind::DecimalPoint), exponentAt);
    QString out = PlaceFromRight(tokens, 0, pointAt, number.mantissa.integer, section.grouping, number);
    if (pointAt < exponentAt) {
        out += Regional().decimalSeparator;
        out += PlaceFromLeft(tokens, pointAt + 1, exponentAt, number);
    }
    // Exponent digits fill the placeholders after E from the right, without grouping: exponent 5
    // in "0.00E+00" shows as 05.
    if (exponentAt < tokens.size()) {
        out += u'E';
        if (number.exponentNegative)
            out += u'-';
        else if (tokens[exponentAt].exponentPlus)
            out += u'+';
        out += PlaceFromRight(tokens, exponentAt + 1, tokens.size(), number.exponentDigits, false, number);
    }
    return out;
}

// Floors rather than truncates, so negative exponents go down: -4 with step 3 gives -6, not -3.
int FloorToMultiple(int value, int step)
{
    return static_cast<int>(std::floor(static_cast<double>(value) / step)) * step;
}

/// Exponent form: one integer digit, or with several integer placeholders an exponent that
/// is a multiple of their count ("##0.0E+0" shows engineering notation).
ShownNumber ExponentNumber(const FormatSection& section, double magnitude)
{
    ShownNumber number;
    number.magnitude = magnitude;
    const int step = std::max(1, section.integerPlaceholders);
    auto exponentOf = [step](const DecimalDigits& d) { return FloorToMultiple(d.intDigits - 1, step); };
    int exponent = 0;
    DecimalDigits mantissa;
    const DecimalDigits form = DecimalForm(magnitude);
    if (!form.IsZero()) {
        exponent = exponentOf(form);
        mantissa = RoundDigits(form, section.fractionPlaceholders - exponent);
        // Rounding can add an integer digit and move the exponent to the next multiple, so the
        // digits are then rounded again for the new exponent.
        if (exponentOf(mantissa) != exponent) { // 9.99E+02 rounded to 10.0
            exponent = exponentOf(mantissa);
            mantissa = RoundDigits(form, section.fractionPlaceholders - exponent);
        }
        // Moving the point left by exponent leaves the coefficient: 12345 in "##0.0E+0" has
        // exponent 3, rounds to 12300, and shows as 12.3E+3.
        mantissa.intDigits -= exponent;
    }
    number.mantissa = SplitAtPoint(mantissa);
    number.exponentNegative = exponent < 0;
    number.exponentDigits = QString::number(std::abs(exponent));
    return number;
}

QString RenderNumberSection(const FormatSection& section, double magnitude, bool negative)
{
    // Fraction sections are not laid out; the signed value goes through General instead.
    if (section.fraction)
        return FormatGeneralNumber(negative ? -magnitude : magnitude);
    if (section.hasExponent) {
        const ShownNumber number = ExponentNumber(section, magnitude);
        const bool zero = number.mantissa.integer.isEmpty() && number.mantissa.fraction.isEmpty();
        return (negative && !zero ? QStringLiteral("-") : QString()) + RenderTokens(section, number);
    }
    // Each % multiplies by 100 and each scaling comma divides by 1000, before rounding to the
    // shown decimals.
    const double scaled
        = magnitude * std::pow(100.0, section.percentCount) / std::pow(1000.0, section.thousandsScale);
    const DecimalDigits digits = RoundedDigits(scaled, section.fractionPlaceholders);
    ShownNumber number;
    number.magnitude = magnitude;
    number.generalWidth = kGeneralNumberWidth - (negative ? 1 : 0);
    // A section without digit placeholders leaves the mantissa empty, so only its literals and any
    // General token show.
    if (section.hasDigits)
        number.mantissa = SplitAtPoint(digits);
    // A value that rounds to zero drops its minus: "0.00", never "-0.00".
    const bool zero = section.hasDigits ? digits.IsZero() : magnitude == 0.0;
    return (negative && !zero ? QStringLiteral("-") : QString()) + RenderTokens(section, number);
}

/// The text reads as a negative amount ("(45.00)", "45.00 DR"), or as none, or as zero: no
/// minus is missing.
bool ShowsNegative(const QString& text)
{
    // When ParseAmount fails, or gives zero or less, the text does not read as positive, so
    // FormatNumber adds no minus.
    double value = 0;
    return !ParseAmount(text, value, false) || value <= 0;
}

} // namespace

// Picks the section by sign and zero: with one section every value uses it, with two the negatives
// take the second, and with three a zero takes the third. Only the first section writes its own
// minus; the second and third show the magnitude.
QString NumberFormat::FormatNumber(double value, bool date1904) const
{
    if (!std::isfinite(value))
        return QStringLiteral("#NUM!");
    std::size_t index = 0;
    if (m_numberSections.size() > 1 && value < 0)
        index = 1;
    else if (m_numberSections.size() > 2 && value == 0)
        index = 2;
    const FormatSection& section = m_numberSections[index];
    const double magnitude = std::fabs(value);
    if (section.dateTime.Any()) {
        QString text;
        // The first section gets the signed serial, so a negative date fails FormatSerialDateTime
        // and shows as General.
        if (FormatSerialDateTime(index == 0 ? value : magnitude, section.dateTime, date1904, text))
            return text;
        return FormatGeneralNumber(value);
    }
    QString text = RenderNumberSection(section, magnitude, index == 0 && value < 0);
    // "#,##0.00;[Red]#,##0.00" shows negatives by colour alone: they keep their minus here.
    // The cell's value is the truth, whatever the text shows.
    if (index == 1 && !ShowsNegative(text))
        text.prepend(u'-');
    return text;
}

// Without a text section the text shows unchanged. Otherwise only the section's text placeholders
// and literals are written, so a General or digit token there shows nothing.
QString NumberFormat::FormatText(const QString& text) const
{
    if (m_textSection.empty())
        return text;
    QString out;
    for (const FormatToken& token : m_textSection.front().tokens) {
        if (token.kind == FormatTokenKind::TextPlaceholder)
            out += text;
        else if (token.kind == FormatTokenKind::Literal)
            out += token.literal;
    }
    return out;
}

} // namespace ledrook
