/*
 * Tests how payee, memo and category are derived from a parsed statement row and then rewritten by
 * three rule tables of "input=output" rows. One table maps payees, one maps payees to categories,
 * and one maps categories. FillTransactionListItem fills a single transaction from its raw cells
 * and the tables. FillPayeeCategoryMapping appends the payees and categories that no rule yet
 * covers, and MappingCleanup drops rows missing either side. The settings test checks that only
 * complete rules and the duplicate-name option are stored.
 */
#include "workspace/PayeeCategoryMapping.h"

#include "model/ParsedTransaction.h"
#include "services/Storage.h"
#include "support/TestSupport.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <vector>

namespace ledrook {
namespace {

// Only non-empty arguments are set, so an empty argument leaves the transaction's own default for
// that field.
std::unique_ptr<TParsedTransaction> Transaction(const QString& rawName, const QString& rawMemo,
    const QString& rawCategory = QString(), const QString& reference2 = QString())
{
    auto t = std::make_unique<TParsedTransaction>();
    if (!rawName.isEmpty())
        t->SetRawName(rawName);
    if (!rawMemo.isEmpty())
        t->SetRawMemo(rawMemo);
    if (!rawCategory.isEmpty())
        t->SetRawCategory(rawCategory);
    if (!reference2.isEmpty())
        t->SetReference2(reference2);
    return t;
}

TEST(PayeeCategoryMappingTest, PayeeAndMemoFromNameAndMemoCells)
{
    struct Case {
        const char* name;
        const char* rawName;
        const char* rawMemo;
        const char* reference2;
        TPayeeMemoOptions options;
        const char* payee;
        const char* memo;
    };
    // The default options fill an empty payee from the memo. The "no payee without the option"
    // case shows that turning that option off leaves the payee empty.
    const TPayeeMemoOptions standard;
    const TPayeeMemoOptions switched { true, true };
    const TPayeeMemoOptions noDuplicate { false, false };
    const char* description = "POS PURCHASE 04/12 10:30A AT ACME STORE 123";
    // From the description "POS PURCHASE 04/12 10:30A AT ACME STORE 123", the payee becomes "ACME
    // STORE": the text after "AT", without the trailing number. The memo keeps the whole
    // description.
    const std::array cases {
        Case { "name and memo", "ACME", "groceries", "", standard, "ACME", "groceries" },
        Case { "payee cleaned from the memo", "", description, "", standard, "ACME STORE", description },
        Case { "no payee without the option", "", description, "", noDuplicate, "", description },
        Case { "switched", "NAME CELL", "MEMO CELL", "", switched, "MEMO CELL", "NAME CELL" },
        Case { "second reference as memo", "ACME", "", "R-77", standard, "ACME", "Reference R-77" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TPayeeCategoryMapping mapping;
        mapping.SetOptions(c.options);
        auto t = Transaction(c.rawName, c.rawMemo, QString(), c.reference2);
        mapping.FillTransactionListItem(*t);
        EXPECT_EQ(t->Payee(), QString::fromUtf8(c.payee));
        // With no rule tables set, the mapped payee equals the payee itself.
        EXPECT_EQ(t->MappedPayee(), QString::fromUtf8(c.payee));
        EXPECT_EQ(t->Memo(), QString::fromUtf8(c.memo));
    }
}

TEST(PayeeCategoryMappingTest, RuleFormsAndTableOrder)
{
    struct Case {
        const char* name;
        QStringList payeeRules;
        QStringList payeeCategoryRules;
        QStringList categoryRules;
        const char* mappedPayee;
        const char* mappedCategory;
    };
    // Every case maps the payee "AMAZON MKTPLACE PMTS" and the category "Shopping". Matching
    // ignores case, as "*amazon*" shows. A star marks that the match reaches the text's start or
    // end. For example, "*MKTPLACE=Shop" replaces "AMAZON MKTPLACE" and keeps " PMTS", giving
    // "Shop PMTS", and "MKTPLACE=Market" replaces only the word, giving "AMAZON Market PMTS".
    const std::array cases {
        Case { "no rules", {}, {}, {}, "AMAZON MKTPLACE PMTS", "Shopping" },
        Case { "both stars", { "*amazon*=Amazon" }, {}, {}, "Amazon", "Shopping" },
        Case { "trailing star", { "AMAZON*=Amazon" }, {}, {}, "Amazon", "Shopping" },
        Case { "leading star", { "*MKTPLACE=Shop" }, {}, {}, "Shop PMTS", "Shopping" },
        Case { "no star", { "MKTPLACE=Market" }, {}, {}, "AMAZON Market PMTS", "Shopping" },
        Case { "first applicable rule", { "NOMATCH=x", "=y", "PMTS=", "AMAZON*=Amazon", "*=Misc" }, {}, {},
            "Amazon", "Shopping" },
        Case { "payee rule over the statement's category", {}, { "*AMAZON*=Online" }, {},
            "AMAZON MKTPLACE PMTS", "Online" },
        Case { "category rule over a payee rule", {}, { "*AMAZON*=Online" }, { "*shopping*=Retail" },
            "AMAZON MKTPLACE PMTS", "Retail" },
        // A leading star keeps the rest of the category it matched, not of the payee rule's.
        Case { "category rule keeps parts of the category it matched", {}, { "*AMAZON*=Online" },
            { "*SHOP=Retail" }, "AMAZON MKTPLACE PMTS", "Retailping" },
        Case { "a payee rule's output is the whole category", {}, { "MKTPLACE=Meals" }, {},
            "AMAZON MKTPLACE PMTS", "Meals" },
        Case { "a leading star takes no part of the category", {}, { "*AMAZON=Books" }, {},
            "AMAZON MKTPLACE PMTS", "Books" },
        Case { "a trailing star takes no part of the category", {}, { "PMTS*=Fees" }, {},
            "AMAZON MKTPLACE PMTS", "Fees" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TPayeeCategoryMapping mapping;
        mapping.SetTable(TMappingTable::Payee, c.payeeRules);
        mapping.SetTable(TMappingTable::PayeeCategory, c.payeeCategoryRules);
        mapping.SetTable(TMappingTable::Category, c.categoryRules);
        auto t = Transaction(QStringLiteral("AMAZON MKTPLACE PMTS"), QString(), QStringLiteral("Shopping"));
        mapping.FillTransactionListItem(*t);
        EXPECT_EQ(t->MappedPayee(), QString::fromUtf8(c.mappedPayee));
        EXPECT_EQ(t->MappedCategory(), QString::fromUtf8(c.mappedCategory));
    }
}

TEST(PayeeCategoryMappingTest, PayeeRulesRemovedGiveThePayeeBackAsMappedPayee)
{
    TPayeeCategoryMapping mapping;
    mapping.SetTable(TMappingTable::Payee, { QStringLiteral("AMAZON*=Amazon") });
    // The bullet in the raw name becomes "-" in the cleaned payee, while the rule still matches
    // the "AMAZON" prefix.
    auto t = Transaction(QString::fromUtf16(u"AMAZON \u2022 MKTPLACE"), QString());
    mapping.FillTransactionListItem(*t);
    EXPECT_EQ(t->MappedPayee(), QStringLiteral("Amazon"));
    // Clearing the table and filling again must reset the mapped payee to the cleaned payee and
    // not keep "Amazon" from the earlier fill.
    mapping.SetTable(TMappingTable::Payee, {});
    mapping.FillTransactionListItem(*t);
    EXPECT_EQ(t->MappedPayee(), QStringLiteral("AMAZON - MKTPLACE"));
    EXPECT_EQ(t->Payee(), t->MappedPayee());
}

TEST(PayeeCategoryMappingTest, MappingCleanup)
{
    struct Case {
        const char* name;
        QStringList table;
        QStringList expected;
    };
    // A row is complete only with text on both sides of "=". When all rows are dropped from a
    // non-empty table, one empty row is kept, while an empty table stays empty.
    const std::array cases {
        Case { "incomplete rows go", { "A=1", "B=", "=x", "NOEQUALS", "C=3" }, { "A=1", "C=3" } },
        Case { "the last row left is emptied", { "B=", "=x" }, { "" } },
        Case { "an emptied row stays", { "" }, { "" } },
        Case { "complete row", { "A=1" }, { "A=1" } },
        Case { "no rows", {}, {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QStringList table = c.table;
        TPayeeCategoryMapping::MappingCleanup(table);
        EXPECT_EQ(table, c.expected);
    }
}

TEST(PayeeCategoryMappingTest, FillAppendsUnmappedPayeesAndCategoriesSorted)
{
    TPayeeCategoryMapping mapping;
    // The row without output is dropped during the fill, so only "BETA=Beta Corp" stays ahead of
    // the appended rows.
    mapping.SetTable(TMappingTable::Payee, { "BETA=Beta Corp", "typed without output=" });
    mapping.SetTable(TMappingTable::PayeeCategory, { "Gamma=Fuel" });
    mapping.SetTable(TMappingTable::Category, { "=orphan" });
    std::vector<std::unique_ptr<TParsedTransaction>> owned;
    owned.push_back(Transaction("zeta", "", "travel"));
    owned.push_back(Transaction("Alpha", "", "Food"));
    owned.push_back(Transaction("ALPHA", "", "FOOD"));
    owned.push_back(Transaction("beta", "", ""));
    owned.push_back(Transaction("gamma", "", "fuel"));
    owned.push_back(Transaction("", "", ""));
    // Its row would read as the rule "PAY" -> "2 TO X=".
    owned.push_back(Transaction("PAY=2 TO X", "", ""));
    QList<TParsedTransaction*> transactions;
    for (const auto& t : owned) {
        mapping.FillTransactionListItem(*t);
        transactions.append(t.get());
    }

    mapping.FillPayeeCategoryMapping(transactions);
    // Existing rules keep their order, and new rows are appended sorted without regard to case.
    // "Alpha" and "ALPHA" give one row in the spelling seen first. "beta" is left out because the
    // "BETA" rule already covers it, and the empty name adds nothing.
    EXPECT_EQ(
        mapping.Table(TMappingTable::Payee), QStringList({ "BETA=Beta Corp", "Alpha=", "gamma=", "zeta=" }));
    EXPECT_EQ(mapping.Table(TMappingTable::PayeeCategory),
        QStringList({ "Gamma=Fuel", "Alpha=", "beta=", "zeta=" }));
    // "=orphan" was the only row and had no input, so it became the empty row at the head. "FOOD"
    // merges into "Food".
    EXPECT_EQ(mapping.Table(TMappingTable::Category), QStringList({ "", "Food=", "fuel=", "travel=" }));

    // The next load drops the rows still without output.
    mapping.FillPayeeCategoryMapping({});
    // With no transactions, the fill only cleans up, so the appended rows without output are
    // removed.
    EXPECT_EQ(mapping.Table(TMappingTable::Payee), QStringList({ "BETA=Beta Corp" }));
    EXPECT_EQ(mapping.Table(TMappingTable::Category), QStringList({ "" }));
}

TEST(PayeeCategoryMappingTest, SettingsKeepCompleteRulesAndTheOption)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    TStorage storage;
    storage.AssignFile(dir.filePath(QStringLiteral("Ledrook.ini")));
    TPayeeCategoryMapping written;
    written.SetTable(TMappingTable::Payee, { "*AMAZON*=Amazon", "typed=" });
    written.SetTable(TMappingTable::PayeeCategory, { "SHELL=Fuel" });
    written.SetTable(TMappingTable::Category, { "Food=Groceries" });
    written.SetOptions({ true, false });
    written.WriteSettings(storage);
    // WriteSettings also cleans the table in memory, so the incomplete "typed=" row is gone even
    // before reading back.
    EXPECT_EQ(written.Table(TMappingTable::Payee), QStringList({ "*AMAZON*=Amazon" }));

    TStorage reopened;
    reopened.AssignFile(dir.filePath(QStringLiteral("Ledrook.ini")));
    TPayeeCategoryMapping read;
    read.ReadSettings(reopened);
    EXPECT_EQ(read.Table(TMappingTable::Payee), QStringList({ "*AMAZON*=Amazon" }));
    EXPECT_EQ(read.Table(TMappingTable::PayeeCategory), QStringList({ "SHELL=Fuel" }));
    EXPECT_EQ(read.Table(TMappingTable::Category), QStringList({ "Food=Groceries" }));
    EXPECT_FALSE(read.Options().duplicateNameAsMemo);
    EXPECT_FALSE(read.Options().switchPayeeAndMemo); // not a setting
    auto t = Transaction("AMAZON MKTPLACE", "", "Food");
    read.FillTransactionListItem(*t);
    EXPECT_EQ(t->MappedPayee(), QStringLiteral("Amazon"));
    EXPECT_EQ(t->MappedCategory(), QStringLiteral("Groceries"));

    TPayeeCategoryMapping defaults;
    // A storage with no file assigned has no stored option, so duplicateNameAsMemo falls back to
    // its default, true.
    defaults.ReadSettings(TStorage());
    EXPECT_TRUE(defaults.Options().duplicateNameAsMemo);
}

} // namespace
} // namespace ledrook
