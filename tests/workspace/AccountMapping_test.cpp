/*
 * Tests TAccountMapping. The fixture builds accounts and transactions in one TTransactionList and
 * passes its items to UpdateAccountMapping, which gives order IDs to accounts as it meets them and
 * moves transactions onto a surviving account. The tests cover merging accounts whose names differ
 * only in case, proposed target names per type and order, remembering chosen names by account key
 * from one session to the next, the capped list of recent names, and keeping both through a
 * settings file.
 */
#include "workspace/AccountMapping.h"

#include "model/ParsedAccount.h"
#include "model/ParsedTransaction.h"
#include "model/TransactionList.h"
#include "services/Storage.h"
#include "support/TestSupport.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <array>
#include <initializer_list>

namespace ledrook {
namespace {

class AccountMappingTest : public ::testing::Test {
protected:
    // Each account is created in m_list's account collection, with source "bank.csv".
    TParsedAccount* Account(const QString& name, quint8 type = 0)
    {
        TParsedAccount* account = TParsedAccount::Create(m_list.Accounts(), QStringLiteral("bank.csv"));
        account->SetAccountName(name);
        account->SetAccountType(type);
        return account;
    }
    TParsedTransaction* Add(TParsedAccount* account)
    {
        auto* t = new TParsedTransaction(account);
        m_list.Append(t);
        return t;
    }
    /// Maps one account without a name per type in `types`, in order; numbers keep their
    /// labels apart.
    void MapUnnamed(TAccountMapping& mapping, std::initializer_list<quint8> types)
    {
        // m_numbers keeps counting across calls, so a second MapUnnamed in the same test gives IDs
        // "3" and "4".
        for (const quint8 type : types) {
            TParsedAccount* account = Account(QString(), type);
            account->SetAccountID(QString::number(++m_numbers));
            Add(account);
        }
        // All items so far are passed, including those of accounts already mapped by an earlier
        // call.
        mapping.UpdateAccountMapping(m_list.Items());
    }

