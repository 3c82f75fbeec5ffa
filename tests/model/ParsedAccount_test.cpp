/*
 * Tests TParsedAccount together with TAccountRegistry. It covers how labels and type codes come
 * from the name, number and raw-type text, how a transaction is assigned to an account by label,
 * how transactions move between account lists, and how each account's min and max dates follow
 * these changes. ReferenceAccounts restates the list and date rules with plain vectors.
 * CheckRandomOperations drives it and real accounts with the same random operations and compares
 * them at random steps. Ownership is checked as well: deleting an account deletes the transactions
 * only it holds, while a TTransactionList keeps those it also holds.
 */
#include "model/ParsedAccount.h"

#include "model/AccountRegistry.h"
#include "model/ParsedTransaction.h"
#include "model/SecurityRegistry.h"
#include "model/TransactionList.h"
#include "support/TestSupport.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <random>
#include <vector>

namespace ledrook {
namespace {

class ParsedAccountTest : public ::testing::Test {
protected:
    // Each test starts with an empty registry, so counts and list numbers begin afresh.
    TAccountRegistry m_accounts;
};

// The label is name:number when both are set, else whichever of the two is set, else the raw type,
// else Default.
TEST(AccountLabelTest, NameAndNumberOrTheFirstOneSet)
{
    struct Case {
        const char* name;
        const char* id;
        const char* rawType;
        const char* expected;
    };
    constexpr std::array cases {
        Case { "Chequing", "123", "BANK", "Chequing:123" },
        Case { "", "123", "BANK", "123" },
        Case { "Chequing", "", "BANK", "Chequing" },
        Case { "", "", "BANK", "BANK" },
        Case { "", "", "", "Default" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(TParsedAccount::GetAccountLabel(
                      QString::fromLatin1(c.name), QString::fromLatin1(c.id), QString::fromLatin1(c.rawType)),
            QString::fromLatin1(c.expected));
    }
}

// Keywords are tested in a fixed order and the first match decides, so "Visa Debit" gives 1 and
// not the card code 2. "credit union" gives 0 while "CreditUnion" gives 1. The codes index the
// texts of the next test: 1 is CHEQUING, 2 CREDITCARD, 7 CREDITLINE, 8 SAVING.
TEST(AccountTypeTest, FirstMatchingKeywordDecides)
{
    struct Case {
        const char* text;
        int type;
    };
    constexpr std::array cases {
        Case { "Visa Debit", 1 }, // the debit test comes first
        Case { "LINE OF CREDIT", 0 },
        Case { "CASH MANAGEMENT VISA", 3 },
        Case { "credit union", 0 },
        Case { "CreditUnion", 1 },
        Case { "Chequing", 1 },
        Case { "checking plus", 1 },
        Case { "Savings", 8 },
        Case { "creditline", 7 },
        Case { "Investment", 4 },
        Case { "invst", 4 },
        Case { "MasterCard", 2 },
        Case { "American Express", 2 },
        Case { "credit card", 2 },
        Case { "CCARD", 2 },
        Case { "", 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(TParsedAccount::GetAccountType(QString::fromLatin1(c.text)), c.type);
    }
}

TEST(AccountTypeTest, CanonicalTextsAndUnknownCodes)
{
    // Codes 0 to 8 map to these texts in order; 9 and 255 lie past the end and fall back to
    // UNKNOWN.
    constexpr std::array texts { "UNKNOWN", "CHEQUING", "CREDITCARD", "CASH", "INVESTMENT", "ASSET",
        "LIABILITY", "CREDITLINE", "SAVING" };
    for (int code = 0; code < static_cast<int>(texts.size()); ++code)
        EXPECT_EQ(
            TParsedAccount::GetAccountRawType(code), QString::fromLatin1(texts[static_cast<size_t>(code)]));
    EXPECT_EQ(TParsedAccount::GetAccountRawType(9), QStringLiteral("UNKNOWN"));
    EXPECT_EQ(TParsedAccount::GetAccountRawType(255), QStringLiteral("UNKNOWN"));
}

TEST_F(ParsedAccountTest, AccountIdJoinsADifferentSubAccount)
{
    struct Case {
        const char* id;
        const char* subId;
        const char* expected;
    };
    // A sub-account number is appended after a dash only when it is set and differs from the
    // number; with no number, the sub-number stands alone.
    constexpr std::array cases {
        Case { "123", "123", "123" },
        Case { "123", "9", "123-9" },
        Case { "123", "", "123" },
        Case { "", "9", "9" },
    };
    TParsedAccount* account = TParsedAccount::Create(m_accounts, QString());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        account->SetAccountID(QString::fromLatin1(c.id));
        account->SetSubAccountID(QString::fromLatin1(c.subId));
        EXPECT_EQ(account->GetAccountID(), QString::fromLatin1(c.expected));
    }
}

// Each Final getter returns the target value once one is set, else the account's own value.
// FinalAccountType follows the target raw type through the keyword test, so "Savings" gives 8 even
// though the type was set to 2.
TEST_F(ParsedAccountTest, FinalValuesPreferTheMappedTarget)
{
    TParsedAccount* account = TParsedAccount::Create(m_accounts, QString());
    account->SetAccountName(QStringLiteral("Visa"));
    account->SetAccountID(QStringLiteral("4111"));
    account->SetAccountRawType(QStringLiteral("CREDITCARD"));
    account->SetAccountType(2);
    EXPECT_EQ(account->FinalAccountName(), QStringLiteral("Visa"));
    EXPECT_EQ(account->FinalAccountID(), QStringLiteral("4111"));
    EXPECT_EQ(account->FinalAccountRawType(), QStringLiteral("CREDITCARD"));
    EXPECT_EQ(account->FinalAccountType(), 2);
    account->SetTargetAccountName(QStringLiteral("Card"));
    account->SetTargetAccountID(QStringLiteral("9"));
    account->SetTargetAccountRawType(QStringLiteral("Savings"));
    EXPECT_EQ(account->FinalAccountName(), QStringLiteral("Card"));
    EXPECT_EQ(account->FinalAccountID(), QStringLiteral("9"));
    EXPECT_EQ(account->FinalAccountRawType(), QStringLiteral("Savings"));
    EXPECT_EQ(account->FinalAccountType(), 8);
}

// Create appends to the registry in creation order, and deleting an account takes it out. The list
// id starts with A and the position, then a dash and digits.
TEST_F(ParsedAccountTest, CreationJoinsTheRegistryWithAListId)
{
    TParsedAccount* first = TParsedAccount::Create(m_accounts, QStringLiteral("a.csv"));
    TParsedAccount* second = TParsedAccount::Create(m_accounts, QStringLiteral("b.csv"));
    EXPECT_EQ(m_accounts.Accounts(), (QList<TParsedAccount*> { first, second }));
    EXPECT_EQ(second->FileName(), QStringLiteral("b.csv"));
    EXPECT_EQ(second->AccountLabel(), QStringLiteral("Default"));
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^A2-\\d+$")).match(second->ListID()).hasMatch())
        << second->ListID().toStdString();
    delete first;
    EXPECT_EQ(m_accounts.Accounts(), (QList<TParsedAccount*> { second }));
}

// The first row creates the account and the other two find it by the same label. The account keeps
// the first file name and lists the three transactions in load order. Assignment marks the
// transaction touched.
TEST_F(ParsedAccountTest, EqualLabelsFromTwoFilesShareOneAccount)
{
    // As the row loader does: assign by the label of the row's values, then store them.
    const auto loadRow = [this](const QString& fileName) {
        auto* t = new TParsedTransaction;
        const QString name = QStringLiteral("Chequing");
        const QString id = QStringLiteral("123");
        TParsedAccount* account
            = t->AssignAccount(m_accounts, TParsedAccount::GetAccountLabel(name, id, QString()), fileName);
        account->SetAccountName(name);
        account->SetAccountID(id);
        return t;
    };
    TParsedTransaction* a = loadRow(QStringLiteral("a.csv"));
    TParsedTransaction* b = loadRow(QStringLiteral("b.csv"));
    TParsedTransaction* c = loadRow(QStringLiteral("b.csv"));
    EXPECT_EQ(m_accounts.Count(), 1);
    EXPECT_EQ(b->Account(), a->Account());
    EXPECT_EQ(c->Account(), a->Account());
    EXPECT_TRUE(b->isTouched());
    EXPECT_EQ(a->FileName(), QStringLiteral("a.csv"));
    EXPECT_EQ(a->Account()->Transactions(), (QList<TParsedTransaction*> { a, b, c }));
}

// Both accounts start with no name, number or type, so both are labelled Default and the first
// created wins. A raw type of Savings makes only newer match. Naming older Savings makes both
// match, and older wins as the earlier one. Number 7 turns older's label into Savings:7, so newer
// matches again. The lower-case label matches neither account, so a third one is created with the
// given file name.
TEST_F(ParsedAccountTest, LabelLookupFollowsRenamesAndTakesTheFirstCreated)
{
    const QString label = QStringLiteral("Savings");
    TParsedAccount* older = TParsedAccount::Create(m_accounts, QString());
    TParsedAccount* newer = TParsedAccount::Create(m_accounts, QString());
    TParsedTransaction t;
    EXPECT_EQ(t.AssignAccount(m_accounts, QStringLiteral("Default"), QString()), older);
    newer->SetAccountRawType(label);
    EXPECT_EQ(t.AssignAccount(m_accounts, label, QString()), newer);
    older->SetAccountName(label);
    EXPECT_EQ(t.AssignAccount(m_accounts, label, QString()), older);
    older->SetAccountID(QStringLiteral("7")); // label "Savings:7"
    EXPECT_EQ(t.AssignAccount(m_accounts, label, QString()), newer);
    older->SetAccountID(QString());
    EXPECT_EQ(t.AssignAccount(m_accounts, label, QString()), older);
    EXPECT_EQ(t.AssignAccount(m_accounts, QStringLiteral("savings"), QStringLiteral("x.csv"))->FileName(),
        QStringLiteral("x.csv")); // exact, case-sensitive: a new account
    EXPECT_EQ(m_accounts.Count(), 3);
}

// A null target returns null and leaves the flag unset. A real switch takes the transaction out of
// the old list and marks it touched.
TEST_F(ParsedAccountTest, SwitchingMovesTheTransactionAndMarksItTouched)
{
    TParsedAccount* from = TParsedAccount::Create(m_accounts, QString());
    TParsedAccount* to = TParsedAccount::Create(m_accounts, QString());
    TParsedTransaction t(from);
    EXPECT_FALSE(t.isTouched());
    EXPECT_EQ(t.SwitchAccount(nullptr), nullptr);
    EXPECT_FALSE(t.isTouched());
    EXPECT_EQ(t.SwitchAccount(to), to);
    EXPECT_TRUE(t.isTouched());
    EXPECT_FALSE(from->HasTransactions());
    EXPECT_EQ(to->Transactions(), (QList<TParsedTransaction*> { &t }));
    // Adding directly takes it out of the account that listed it.
    from->AddTransaction(&t);
    EXPECT_FALSE(to->HasTransactions());
    EXPECT_EQ(from->Transactions(), (QList<TParsedTransaction*> { &t }));
}

TEST_F(ParsedAccountTest, DateRangeWidensOnEachDateAndIsRecomputedOnRemoval)
{
    TParsedAccount* account = TParsedAccount::Create(m_accounts, QString());
    std::array<TParsedTransaction*, 3> t {};
    for (TParsedTransaction*& each : t)
        each = new TParsedTransaction(account);
    struct Step {
        int index;
        double date;
        double min;
        double max;
    };
    // A start of 0 counts as unset, so the next date replaces it (0 becomes 3 at the fourth step).
    // A date of 0 is below any start, so it replaces the start.
    constexpr std::array steps {
        Step { 0, 5, 5, 5 }, Step { 1, 10, 5, 10 }, Step { 2, 0, 0, 10 }, // a 0 date resets the start
        Step { 2, 3, 3, 10 }, Step { 1, 7, 3, 10 }, // widening only: 10 stays
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.index);
        t[static_cast<size_t>(s.index)]->SetDate(s.date);
        EXPECT_EQ(account->MinDate(), s.min);
        EXPECT_EQ(account->MaxDate(), s.max);
    }
    delete t[0]; // recomputed from [7, 3]
    EXPECT_EQ(account->MinDate(), 3);
    EXPECT_EQ(account->MaxDate(), 7);
    t[2]->SetDate(0);
    account->RefreshMinMaxDate(); // [7, 0]: the trailing 0 date wins the start
    EXPECT_EQ(account->MinDate(), 0);
    EXPECT_EQ(account->MaxDate(), 7);
    // This leaves [0], which is recomputed to 0 and 0; removing the last one then keeps that.
    delete t[1];
    delete t[2]; // the last one leaves the range as it was
    EXPECT_EQ(account->MinDate(), 0);
    EXPECT_EQ(account->MaxDate(), 0);
    EXPECT_FALSE(account->HasTransactions());
}

TEST_F(ParsedAccountTest, DestroyingAnAccountDestroysItsTransactionsThenNotifies)
{
    // Three dated transactions go into the account being deleted. The other account and its stack
    // transaction show that only the deleted account's state is affected.
    TParsedAccount* account = TParsedAccount::Create(m_accounts, QString());
    TParsedAccount* other = TParsedAccount::Create(m_accounts, QString());
    for (const double date : { 5.0, 9.0, 7.0 })
        (new TParsedTransaction(account))->SetDate(date);
    TParsedTransaction kept(other);
    QStringList calls;
    for (const QString& name : { QStringLiteral("first"), QStringLiteral("second") }) {
        account->AddNotifier([&calls, name, account](TParsedAccount* sender) {
            EXPECT_EQ(sender, account);
            EXPECT_FALSE(sender->HasTransactions());
            // Removed from the end: the range of the last one left.
            EXPECT_EQ(sender->MinDate(), 5);
            EXPECT_EQ(sender->MaxDate(), 5);
            calls.append(name);
        });
    }
    delete account; // the sanitizer build reports the transactions if they leak
    // Notifiers run once each, in the order added, after all transactions are gone.
    EXPECT_EQ(calls, (QStringList { QStringLiteral("first"), QStringLiteral("second") }));
    EXPECT_EQ(m_accounts.Accounts(), (QList<TParsedAccount*> { other }));
    EXPECT_EQ(other->Transactions(), (QList<TParsedTransaction*> { &kept }));
}

// The transaction also held by the session survives the account with no account and an empty name.
// The second one is deleted with the account.
TEST_F(ParsedAccountTest, AnAccountDestroyedFirstLeavesHeldTransactionsToTheirList)
{
    TTransactionList session;
    TParsedAccount* account = TParsedAccount::Create(m_accounts, QString());
    auto* held = new TParsedTransaction(account);
    session.Append(held);
    new TParsedTransaction(account); // owned by the account alone
    delete account;
    ASSERT_EQ(session.Count(), 1);
    EXPECT_EQ(held->Account(), nullptr);
    EXPECT_EQ(held->AccountName(), QString());
    session.Clear(); // no double free under the sanitizer build
}

// Each TTransactionList has its own account and security registries. Numbering restarts at A1 in
// the second list, and nothing created there reaches the first.
TEST(TransactionStoreTest, EachStoreOwnsItsAccountsAndSecurities)
{
    TTransactionList first;
    TParsedAccount::Create(first.Accounts(), QString());
    {
        TTransactionList second;
        EXPECT_EQ(TParsedAccount::Create(second.Accounts(), QString())->ListID().left(3), QStringLiteral("A1-"));
        // This constructor finds or creates the account labelled Cash in the given registry, which
        // is why the second list ends with two accounts.
        auto* t = new TParsedTransaction(second.Accounts(), QStringLiteral("Cash"), QStringLiteral("a.csv"));
        t->SetSecurityName(QStringLiteral("Acme"));
        t->RegisterSecurityByName(second.Securities());
        EXPECT_EQ(second.Accounts().Count(), 2);
        EXPECT_EQ(second.Securities().Count(), 1);
        // t goes with its account (the sanitizer build reports a leak).
    }
    EXPECT_EQ(first.Accounts().Count(), 1);
    EXPECT_EQ(first.Securities().Count(), 0);
    EXPECT_EQ(first.Accounts().FindByLabel(QStringLiteral("Cash")), nullptr);
}

/// The account semantics written plainly: a packed list searched on removal, and the date
/// range recomputed at once after each removal.
class ReferenceAccounts {
public:
    // One account: its transaction ids in add order and its date range, where a min of 0 means no
    // start yet.
    struct Account {
        std::vector<int> list;
        double min = 0;
        double max = 0;
    };
    std::vector<Account> accounts;
    // Dates and accountOf are indexed by transaction id, the order of Create.
    std::vector<double> dates;
    std::vector<int> accountOf; // -1: none

