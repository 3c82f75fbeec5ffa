#pragma once

#include "model/AccountRegistry.h"
#include "model/BalanceCheckpoint.h"
#include "model/SecurityRegistry.h"

#include <QList>

#include <algorithm>
#include <functional>

namespace ledrook {

class TParsedTransaction;

/// The owner of a sequence of transactions, such as the session's list of loaded ones, and
/// of the accounts and securities they name. Accounts outlive a `Clear`; they go with the list.
///
/// Appending takes ownership; clearing or destroying the list deletes them in list order,
/// in time linear in their number. While a transaction is here its account does not own
/// it: an account destroyed first only detaches it (its account becomes none), so the list
/// can never free a transaction twice.
class TTransactionList {
public:
    TTransactionList() = default;
    ~TTransactionList() { Clear(); }
    TTransactionList(const TTransactionList&) = delete;
    TTransactionList& operator=(const TTransactionList&) = delete;

    /// Takes `t` over. A transaction is held by one list at most, and split parts stay with
    /// their parent.
    void Append(TParsedTransaction* t);
    /// Deletes every transaction and empties the list.
    void Clear();
    /// Deletes the transactions from index `count` on, the last first, so that the list holds
    /// its first `count` again. Allocates nothing: it serves when memory ran out.
    void Truncate(qsizetype count);
    /// Deletes the transactions from index `first` on whose index `drop` selects; the others
    /// keep their order. Linear in the number of transactions from `first` on.
    void RemoveWhere(qsizetype first, const std::function<bool(qsizetype index)>& drop);

    /// The balances the statements state in rows that are no transactions, in file order.
    const QList<TBalanceCheckpoint>& Checkpoints() const { return m_checkpoints; }
    void AddCheckpoint(const TBalanceCheckpoint& checkpoint) { m_checkpoints.append(checkpoint); }
    /// Forgets the checkpoints from index `index` of `Checkpoints()` on.
    void ForgetCheckpointsFrom(qsizetype index) { m_checkpoints.resize(std::min(index, m_checkpoints.size())); }

    const QList<TParsedTransaction*>& Items() const { return m_items; }
    qsizetype Count() const { return m_items.size(); }
    TParsedTransaction* At(qsizetype index) const { return m_items.at(index); }

    TAccountRegistry& Accounts() { return m_accounts; }
    const TAccountRegistry& Accounts() const { return m_accounts; }
    TSecurityRegistry& Securities() { return m_securities; }
    const TSecurityRegistry& Securities() const { return m_securities; }

private:
    // Destroyed after the transactions (the destructor clears them first).
    TAccountRegistry m_accounts;
    TSecurityRegistry m_securities;
    QList<TParsedTransaction*> m_items;
    QList<TBalanceCheckpoint> m_checkpoints;
};

/// Deletes every transaction of the list (in list order) and empties it, in time linear in
/// the number of transactions. Each transaction must appear once and be no split part.
void DestroyTransactions(QList<TParsedTransaction*>& transactions);

} // namespace ledrook
