#pragma once

// The user's rules that rename payees, assign categories by payee and rename categories, and
// the derivation of each transaction's memo, payee, mapped payee and mapped category.

#include "reading/ParserCommons.h"
#include "reading/TextPool.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace ledrook {

class TParsedTransaction;
class TStorage;

/// The two check boxes that shape payee and memo.
struct TPayeeMemoOptions {
    /// "Switch Payee and Memo": the memo cell gives the payee and the name cell the memo.
    bool switchPayeeAndMemo = false;
    /// "Duplicate Name as Memo when missing": a transaction without a name gets a payee cleaned
    /// from its memo.
    bool duplicateNameAsMemo = true;
};

enum class TMappingTable { Payee, PayeeCategory, Category };

/// The three rule tables, each a list of NAME=VALUE lines (input pattern = output), and the
/// options above; the session owns one.
///
/// Call order: `ReadSettings` at start; after each file load `FillPayeeCategoryMapping`, then
/// `FillTransactionListItem` for every transaction of the session (again after each edit of a
/// table through `SetTable` or of the options); `WriteSettings` at close.
///
/// The rules are compiled when a table is set or read, not per transaction. Rows without input
/// or output take no part in them, so cleaning a table and appending unmapped payees leave
/// them as they are.
class TPayeeCategoryMapping {
public:
    TPayeeCategoryMapping() = default;

    const QStringList& Table(TMappingTable table) const { return Slot(table).lines; }
    void SetTable(TMappingTable table, const QStringList& lines);

    const TPayeeMemoOptions& Options() const { return m_options; }
    void SetOptions(const TPayeeMemoOptions& options)
    {
        m_options = options;
        ++m_generation;
    }
    /// Changes whenever the rules or the options change, so that derived texts can be kept
    /// while it stays the same.
    int Generation() const { return m_generation; }

    /// Removes the rows without input or without output; the last data row left is emptied
    /// (its line becomes empty) instead of removed.
    static void MappingCleanup(QStringList& table);
    void MappingCleanup(TMappingTable table) { MappingCleanup(Slot(table).lines); }

    /// Cleans the tables, then appends each payee and category of `transactions` that no row
    /// has as its input (letter case ignored) as a row with an empty output, in sorted order:
    /// payees to the payee-category and payee tables, categories to the category table.
    void FillPayeeCategoryMapping(const QList<TParsedTransaction*>& transactions);

    /// Derives `t`'s memo and payee from its raw memo and name and the options, then its mapped
    /// payee and mapped category from the rules. A category rule on the statement's category
    /// wins over a payee rule, and a payee rule over the statement's category.
    void FillTransactionListItem(TParsedTransaction& t) const { FillTransactionListItem(t, m_payees); }
    /// The same with the cleaned payees shared through `payees`: a thread deriving beside
    /// another one brings its own.
    void FillTransactionListItem(TParsedTransaction& t, TextPool& payees) const;

    /// Reads the three tables and "Duplicate Name as Memo when missing" from `storage`.
    void ReadSettings(const TStorage& storage);
    /// Cleans the three tables and writes them and the option to `storage`.
    void WriteSettings(TStorage& storage);

private:
    struct RuleTable {
        QStringList lines;
        TMappingRules rules;
    };

    RuleTable& Slot(TMappingTable table);
    const RuleTable& Slot(TMappingTable table) const;

    RuleTable m_payee;
    RuleTable m_payeeCategory;
    RuleTable m_category;
    TPayeeMemoOptions m_options;
    int m_generation = 0;
    /// Statements repeat their merchants: the cleaned payees share one copy each.
    mutable TextPool m_payees;
};

} // namespace ledrook
