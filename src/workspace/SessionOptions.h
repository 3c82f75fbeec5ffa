#pragma once

// The reading and output choices of a conversion, as the window shows them and the settings
// keep them (by their visible text).

#include <QString>
#include <QStringList>

namespace ledrook {

struct SessionOptions {
    /// "Input Dates": the day/month order tried first; empty while the user has chosen none
    /// (see `InputDateFormatOrRegional`).
    QString inputDateFormat;
    /// "Input encoding" (see InputEncodingNames).
    QString inputEncoding = QStringLiteral("[auto]");
    /// "Charges/Withdrawals": false for "Negative", true for "Positive" (every amount flips).
    bool chargesPositive = false;
    /// "Parse as is": the table starts at the first line, without header.
    bool parseAsIs = false;
    /// "Field separator": the separator that detection must use; none for "Auto Detect".
    QChar fieldSeparator;
    /// "File Type": 0 Transactions, 1 Donations, 2 Bills.
    int fileType = 0;
    /// "Expense Cat.:", "Income Cat.:" and the IIF "Date Format".
    QString expensesAccount = QStringLiteral("Expenses");
    QString incomeAccount = QStringLiteral("Income");
    QString iifDateFormat = QStringLiteral("MM/DD/YYYY");
};

/// The entries of "Input Dates", "Charges/Withdrawals" and the IIF "Date Format".
QStringList InputDateFormatNames();
/// The "Input Dates" order chosen, or the entry in the order of the regional short date pattern
/// when none was chosen.
QString InputDateFormatOrRegional(const SessionOptions& options);
QStringList ChargesSwitchNames();
QStringList IIFDateFormatNames();
/// The code pages offered for the IIF file: those a desktop system uses as its ANSI code page.
QStringList IIFCodePageNames();
/// "Auto Detect", "Comma (,)", "Semicolon (;)", "Tab", and the separator each one forces.
QStringList FieldSeparatorNames();
QChar FieldSeparatorForChoice(int index);

class TStorage;

/// Reads the saved choices; a stored text that matches no entry selects the first entry, except
/// for "Input Dates", which is then left unchosen.
SessionOptions ReadSessionOptions(const TStorage& storage);
/// Saves the choices that are kept between runs.
void WriteSessionOptions(const SessionOptions& options, TStorage& storage);

} // namespace ledrook
