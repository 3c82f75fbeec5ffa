#pragma once

// How generated statements write dates and amounts: the styles banks use, each with a short
// name that identifies it in reports.

#include <QDate>
#include <QString>

#include <span>

namespace ledrook::test {

struct DateStyle {
    const char* name;
    /// A QLocale pattern; "HH:mm" adds a time of day.
    const char16_t* pattern;
    /// Month names of the statement's language rather than English ones.
    bool localMonths = false;
};

/// How a negative amount is written.
enum class NegativeForm {
    Minus, // -1234.56
    Parentheses, // (1234.56)
    Trailing, // 1234.56-
    CreditDebit, // 1234.56 DR, 1234.56 CR
    UnicodeMinus, // −1234.56
    PlusOnCredits, // -1234.56, +1234.56
};

struct AmountStyle {
    const char* name;
    char16_t decimal;
    char16_t group; // 0: no thousands groups
    NegativeForm negative = NegativeForm::Minus;
    /// Currency written before or after the number, with its space.
    const char16_t* before = u"";
    const char16_t* after = u"";
    /// Trailing zeros of the cents are left out ("12.5", "12").
    bool shortCents = false;
};

std::span<const DateStyle> DateStyles();
std::span<const AmountStyle> AmountStyles();

/// The date as the style writes it, with the month names of `locale` where the style asks for
/// them; `minuteOfDay` gives rows with a time of day their own.
QString FormatDate(const DateStyle& style, const QDate& date, const QString& locale, int minuteOfDay);
/// The amount in the style: signed as the style writes signs, or only its magnitude.
QString FormatAmount(const AmountStyle& style, qint64 cents, bool withSign);

} // namespace ledrook::test
