#pragma once

// One statement line in memory. Amount is AmountIn - AmountOut: positive means money came
// into the account.

#include "common/CompactText.h"
#include "common/DateUtils.h"
#include "model/Doubt.h"
#include "model/ParsedAccount.h"
#include "model/TypographicMarks.h"

#include <QList>
#include <QString>

#include <cstddef>
#include <memory>
#include <type_traits>
#include <utility>

namespace ledrook {

class TRecordPool;
class TSecurityRegistry;

/// A parsed statement line, its account and its split parts.
///
/// Ownership:
/// - A transaction appended to a `TTransactionList` (the session's) belongs to that list.
/// - Otherwise it belongs to whoever created it, and destroying its account destroys it too.
/// - Split parts belong to their parent: `AddSplitTransaction` takes them over, and the
///   parent deletes them with itself. A part must not be in an account or in another list.
///
/// Every setter marks the transaction touched, except `SetRawInvestmentAction`. Several text
/// setters pass their value through `ReplaceSpecialChars` first.
///
/// Layout: the fields most statements fill are held inline, their texts as `TCompactText`; the
/// rest lives in blocks made when the first value other than the default is stored. Texts read
/// from inline fields come back by value, sharing the stored text.
class TParsedTransaction final {
public:
    /// Records come from one pool: a million single allocations and their page faults cost
    /// more than the reading itself.
    static void* operator new(std::size_t size);
    static void operator delete(void* record);

    /// An empty transaction: numbers, dates and flags 0, texts empty, no account, rate 1.
    TParsedTransaction();
    /// An empty transaction listed by `account` (when given).
    explicit TParsedTransaction(TParsedAccount* account);
    /// An empty transaction assigned to the account of `accounts` with this label (see
    /// `AssignAccount`).
    TParsedTransaction(TAccountRegistry& accounts, const QString& accountLabel, const QString& fileName);
    /// Leaves its account and deletes its split parts.
    ~TParsedTransaction();
    TParsedTransaction(const TParsedTransaction&) = delete;
    TParsedTransaction& operator=(const TParsedTransaction&) = delete;

    /// Moves the transaction to the first account of `accounts` (in creation order) labelled
    /// exactly `accountLabel`, creating one for `fileName` when none exists. Marks it touched.
    TParsedAccount* AssignAccount(
        TAccountRegistry& accounts, const QString& accountLabel, const QString& fileName);
    /// Moves the transaction to `account` and marks it touched; with none, does nothing.
    TParsedAccount* SwitchAccount(TParsedAccount* account);

    /// Makes `part` a split part of this transaction and takes it over; returns its index in
    /// `Split`, or -1 without a part.
    int AddSplitTransaction(TParsedTransaction* part);
    /// `SplitAmount` of split part `part` (0-based); 0 when out of range.
    double GetSplitAmounts(int part) const;
    /// `RawCategory` of split part `part`; empty when out of range.
    QString GetSplitCategory(int part) const;
    /// The split parts in the order added.
    const QList<TParsedTransaction*>& Split() const;

    /// Registers the security named by `SecurityName` in `securities`, or shares the ticker
    /// with the one registered, and takes its ID and type.
    void RegisterSecurityByName(TSecurityRegistry& securities);

    void SetTouched() { m_touched = true; }
    bool isTouched() const { return m_touched; }
    bool HasCategory() const { return m_hasCategory; }
    bool HasMemo() const { return m_hasMemo; }
    bool HasAmount() const { return m_hasAmount; }
    bool HasCategoryOrMemo() const { return m_hasCategory || m_hasMemo; }

    // Amounts.
    double AmountIn() const { return m_amountIn; }
    void SetAmountIn(double value);
    double AmountOut() const { return m_amountOut; }
    void SetAmountOut(double value);
    double Amount() const { return m_amountIn - m_amountOut; }
    /// Stores a signed amount: a positive value in `AmountIn`, otherwise its negation in
    /// `AmountOut`, clearing the other.
    void SetAmount(double value);
    /// `SplitAmount` for a split part, else `Amount`.
    double OutputAmount() const { return m_splitPart ? SplitAmount() : Amount(); }
    /// 0 for a split parent, the stored split amount for a part, else `Amount`.
    double SplitAmount() const;
    void SetSplitAmount(double value) { ChangeRare(&SideFields::extra, &ExtraFields::splitAmount, value); }
    double Rate() const { return HasBlock(&SideFields::extra) ? m_side->extra->rate : kUnitRate; }
    void SetRate(double value);
    double Balance() const { return m_balance; }
    void SetBalance(double value) { Change(m_balance, value); }

