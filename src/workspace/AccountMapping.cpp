/*
 * Maps the accounts found in parsed transactions to target account names and remembers the user's
 * choices. UpdateAccountMapping first merges accounts that share a label, letter case ignored,
 * moving transactions onto the first of each. AddAccountMapping then numbers each kept account by
 * its position and names it from the remembered mapping or a proposal. MappingAccountChange
 * records edits by that position, and MemorizeAccountMapping builds the recent-names list.
 * ReadSettings and WriteSettings load and store both lists.
 */
#include "workspace/AccountMapping.h"

#include "common/DelphiString.h"
#include "common/StringLists.h"
#include "model/ParsedAccount.h"
#include "model/ParsedTransaction.h"
#include "services/Storage.h"

#include <QHash>

namespace ledrook {

namespace {

const QString kMemorizedNamesKey = QStringLiteral("memorizedaccountnames");
const QString kAccountMappingKey = QStringLiteral("AccountMapping");

// Raw account type codes with their own default names; every other code is named "Checking".
constexpr quint8 kCreditCardType = 2;
constexpr quint8 kCashType = 3;
constexpr quint8 kInvestmentType = 4;

QString TypeTargetName(quint8 accountType)
{
    switch (accountType) {
    case kCreditCardType:
        return QStringLiteral("CreditCard");
    case kCashType:
        return QStringLiteral("Cash");
    case kInvestmentType:
        return QStringLiteral("Investments");
    default:
        return QStringLiteral("Checking");
    }
}

/// Per account met, the account its transactions belong to: the first account met with its
/// label, letter case ignored.
class LabelMerger {
public:
    TParsedAccount* KeptAccount(TParsedAccount* account)
    {
        // An account already seen returns its earlier answer without reading its label again.
        const auto known = m_keptFor.constFind(account);
        if (known != m_keptFor.cend())
            return *known;
        const QString label = account->AccountLabel().toCaseFolded();
        // The reference is inserted empty for a new label, so the first account with that label
        // fills it and is kept.
        TParsedAccount*& first = m_firstByLabel[label];
        if (!first) {
            first = account;
            m_kept.append(account);
        }
        // For example, accounts X, Y and Z labelled "Main", "MAIN" and "Card" map to X, X and Z,
        // and Kept is X, Z.
        m_keptFor.insert(account, first);
        return first;
    }
    const QList<TParsedAccount*>& Kept() const { return m_kept; }

private:
    QHash<TParsedAccount*, TParsedAccount*> m_keptFor;
    QHash<QString, TParsedAccount*> m_firstByLabel;
    QList<TParsedAccount*> m_kept;
};

} // namespace

void TAccountMapping::UpdateAccountMapping(const QList<TParsedTransaction*>& transactions)
{
    LabelMerger merger;
    for (TParsedTransaction* t : transactions) {
        TParsedAccount* account = t->Account();
        if (!account)
            continue;
        TParsedAccount* kept = merger.KeptAccount(account);
        // Only transactions of a merged-away account are switched, so each kept account ends up
        // with those of every account sharing its label.
        if (kept != account)
            t->SwitchAccount(kept);
    }
    for (TParsedAccount* account : merger.Kept())
        AddAccountMapping(account);
}

void TAccountMapping::AddAccountMapping(TParsedAccount* account)
{
    // A null or already mapped account is skipped, so a second call neither renumbers nor renames
    // it.
    if (!account || m_mapped.contains(account))
        return;
    // The order ID is the index into m_mappedAccounts. MappingAccountChange uses it to find the
    // account again, and AccountKey uses it to find the remembered name.
    account->SetOrderID(static_cast<int>(m_mappedAccounts.size()));
    m_mappedAccounts.append(account);
    m_mapped.insert(account);
    QString name = ProposedTargetName(*account);
    // A remembered name under the same key overrides the proposal. The key is type plus position,
    // so it follows position, not label.
    const QString remembered = ValueOfName(m_memorizedAccountMapping, AccountKey(*account));
    if (!remembered.isEmpty())
        name = remembered;
    account->SetTargetAccountName(name);
    m_initialNames.append(name);
}

void TAccountMapping::MappingAccountChange(int orderId, const QString& text)
{
    // An order ID outside the mapped list is ignored.
    if (orderId < 0 || orderId >= m_mappedAccounts.size())
        return;
    TParsedAccount* account = m_mappedAccounts[orderId];
    const QString name = Trim(text);
    account->SetTargetAccountName(name);
    // The edit is remembered at once under the account's key, even when the name is empty.
    SetValueOfName(m_memorizedAccountMapping, AccountKey(*account), name);
}

void TAccountMapping::MemorizeAccountMapping()
{
    for (const TParsedAccount* account : std::as_const(m_mappedAccounts)) {
        const QString& name = account->TargetAccountName();
        // Empty names, and names equal to the account's own name, add nothing to the recent list.
        if (name.isEmpty() || name == account->AccountName())
            continue;
        // A name already listed is removed and prepended, so it moves to the front instead of
        // appearing twice.
        const qsizetype known = IndexOfText(m_memorizedAccounts, name);
        if (known >= 0)
            m_memorizedAccounts.removeAt(known);
        m_memorizedAccounts.prepend(name);
    }
    // Only the kMemorizedNames most recent names are kept.
    if (m_memorizedAccounts.size() > kMemorizedNames)
        m_memorizedAccounts.resize(kMemorizedNames);
}

void TAccountMapping::Clear()
{
    m_mappedAccounts.clear();
    m_mapped.clear();
    // The remembered lists are left alone, so a clear keeps what settings hold.
    m_initialNames.clear();
}

QString TAccountMapping::AccountKey(const TParsedAccount& account)
{
    // For example, an account with order ID 2 gives "A", then its raw type text, then "2".
    return u'A' + TParsedAccount::GetAccountRawType(account.AccountType())
        + QString::number(account.OrderID());
}

QString TAccountMapping::ProposedTargetName(const TParsedAccount& account)
{
    if (!account.AccountName().isEmpty())
        return account.AccountName();
    QString name = TypeTargetName(account.AccountType());
    // The account at order ID 0 gets the bare name and later ones a number; for example, a cash
    // account at ID 3 becomes "Cash3".
    if (account.OrderID() > 0)
        name += QString::number(account.OrderID());
    return name;
}

void TAccountMapping::ReadSettings(const TStorage& storage)
{
    m_memorizedAccounts.clear();
    storage.ReadStringList(kMemorizedNamesKey, m_memorizedAccounts);
    m_memorizedAccountMapping.clear();
    storage.ReadStringList(kAccountMappingKey, m_memorizedAccountMapping);
}

void TAccountMapping::WriteSettings(TStorage& storage) const
{
    storage.WriteStringList(kMemorizedNamesKey, m_memorizedAccounts);
    storage.WriteStringList(kAccountMappingKey, m_memorizedAccountMapping);
}

} // namespace ledrook