    // A new transaction has date 0. It joins an account only when one is given, and its id is its
    // index.
    int Create(int account)
    {
        dates.push_back(0);
        accountOf.push_back(-1);
        const int t = static_cast<int>(dates.size()) - 1;
        if (account >= 0)
            Add(account, t);
        return t;
    }
    // Widens the range only. Remove does not clear accountOf, so a date set after a Remove still
    // widens that account's range.
    void SetDate(int t, double date)
    {
        dates[static_cast<size_t>(t)] = date;
        if (accountOf[static_cast<size_t>(t)] >= 0)
            Update(accountOf[static_cast<size_t>(t)], date);
    }
    // Switching to the account already recorded does nothing, even if the transaction was removed
    // from that list.
    void Switch(int t, int account)
    {
        const int current = accountOf[static_cast<size_t>(t)];
        if (account == current)
            return;
        if (current >= 0)
            Remove(current, t);
        Add(account, t);
    }
    void Destroy(int t)
    {
        if (accountOf[static_cast<size_t>(t)] >= 0)
            Remove(accountOf[static_cast<size_t>(t)], t);
    }
    // Erases the id if listed. An empty list keeps the last range; otherwise the range is rebuilt
    // in list order. Because a min of 0 is replaced by the next date, [7, 0] gives min 0 but [0,
    // 7] gives min 7.
    void Remove(int account, int t)
    {
        Account& a = accounts[static_cast<size_t>(account)];
        const auto it = std::find(a.list.begin(), a.list.end(), t);
        if (it != a.list.end())
            a.list.erase(it);
        if (a.list.empty())
            return;
        a.min = 0;
        a.max = 0;
        for (const int each : a.list) {
            const double date = dates[static_cast<size_t>(each)];
            if (date < a.min || a.min == 0)
                a.min = date;
            if (date > a.max)
                a.max = date;
        }
    }

private:
    // An id already listed is ignored, accountOf included; otherwise it is appended and widens the
    // range with its current date.
    void Add(int account, int t)
    {
        Account& a = accounts[static_cast<size_t>(account)];
        if (std::find(a.list.begin(), a.list.end(), t) != a.list.end())
            return;
        a.list.push_back(t);
        accountOf[static_cast<size_t>(t)] = account;
        Update(account, dates[static_cast<size_t>(t)]);
    }
    // Any date replaces a min of 0, and a date of 0 replaces any min; max only grows.
    void Update(int account, double date)
    {
        Account& a = accounts[static_cast<size_t>(account)];
        if (a.min == 0 || a.min > date)
            a.min = date;
        if (date > a.max)
            a.max = date;
    }
};

/// Applies random operations to three accounts and checks them against the plain semantics
/// at random moments, so that pending work piles up between checks; then clears all
/// transactions as a session does. `maxLive` bounds the number of live transactions: small
/// lists make every date count, long ones leave many holes to squeeze out.
void CheckRandomOperations(unsigned seed, int maxLive, int steps)
{
    TAccountRegistry registry;
    std::mt19937 random(seed);
    // Returns 0 to n-1 by modulo on the generator's output.
    const auto below = [&random](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    ReferenceAccounts reference;
    std::vector<TParsedAccount*> accounts;
    for (int i = 0; i < 3; ++i) {
        accounts.push_back(TParsedAccount::Create(registry, QString()));
        reference.accounts.emplace_back();
    }
    std::vector<TParsedTransaction*> live; // index = reference id; null once destroyed
    int liveCount = 0;
    const auto check = [&](int step) {
        for (size_t a = 0; a < accounts.size(); ++a) {
            SCOPED_TRACE(testing::Message() << "step " << step << ", account " << a);
            // As vectors: Qt's comparison of two empty lists trips the sanitizer.
            std::vector<TParsedTransaction*> expected;
            for (const int t : reference.accounts[a].list)
                expected.push_back(live[static_cast<size_t>(t)]);
            const QList<TParsedTransaction*>& actual = accounts[a]->Transactions();
            EXPECT_EQ(std::vector<TParsedTransaction*>(actual.begin(), actual.end()), expected);
            EXPECT_EQ(accounts[a]->MinDate(), reference.accounts[a].min);
            EXPECT_EQ(accounts[a]->MaxDate(), reference.accounts[a].max);
        }
    };
    for (int step = 0; step < steps; ++step) {
        // Ops 0 to 2 create, 3 and 4 set a date, 5 and 6 switch, 7 removes from a list, and 8 and
        // 9 destroy.
        int op = below(10);
        int t = -1;
        // Draws until it hits a live slot; t stays -1 when none are live.
        while (liveCount > 0 && t < 0) {
            t = below(static_cast<int>(live.size()));
            if (!live[static_cast<size_t>(t)])
                t = -1;
        }
        // At the cap, a create turns into a destroy so the live count stays at or below maxLive.
        if (liveCount >= maxLive && op < 3)
            op = 9;
        const int account = below(3);
        // Creating is also the fallback when nothing is live to act on.
        if (op < 3 || t < 0) {
            reference.Create(account);
            live.push_back(new TParsedTransaction(accounts[static_cast<size_t>(account)]));
            ++liveCount;
            continue;
        }
        TParsedTransaction* target = live[static_cast<size_t>(t)];
        if (op < 5) {
            // One date in four is 0, so the zero-date rules come up often; the others are 1 to 40.
            const double date = below(4) == 0 ? 0 : 1 + below(40);
            reference.SetDate(t, date);
            target->SetDate(date);
        } else if (op < 7) {
            reference.Switch(t, account);
            target->SwitchAccount(accounts[static_cast<size_t>(account)]);
        } else if (op < 8) {
            // Out of the list, yet the transaction keeps its account reference.
            reference.Remove(account, t);
            accounts[static_cast<size_t>(account)]->RemoveTransaction(target);
        } else {
            reference.Destroy(t);
            delete target;
            live[static_cast<size_t>(t)] = nullptr;
            --liveCount;
        }
        // About one step in five is compared, so several changes pile up between checks.
        if (below(5) == 0)
            check(step);
    }
    check(-1);
    // The live transactions are handed to a session and cleared there; the reference destroys them
    // too, so the final check expects each account's range as it was after its last removal.
    TTransactionList session;
    for (size_t t = 0; t < live.size(); ++t) {
        if (live[t]) {
            session.Append(live[t]);
            reference.Destroy(static_cast<int>(t));
        }
    }
    session.Clear();
    EXPECT_EQ(session.Count(), 0);
    check(-2);
}

// Removed places are squeezed out in batches and the date range is recomputed when read;
// none of that may show.
TEST_F(ParsedAccountTest, BatchedRemovalsMatchThePlainSemantics)
{
    {
        SCOPED_TRACE("short lists");
        // Fixed seeds make each run repeat the same operations.
        CheckRandomOperations(20180131, 8, 4000);
    }
    {
        SCOPED_TRACE("long lists");
        CheckRandomOperations(7, 300, 8000);
    }
}

} // namespace
} // namespace ledrook
