/*
 * Owns transactions in list order: Append marks each as held by the list, and Clear, Truncate and
 * RemoveWhere delete what they drop.
 */
#include "model/TransactionList.h"

#include "model/ParsedTransaction.h"

namespace ledrook {

void TTransactionList::Append(TParsedTransaction* t)
{
    t->m_heldByList = true;
    m_items.append(t);
}

void TTransactionList::Clear()
{
    DestroyTransactions(m_items);
    m_checkpoints.clear();
}

void TTransactionList::Truncate(qsizetype count)
{
    while (m_items.size() > count) {
        delete m_items.back();
        m_items.removeLast();
    }
    // Checkpoints positioned beyond the kept count go; one at exactly `count` stays.
    while (!m_checkpoints.isEmpty() && m_checkpoints.back().position > count)
        m_checkpoints.removeLast();
}

void TTransactionList::RemoveWhere(qsizetype first, const std::function<bool(qsizetype index)>& drop)
{
    // Compacts in place: with `first` 0, dropping index 1 of four moves items 2 and 3 down to 1
    // and 2, and the list is resized to three.
    qsizetype kept = first;
    for (qsizetype i = first; i < m_items.size(); ++i) {
        if (drop(i))
            delete m_items[i];
        else
            m_items[kept++] = m_items[i];
    }
    m_items.resize(kept);
}

void DestroyTransactions(QList<TParsedTransaction*>& transactions)
{
    // Each deletion leaves its account in amortised constant time (see TParsedAccount).
    for (TParsedTransaction* t : std::as_const(transactions))
        delete t;
    transactions.clear();
}

} // namespace ledrook