    // Dates.
    TDate Date() const { return m_date; }
    /// Also sets `InitiatedDate` when that is still 0, and widens the account's date range.
    void SetDate(TDate value);
    TDate InitiatedDate() const { return m_ownInitiatedDate ? m_side->initiatedDate : m_date; }
    void SetInitiatedDate(TDate value);
    TDate SettleDate() const { return Read(&SideFields::investment, &InvestmentFields::settleDate); }
    void SetSettleDate(TDate value)
    {
        ChangeRare(&SideFields::investment, &InvestmentFields::settleDate, value);
    }
    TDate TradeDate() const { return Read(&SideFields::investment, &InvestmentFields::tradeDate); }
    void SetTradeDate(TDate value)
    {
        ChangeRare(&SideFields::investment, &InvestmentFields::tradeDate, value);
    }
    QString RawDate() const { return m_rawDate.ToString(); }
    void SetRawDate(const QString& value) { Change(m_rawDate, value); }

    // Numbers and codes.
    int Row() const { return m_row; }
    void SetRow(int value) { Change(m_row, value); }
    int Id() const { return Read(&SideFields::extra, &ExtraFields::id); }
    void SetId(int value) { ChangeRare(&SideFields::extra, &ExtraFields::id, value); }
    /// 0 not known, 1 debit, 2 credit.
    int TransactionType() const { return m_transactionType; }
    void SetTransactionType(int value);
    /// For a split part, the number (1 to 8) of its split column.
    int Category() const { return Read(&SideFields::extra, &ExtraFields::category); }
    void SetCategory(int value) { ChangeRare(&SideFields::extra, &ExtraFields::category, value); }
    int AlreadyAdded() const { return Read(&SideFields::extra, &ExtraFields::alreadyAdded); }
    void SetAlreadyAdded(int value) { ChangeRare(&SideFields::extra, &ExtraFields::alreadyAdded, value); }

    // Payee, memo and category.
    QString Payee() const { return m_payee.ToString(); }
    /// Sets `Payee` and `MappedPayee`.
    void SetPayee(const QString& value);
    QString MappedPayee() const
    {
        return m_ownMappedPayee ? Read(&SideFields::variants, &Variants::mappedPayee) : Payee();
    }
    void SetMappedPayee(const QString& value);
    QString Memo() const { return m_memo.ToString(); }
    /// The memo without building a QString; `scratch` may hold it (see `TCompactText::Utf16View`).
    QStringView MemoView(QString& scratch) const { return m_memo.Utf16View(scratch); }
    void SetMemo(const QString& value);
    QString RawMemo() const
    {
        return m_ownRawMemo ? Read(&SideFields::variants, &Variants::rawMemo) : Memo();
    }
    void SetRawMemo(const QString& value);
    QString RawName() const { return ReadText(&SideFields::cells, &Cells::rawName); }
    void SetRawName(const QString& value)
    {
        ChangeRare(&SideFields::cells, &Cells::rawName, ReplaceSpecialChars(value));
    }
    QString RawJustCategory() const { return ReadText(&SideFields::cells, &Cells::rawJustCategory); }
    /// The category, " /" and the tag, trimmed ("Groceries /" without a tag).
    QString RawCategory() const;
    /// Stores the category cell.
    void SetRawCategory(const QString& value);
    const QString& RawTag() const { return Read(&SideFields::extra, &ExtraFields::rawTag); }
    /// Stores tags separated by " /" ("a, b ,c" becomes "a /b /c").
    void SetRawTag(const QString& value);
    QString MappedCategory() const { return m_mappedCategory.ToString(); }
    void SetMappedCategory(const QString& value) { Change(m_mappedCategory, value); }
    const QString& RawClass() const { return Read(&SideFields::extra, &ExtraFields::rawClass); }
    void SetRawClass(const QString& value) { ChangeRare(&SideFields::extra, &ExtraFields::rawClass, value); }
    const QString& ParentClass() const { return Read(&SideFields::extra, &ExtraFields::parentClass); }
    void SetParentClass(const QString& value)
    {
        ChangeRare(&SideFields::extra, &ExtraFields::parentClass, value);
    }
    /// `RawClass`, or `RawTag` when there is no class.
    const QString& ClassTag() const;
    /// Memo and second reference, trimmed.
    QString Notes() const;
    /// "payee: memo", or whichever of the two is set.
    QString NotesWithoutCategory() const;
    /// The payee, or the memo without one.
    QString Description() const { return m_payee.isEmpty() ? Memo() : Payee(); }
    QString DescriptionOriginal() const { return Description(); }

