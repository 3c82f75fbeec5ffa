#pragma once

// Rows the bank has not booked yet: their date cell says "pending" ("offen", "vorgemerkt",
// "en attente") or is empty. Such a row is dated only from an ISO date in its own text, and is
// left out when its text holds none.

#include "common/DateUtils.h"

#include <QString>
#include <QStringView>

namespace ledrook {

/// The cell holds nothing but a word that means "not booked yet", in any letter case.
bool IsPendingWord(QStringView cell);

/// The one date written year first with dashes ("2023-10-06", or the start of the timestamp
/// "2023-10-06T17:43:43") that `text` holds, as `date`, with the text that was read as `found`.
/// False when it holds none, or two that differ: a weaker or contradicting text dates nothing.
bool IsoDateInText(QStringView text, TDate& date, QString& found);

} // namespace ledrook
