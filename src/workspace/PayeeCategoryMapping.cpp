#include "workspace/PayeeCategoryMapping.h"

#include "common/StringLists.h"
#include "model/ParsedTransaction.h"
#include "services/Storage.h"

#include <QSet>

#include <algorithm>
#include <utility>

namespace ledrook {

namespace {

const QString kPayeeMappingKey = QStringLiteral("payeemapping");
const QString kPayeeCategoryMappingKey = QStringLiteral("payeecategorymapping");
const QString kCategoryMappingKey = QStringLiteral("categorymapping");
const QString kDuplicateNameKey = QStringLiteral("payeememoduplicate");

bool IsCompleteRow(const QString& line)
{
    const qsizetype eq = line.indexOf(u'=');
    return eq > 0 && eq < line.size() - 1;
}

/// The distinct texts (letter case ignored; the first spelling met stays), sorted ignoring
/// letter case. Texts equal but for case sort together, so which spelling stays is the one a
/// stable sort of every occurrence would put first.
QStringList DistinctSorted(const QStringList& texts)
{
    QSet<QString> seen;
    QStringList distinct;
    for (const QString& text : texts) {
        const QString key = text.toCaseFolded();
        if (seen.contains(key))
            continue;
        seen.insert(key);
        distinct.append(text);
    }
    std::sort(distinct.begin(), distinct.end(),
        [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    return distinct;
}

/// Appends a row with an empty output for each text that no row has as its input.
void AppendUnmapped(QStringList& table, const QStringList& texts)
{
    QSet<QString> inputs;
    inputs.reserve(table.size() + texts.size());
    for (const QString& line : std::as_const(table))
        inputs.insert(NamePart(line).toCaseFolded());
    for (const QString& text : texts) {
        if (inputs.contains(text.toCaseFolded()))
            continue;
        const QString line = text + u'=';
        table.append(line);
        inputs.insert(NamePart(line).toCaseFolded());
    }
}

QStringList ReadLines(const TStorage& storage, const QString& key)
{
    QStringList lines;
    storage.ReadStringList(key, lines);
    return lines;
}

} // namespace

TPayeeCategoryMapping::RuleTable& TPayeeCategoryMapping::Slot(TMappingTable table)
{
    return const_cast<RuleTable&>(std::as_const(*this).Slot(table));
}

const TPayeeCategoryMapping::RuleTable& TPayeeCategoryMapping::Slot(TMappingTable table) const
{
    switch (table) {
    case TMappingTable::Payee:
        return m_payee;
    case TMappingTable::PayeeCategory:
        return m_payeeCategory;
    case TMappingTable::Category:
        break;
    }
    return m_category;
}

void TPayeeCategoryMapping::SetTable(TMappingTable table, const QStringList& lines)
{
    RuleTable& slot = Slot(table);
    slot.lines = lines;
    slot.rules = TMappingRules(lines);
}

void TPayeeCategoryMapping::MappingCleanup(QStringList& table)
{
    // Deleting row by row would move the rest of the list each time; the result is the same.
    const qsizetype rows = table.size();
    table.removeIf([](const QString& line) { return !IsCompleteRow(line); });
    if (table.isEmpty() && rows > 0)
        table.append(QString());
}

void TPayeeCategoryMapping::FillPayeeCategoryMapping(const QList<TParsedTransaction*>& transactions)
{
    MappingCleanup(TMappingTable::Category);
    MappingCleanup(TMappingTable::PayeeCategory);
    MappingCleanup(TMappingTable::Payee);
    QStringList payees;
    QStringList categories;
    for (const TParsedTransaction* t : transactions) {
        if (!t->Payee().isEmpty())
            payees.append(t->Payee());
        if (!t->RawJustCategory().isEmpty())
            categories.append(t->RawJustCategory());
    }
    payees = DistinctSorted(payees);
    AppendUnmapped(m_payeeCategory.lines, payees);
    AppendUnmapped(m_payee.lines, payees);
    AppendUnmapped(m_category.lines, DistinctSorted(categories));
}

void TPayeeCategoryMapping::FillTransactionListItem(TParsedTransaction& t) const
{
    QString memo = t.RawMemo();
    QString name = t.RawName();
    if (m_options.switchPayeeAndMemo)
        std::swap(memo, name);
    t.SetMemo(memo);
    if (t.Memo().isEmpty() && !t.Reference2().isEmpty())
        t.SetMemo(QStringLiteral("Reference ") + t.Reference2());
    if (!name.isEmpty())
        t.SetPayee(name);
    else if (m_options.duplicateNameAsMemo)
        t.SetPayee(CleanPayee(t.Memo()));
    else
        t.SetPayee(QString());
    t.SetMappedPayee(m_payee.rules.Apply(t.Payee(), t.Payee()));
    const QString candidate = m_payeeCategory.rules.Apply(t.Payee(), t.RawJustCategory());
    t.SetMappedCategory(m_category.rules.Apply(t.RawJustCategory(), candidate));
}

void TPayeeCategoryMapping::ReadSettings(const TStorage& storage)
{
    SetTable(TMappingTable::Payee, ReadLines(storage, kPayeeMappingKey));
    SetTable(TMappingTable::PayeeCategory, ReadLines(storage, kPayeeCategoryMappingKey));
    SetTable(TMappingTable::Category, ReadLines(storage, kCategoryMappingKey));
    m_options.duplicateNameAsMemo = storage.ReadBoolean(kDuplicateNameKey, true);
}

void TPayeeCategoryMapping::WriteSettings(TStorage& storage)
{
    const std::pair<TMappingTable, const QString&> tables[] = {
        { TMappingTable::Payee, kPayeeMappingKey },
        { TMappingTable::PayeeCategory, kPayeeCategoryMappingKey },
        { TMappingTable::Category, kCategoryMappingKey },
    };
    for (const auto& [table, key] : tables) {
        MappingCleanup(table);
        storage.WriteStringList(key, Table(table));
    }
    storage.WriteBoolean(kDuplicateNameKey, m_options.duplicateNameAsMemo);
}

} // namespace ledrook
