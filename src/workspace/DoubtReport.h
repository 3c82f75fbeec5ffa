#pragma once

// What a session doubts, gathered for whoever shows it: the command line lists it on stderr
// and `--strict` stops on it, the window marks the rows and shows the assumptions in a bar.

#include "model/Doubt.h"

#include <QList>
#include <QString>
#include <QtGlobal>

#include <array>
#include <vector>

namespace ledrook {

class TParsedTransaction;

/// A reading that a whole file rests on and that the user can change.
enum class TAssumptionKind : quint8 {
    /// Every date reads either way round; one order was taken.
    DateOrder,
    /// Charges look written as positive amounts.
    ChargesSign,
    /// The running balance agrees only with every sign flipped.
    BalanceSign,
    /// The decimal style is not proven by any cell.
    DecimalStyle,
    /// Characters the IIF code page cannot hold.
    CodePage,
    /// Rows the workbook hides were left out.
    HiddenRows,
};

/// One assumption: which file, what was taken and on which evidence (English), and what the
/// user can choose instead.
struct TAssumption {
    TAssumptionKind kind = TAssumptionKind::DateOrder;
    QString file;
    QString text;
    QString choice;
    bool operator==(const TAssumption&) const = default;
};

/// A row that carries at least one doubt, with the file and the 1-based line it was read from.
struct TDoubtfulRow {
    const TParsedTransaction* transaction = nullptr;
    QString file;
    int line = 0;
};

/// The doubts of the rows loaded so far, counted per kind, and the file-wide assumptions.
class TDoubtReport {
public:
    /// Notes `t` when it carries doubts; rows are added in load order, which is line order.
    void AddRow(const TParsedTransaction& t, const QString& file, int line);
    void AddAssumption(const TAssumption& assumption) { m_assumptions.append(assumption); }

    /// Rows that carry a doubt of `kind`.
    qsizetype Count(TDoubtKind kind) const { return m_counts[static_cast<std::size_t>(kind)]; }
    const std::vector<TDoubtfulRow>& Rows() const { return m_rows; }
    const QList<TAssumption>& Assumptions() const { return m_assumptions; }
    /// No doubtful row and no assumption.
    bool IsEmpty() const { return m_rows.empty() && m_assumptions.isEmpty(); }

private:
    std::array<qsizetype, kDoubtKindCount> m_counts {};
    std::vector<TDoubtfulRow> m_rows;
    QList<TAssumption> m_assumptions;
};

/// The doubts of a row joined for one line of text: "kind: detail; kind: detail".
QString DoubtsText(const TParsedTransaction& t);

} // namespace ledrook
