/*
 * Tables of date and amount styles that generated statements select by index, plus the functions
 * that render a date or a cent amount in one style. Because shapes store positions in these
 * arrays, inserting or reordering entries changes what every seed produces. FormatDate uses the C
 * locale's month names unless the style asks for the home locale's. FormatAmount builds the
 * unsigned digits with grouping and an optional currency prefix and suffix, then wraps them in the
 * style's negative form.
 */
#include "support/StatementStyles.h"

#include <QDateTime>
#include <QLocale>

#include <array>
#include <cstdlib>

namespace ledrook::test {

namespace {

// clang-format off
constexpr std::array kDateStyles {
    DateStyle { "dd.MM.yyyy", u"dd.MM.yyyy" },
    DateStyle { "dd.MM.yy", u"dd.MM.yy" },
    DateStyle { "d.M.yyyy", u"d.M.yyyy" },
    DateStyle { "dd/MM/yyyy", u"dd/MM/yyyy" },
    DateStyle { "dd/MM/yy", u"dd/MM/yy" },
    DateStyle { "d/M/yyyy", u"d/M/yyyy" },
    DateStyle { "MM/dd/yyyy", u"MM/dd/yyyy" },
    DateStyle { "M/d/yyyy", u"M/d/yyyy" },
    DateStyle { "M/d/yy", u"M/d/yy" },
    DateStyle { "MM-dd-yyyy", u"MM-dd-yyyy" },
    DateStyle { "dd-MM-yyyy", u"dd-MM-yyyy" },
    DateStyle { "yyyy-MM-dd", u"yyyy-MM-dd" },
    DateStyle { "yyyy/MM/dd", u"yyyy/MM/dd" },
    DateStyle { "yyyy.MM.dd", u"yyyy.MM.dd" },
    DateStyle { "yyyyMMdd", u"yyyyMMdd" },
    DateStyle { "dd-MMM-yyyy", u"dd-MMM-yyyy" },
    DateStyle { "dd-MMM-yy", u"dd-MMM-yy" },
    DateStyle { "d MMM yyyy", u"d MMM yyyy" },
    DateStyle { "MMM d, yyyy", u"MMM d, yyyy" },
    DateStyle { "dd MMMM yyyy", u"dd MMMM yyyy" },
    DateStyle { "d MMM yyyy local", u"d MMM yyyy", true },
    DateStyle { "d MMMM yyyy local", u"d MMMM yyyy", true },
    DateStyle { "dd.MM.yyyy HH:mm", u"dd.MM.yyyy HH:mm" },
    DateStyle { "yyyy-MM-dd HH:mm:ss", u"yyyy-MM-dd HH:mm:ss" },
    DateStyle { "yyyy-MM-ddTHH:mm:ss", u"yyyy-MM-ddTHH:mm:ss" },
    DateStyle { "MM/dd/yyyy HH:mm", u"MM/dd/yyyy HH:mm" },
};

// The fields in order are: name, decimal mark, group separator (0 means no grouping), then
// optionally the negative form, the text before, the text after, and short cents.
constexpr std::array kAmountStyles {
    AmountStyle { "1234.56", u'.', 0 },
    AmountStyle { "1,234.56", u'.', u',' },
    AmountStyle { "1234,56", u',', 0 },
    AmountStyle { "1.234,56", u',', u'.' },
    AmountStyle { "1 234,56", u',', u' ' },
    AmountStyle { "1 234,56 nbsp", u',', u'\u00A0' },
    AmountStyle { "1 234,56 narrow", u',', u'\u202F' },
    AmountStyle { "1 234.56", u'.', u' ' },
    AmountStyle { "1'234.56", u'.', u'\'' },
    AmountStyle { "1’234.56", u'.', u'\u2019' },
    AmountStyle { "(1,234.56)", u'.', u',', NegativeForm::Parentheses },
    AmountStyle { "(1.234,56)", u',', u'.', NegativeForm::Parentheses },
    AmountStyle { "1,234.56-", u'.', u',', NegativeForm::Trailing },
    AmountStyle { "1.234,56-", u',', u'.', NegativeForm::Trailing },
    AmountStyle { "1,234.56 DR/CR", u'.', u',', NegativeForm::CreditDebit },
    AmountStyle { "−1 234,56", u',', u' ', NegativeForm::UnicodeMinus },
    AmountStyle { "+1,234.56", u'.', u',', NegativeForm::PlusOnCredits },
    AmountStyle { "+1.234,56", u',', u'.', NegativeForm::PlusOnCredits },
    AmountStyle { "$1,234.56", u'.', u',', NegativeForm::Minus, u"$" },
    AmountStyle { "£1,234.56", u'.', u',', NegativeForm::Minus, u"£" },
    AmountStyle { "1.234,56 €", u',', u'.', NegativeForm::Minus, u"", u" €" },
    AmountStyle { "€1,234.56", u'.', u',', NegativeForm::Minus, u"€" },
    AmountStyle { "EUR 1,234.56", u'.', u',', NegativeForm::Minus, u"EUR " },
    AmountStyle { "1234,56 EUR", u',', 0, NegativeForm::Minus, u"", u" EUR" },
    AmountStyle { "1 234,56 zł", u',', u' ', NegativeForm::Minus, u"", u" zł" },
    AmountStyle { "1 234,56 руб.", u',', u' ', NegativeForm::Minus, u"", u" руб." },
    AmountStyle { "R$ 1.234,56", u',', u'.', NegativeForm::Minus, u"R$ " },
    AmountStyle { "1 234,56 kr", u',', u' ', NegativeForm::Minus, u"", u" kr" },
    AmountStyle { "CHF 1'234.56", u'.', u'\'', NegativeForm::Minus, u"CHF " },
    AmountStyle { "1234.5", u'.', 0, NegativeForm::Minus, u"", u"", true },
    AmountStyle { "1234,5", u',', 0, NegativeForm::Minus, u"", u"", true },
};
// clang-format on

QString Digits(const AmountStyle& style, qint64 cents)
{
    // Called with a magnitude. Group separators are inserted from the right: "1234567" gets a mark
    // at 4 and then at 1, giving "1,234,567".
    const qint64 units = cents / 100;
    const qint64 rest = cents % 100;
    QString whole = QString::number(units);
    if (style.group != 0) {
        for (qsizetype at = whole.size() - 3; at > 0; at -= 3)
            whole.insert(at, QChar(style.group));
    }
    // Short cents drops trailing zeros: 0 cents gives "1234", 50 gives "1234.5", and 5 stays
    // "1234.05".
    if (style.shortCents) {
        if (rest == 0)
            return whole;
        if (rest % 10 == 0)
            return whole + QChar(style.decimal) + QString::number(rest / 10);
    }
    return whole + QChar(style.decimal) + QStringLiteral("%1").arg(rest, 2, 10, QChar(u'0'));
}

} // namespace

// Spans over static constexpr arrays, so indices and references into them stay valid for the whole
// program.
std::span<const DateStyle> DateStyles()
{
    return kDateStyles;
}

std::span<const AmountStyle> AmountStyles()
{
    return kAmountStyles;
}

QString FormatDate(const DateStyle& style, const QDate& date, const QString& locale, int minuteOfDay)
{
    const QLocale names = style.localMonths ? QLocale(locale) : QLocale::c();
    // minuteOfDay 615 becomes 10:15. Only patterns with HH, mm or ss show it.
    const QDateTime moment(date, QTime(minuteOfDay / 60, minuteOfDay % 60));
    return names.toString(moment, QString::fromUtf16(style.pattern));
}

QString FormatAmount(const AmountStyle& style, qint64 cents, bool withSign)
{
    // The digits always come from the magnitude. Without a sign, even the DR/CR style returns the
    // bare number, and the sign forms apply outside any currency prefix, so -1234 cents in the "$"
    // style becomes "-$12.34".
    const bool negative = withSign && cents < 0;
    const QString number = QString::fromUtf16(style.before) + Digits(style, std::llabs(cents))
        + QString::fromUtf16(style.after);
    if (!withSign)
        return number;
    switch (style.negative) {
    case NegativeForm::Minus:
        return negative ? u'-' + number : number;
    case NegativeForm::Parentheses:
        return negative ? u'(' + number + u')' : number;
    case NegativeForm::Trailing:
        return negative ? number + u'-' : number;
    case NegativeForm::CreditDebit:
        // This form always adds a suffix, CR included for zero.
        return number + (negative ? QStringLiteral(" DR") : QStringLiteral(" CR"));
    case NegativeForm::UnicodeMinus:
        return negative ? QChar(u'\u2212') + number : number;
    case NegativeForm::PlusOnCredits:
        // Zero counts as a credit here and gets "+".
        return (negative ? u'-' : u'+') + number;
    }
    return number;
}

} // namespace ledrook::test
