/*
 * Keeps the live accounts in creation order and indexes them by label; accounts add, drop and
 * re-key themselves through the private calls, and each call bumps a revision number.
 */
#include "model/AccountRegistry.h"

#include "model/ParsedAccount.h"

namespace ledrook {

TParsedAccount* TAccountRegistry::FindByLabel(const QString& label) const
{
    TParsedAccount* first = nullptr;
    // Entries with one key sit together in the multi-hash but not in creation order, so the lowest
    // creation number picks the answer.
    for (auto it = m_byLabel.constFind(label); it != m_byLabel.cend() && it.key() == label; ++it) {
        if (!first || it.value()->m_creationNumber < first->m_creationNumber)
            first = it.value();
    }
    return first;
}

quint64 TAccountRegistry::Join(TParsedAccount* account)
{
    ++m_revision;
    m_accounts.append(account);
    m_byLabel.insert(account->AccountLabel(), account);
    // Creation numbers start at 1 and are never reused.
    return ++m_created;
}

void TAccountRegistry::Leave(TParsedAccount* account)
{
    ++m_revision;
    // Accounts mostly leave from the end (program end destroys the last one first).
    const qsizetype index = m_accounts.lastIndexOf(account);
    if (index >= 0)
        m_accounts.removeAt(index);
    m_byLabel.remove(account->AccountLabel(), account);
}

void TAccountRegistry::Relabel(TParsedAccount* account, const QString& oldLabel)
{
    ++m_revision;
    m_byLabel.remove(oldLabel, account);
    m_byLabel.insert(account->AccountLabel(), account);
}

TAccountRegistry::~TAccountRegistry()
{
    // Each account's destructor calls Leave, which removes it from the list, so this loop ends.
    while (!m_accounts.isEmpty())
        delete m_accounts.last();
}

} // namespace ledrook