    // References and other cells.
    QString CheckNum() const { return ReadText(&SideFields::cells, &Cells::checkNum); }
    /// The check number without building a QString; `scratch` may hold it.
    QStringView CheckNumView(QString& scratch) const
    {
        return HasBlock(&SideFields::cells) ? m_side->cells->checkNum.Utf16View(scratch) : QStringView();
    }
    void SetCheckNum(const QString& value)
    {
        ChangeRare(&SideFields::cells, &Cells::checkNum, ReplaceSpecialChars(value));
    }
    QString Reference() const { return ReadText(&SideFields::cells, &Cells::reference); }
    void SetReference(const QString& value)
    {
        ChangeRare(&SideFields::cells, &Cells::reference, ReplaceSpecialChars(value));
    }
    const QString& Reference2() const { return Read(&SideFields::extra, &ExtraFields::reference2); }
    void SetReference2(const QString& value)
    {
        ChangeRare(&SideFields::extra, &ExtraFields::reference2, ReplaceSpecialChars(value));
    }
    QString TransType() const { return ReadText(&SideFields::cells, &Cells::transType); }
    void SetTransType(const QString& value) { ChangeRare(&SideFields::cells, &Cells::transType, value); }
    const QString& IIFType() const { return Read(&SideFields::extra, &ExtraFields::iifType); }
    void SetIIFType(const QString& value) { ChangeRare(&SideFields::extra, &ExtraFields::iifType, value); }
    const QString& InvItem() const { return Read(&SideFields::extra, &ExtraFields::invItem); }
    void SetInvItem(const QString& value) { ChangeRare(&SideFields::extra, &ExtraFields::invItem, value); }
    const QString& NameType() const { return Read(&SideFields::extra, &ExtraFields::nameType); }
    void SetNameType(const QString& value)
    {
        ChangeRare(&SideFields::extra, &ExtraFields::nameType, ReplaceSpecialChars(value));
    }
    const QString& Address() const { return Read(&SideFields::extra, &ExtraFields::address); }
    void SetAddress(const QString& value)
    {
        ChangeRare(&SideFields::extra, &ExtraFields::address, ReplaceSpecialChars(value));
    }
    const QString& Address2() const { return Read(&SideFields::extra, &ExtraFields::address2); }
    void SetAddress2(const QString& value)
    {
        ChangeRare(&SideFields::extra, &ExtraFields::address2, ReplaceSpecialChars(value));
    }
    const QString& Cleared() const { return Read(&SideFields::extra, &ExtraFields::cleared); }
    void SetCleared(const QString& value) { ChangeRare(&SideFields::extra, &ExtraFields::cleared, value); }
    const QString& Reimbursed() const { return Read(&SideFields::extra, &ExtraFields::reimbursed); }
    void SetReimbursed(const QString& value)
    {
        ChangeRare(&SideFields::extra, &ExtraFields::reimbursed, value);
    }
    const QString& Entry() const { return Read(&SideFields::extra, &ExtraFields::entry); }
    void SetEntry(const QString& value) { ChangeRare(&SideFields::extra, &ExtraFields::entry, value); }
    /// A money cell of the row held text that is no amount: the amount is not the bank's.
    bool AmountUnread() const { return m_amountUnread; }
    void SetAmountUnread(bool value)
    {
        m_amountUnread = value;
        m_touched = true;
    }
    /// For a row that was not read completely: its 1-based position among the lines read.
    int SourceLine() const { return m_side ? m_side->sourceLine : 0; }
    /// Stores only; does not mark the transaction touched.
    void SetSourceLine(int value);
    /// What the reader doubts about this row, in the order found; empty for most rows.
    const QList<TDoubt>& Doubts() const { return Read(&SideFields::extra, &ExtraFields::doubts); }
    bool HasDoubt() const { return !Doubts().isEmpty(); }
    bool HasDoubt(TDoubtKind kind) const;
    /// Adds a doubt unless one of the same kind is already there.
    void AddDoubt(TDoubtKind kind, const QString& detail);
    /// Drops the doubts of one kind (a reading that was confirmed after all).
    void RemoveDoubts(TDoubtKind kind);
    bool IsAdjustment() const { return Read(&SideFields::extra, &ExtraFields::isAdjustment); }
    void SetIsAdjustment(bool value) { ChangeRare(&SideFields::extra, &ExtraFields::isAdjustment, value); }
    bool Billable() const { return Read(&SideFields::extra, &ExtraFields::billable); }
    void SetBillable(bool value) { ChangeRare(&SideFields::extra, &ExtraFields::billable, value); }
    /// The transaction's own currency, else its account's; empty without either.
    QString Currency() const;
    void SetCurrency(const QString& value)
    {
        ChangeRare(&SideFields::extra, &ExtraFields::currency, ReplaceSpecialChars(value));
    }