    TTransactionList m_list;
    int m_numbers = 0;
};

// upper is met first, through t1, so "Checking" merges into it, and visa gets the next order ID.
TEST_F(AccountMappingTest, AccountsWithLabelsEqualButForCaseMerge)
{
    TParsedAccount* checking = Account(QStringLiteral("Checking"));
    TParsedAccount* upper = Account(QStringLiteral("CHECKING"));
    TParsedAccount* visa = Account(QStringLiteral("Visa"));
    TParsedTransaction* t1 = Add(upper);
    TParsedTransaction* t2 = Add(visa);
    TParsedTransaction* t3 = Add(checking);
    TParsedTransaction* t4 = Add(upper);
    TAccountMapping mapping;
    mapping.UpdateAccountMapping(m_list.Items());

    // The first account met with a label keeps it.
    EXPECT_EQ(mapping.MappedAccounts(), QList<TParsedAccount*>({ upper, visa }));
    EXPECT_EQ(t1->Account(), upper);
    EXPECT_EQ(t2->Account(), visa);
    EXPECT_EQ(t3->Account(), upper);
    EXPECT_EQ(t4->Account(), upper);
    // The survivor's own transactions come first, then the one moved from checking.
    EXPECT_EQ(upper->Transactions(), QList<TParsedTransaction*>({ t1, t4, t3 }));
    EXPECT_FALSE(checking->HasTransactions());
    EXPECT_EQ(upper->OrderID(), 0);
    EXPECT_EQ(visa->OrderID(), 1);
    EXPECT_EQ(upper->TargetAccountName(), QStringLiteral("CHECKING"));

    // A later load maps only the accounts not mapped yet.
    TParsedAccount* savings = Account(QStringLiteral("Savings"));
    Add(savings);
    // The same list is passed again: upper and visa keep IDs 0 and 1, and only savings is new, so
    // it gets 2.
    mapping.UpdateAccountMapping(m_list.Items());
    EXPECT_EQ(mapping.MappedAccounts(), QList<TParsedAccount*>({ upper, visa, savings }));
    EXPECT_EQ(savings->OrderID(), 2);
}

TEST_F(AccountMappingTest, ProposedNames)
{
    struct Case {
        const char* name;
        quint8 type;
        int orderId;
        const char* expected;
    };
    // An unnamed account gets a label from its type plus its order ID, with no number for ID 0.
    // Types 1 and 8 share type 0's label. A named account keeps its name whatever its order.
    const std::array cases {
        Case { "", 0, 0, "Checking" },
        Case { "", 1, 3, "Checking3" },
        Case { "", 2, 0, "CreditCard" },
        Case { "", 2, 1, "CreditCard1" },
        Case { "", 3, 2, "Cash2" },
        Case { "", 4, 0, "Investments" },
        Case { "", 8, 1, "Checking1" },
        Case { "Visa Gold", 2, 4, "Visa Gold" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        TParsedAccount* account = Account(QString::fromUtf8(c.name), c.type);
        account->SetOrderID(c.orderId);
        EXPECT_EQ(TAccountMapping::ProposedTargetName(*account), QString::fromUtf8(c.expected));
    }
}

TEST_F(AccountMappingTest, ChosenNamesAreRememberedByAccountKey)
{
    TAccountMapping mapping;
    MapUnnamed(mapping, { 0, 0 });
    const TParsedAccount* second = mapping.MappedAccounts().at(1);
    // The expectations show that the key of an unnamed account is "A", a type word and its order
    // ID: here "AUNKNOWN1", and "ACREDITCARD0" for type 2 in the settings test.
    EXPECT_EQ(TAccountMapping::AccountKey(*second), QStringLiteral("AUNKNOWN1"));
    EXPECT_EQ(mapping.InitialTargetName(1), QStringLiteral("Checking1"));

    // The chosen name is trimmed. Order ID 7 matches no mapped account, so that call has no
    // effect.
    mapping.MappingAccountChange(1, QStringLiteral("  Main Bank  "));
    mapping.MappingAccountChange(7, QStringLiteral("ignored"));
    EXPECT_EQ(second->TargetAccountName(), QStringLiteral("Main Bank"));
    EXPECT_EQ(mapping.MemorizedAccountMapping(), QStringList({ "AUNKNOWN1=Main Bank" }));

    // The next session's second unknown account starts with the remembered name.
    mapping.Clear();
    m_list.Clear();
    // These accounts carry IDs "3" and "4", yet the second still finds the name kept under
    // AUNKNOWN1.
    MapUnnamed(mapping, { 0, 0 });
    EXPECT_EQ(mapping.InitialTargetName(1), QStringLiteral("Main Bank"));
    EXPECT_EQ(mapping.MappedAccounts().at(1)->TargetAccountName(), QStringLiteral("Main Bank"));
    EXPECT_EQ(mapping.InitialTargetName(0), QStringLiteral("Checking"));

    // A name that is blank after trimming removes the remembered entry.
    mapping.MappingAccountChange(1, QStringLiteral("   "));
    EXPECT_EQ(mapping.MemorizedAccountMapping(), QStringList());
}

TEST_F(AccountMappingTest, RecentNamesNewestFirstTenAtMost)
{
    TAccountMapping mapping;
    MapUnnamed(mapping, { 0 });
    // Each call chooses a name and then memorizes it, as one conversion would.
    const auto convertWith = [&mapping](const QString& name) {
        mapping.MappingAccountChange(0, name);
        mapping.MemorizeAccountMapping();
    };
    convertWith(QStringLiteral("Main"));
    convertWith(QStringLiteral("Other"));
    convertWith(QStringLiteral("MAIN"));
    convertWith(QStringLiteral("Main"));
    // Names are matched without regard to case, and the last spelling wins: after Main, Other,
    // MAIN and Main, the list is Main then Other.
    EXPECT_EQ(mapping.MemorizedAccounts(), QStringList({ "Main", "Other" }));

    for (int i = 1; i <= 10; ++i)
        convertWith(QStringLiteral("Name%1").arg(i));
    // Ten newer names push out Main and Other; the list stays at its cap, newest first.
    EXPECT_EQ(mapping.MemorizedAccounts().size(), TAccountMapping::kMemorizedNames);
    EXPECT_EQ(mapping.MemorizedAccounts().front(), QStringLiteral("Name10"));
    EXPECT_EQ(mapping.MemorizedAccounts().back(), QStringLiteral("Name1"));

    // A target equal to the account's own name is not a new choice.
    TParsedAccount* named = Account(QStringLiteral("Visa"));
    // Account 0's target is cleared and the named account's target equals its own name, so this
    // memorize adds nothing.
    mapping.AddAccountMapping(named);
    mapping.MappingAccountChange(named->OrderID(), QStringLiteral("Visa"));
    mapping.MappingAccountChange(0, QString());
    mapping.MemorizeAccountMapping();
    EXPECT_EQ(mapping.MemorizedAccounts().front(), QStringLiteral("Name10"));
}

TEST_F(AccountMappingTest, SettingsKeepRecentAndRememberedNames)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    TStorage storage;
    // Both storages use the same file in a temporary directory, so reopened sees exactly what was
    // written.
    storage.AssignFile(dir.filePath(QStringLiteral("Ledrook.ini")));
    TAccountMapping written;
    MapUnnamed(written, { 2 });
    written.MappingAccountChange(0, QStringLiteral("Amex"));
    written.MemorizeAccountMapping();
    written.WriteSettings(storage);

    TStorage reopened;
    reopened.AssignFile(dir.filePath(QStringLiteral("Ledrook.ini")));
    TAccountMapping read;
    read.ReadSettings(reopened);
    EXPECT_EQ(read.MemorizedAccounts(), QStringList({ "Amex" }));
    // A type 2 account with order ID 0 is keyed ACREDITCARD0.
    EXPECT_EQ(read.MemorizedAccountMapping(), QStringList({ "ACREDITCARD0=Amex" }));
}

} // namespace
} // namespace ledrook
