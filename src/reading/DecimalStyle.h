#pragma once

// Which of "." and "," a table writes its decimals with. The regional setting decides only
// where the money cells prove nothing: a statement from another country keeps its own style,
// so that "2.500" beside "-3,50" is two thousand five hundred whatever the user's settings.

#include "reading/CSVConfig.h"

#include <QChar>
#include <QStringList>

namespace ledrook {

/// The decimal separator a money cell proves: the later of "." and "," when it holds both
/// ("1.234,56"), else the one that one or two digits end ("12,50", "-3.5"); null when the
/// cell proves nothing ("1.234", "12").
QChar ProvenDecimalSeparator(QStringView cell);

/// The decimal separator of the money columns of `conf` in the data lines of `lines` (their
/// column names `names`): the one their cells prove, or `regional` when they prove none or
/// both. Looks at a bounded number of lines.
QChar WrittenDecimalSeparator(
    const QStringList& lines, qsizetype first, const QStringList& names, const TCSVConfig& conf, QChar regional);

} // namespace ledrook
