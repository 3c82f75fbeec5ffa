#include "workspace/PayeeCategoryMapping.h"

#include "common/StringLists.h"
#include "model/ParsedTransaction.h"
#include "model/TypographicMarks.h"
#include "services/Storage.h"

#include <QSet>

#include <algorithm>
#include <utility>
#include <vector>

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

/// A text and its case-folded form, by which texts compare without regard to letter case.
struct FoldedText {
    QString text;
    QString key;
};

/// The distinct texts added (letter case ignored; the first spelling met stays), sorted
/// ignoring letter case.
class DistinctTexts {
public:
    void Add(const QString& text)
    {
        // Repeats of the same spelling, the common case, cost no case folding.
        if (text.isEmpty() || m_seen.contains(text))
            return;
        m_seen.insert(text);
        QString key = text.toCaseFolded();
        if (m_seenFolded.contains(key))
            return;
        m_seenFolded.insert(key);
        m_texts.push_back({ text, std::move(key) });
    }
    std::vector<FoldedText> Sorted() const
    {
        std::vector<FoldedText> sorted = m_texts;
        std::sort(sorted.begin(), sorted.end(),
            [](const FoldedText& a, const FoldedText& b) { return a.key < b.key; });
        return sorted;
    }

private:
    QSet<QString> m_seen;
    QSet<QString> m_seenFolded;
    std::vector<FoldedText> m_texts;
};

/// Appends a row with an empty output for each text that no row has as its input (a line
/// without "=" has none). A text holding "=" cannot be a row's input: its row would read as a
/// rule that renames every text containing the part before the "=".
void AppendUnmapped(QStringList& table, const std::vector<FoldedText>& texts)
{
    QSet<QString> inputs;
    inputs.reserve(table.size() + static_cast<qsizetype>(texts.size()));
    for (const QString& line : std::as_const(table)) {
        if (line.contains(u'='))
            inputs.insert(NamePart(line).toCaseFolded());
    }
    for (const FoldedText& text : texts) {
        if (text.text.contains(u'=') || inputs.contains(text.key))
            continue;
        table.append(text.text + u'=');
        inputs.insert(text.key);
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
    ++m_generation;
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
    DistinctTexts payees;
    DistinctTexts categories;
    for (const TParsedTransaction* t : transactions) {
        payees.Add(t->Payee());
        categories.Add(t->RawJustCategory());
    }
    const std::vector<FoldedText> sortedPayees = payees.Sorted();
    AppendUnmapped(m_payeeCategory.lines, sortedPayees);
    AppendUnmapped(m_payee.lines, sortedPayees);
    AppendUnmapped(m_category.lines, categories.Sorted());
}

void TPayeeCategoryMapping::FillTransactionListItem(TParsedTransaction& t, TextPool& payees) const
{
    QString memo = t.RawMemo();
    QString name = t.RawName();
    if (m_options.switchPayeeAndMemo)
        std::swap(memo, name);
    // `memo` reads as the memo set from here on: asked of it, the memo takes no reference to
    // the storage that the memos of all rows share, which both threads would contend for.
    ReplaceSpecialCharsIn(memo);
    t.SetMemo(memo);
    if (memo.isEmpty() && !t.Reference2().isEmpty()) {
        t.SetMemo(QStringLiteral("Reference ") + t.Reference2());
        memo = t.Memo();
    }
    if (!name.isEmpty()) {
        t.SetPayee(name);
    } else if (m_options.duplicateNameAsMemo) {
        // Cleaned into one buffer: a payee met before costs no new string.
        thread_local QString cleaned;
        CleanPayee(memo, cleaned);
        t.SetPayee(payees.Shared(cleaned));
    } else {
        t.SetPayee(QString());
    }
    // Setting the payee set the mapped payee to it: without payee rules nothing changes it.
    if (!m_payee.rules.IsEmpty())
        t.SetMappedPayee(m_payee.rules.Apply(t.Payee(), t.Payee()));
    // A payee rule names a category: no part of the payee belongs in it.
    const QString candidate = m_payeeCategory.rules.WholeOutput(t.Payee(), t.RawJustCategory());
    t.SetMappedCategory(m_category.rules.Apply(t.RawJustCategory(), candidate));
}

void TPayeeCategoryMapping::ReadSettings(const TStorage& storage)
{
    SetTable(TMappingTable::Payee, ReadLines(storage, kPayeeMappingKey));
    SetTable(TMappingTable::PayeeCategory, ReadLines(storage, kPayeeCategoryMappingKey));
    SetTable(TMappingTable::Category, ReadLines(storage, kCategoryMappingKey));
    m_options.duplicateNameAsMemo = storage.ReadBoolean(kDuplicateNameKey, true);
    ++m_generation;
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
