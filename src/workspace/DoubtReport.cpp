/*
 * Gathers a session's doubtful rows with per-kind counts, where each doubt adds one to the count
 * of its kind, and joins a row's doubts into one line of text of the form "kind: detail; kind".
 */
#include "workspace/DoubtReport.h"

#include "model/ParsedTransaction.h"

#include <QStringList>

namespace ledrook {

void TDoubtReport::AddRow(const TParsedTransaction& t, const QString& file, int line)
{
    // A row without doubts changes neither the counts nor the rows.
    if (!t.HasDoubt())
        return;
    for (const TDoubt& doubt : t.Doubts())
        ++m_counts[static_cast<std::size_t>(doubt.kind)];
    m_rows.push_back({ &t, file, line });
}

QString DoubtsText(const TParsedTransaction& t)
{
    QStringList parts;
    for (const TDoubt& doubt : t.Doubts()) {
        const QString kind = DoubtKindName(doubt.kind);
        // A doubt with an empty detail shows only its kind name.
        parts.append(doubt.detail.isEmpty() ? kind : kind + QStringLiteral(": ") + doubt.detail);
    }
    return parts.join(QStringLiteral("; "));
}

} // namespace ledrook
