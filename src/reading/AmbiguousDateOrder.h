#pragma once

// The day/month order of a table none of whose dates decides it ("03/04/2025" reads both
// ways), taken from the file's own evidence before the regional order.

#include <QList>
#include <QString>

namespace ledrook {

class TParsedTransaction;

/// What decided the order of a table whose every date reads both ways.
enum class DateOrderEvidence {
    /// Some date reads one way only, or none reads both ways: nothing had to be chosen.
    NotNeeded,
    /// Dates written with dots ("03.04.2025") are day first.
    DottedDates,
    /// Amounts that prove a decimal comma come with day-first dates.
    DecimalComma,
    /// One order gives a clearly shorter span of dates than the other.
    ShorterSpan,
    /// Only the regional order: the rows carry a `DateOrderAssumed` doubt.
    RegionalOrder,
};

struct DateOrderChoice {
    QString order; // one of TDateHelper::GetDefaultDateFormats()
    DateOrderEvidence evidence = DateOrderEvidence::NotNeeded;
};

/// The order for the rows of `items` from `first` on, whose dates were read in `current`.
/// Called when no date confirmed either order.
DateOrderChoice ChooseAmbiguousDateOrder(
    const QList<TParsedTransaction*>& items, qsizetype first, bool decimalCommaProven, const QString& current);

} // namespace ledrook