    // Investments.
    const QString& InvestmentAction() const
    {
        return Read(&SideFields::investment, &InvestmentFields::investmentAction);
    }
    void SetInvestmentAction(const QString& value)
    {
        ChangeRare(&SideFields::investment, &InvestmentFields::investmentAction, value);
    }
    const QString& RawInvestmentAction() const
    {
        return Read(&SideFields::investment, &InvestmentFields::rawInvestmentAction);
    }
    /// Stores only; does not mark the transaction touched.
    void SetRawInvestmentAction(const QString& value);
    const QString& SecurityName() const
    {
        return Read(&SideFields::investment, &InvestmentFields::securityName);
    }
    void SetSecurityName(const QString& value)
    {
        ChangeRare(&SideFields::investment, &InvestmentFields::securityName, value);
    }
    const QString& SecurityID() const { return Read(&SideFields::investment, &InvestmentFields::securityID); }
    void SetSecurityID(const QString& value)
    {
        ChangeRare(&SideFields::investment, &InvestmentFields::securityID, value);
    }
    const QString& Ticker() const { return Read(&SideFields::investment, &InvestmentFields::ticker); }
    void SetTicker(const QString& value)
    {
        ChangeRare(&SideFields::investment, &InvestmentFields::ticker, value);
    }
    const QString& SecurityType() const
    {
        return Read(&SideFields::investment, &InvestmentFields::securityType);
    }
    void SetSecurityType(const QString& value)
    {
        ChangeRare(&SideFields::investment, &InvestmentFields::securityType, value);
    }
    /// The stored price; when it is 0, the unit price (|Amount| - |Commission|) / |Quantity|
    /// rounded to 4 decimals (halves to even), provided quantity and amount are not 0.
    double Price() const;
    void SetPrice(double value) { ChangeRare(&SideFields::investment, &InvestmentFields::price, value); }
    double Quantity() const { return Read(&SideFields::investment, &InvestmentFields::quantity); }
    void SetQuantity(double value)
    {
        ChangeRare(&SideFields::investment, &InvestmentFields::quantity, value);
    }
    double Commission() const { return Read(&SideFields::investment, &InvestmentFields::commission); }
    void SetCommission(double value)
    {
        ChangeRare(&SideFields::investment, &InvestmentFields::commission, value);
    }
    double AmountTransferred() const
    {
        return Read(&SideFields::investment, &InvestmentFields::amountTransferred);
    }
    void SetAmountTransferred(double value)
    {
        ChangeRare(&SideFields::investment, &InvestmentFields::amountTransferred, value);
    }
    double Fees() const { return Read(&SideFields::investment, &InvestmentFields::fees); }
    void SetFees(double value) { ChangeRare(&SideFields::investment, &InvestmentFields::fees, value); }
    double Markup() const { return Read(&SideFields::investment, &InvestmentFields::markup); }
    void SetMarkup(double value) { ChangeRare(&SideFields::investment, &InvestmentFields::markup, value); }
    const QString& OptionSellType() const
    {
        return Read(&SideFields::investment, &InvestmentFields::optionSellType);
    }
    void SetOptionSellType(const QString& value)
    {
        ChangeRare(&SideFields::investment, &InvestmentFields::optionSellType, value);
    }
    const QString& OptionBuyType() const
    {
        return Read(&SideFields::investment, &InvestmentFields::optionBuyType);
    }
    void SetOptionBuyType(const QString& value)
    {
        ChangeRare(&SideFields::investment, &InvestmentFields::optionBuyType, value);
    }

