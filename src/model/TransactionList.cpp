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
}

void TTransactionList::Truncate(qsizetype count)
{
    while (m_items.size() > count) {
        delete m_items.back();
        m_items.removeLast();
    }
}

void DestroyTransactions(QList<TParsedTransaction*>& transactions)
{
    // Each deletion leaves its account in amortised constant time (see TParsedAccount).
    for (TParsedTransaction* t : std::as_const(transactions))
        delete t;
    transactions.clear();
}

} // namespace ledrook
