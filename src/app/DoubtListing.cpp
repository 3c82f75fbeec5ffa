#include "app/DoubtListing.h"

#include "model/Doubt.h"
#include "workspace/DoubtReport.h"

namespace ledrook {

// Builds the stderr listing of a doubt report in a fixed order: the named rows, one line for the
// rest, a count per doubt kind, then the assumptions.
QStringList DoubtLines(const TDoubtReport& report, qsizetype namedRows)
{
    QStringList lines;
    const std::vector<TDoubtfulRow>& rows = report.Rows();
    // With 25 doubtful rows and namedRows 20, rows 0 to 19 are listed and the next line says 5
    // more are not listed.
    const qsizetype named = std::min(namedRows, static_cast<qsizetype>(rows.size()));
    for (qsizetype i = 0; i < named; ++i) {
        const TDoubtfulRow& row = rows[static_cast<std::size_t>(i)];
        lines.append(QStringLiteral("%1, line %2: doubtful: %3").arg(row.file).arg(row.line).arg(DoubtsText(*row.transaction)));
    }
    if (static_cast<qsizetype>(rows.size()) > named)
        lines.append(QStringLiteral("%1 more doubtful rows are not listed.").arg(static_cast<qsizetype>(rows.size()) - named));
    QStringList counts;
    for (int kind = 0; kind < kDoubtKindCount; ++kind) {
        const qsizetype count = report.Count(static_cast<TDoubtKind>(kind));
        if (count > 0)
            counts.append(QStringLiteral("%1 %2").arg(count).arg(DoubtKindName(static_cast<TDoubtKind>(kind))));
    }
    // The summary appears only when some row is doubtful, while the assumptions below are listed
    // even without one.
    if (!rows.empty())
        lines.append(QStringLiteral("%1 doubtful rows: %2.").arg(static_cast<qsizetype>(rows.size())).arg(counts.join(QStringLiteral(", "))));
    for (const TAssumption& assumption : report.Assumptions()) {
        const QString line = QStringLiteral("assumed: %1 (%2).").arg(assumption.text, assumption.choice);
        // An assumption with no file is printed without the file prefix.
        lines.append(assumption.file.isEmpty() ? line : assumption.file + QStringLiteral(": ") + line);
    }
    return lines;
}

} // namespace ledrook