    // Splits.
    bool SplitPart() const { return m_splitPart; }
    void SetSplitPart(bool value)
    {
        m_splitPart = value;
        m_touched = true;
    }
    bool SplitParent() const { return m_splitParent; }
    void SetSplitParent(bool value)
    {
        m_splitParent = value;
        m_touched = true;
    }

    // The account's values; empty or 0 without an account.
    TParsedAccount* Account() const { return m_account; }
    QString AccountName() const { return FromAccount(&TParsedAccount::AccountName); }
    QString AccountRawType() const { return FromAccount(&TParsedAccount::AccountRawType); }
    QString AccountID() const { return FromAccount(&TParsedAccount::GetAccountID); }
    quint8 AccountType() const { return FromAccount(&TParsedAccount::AccountType); }
    int AccountOrderId() const { return FromAccount(&TParsedAccount::OrderID); }
    double AccountBalance() const { return FromAccount(&TParsedAccount::Balance); }
    QString BankID() const { return FromAccount(&TParsedAccount::BankID); }
    QString BranchID() const { return FromAccount(&TParsedAccount::BranchID); }
    QString FileName() const { return FromAccount(&TParsedAccount::FileName); }
    QString IntuBID() const { return FromAccount(&TParsedAccount::IntuBID); }
    QString FinancialOrganization() const { return FromAccount(&TParsedAccount::FinancialOrganization); }
    QString FinancialOrganizationID() const { return FromAccount(&TParsedAccount::FinancialOrganizationID); }
    QString ParentAccountName() const { return FromParent(&TParsedAccount::AccountName); }
    QString ParentAccountID() const { return FromParent(&TParsedAccount::AccountID); }
    QString ParentAccountType() const { return FromParent(&TParsedAccount::AccountRawType); }

private:
    static constexpr double kUnitRate = 1.0;

    /// Texts that few statements carry, and what only split parts or other programs' files set.
    struct ExtraFields {
        QString rawClass;
        QString iifType;
        QString invItem;
        QString rawTag;
        QString reference2;
        QString parentClass;
        QString nameType;
        QString address;
        QString address2;
        QString cleared;
        QString reimbursed;
        QString entry;
        QString currency;
        QList<TDoubt> doubts;
        bool isAdjustment = false;
        bool billable = false;
        int id = 0;
        int category = 0;
        int alreadyAdded = 0;
        double rate = kUnitRate;
        double splitAmount = 0;
        QList<TParsedTransaction*> split;
    };

    /// Blocks that many rows of some statements need come from a pool of their own.
    template <typename Block> struct Pooled {
        static void* operator new(std::size_t size);
        static void operator delete(void* block);
    };

    /// Cells that many statements have and many others leave empty: rows without any need no
    /// block.
    struct Cells : Pooled<Cells> {
        TCompactText rawJustCategory;
        TCompactText rawName;
        TCompactText reference;
        TCompactText checkNum;
        TCompactText transType;
    };

    /// The raw memo and the mapped payee when they differ from the memo and the payee; most
    /// rows keep them equal and need no block.
    struct Variants {
        QString rawMemo;
        QString mappedPayee;
    };

    /// Investment lines only.
    struct InvestmentFields {
        TDate settleDate = kNoDate;
        TDate tradeDate = kNoDate;
        double price = 0;
        double quantity = 0;
        double commission = 0;
        double amountTransferred = 0;
        double fees = 0;
        double markup = 0;
        QString investmentAction;
        QString rawInvestmentAction;
        QString securityName;
        QString securityID;
        QString ticker;
        QString securityType;
        QString optionSellType;
        QString optionBuyType;
    };

