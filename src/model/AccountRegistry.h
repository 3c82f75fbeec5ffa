#pragma once

// Every live account, in creation order, found by its label.

#include <QHash>
#include <QList>
#include <QString>

namespace ledrook {

class TParsedAccount;

/// The accounts of one transaction store. Accounts join it when created and leave it when
/// destroyed; it owns them and destroys those still there when it goes (always the last one,
/// with its transactions; transactions held elsewhere must be freed before). Label lookups
/// are hashed; the index follows the accounts' name, number and raw type as they change.
class TAccountRegistry {
public:
    TAccountRegistry() = default;
    ~TAccountRegistry();
    TAccountRegistry(const TAccountRegistry&) = delete;
    TAccountRegistry& operator=(const TAccountRegistry&) = delete;

    /// Live accounts in creation order.
    const QList<TParsedAccount*>& Accounts() const { return m_accounts; }
    qsizetype Count() const { return m_accounts.size(); }
    /// The first account in creation order whose label is exactly `label`, or none.
    TParsedAccount* FindByLabel(const QString& label) const;
    /// Changes whenever an account joins, leaves or changes its label: an answer of
    /// `FindByLabel` holds while this stays the same.
    quint64 Revision() const { return m_revision; }

private:
    friend class TParsedAccount;
    /// Appends a new account and returns its creation number.
    quint64 Join(TParsedAccount* account);
    void Leave(TParsedAccount* account);
    void Relabel(TParsedAccount* account, const QString& oldLabel);

    QList<TParsedAccount*> m_accounts;
    QMultiHash<QString, TParsedAccount*> m_byLabel;
    quint64 m_created = 0;
    quint64 m_revision = 0;
};

} // namespace ledrook
