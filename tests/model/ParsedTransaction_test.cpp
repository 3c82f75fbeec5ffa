/*
 * Tests TParsedTransaction's own rules: signed amounts against separate in and out sides, the
 * derived unit price, category and tag joining, derived description and note texts, the touched
 * flag, the initiated date, split parts, values read through the owning account, security
 * registration and the doubt list. Table-driven tests set every text field through member pointers
 * and read each back, including the memo and raw-memo pair and the payee and mapped-payee pair,
 * which must change apart. The fixture's TTransactionList supplies the account and security
 * registries.
 */
#include "model/ParsedTransaction.h"

#include "model/ParsedAccount.h"
#include "model/TransactionList.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <array>

namespace ledrook {
namespace {

class ParsedTransactionTest : public ::testing::Test {
protected:
    TTransactionList m_store;
};

// Both sides are set to 99 first, so each case shows the other side cleared. A negative amount
// goes out as its magnitude, and even 0 counts as an amount.
TEST_F(ParsedTransactionTest, SignedAmountSetsOneSideAndClearsTheOther)
{
    struct Case {
        double amount;
        double in;
        double out;
    };
    constexpr std::array cases {
        Case { -12.5, 0, 12.5 },
        Case { 7.25, 7.25, 0 },
        Case { 0, 0, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.amount);
        TParsedTransaction t;
        t.SetAmountIn(99);
        t.SetAmountOut(99);
        t.SetAmount(c.amount);
        EXPECT_EQ(t.AmountIn(), c.in);
        EXPECT_EQ(t.AmountOut(), c.out);
        EXPECT_EQ(t.Amount(), c.amount);
        EXPECT_TRUE(t.HasAmount());
    }
}

// With neither side set there is no amount. In 10 and out 4 give 6, and with no split parts
// OutputAmount and SplitAmount follow it.
TEST_F(ParsedTransactionTest, SeparateSidesGiveTheirDifference)
{
    TParsedTransaction t;
    EXPECT_FALSE(t.HasAmount());
    t.SetAmountIn(10);
    t.SetAmountOut(4);
    EXPECT_EQ(t.Amount(), 6);
    EXPECT_EQ(t.OutputAmount(), 6);
    EXPECT_EQ(t.SplitAmount(), 6);
}

TEST_F(ParsedTransactionTest, PriceIsTheStoredOneOrTheUnitPriceRoundedToFourDecimals)
{
    struct Case {
        double storedPrice;
        double amount;
        double commission;
        double quantity;
        double expected;
    };
    // With no stored price, the price is (|amount| - |commission|) / |quantity|, rounded to four
    // places. For example, 1000 - 9.99 = 990.01 and 990.01 / 7 = 141.43, while 10 with -2 over -3
    // gives 8 / 3 = 2.6667. A quantity of 0 gives 0, and a stored price wins.
    constexpr std::array cases {
        Case { 0, -1000, 9.99, 7, 141.43 }, // 990.01 / 7
        Case { 0, -1000, 9.99, 0, 0 },
        Case { 0, 0, 0, 5, 0 },
        Case { 0, 10, -2, -3, 2.6667 }, // magnitudes only
        Case { 0, 0.00025, 0, 1, 0.0002 }, // half to even
        Case { 0, 0.00035, 0, 1, 0.0004 },
        Case { 12.5, -1000, 0, 7, 12.5 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.amount << " / " << c.quantity);
        TParsedTransaction t;
        t.SetPrice(c.storedPrice);
        t.SetAmount(c.amount);
        t.SetCommission(c.commission);
        t.SetQuantity(c.quantity);
        EXPECT_DOUBLE_EQ(t.Price(), c.expected);
    }
}

// Tags are split on commas, trimmed and joined with " /". RawCategory puts the category first, so
// with no tags it ends in " /", and with neither it is "/". HasCategory looks only at the
// category.
TEST_F(ParsedTransactionTest, TagsAreJoinedBySlashesAndFollowTheCategory)
{
    TParsedTransaction t;
    t.SetRawTag(QStringLiteral("a , b, c ,d"));
    EXPECT_EQ(t.RawTag(), QStringLiteral("a /b /c /d"));
    EXPECT_FALSE(t.HasCategory());
    t.SetRawCategory(QStringLiteral("Food"));
    EXPECT_TRUE(t.HasCategory());
    EXPECT_EQ(t.RawJustCategory(), QStringLiteral("Food"));
    EXPECT_EQ(t.RawCategory(), QStringLiteral("Food /a /b /c /d"));

    TParsedTransaction untagged;
    untagged.SetRawCategory(QStringLiteral("Groceries"));
    EXPECT_EQ(untagged.RawCategory(), QStringLiteral("Groceries /"));
    EXPECT_EQ(TParsedTransaction().RawCategory(), QStringLiteral("/"));
}

// Description is the payee when set, else the memo. NotesWithoutCategory reads "payee: memo" or
// just the memo, and Notes adds the trimmed Reference2 after a space. The mapped payee follows the
// payee until set, and setting it leaves the payee alone. ClassTag prefers the raw class over the
// raw tag.
TEST_F(ParsedTransactionTest, DerivedTexts)
{
    TParsedTransaction t;
    EXPECT_EQ(t.NotesWithoutCategory(), QString());
    EXPECT_EQ(t.Notes(), QString());
    t.SetMemo(QStringLiteral("Lunch"));
    EXPECT_EQ(t.Description(), QStringLiteral("Lunch"));
    EXPECT_EQ(t.NotesWithoutCategory(), QStringLiteral("Lunch"));
    t.SetReference2(QStringLiteral("R-7 "));
    EXPECT_EQ(t.Notes(), QStringLiteral("Lunch R-7"));
    t.SetPayee(QStringLiteral("Cafe"));
    EXPECT_EQ(t.MappedPayee(), QStringLiteral("Cafe"));
    EXPECT_EQ(t.Description(), QStringLiteral("Cafe"));
    EXPECT_EQ(t.DescriptionOriginal(), QStringLiteral("Cafe"));
    EXPECT_EQ(t.NotesWithoutCategory(), QStringLiteral("Cafe: Lunch"));
    t.SetMappedPayee(QStringLiteral("Coffee"));
    EXPECT_EQ(t.Payee(), QStringLiteral("Cafe"));

    EXPECT_EQ(t.ClassTag(), QString());
    t.SetRawTag(QStringLiteral("trip"));
    EXPECT_EQ(t.ClassTag(), QStringLiteral("trip"));
    t.SetRawClass(QStringLiteral("Admin"));
    EXPECT_EQ(t.ClassTag(), QStringLiteral("Admin"));
}

// Setters that normalise store the middle dot as a hyphen; the raw class and the mapped category
// keep it.
TEST_F(ParsedTransactionTest, NormalisingSettersReplaceSpecialCharacters)
{
    const QString dotted = QStringLiteral("A\u00b7B");
    const QString dashed = QStringLiteral("A-B");
    TParsedTransaction t;
    t.SetPayee(dotted);
    t.SetMemo(dotted);
    t.SetRawMemo(dotted);
    t.SetRawName(dotted);
    t.SetCheckNum(dotted);
    t.SetReference(dotted);
    t.SetAddress(dotted);
    t.SetRawCategory(dotted);
    t.SetCurrency(dotted);
    for (const QString& value : { t.Payee(), t.MappedPayee(), t.Memo(), t.RawMemo(), t.RawName(),
             t.CheckNum(), t.Reference(), t.Address(), t.RawJustCategory(), t.Currency() })
        EXPECT_EQ(value, dashed);
    t.SetRawClass(dotted); // stored as given
    t.SetMappedCategory(dotted);
    EXPECT_EQ(t.RawClass(), dotted);
    EXPECT_EQ(t.MappedCategory(), dotted);
}

// Only SetRawInvestmentAction stores without touching; each setter in the table touches even when
// it stores an empty or zero value.
TEST_F(ParsedTransactionTest, EverySetterButTheRawInvestmentActionMarksTouched)
{
    TParsedTransaction quiet;
    quiet.SetRawInvestmentAction(QStringLiteral("BUY"));
    EXPECT_FALSE(quiet.isTouched());
    EXPECT_EQ(quiet.RawInvestmentAction(), QStringLiteral("BUY"));

    // Empty values touch as well, although they store nothing new.
    const std::array<void (*)(TParsedTransaction&), 8> setters {
        [](TParsedTransaction& t) { t.SetRawDate(QString()); },
        [](TParsedTransaction& t) { t.SetAmount(0); },
        [](TParsedTransaction& t) { t.SetQuantity(0); },
        [](TParsedTransaction& t) { t.SetTicker(QString()); },
        [](TParsedTransaction& t) { t.SetBillable(false); },
        [](TParsedTransaction& t) { t.SetBalance(0); },
        [](TParsedTransaction& t) { t.SetSplitPart(false); },
        [](TParsedTransaction& t) { t.SetTouched(); },
    };
    for (size_t i = 0; i < setters.size(); ++i) {
        SCOPED_TRACE(i);
        TParsedTransaction t;
        EXPECT_FALSE(t.isTouched());
        setters[i](t);
        EXPECT_TRUE(t.isTouched());
    }
}

// Rate starts at 1. The first date also fills the empty initiated date, and later dates leave it.
TEST_F(ParsedTransactionTest, FirstDateAlsoBecomesTheInitiatedDate)
{
    TParsedTransaction t;
    EXPECT_EQ(t.Rate(), 1.0);
    t.SetDate(EncodeDate(2018, 1, 31));
    t.SetDate(EncodeDate(2018, 2, 1));
    EXPECT_EQ(t.Date(), EncodeDate(2018, 2, 1));
    EXPECT_EQ(t.InitiatedDate(), EncodeDate(2018, 1, 31));
}

// An initiated date set directly is never replaced by SetDate. After clearing it to kNoDate, the
// next real date fills it again, and setting kNoDate as the date does not clear it.
TEST_F(ParsedTransactionTest, InitiatedDateKeepsItsOwnValueAcrossDateChanges)
{
    const TDate first = EncodeDate(2018, 1, 31);
    const TDate second = EncodeDate(2018, 2, 1);
    TParsedTransaction t;
    t.SetInitiatedDate(second);
    t.SetDate(first);
    EXPECT_EQ(t.InitiatedDate(), second);
    t.SetDate(second);
    t.SetDate(first);
    EXPECT_EQ(t.InitiatedDate(), second);
    t.SetInitiatedDate(kNoDate);
    t.SetDate(second);
    EXPECT_EQ(t.InitiatedDate(), second);
    t.SetDate(kNoDate);
    EXPECT_EQ(t.InitiatedDate(), second);
}

// Each text is set in table order, with SourceLine written between them, so one field's write must
// not disturb another. Each then reads back "text i" for its index i.
TEST_F(ParsedTransactionTest, EveryTextKeepsItsOwnValueWhateverElseIsSet)
{
    // The texts live inline and in several blocks made on demand: each must read back its own.
    using Setter = void (TParsedTransaction::*)(const QString&);
    using Getter = QString (*)(const TParsedTransaction&);
    struct Field {
        Setter set;
        Getter get;
    };
    const std::array fields {
        Field { &TParsedTransaction::SetRawDate, [](const TParsedTransaction& t) { return t.RawDate(); } },
        Field { &TParsedTransaction::SetMemo, [](const TParsedTransaction& t) { return t.Memo(); } },
        Field { &TParsedTransaction::SetRawMemo, [](const TParsedTransaction& t) { return t.RawMemo(); } },
        Field { &TParsedTransaction::SetPayee, [](const TParsedTransaction& t) { return t.Payee(); } },
        Field { &TParsedTransaction::SetMappedPayee,
            [](const TParsedTransaction& t) { return t.MappedPayee(); } },
        Field { &TParsedTransaction::SetMappedCategory,
            [](const TParsedTransaction& t) { return t.MappedCategory(); } },
        Field { &TParsedTransaction::SetRawCategory,
            [](const TParsedTransaction& t) { return t.RawJustCategory(); } },
        Field { &TParsedTransaction::SetRawName, [](const TParsedTransaction& t) { return t.RawName(); } },
        Field {
            &TParsedTransaction::SetReference, [](const TParsedTransaction& t) { return t.Reference(); } },
        Field { &TParsedTransaction::SetCheckNum, [](const TParsedTransaction& t) { return t.CheckNum(); } },
        Field {
            &TParsedTransaction::SetTransType, [](const TParsedTransaction& t) { return t.TransType(); } },
        Field { &TParsedTransaction::SetRawClass, [](const TParsedTransaction& t) { return t.RawClass(); } },
        Field { &TParsedTransaction::SetIIFType, [](const TParsedTransaction& t) { return t.IIFType(); } },
        Field {
            &TParsedTransaction::SetReference2, [](const TParsedTransaction& t) { return t.Reference2(); } },
        Field { &TParsedTransaction::SetAddress, [](const TParsedTransaction& t) { return t.Address(); } },
        Field { &TParsedTransaction::SetCurrency, [](const TParsedTransaction& t) { return t.Currency(); } },
        Field { &TParsedTransaction::SetEntry, [](const TParsedTransaction& t) { return t.Entry(); } },
        Field { &TParsedTransaction::SetSecurityName,
            [](const TParsedTransaction& t) { return t.SecurityName(); } },
        Field { &TParsedTransaction::SetTicker, [](const TParsedTransaction& t) { return t.Ticker(); } },
        Field { &TParsedTransaction::SetOptionBuyType,
            [](const TParsedTransaction& t) { return t.OptionBuyType(); } },
    };
    TParsedTransaction t;
    for (size_t i = 0; i < fields.size(); ++i) {
        (t.*fields[i].set)(QStringLiteral("text %1").arg(i));
        t.SetSourceLine(static_cast<int>(i));
    }
    for (size_t i = 0; i < fields.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(fields[i].get(t), QStringLiteral("text %1").arg(i));
    }
    EXPECT_EQ(t.SourceLine(), static_cast<int>(fields.size() - 1));
    // Set again, each takes the new text; emptied, each reads back empty.
    for (size_t i = 0; i < fields.size(); ++i) {
        SCOPED_TRACE(i);
        (t.*fields[i].set)(QStringLiteral("again"));
        EXPECT_EQ(fields[i].get(t), QStringLiteral("again"));
        (t.*fields[i].set)(QString());
        EXPECT_EQ(fields[i].get(t), QString());
    }
}

// A null part is refused with -1 and does not make the transaction a split parent. The added parts
// make it one, and each is marked as a part.
TEST_F(ParsedTransactionTest, SplitPartsCarryTheirOwnAmountsAndCategories)
{
    TParsedTransaction parent;
    parent.SetAmount(96.8);
    EXPECT_EQ(parent.AddSplitTransaction(nullptr), -1);
    EXPECT_FALSE(parent.SplitParent());
    const std::array<std::pair<double, const char*>, 2> parts { { { 100, "Gross" }, { -3.2, "Fee" } } };
    for (const auto& [amount, column] : parts) {
        auto* part = new TParsedTransaction;
        // GetSplitAmounts and a part's OutputAmount use the split amount (100 and -3.2), never
        // this 1.
        part->SetAmount(1); // a part's own amount is not its split amount
        part->SetSplitAmount(amount);
        part->SetRawCategory(QString::fromLatin1(column));
        parent.AddSplitTransaction(part);
    }
    EXPECT_TRUE(parent.SplitParent());
    ASSERT_EQ(parent.Split().size(), 2);
    EXPECT_TRUE(parent.Split()[1]->SplitPart());
    // The parent has no split amount of its own, and its OutputAmount stays its own 96.8, here
    // equal to 100 - 3.2.
    EXPECT_EQ(parent.SplitAmount(), 0);
    EXPECT_EQ(parent.OutputAmount(), 96.8);
    EXPECT_EQ(parent.Split()[1]->OutputAmount(), -3.2);

    struct Case {
        int part;
        double amount;
        const char* category;
    };
    // Indexes outside the two parts, 2 and -1, give 0 and an empty category.
    constexpr std::array cases {
        Case { 0, 100, "Gross /" },
        Case { 1, -3.2, "Fee /" },
        Case { 2, 0, "" },
        Case { -1, 0, "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.part);
        EXPECT_EQ(parent.GetSplitAmounts(c.part), c.amount);
        EXPECT_EQ(parent.GetSplitCategory(c.part), QString::fromLatin1(c.category));
    }
    EXPECT_EQ(TParsedTransaction().Split().size(), 0);
    // The parent deletes its parts; the sanitizer build reports a leak otherwise.
}

// Without an account, account reads are empty and the type is 0.
TEST_F(ParsedTransactionTest, ReadsThroughTheAccount)
{
    TParsedTransaction loose;
    EXPECT_EQ(loose.AccountName(), QString());
    EXPECT_EQ(loose.AccountID(), QString());
    EXPECT_EQ(loose.AccountType(), 0);
    EXPECT_EQ(loose.Currency(), QString());
    EXPECT_EQ(loose.ParentAccountName(), QString());

    TParsedAccount* account = TParsedAccount::Create(m_store.Accounts(), QStringLiteral("a.csv"));
    account->SetAccountName(QStringLiteral("Visa"));
    account->SetAccountID(QStringLiteral("123"));
    account->SetSubAccountID(QStringLiteral("9"));
    account->SetAccountType(2);
    account->SetCurrency(QStringLiteral("CAD"));
    account->SetOrderID(3);
    account->SetBalance(-5);
    // Construction with an account lists the transaction without touching it. The id joins the
    // sub-account as 123-9, and the currency comes from the account until the transaction sets its
    // own.
    auto* t = new TParsedTransaction(account);
    EXPECT_FALSE(t->isTouched());
    EXPECT_EQ(t->Account(), account);
    EXPECT_EQ(t->AccountName(), QStringLiteral("Visa"));
    EXPECT_EQ(t->AccountID(), QStringLiteral("123-9"));
    EXPECT_EQ(t->AccountType(), 2);
    EXPECT_EQ(t->AccountOrderId(), 3);
    EXPECT_EQ(t->AccountBalance(), -5);
    EXPECT_EQ(t->FileName(), QStringLiteral("a.csv"));
    EXPECT_EQ(t->Currency(), QStringLiteral("CAD"));
    t->SetCurrency(QStringLiteral("USD"));
    EXPECT_EQ(t->Currency(), QStringLiteral("USD"));
}

// A name of only spaces is not registered. Names match after trimming and upper-casing, and the
// first spelling is kept as Name. Ids are numbered from "1" with type INTERNAL, and a later
// transaction under the same name gets the stored ticker.
TEST_F(ParsedTransactionTest, SecuritiesAreRegisteredOnceByUpperCasedTrimmedName)
{
    TSecurityRegistry& securities = m_store.Securities();
    TParsedTransaction blank;
    blank.SetSecurityName(QStringLiteral("  "));
    blank.RegisterSecurityByName(securities);
    EXPECT_EQ(securities.Count(), 0);

    TParsedTransaction first;
    first.SetSecurityName(QStringLiteral("Acme Fund"));
    first.SetTicker(QStringLiteral("ACF"));
    first.RegisterSecurityByName(securities);
    TParsedTransaction second;
    second.SetSecurityName(QStringLiteral("ACME FUND "));
    second.RegisterSecurityByName(securities);

    ASSERT_EQ(securities.Count(), 1);
    const TSecurity& security = securities.At(0);
    EXPECT_EQ(security.ID, QStringLiteral("1"));
    EXPECT_EQ(security.TypeID, QStringLiteral("INTERNAL"));
    EXPECT_EQ(security.Name, QStringLiteral("Acme Fund"));
    EXPECT_EQ(second.SecurityID(), QStringLiteral("1"));
    EXPECT_EQ(second.Ticker(), QStringLiteral("ACF"));
    EXPECT_EQ(second.SecurityType(), QStringLiteral("INTERNAL"));

    // A later ticker overwrites the registered one; a new name gets the next number.
    TParsedTransaction third;
    third.SetSecurityName(QStringLiteral("acme fund"));
    third.SetTicker(QStringLiteral("ACMF"));
    third.RegisterSecurityByName(securities);
    // The reference taken from At(0) sees the new ticker, so the registry updates its entry in
    // place.
    EXPECT_EQ(security.Ticker, QStringLiteral("ACMF"));
    TParsedTransaction other;
    other.SetSecurityName(QStringLiteral("Other"));
    other.RegisterSecurityByName(securities);
    // The new name gets id 2 and no ticker, since none was given.
    EXPECT_EQ(other.SecurityID(), QStringLiteral("2"));
    EXPECT_EQ(other.Ticker(), QString());
}

TEST_F(ParsedTransactionTest, MemoAndRawMemoOrPayeeAndMappedPayeeChangeApartWhenTheyShareText)
{
    // The raw memo and the mapped payee share storage with the memo and the payee while equal.
    using Edit = void (*)(TParsedTransaction&);
    struct Case {
        const char* name;
        Edit edit;
        const char16_t* memo;
        const char16_t* rawMemo;
        const char16_t* payee;
        const char16_t* mappedPayee;
    };
    const std::array cases {
        Case { "both from one cell", [](TParsedTransaction&) {}, u"cell", u"cell", u"Shop", u"Shop" },
        Case { "memo edited", [](TParsedTransaction& t) { t.SetMemo(QStringLiteral("new")); }, u"new",
            u"cell", u"Shop", u"Shop" },
        Case { "memo emptied", [](TParsedTransaction& t) { t.SetMemo(QString()); }, u"", u"cell", u"Shop",
            u"Shop" },
        Case { "raw memo edited", [](TParsedTransaction& t) { t.SetRawMemo(QStringLiteral("raw")); }, u"cell",
            u"raw", u"Shop", u"Shop" },
        Case { "memo from the raw memo",
            [](TParsedTransaction& t) {
                t.SetRawMemo(QStringLiteral("joined"));
                t.SetMemo(t.RawMemo());
            },
            u"joined", u"joined", u"Shop", u"Shop" },
        Case { "raw memo back to the memo",
            [](TParsedTransaction& t) {
                t.SetMemo(QStringLiteral("x"));
                t.SetRawMemo(t.Memo());
                t.SetMemo(QStringLiteral("y"));
            },
            u"y", u"x", u"Shop", u"Shop" },
        Case { "payee mapped", [](TParsedTransaction& t) { t.SetMappedPayee(QStringLiteral("Store")); },
            u"cell", u"cell", u"Shop", u"Store" },
        Case { "payee set again after mapping",
            [](TParsedTransaction& t) {
                t.SetMappedPayee(QStringLiteral("Store"));
                t.SetPayee(QStringLiteral("Cafe"));
            },
            u"cell", u"cell", u"Cafe", u"Cafe" },
        Case { "mapped payee set, then the payee",
            [](TParsedTransaction& t) {
                t.SetMappedPayee(QStringLiteral("Shop"));
                t.SetPayee(t.MappedPayee() + u'!');
            },
            u"cell", u"cell", u"Shop!", u"Shop!" },
    };
    // Each case starts from the memo and raw memo set from one cell and from the payee Shop, which
    // the mapped payee follows. Editing either side of a pair leaves the other as it was, while a
    // new payee resets the mapped payee to match.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TParsedTransaction t;
        const QString cell = QStringLiteral("cell");
        t.SetMemo(cell);
        t.SetRawMemo(cell);
        t.SetPayee(QStringLiteral("Shop"));
        c.edit(t);
        EXPECT_EQ(t.Memo(), QStringView(c.memo));
        EXPECT_EQ(t.RawMemo(), QStringView(c.rawMemo));
        EXPECT_EQ(t.Payee(), QStringView(c.payee));
        EXPECT_EQ(t.MappedPayee(), QStringView(c.mappedPayee));
    }
    // A memo set alone leaves the raw memo empty, as before any sharing.
    TParsedTransaction memoOnly;
    // The memo alone never fills the raw memo, even after being emptied and set again.
    memoOnly.SetMemo(QStringLiteral("only"));
    EXPECT_EQ(memoOnly.RawMemo(), QString());
    memoOnly.SetMemo(QString());
    memoOnly.SetMemo(QStringLiteral("again"));
    EXPECT_EQ(memoOnly.RawMemo(), QString());
}

} // namespace
} // namespace ledrook

