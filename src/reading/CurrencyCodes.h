#pragma once

// Currencies as banks write them beside an amount: three-letter codes ("100.00 CAD", "EUR 5"),
// local words ("12,50 zł", "Rs. 450", "99 kr") and symbols ("₽ 120").

#include <QString>
#include <QStringView>

namespace ledrook {

/// True when `text` is an upper-case ISO currency code.
bool IsCurrencyCode(QStringView text);

/// True when `text` is a local currency word or abbreviation ("zł", "руб.", "Rs.", "kr"),
/// in any letter case.
bool IsCurrencyWord(QStringView text);

/// True for a currency symbol ("€", "₽", "₹", "$").
bool IsCurrencySymbol(QChar c);

/// Removes a currency code or word that starts or ends the text, apart from the number by a
/// blank or touching it ("CAD100", "100CAD", "Rs.450", "12,50 zł"), so that its last letter is
/// never read as a debit or credit mark. `text` is upper case in ASCII.
void RemoveCurrencyCodeAround(QString& text);

} // namespace ledrook
