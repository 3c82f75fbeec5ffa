#pragma once

// Money amounts as banks write them: currency codes and signs, brackets, a trailing minus,
// DR/CR/D/C suffixes, and either the comma or the full stop as decimal separator. Stateless;
// the regional decimal separator is read at each call.

#include <QString>

namespace ledrook {

/// "-" or one of the Unicode dashes and minus signs that stand for it in amounts.
bool IsMinusSign(QChar c);

/// The cell text cleaned into a signed plain number text: "(1,234.56)" gives "-1,234.56",
/// "12.50 DR" gives "12.50-", "1.234,56" gives "1234.56".
QString NormalizeAmountText(const QString& text);

/// True when `text` is an amount, which is then in `value`. Not `strict`: stray characters
/// around the number are dropped; `strict`: they make the text fail. On failure `value` is 0,
/// except for a text longer than 120 characters, which fails at once and leaves it unchanged.
/// Amounts beyond 999,999,999,999.99 either way fail.
bool ParseAmount(const QString& text, double& value, bool strict);

/// The amount of `text` read leniently; 0 when it is none.
double AmountOrZero(const QString& text);

/// A non-empty text that is an amount in strict mode.
bool IsPlainAmount(const QString& text);

/// A text with an exponent that reads as a number above 999,999,999,999.99: a long card or
/// account number that a spreadsheet has shown in exponent notation.
bool IsHugeScientificNumber(const QString& text);

} // namespace ledrook