    /// The blocks above, and what few rows set: one pointer in the record for all of them.
    struct SideFields : Pooled<SideFields> {
        std::unique_ptr<ExtraFields> extra;
        std::unique_ptr<InvestmentFields> investment;
        std::unique_ptr<Variants> variants;
        std::unique_ptr<Cells> cells;
        /// Only while `m_ownInitiatedDate`.
        TDate initiatedDate = kNoDate;
        int sourceLine = 0;
    };
    template <typename Block> using BlockOf = std::unique_ptr<Block> SideFields::*;

    template <typename Block> bool HasBlock(BlockOf<Block> block) const { return m_side && (*m_side).*block; }
    SideFields& Side()
    {
        if (!m_side)
            m_side = std::make_unique<SideFields>();
        return *m_side;
    }
    /// A field of a block made on first use; an absent block reads as the default.
    template <typename Block, typename T> const T& Read(BlockOf<Block> block, T Block::*field) const
    {
        static const T absent {};
        return HasBlock(block) ? (*((*m_side).*block)).*field : absent;
    }
    /// A text field of a block made on first use; an absent block reads as a null text.
    template <typename Block> QString ReadText(BlockOf<Block> block, TCompactText Block::*field) const
    {
        return HasBlock(block) ? ((*((*m_side).*block)).*field).ToString() : QString();
    }
    /// Stores a field of a block made on first use; a default value needs no block.
    template <typename Block, typename T, typename V>
    void StoreRare(BlockOf<Block> block, T Block::*field, const V& value)
    {
        if (!HasBlock(block)) {
            if (value == V {})
                return;
            Side().*block = std::make_unique<Block>();
        }
        (*((*m_side).*block)).*field = value;
    }
    template <typename Block, typename T, typename V>
    void ChangeRare(BlockOf<Block> block, T Block::*field, const V& value)
    {
        StoreRare(block, field, value);
        m_touched = true;
    }
    friend class TParsedAccount; // keeps `m_account` and `m_accountSlot`
    friend class TTransactionList; // marks the transactions it holds

    void MoveToAccount(TParsedAccount* account);
    void StoreInitiatedDate(TDate value);
    template <typename R> std::decay_t<R> FromAccount(R (TParsedAccount::*read)() const) const
    {
        return m_account ? (m_account->*read)() : std::decay_t<R>();
    }
    template <typename R> std::decay_t<R> FromParent(R (TParsedAccount::*read)() const) const
    {
        const TParsedAccount* parent = m_account ? m_account->ParentAccount() : nullptr;
        return parent ? (parent->*read)() : std::decay_t<R>();
    }
    template <typename T, typename V> void Change(T& field, V&& value)
    {
        field = std::forward<V>(value);
        m_touched = true;
    }

    // A million of these can be loaded: what most rows leave at its default lives in
    // `m_side`, the texts are compact and the flags are bits.
    TParsedAccount* m_account = nullptr;
    std::unique_ptr<SideFields> m_side;
    TDate m_date = kNoDate;
    double m_amountIn = 0;
    double m_amountOut = 0;
    double m_balance = 0;
    TCompactText m_rawDate;
    TCompactText m_memo;
    TCompactText m_payee;
    TCompactText m_mappedCategory;
    int m_row = 0;
    /// Place in `m_account`'s list; -1 while not listed there.
    qint32 m_accountSlot = -1;
    qint8 m_transactionType = 0;
    bool m_touched : 1 = false;
    bool m_splitPart : 1 = false;
    bool m_splitParent : 1 = false;
    bool m_hasCategory : 1 = false;
    bool m_hasMemo : 1 = false;
    bool m_hasAmount : 1 = false;
    bool m_amountUnread : 1 = false;
    /// `RawMemo` and `MappedPayee` are held in the side's variants, else they are `m_memo` and
    /// `m_payee`.
    bool m_ownRawMemo : 1 = false;
    bool m_ownMappedPayee : 1 = false;
    /// `InitiatedDate` is held in `m_side`, else it is `m_date`.
    bool m_ownInitiatedDate : 1 = false;
    /// Owned by a `TTransactionList`, not by the account.
    bool m_heldByList : 1 = false;
};

} // namespace ledrook