namespace ledrook {
namespace {

TEST(ParsedTransactionDoubtTest, KeepsOneDoubtPerKindInOrderFound)
{
    // AddDoubt keeps the first detail for each kind, in the order first found, so the second
    // NotReconciled is dropped. RemoveDoubts clears only the kind named.
    TParsedTransaction transaction;
    EXPECT_FALSE(transaction.HasDoubt());
    transaction.AddDoubt(TDoubtKind::NotReconciled, QStringLiteral("balance 10.00, expected 12.00"));
    transaction.AddDoubt(TDoubtKind::DateOrderAssumed, QStringLiteral("day first"));
    transaction.AddDoubt(TDoubtKind::NotReconciled, QStringLiteral("again"));
    ASSERT_EQ(transaction.Doubts().size(), 2);
    EXPECT_EQ(transaction.Doubts()[0].detail, QStringLiteral("balance 10.00, expected 12.00"));
    EXPECT_EQ(transaction.Doubts()[1].kind, TDoubtKind::DateOrderAssumed);

    transaction.RemoveDoubts(TDoubtKind::NotReconciled);
    EXPECT_FALSE(transaction.HasDoubt(TDoubtKind::NotReconciled));
    EXPECT_TRUE(transaction.HasDoubt(TDoubtKind::DateOrderAssumed));
    EXPECT_EQ(DoubtKindName(TDoubtKind::DateOrderAssumed), QStringLiteral("date order assumed"));
}

} // namespace
} // namespace ledrook
