#pragma once

// Rows of a statement table that state a balance or a turnover rather than move money:
// "Saldo anterior", "Likutis pabaigai", "Apyvarta", or a dated row with every money cell empty.

#include <QString>
#include <QStringList>

#include <vector>

namespace ledrook {

class TTransactionList;

/// What a row's description says it is.
enum class BalanceRowKind {
    None,
    /// An opening, closing, previous or available balance.
    Balance,
    /// A total of the debits or credits of a period.
    Turnover,
};

/// The kind of a row whose description starts with a balance or turnover phrase, as a word.
BalanceRowKind BalanceRowKindOf(const QString& description);

class TParsedTransaction;

/// Whether `t`, read from `row`, has no date and a cell of `row` names a total or a balance
/// ("Totale movimenti", "人民币合计"): it sums the statement up.
bool IsUndatedTotalRow(const QStringList& row, const TParsedTransaction& t);

/// Takes the balance and turnover rows out of the transactions of `list` from `first` on,
/// keeping the balances as checkpoints of the list (`TTransactionList::Checkpoints`). A row
/// that reads as a balance but whose amount the balance of a neighbouring row confirms as
/// money moved stays, with a `BalanceRowKept` doubt. A dated row with every money cell empty
/// goes too, once another row of the table holds an amount, when it opens or closes the table
/// or a balance column shows that no money moved on it (its balance is that of a row beside it).
/// `rowLines`, when given, ends with
/// the line of each row from `first` on and loses the lines of the rows that went. Returns how
/// many rows went.
int SetAsideBalanceRows(
    TTransactionList& list, qsizetype first, bool hasBalanceColumn, std::vector<qint32>* rowLines = nullptr);

} // namespace ledrook
