#pragma once

// The account a statement line belongs to. Accounts are found by their label, so the lines of
// several statements that name the same account share one.

#include "common/DateUtils.h"

#include <QList>
#include <QString>

#include <functional>
#include <vector>

namespace ledrook {

class TAccountRegistry;
class TParsedTransaction;

/// A statement account and the transactions listed under it, in insertion order.
///
/// Ownership: every account belongs to the account registry (AccountRegistry.h) of its store
/// from its creation; the registry destroys the accounts still there when it goes, and
/// `delete` destroys one earlier. Destroying an account destroys the transactions it lists,
/// except those held by a `TTransactionList`, which are only detached (their account
/// becomes none) and stay with the list.
///
/// Removing transactions, one by one or all of them, costs amortised constant time: removed
/// places are left empty and squeezed out in batches, and the date range is recomputed
/// only when it is read or must be settled. The observable results (order, `MinDate`,
/// `MaxDate`) are those of removing each transaction from a packed list and recomputing the
/// range at once.
class TParsedAccount {
public:
    using Notifier = std::function<void(TParsedAccount* sender)>;

    /// A new, empty account for a statement file; it joins `registry`, which owns it.
    static TParsedAccount* Create(TAccountRegistry& registry, const QString& fileName);
    /// Destroys (or detaches, see above) the listed transactions, always the last one; leaves
    /// the registry and calls the notifiers in the order added. A parent account stays.
    ~TParsedAccount();
    TParsedAccount(const TParsedAccount&) = delete;
    TParsedAccount& operator=(const TParsedAccount&) = delete;

    /// Label of an account: "name:id" when both are set, else the id, the name, the raw
    /// type, or "Default".
    static QString GetAccountLabel(const QString& name, const QString& id, const QString& rawType);
    /// Account type code of a type text (0 unknown, 1 chequing, 2 credit card, 3 cash,
    /// 4 investment, 7 credit line, 8 saving).
    static quint8 GetAccountType(const QString& text);
    /// Canonical text of an account type code; "UNKNOWN" for 0 and for unknown codes.
    static QString GetAccountRawType(int accountType);

    /// Appends `t` unless it is listed here already; `t` leaves the account that listed it
    /// before. Sets `t`'s account without marking it touched and widens the date range.
    void AddTransaction(TParsedTransaction* t);
    /// Takes `t` out of the list; `t` keeps its account reference. The date range is
    /// recomputed while transactions remain and kept when the list becomes empty.
    void RemoveTransaction(TParsedTransaction* t);
    void RefreshMinMaxDate();
    /// Widens the date range by `t`'s date (a 0 date resets `MinDate` to 0).
    void UpdateMinMaxDateForTransaction(const TParsedTransaction* t);
    bool HasTransactions() const { return m_transactions.size() > m_holes; }
    /// The listed transactions in insertion order.
    const QList<TParsedTransaction*>& Transactions() const;

    TDate MinDate() const;
    TDate MaxDate() const;

    /// `GetAccountLabel` of the account's name, number and raw type.
    const QString& AccountLabel() const { return m_label; }
    /// The account number; the sub-account number when there is none; both joined by "-"
    /// when both are set and differ.
    QString GetAccountID() const;
    /// The target value chosen by the user's account mapping, else the account's own.
    const QString& FinalAccountName() const;
    const QString& FinalAccountID() const;
    const QString& FinalAccountRawType() const;
    quint8 FinalAccountType() const;

    const QString& AccountName() const { return m_accountName; }
    void SetAccountName(const QString& value);
    const QString& AccountID() const { return m_accountID; }
    void SetAccountID(const QString& value);
    const QString& AccountRawType() const { return m_accountRawType; }
    void SetAccountRawType(const QString& value);
    const QString& SubAccountID() const { return m_subAccountID; }
    void SetSubAccountID(const QString& value) { m_subAccountID = value; }
    const QString& BankID() const { return m_bankID; }
    void SetBankID(const QString& value) { m_bankID = value; }
    const QString& BranchID() const { return m_branchID; }
    void SetBranchID(const QString& value) { m_branchID = value; }
    quint8 AccountType() const { return m_accountType; }
    void SetAccountType(quint8 value) { m_accountType = value; }
    const QString& Currency() const { return m_currency; }
    void SetCurrency(const QString& value) { m_currency = value; }
    const QString& RawBalance() const { return m_rawBalance; }
    void SetRawBalance(const QString& value) { m_rawBalance = value; }
    double Balance() const { return m_balance; }
    void SetBalance(double value) { m_balance = value; }
    const QString& FileName() const { return m_fileName; }
    void SetFileName(const QString& value) { m_fileName = value; }
    const QString& IntuBID() const { return m_intuBID; }
    void SetIntuBID(const QString& value) { m_intuBID = value; }
    const QString& FinancialOrganization() const { return m_financialOrganization; }
    void SetFinancialOrganization(const QString& value) { m_financialOrganization = value; }
    const QString& FinancialOrganizationID() const { return m_financialOrganizationID; }
    void SetFinancialOrganizationID(const QString& value) { m_financialOrganizationID = value; }
    const QString& TargetAccountName() const { return m_targetAccountName; }
    void SetTargetAccountName(const QString& value) { m_targetAccountName = value; }
    const QString& TargetAccountID() const { return m_targetAccountID; }
    void SetTargetAccountID(const QString& value) { m_targetAccountID = value; }
    const QString& TargetAccountRawType() const { return m_targetAccountRawType; }
    void SetTargetAccountRawType(const QString& value) { m_targetAccountRawType = value; }
    int OrderID() const { return m_orderID; }
    void SetOrderID(int value) { m_orderID = value; }
    /// "A" + the registry count at creation + "-" + the millisecond tick count then.
    const QString& ListID() const { return m_listID; }
    TParsedAccount* ParentAccount() const { return m_parentAccount; }

    /// Calls `notifier` with this account when the account is destroyed.
    void AddNotifier(Notifier notifier) { m_notifiers.push_back(std::move(notifier)); }

private:
    friend class TAccountRegistry; // orders accounts of equal labels by creation

    TParsedAccount(TAccountRegistry& registry, const QString& fileName);
    void Relabel();
    /// Applies a date-range recomputation that was put off.
    void SettleDateRange() const;
    void RemoveSlot(qsizetype slot);
    void Compact() const;

    friend class TParsedTransaction; // settles the range before a date changes

    mutable TDate m_minDate = kNoDate;
    mutable TDate m_maxDate = kNoDate;
    QString m_accountName;
    QString m_bankID;
    QString m_branchID;
    QString m_accountID;
    QString m_subAccountID;
    QString m_accountRawType;
    quint8 m_accountType = 0;
    QString m_currency;
    QString m_rawBalance;
    double m_balance = 0;
    /// Insertion order; removed places hold null until `Compact`.
    mutable QList<TParsedTransaction*> m_transactions;
    mutable qsizetype m_holes = 0;
    mutable bool m_rangeStale = false;
    QString m_fileName;
    QString m_intuBID;
    QString m_financialOrganization;
    QString m_financialOrganizationID;
    QString m_targetAccountName;
    QString m_targetAccountID;
    QString m_targetAccountRawType;
    std::vector<Notifier> m_notifiers;
    QString m_listID;
    int m_orderID = 0;
    TParsedAccount* m_parentAccount = nullptr;
    QString m_label;
    TAccountRegistry* m_registry;
    quint64 m_creationNumber = 0;
};

} // namespace ledrook
