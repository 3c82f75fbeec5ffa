#pragma once

// Naming the target account of every statement account: the accounts shown for mapping, the
// name proposed for each, the names the user chose before and the recent names offered.

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

namespace ledrook {

class TParsedAccount;
class TParsedTransaction;
class TStorage;

/// The account-mapping state of a session.
///
/// Call order: `ReadSettings` at an interactive start (a quiet conversion skips it, so its
/// accounts keep the proposed names); after each load `UpdateAccountMapping`; on each edit of
/// a target name `MappingAccountChange`; after each conversion `MemorizeAccountMapping`;
/// `Clear` when the session is cleared; `WriteSettings` at close.
///
/// The mapped accounts are not owned: they belong to the account registry, which outlives
/// the session's clears.
class TAccountMapping {
public:
    /// At most this many recent names are kept.
    static constexpr qsizetype kMemorizedNames = 10;

    /// Merges the accounts of `transactions` whose labels are equal but for letter case into
    /// the first one met (moving the transactions of the others to it), then maps every
    /// account in order of first appearance (`AddAccountMapping`).
    void UpdateAccountMapping(const QList<TParsedTransaction*>& transactions);
    /// Maps `account` unless it is mapped already: it gets the next `OrderID`, and its target
    /// name becomes the remembered name for its account key or else the proposed name.
    void AddAccountMapping(TParsedAccount* account);
    /// The target name of the mapped account `orderId` was edited to `text`: it is stored
    /// trimmed and remembered for the account key; an empty name forgets the key. Nothing
    /// happens for an order number out of range.
    void MappingAccountChange(int orderId, const QString& text);
    /// Puts each mapped account's target name that differs from its own name first among the
    /// recent names (once, letter case ignored), keeping ten at most.
    void MemorizeAccountMapping();
    /// Forgets the mapped accounts; the remembered names stay.
    void Clear();

    /// The mapped accounts in order of first appearance; `OrderID` is the position here.
    const QList<TParsedAccount*>& MappedAccounts() const { return m_mappedAccounts; }
    /// The target name an account's box starts with, by order number.
    const QString& InitialTargetName(int orderId) const { return m_initialNames.at(orderId); }
    /// Recent target names, newest first: the choices offered in every box.
    const QStringList& MemorizedAccounts() const { return m_memorizedAccounts; }
    /// Remembered target names by account key, as NAME=VALUE lines.
    const QStringList& MemorizedAccountMapping() const { return m_memorizedAccountMapping; }

    /// "A" + the account's type text + its order number, for example "AUNKNOWN1".
    static QString AccountKey(const TParsedAccount& account);
    /// The account's name; without one "Checking", "CreditCard", "Cash" or "Investments" by its
    /// type, followed by its order number when that is above 0 ("CreditCard1").
    static QString ProposedTargetName(const TParsedAccount& account);

    /// Reads the recent names and the remembered names by key.
    void ReadSettings(const TStorage& storage);
    void WriteSettings(TStorage& storage) const;

private:
    QList<TParsedAccount*> m_mappedAccounts;
    QSet<const TParsedAccount*> m_mapped;
    QStringList m_initialNames;
    QStringList m_memorizedAccounts;
    QStringList m_memorizedAccountMapping;
};

} // namespace ledrook
