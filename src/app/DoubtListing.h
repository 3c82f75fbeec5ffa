#pragma once

// The doubts of a quiet conversion as lines for stderr.

#include <QStringList>

namespace ledrook {

class TDoubtReport;

/// The first `namedRows` doubtful rows with their file, line and doubts, a line for the rows
/// not named, the count per kind, and each assumption with what can be chosen instead. Empty
/// when there is no doubt.
QStringList DoubtLines(const TDoubtReport& report, qsizetype namedRows = 20);

} // namespace ledrook
