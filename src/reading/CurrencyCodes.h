#pragma once

// Three-letter currency codes as banks write them beside an amount ("100.00 CAD", "EUR 5").

#include <QString>
#include <QStringView>

namespace ledrook {

/// True when `text` is an upper-case ISO currency code.
bool IsCurrencyCode(QStringView text);

/// Removes a currency code that starts or ends the text, apart from the number by a blank or
/// touching it ("CAD100", "100CAD"), so that its last letter is never read as a debit or credit
/// mark. `text` is upper case.
void RemoveCurrencyCodeAround(QString& text);

} // namespace ledrook
