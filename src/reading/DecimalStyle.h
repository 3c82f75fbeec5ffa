#pragma once

// Which of "." and "," a table writes its decimals with. The regional setting decides only
// where the money cells prove nothing: a statement from another country keeps its own style,
// so that "2.500" beside "-3,50" is two thousand five hundred whatever the user's settings.

#include "reading/CSVConfig.h"

#include <QChar>
#include <QStringList>

namespace ledrook {

/// The decimal separator of a table's money cells.
struct TDecimalStyle {
    QChar separator;
    /// The cells prove it; false when they prove neither separator or both, and the regional
    /// one was taken.
    bool proven = false;
};

/// The decimal separator a money cell proves: the later of "." and "," when it holds both
/// ("1.234,56"), else the one that one or two digits end ("12,50", "-3.5") or that follows
/// four digits or more ("1234.500"); null when the cell proves nothing ("1.234", "12").
QChar ProvenDecimalSeparator(QStringView cell);

/// A money cell that reads as another amount with the other decimal separator: one full stop
/// or comma, with one to three digits before it and three after ("1.250", "-1,500 EUR").
bool ReadsEitherWay(QStringView cell);

/// The decimal style of the money columns of `conf` in the data lines of `lines` (their
/// column names `names`): the separator their cells prove, or `regional` when they prove none
/// or both. Looks at a bounded number of lines.
TDecimalStyle WrittenDecimalStyle(
    const QStringList& lines, qsizetype first, const QStringList& names, const TCSVConfig& conf, QChar regional);

} // namespace ledrook
