#include "model/ParsedTransaction.h"

#include "common/DelphiString.h"
#include "model/AccountRegistry.h"
#include "model/ParsedAccount.h"
#include "model/SecurityRegistry.h"
#include "model/SpecialChars.h"

#include <algorithm>
#include <cmath>

namespace ledrook {

struct TParsedTransaction::ExtraFields {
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
    bool isAdjustment = false;
    bool billable = false;
};

struct TParsedTransaction::InvestmentFields {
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

namespace {

/// A field of a block that is made on first use; reading an absent block gives the default.
template <typename Block, typename T> const T& Read(const std::unique_ptr<Block>& block, T Block::*field)
{
    static const T absent {};
    return block ? (*block).*field : absent;
}

/// Stores a field of a block made on first use; a default value needs no block.
template <typename Block, typename T>
void Store(std::unique_ptr<Block>& block, T Block::*field, const T& value)
{
    if (!block) {
        if (value == T {})
            return;
        block = std::make_unique<Block>();
    }
    (*block).*field = value;
}

const QList<TParsedTransaction*>& EmptySplit()
{
    static const QList<TParsedTransaction*> empty;
    return empty;
}

/// Tags are joined by " /" however the commas were spaced.
QString NormalizeTags(const QString& value)
{
    QString tags = ReplaceSpecialChars(value);
    tags = ReplaceAll(tags, u" , ", u",");
    tags = ReplaceAll(tags, u", ", u",");
    tags = ReplaceAll(tags, u" ,", u",");
    return ReplaceAll(tags, u",", u" /");
}

} // namespace

TParsedTransaction::TParsedTransaction() = default;

TParsedTransaction::TParsedTransaction(TParsedAccount* account)
{
    if (account)
        account->AddTransaction(this);
}

TParsedTransaction::TParsedTransaction(const QString& accountLabel, const QString& fileName)
{
    AssignAccount(accountLabel, fileName);
}

TParsedTransaction::~TParsedTransaction()
{
    if (m_split) {
        // A part added twice, or added to itself, is deleted once.
        QList<TParsedTransaction*> parts = *m_split;
        m_split.reset();
        std::sort(parts.begin(), parts.end());
        parts.erase(std::unique(parts.begin(), parts.end()), parts.end());
        for (TParsedTransaction* part : parts) {
            if (part != this)
                delete part;
        }
    }
    if (m_account)
        m_account->RemoveTransaction(this);
}

// ---- accounts ----

void TParsedTransaction::MoveToAccount(TParsedAccount* account)
{
    if (account != m_account) {
        if (m_account)
            m_account->RemoveTransaction(this);
        account->AddTransaction(this);
    }
    m_touched = true;
}

TParsedAccount* TParsedTransaction::AssignAccount(const QString& accountLabel, const QString& fileName)
{
    TParsedAccount* account = AccountRegistry().FindByLabel(accountLabel);
    if (!account)
        account = TParsedAccount::Create(fileName);
    MoveToAccount(account);
    return account;
}

TParsedAccount* TParsedTransaction::SwitchAccount(TParsedAccount* account)
{
    if (!account)
        return nullptr;
    MoveToAccount(account);
    return account;
}

QString TParsedTransaction::AccountName() const
{
    return m_account ? m_account->AccountName() : QString();
}

QString TParsedTransaction::AccountRawType() const
{
    return m_account ? m_account->AccountRawType() : QString();
}

QString TParsedTransaction::AccountID() const
{
    return m_account ? m_account->GetAccountID() : QString();
}

quint8 TParsedTransaction::AccountType() const
{
    return m_account ? m_account->AccountType() : 0;
}

int TParsedTransaction::AccountOrderId() const
{
    return m_account ? m_account->OrderID() : 0;
}

double TParsedTransaction::AccountBalance() const
{
    return m_account ? m_account->Balance() : 0;
}

QString TParsedTransaction::BankID() const
{
    return m_account ? m_account->BankID() : QString();
}

QString TParsedTransaction::BranchID() const
{
    return m_account ? m_account->BranchID() : QString();
}

QString TParsedTransaction::FileName() const
{
    return m_account ? m_account->FileName() : QString();
}

QString TParsedTransaction::IntuBID() const
{
    return m_account ? m_account->IntuBID() : QString();
}

QString TParsedTransaction::FinancialOrganization() const
{
    return m_account ? m_account->FinancialOrganization() : QString();
}

QString TParsedTransaction::FinancialOrganizationID() const
{
    return m_account ? m_account->FinancialOrganizationID() : QString();
}

QString TParsedTransaction::ParentAccountName() const
{
    const TParsedAccount* parent = m_account ? m_account->ParentAccount() : nullptr;
    return parent ? parent->AccountName() : QString();
}

QString TParsedTransaction::ParentAccountID() const
{
    const TParsedAccount* parent = m_account ? m_account->ParentAccount() : nullptr;
    return parent ? parent->AccountID() : QString();
}

QString TParsedTransaction::ParentAccountType() const
{
    const TParsedAccount* parent = m_account ? m_account->ParentAccount() : nullptr;
    return parent ? parent->AccountRawType() : QString();
}

QString TParsedTransaction::Currency() const
{
    const QString& own = Read(m_extra, &ExtraFields::currency);
    if (!own.isEmpty() || !m_account)
        return own;
    return m_account->Currency();
}

void TParsedTransaction::SetCurrency(const QString& value)
{
    Store(m_extra, &ExtraFields::currency, ReplaceSpecialChars(value));
    m_touched = true;
}

// ---- splits ----

int TParsedTransaction::AddSplitTransaction(TParsedTransaction* part)
{
    if (!part)
        return -1;
    SetSplitParent(true);
    part->SetSplitPart(true);
    if (!m_split)
        m_split = std::make_unique<QList<TParsedTransaction*>>();
    m_split->append(part);
    return static_cast<int>(m_split->size() - 1);
}

const QList<TParsedTransaction*>& TParsedTransaction::Split() const
{
    return m_split ? *m_split : EmptySplit();
}

double TParsedTransaction::GetSplitAmounts(int part) const
{
    const QList<TParsedTransaction*>& parts = Split();
    return part >= 0 && part < parts.size() ? parts[part]->SplitAmount() : 0;
}

QString TParsedTransaction::GetSplitCategory(int part) const
{
    const QList<TParsedTransaction*>& parts = Split();
    return part >= 0 && part < parts.size() ? parts[part]->RawCategory() : QString();
}

double TParsedTransaction::SplitAmount() const
{
    if (m_splitParent)
        return 0;
    return m_splitPart ? m_splitAmount : Amount();
}

void TParsedTransaction::SetSplitAmount(double value)
{
    m_splitAmount = value;
    m_touched = true;
}

void TParsedTransaction::SetSplitPart(bool value)
{
    m_splitPart = value;
    m_touched = true;
}

void TParsedTransaction::SetSplitParent(bool value)
{
    m_splitParent = value;
    m_touched = true;
}

// ---- securities ----

void TParsedTransaction::RegisterSecurityByName()
{
    const QString key = TSecurityRegistry::KeyOf(SecurityName());
    if (key.isEmpty())
        return;
    TSecurityRegistry& registry = CreatedSecurityRegistry();
    TSecurity* security = registry.Find(key);
    if (!security) {
        security = &registry.Add(key);
        security->Name = SecurityName();
        if (!Ticker().isEmpty())
            security->Ticker = Ticker();
    } else if (!Ticker().isEmpty()) {
        security->Ticker = Ticker();
    } else {
        SetTicker(security->Ticker);
    }
    SetSecurityID(security->ID);
    SetSecurityType(security->TypeID);
}

// ---- amounts and dates ----

void TParsedTransaction::SetAmountIn(double value)
{
    m_amountIn = value;
    m_hasAmount = true;
    m_touched = true;
}

void TParsedTransaction::SetAmountOut(double value)
{
    m_amountOut = value;
    m_hasAmount = true;
    m_touched = true;
}

void TParsedTransaction::SetAmount(double value)
{
    m_amountIn = 0;
    m_amountOut = 0;
    if (value > 0)
        m_amountIn = value;
    else
        m_amountOut = -value;
    m_hasAmount = true;
    m_touched = true;
}

void TParsedTransaction::SetRate(double value)
{
    m_rate = value;
    m_touched = true;
}

void TParsedTransaction::SetBalance(double value)
{
    m_balance = value;
    m_touched = true;
}

void TParsedTransaction::SetDate(TDate value)
{
    // A recomputation of the account's range that was put off sees the old date.
    if (m_account)
        m_account->SettleDateRange();
    m_date = value;
    if (m_initiatedDate == kNoDate)
        m_initiatedDate = value;
    if (m_account)
        m_account->UpdateMinMaxDateForTransaction(this);
    m_touched = true;
}

void TParsedTransaction::SetInitiatedDate(TDate value)
{
    m_initiatedDate = value;
    m_touched = true;
}

TDate TParsedTransaction::SettleDate() const
{
    return Read(m_investment, &InvestmentFields::settleDate);
}

void TParsedTransaction::SetSettleDate(TDate value)
{
    Store(m_investment, &InvestmentFields::settleDate, value);
    m_touched = true;
}

TDate TParsedTransaction::TradeDate() const
{
    return Read(m_investment, &InvestmentFields::tradeDate);
}

void TParsedTransaction::SetTradeDate(TDate value)
{
    Store(m_investment, &InvestmentFields::tradeDate, value);
    m_touched = true;
}

void TParsedTransaction::SetRawDate(const QString& value)
{
    m_rawDate = value;
    m_touched = true;
}

// ---- numbers and codes ----

void TParsedTransaction::SetRow(int value)
{
    m_row = value;
    m_touched = true;
}

void TParsedTransaction::SetId(int value)
{
    m_id = value;
    m_touched = true;
}

void TParsedTransaction::SetTransactionType(int value)
{
    m_transactionType = value;
    m_touched = true;
}

void TParsedTransaction::SetCategory(int value)
{
    m_category = value;
    m_touched = true;
}

void TParsedTransaction::SetAlreadyAdded(int value)
{
    m_alreadyAdded = value;
    m_touched = true;
}

// ---- payee, memo and category ----

void TParsedTransaction::SetPayee(const QString& value)
{
    m_payee = ReplaceSpecialChars(value);
    m_mappedPayee = m_payee;
    m_touched = true;
}

void TParsedTransaction::SetMappedPayee(const QString& value)
{
    m_mappedPayee = ReplaceSpecialChars(value);
    m_touched = true;
}

void TParsedTransaction::SetMemo(const QString& value)
{
    m_memo = ReplaceSpecialChars(value);
    m_hasMemo = true;
    m_touched = true;
}

void TParsedTransaction::SetRawMemo(const QString& value)
{
    m_rawMemo = ReplaceSpecialChars(value);
    m_touched = true;
}

void TParsedTransaction::SetRawName(const QString& value)
{
    m_rawName = ReplaceSpecialChars(value);
    m_touched = true;
}

QString TParsedTransaction::RawCategory() const
{
    return Trim(QString(m_rawJustCategory + QStringLiteral(" /") + RawTag()));
}

void TParsedTransaction::SetRawCategory(const QString& value)
{
    m_rawJustCategory = ReplaceSpecialChars(value);
    m_hasCategory = true;
    m_touched = true;
}

const QString& TParsedTransaction::RawTag() const
{
    return Read(m_extra, &ExtraFields::rawTag);
}

void TParsedTransaction::SetRawTag(const QString& value)
{
    Store(m_extra, &ExtraFields::rawTag, NormalizeTags(value));
    m_touched = true;
}

void TParsedTransaction::SetMappedCategory(const QString& value)
{
    m_mappedCategory = value;
    m_touched = true;
}

void TParsedTransaction::SetRawClass(const QString& value)
{
    m_rawClass = value;
    m_touched = true;
}

const QString& TParsedTransaction::ParentClass() const
{
    return Read(m_extra, &ExtraFields::parentClass);
}

void TParsedTransaction::SetParentClass(const QString& value)
{
    Store(m_extra, &ExtraFields::parentClass, value);
    m_touched = true;
}

const QString& TParsedTransaction::ClassTag() const
{
    return m_rawClass.isEmpty() ? RawTag() : m_rawClass;
}

QString TParsedTransaction::Notes() const
{
    return Trim(QString(m_memo + u' ' + Reference2()));
}

QString TParsedTransaction::NotesWithoutCategory() const
{
    if (!m_payee.isEmpty() && !m_memo.isEmpty())
        return m_payee + QStringLiteral(": ") + m_memo;
    return m_payee.isEmpty() ? m_memo : m_payee;
}

// ---- references and other cells ----

void TParsedTransaction::SetCheckNum(const QString& value)
{
    m_checkNum = ReplaceSpecialChars(value);
    m_touched = true;
}

void TParsedTransaction::SetReference(const QString& value)
{
    m_reference = ReplaceSpecialChars(value);
    m_touched = true;
}

const QString& TParsedTransaction::Reference2() const
{
    return Read(m_extra, &ExtraFields::reference2);
}

void TParsedTransaction::SetReference2(const QString& value)
{
    Store(m_extra, &ExtraFields::reference2, ReplaceSpecialChars(value));
    m_touched = true;
}

void TParsedTransaction::SetTransType(const QString& value)
{
    m_transType = value;
    m_touched = true;
}

const QString& TParsedTransaction::IIFType() const
{
    return Read(m_extra, &ExtraFields::iifType);
}

void TParsedTransaction::SetIIFType(const QString& value)
{
    Store(m_extra, &ExtraFields::iifType, value);
    m_touched = true;
}

const QString& TParsedTransaction::InvItem() const
{
    return Read(m_extra, &ExtraFields::invItem);
}

void TParsedTransaction::SetInvItem(const QString& value)
{
    Store(m_extra, &ExtraFields::invItem, value);
    m_touched = true;
}

const QString& TParsedTransaction::NameType() const
{
    return Read(m_extra, &ExtraFields::nameType);
}

void TParsedTransaction::SetNameType(const QString& value)
{
    Store(m_extra, &ExtraFields::nameType, ReplaceSpecialChars(value));
    m_touched = true;
}

const QString& TParsedTransaction::Address() const
{
    return Read(m_extra, &ExtraFields::address);
}

void TParsedTransaction::SetAddress(const QString& value)
{
    Store(m_extra, &ExtraFields::address, ReplaceSpecialChars(value));
    m_touched = true;
}

const QString& TParsedTransaction::Address2() const
{
    return Read(m_extra, &ExtraFields::address2);
}

void TParsedTransaction::SetAddress2(const QString& value)
{
    Store(m_extra, &ExtraFields::address2, ReplaceSpecialChars(value));
    m_touched = true;
}

const QString& TParsedTransaction::Cleared() const
{
    return Read(m_extra, &ExtraFields::cleared);
}

void TParsedTransaction::SetCleared(const QString& value)
{
    Store(m_extra, &ExtraFields::cleared, value);
    m_touched = true;
}

const QString& TParsedTransaction::Reimbursed() const
{
    return Read(m_extra, &ExtraFields::reimbursed);
}

void TParsedTransaction::SetReimbursed(const QString& value)
{
    Store(m_extra, &ExtraFields::reimbursed, value);
    m_touched = true;
}

const QString& TParsedTransaction::Entry() const
{
    return Read(m_extra, &ExtraFields::entry);
}

void TParsedTransaction::SetEntry(const QString& value)
{
    Store(m_extra, &ExtraFields::entry, value);
    m_touched = true;
}

bool TParsedTransaction::IsAdjustment() const
{
    return Read(m_extra, &ExtraFields::isAdjustment);
}

void TParsedTransaction::SetIsAdjustment(bool value)
{
    Store(m_extra, &ExtraFields::isAdjustment, value);
    m_touched = true;
}

bool TParsedTransaction::Billable() const
{
    return Read(m_extra, &ExtraFields::billable);
}

void TParsedTransaction::SetBillable(bool value)
{
    Store(m_extra, &ExtraFields::billable, value);
    m_touched = true;
}

// ---- investments ----

const QString& TParsedTransaction::InvestmentAction() const
{
    return Read(m_investment, &InvestmentFields::investmentAction);
}

void TParsedTransaction::SetInvestmentAction(const QString& value)
{
    Store(m_investment, &InvestmentFields::investmentAction, value);
    m_touched = true;
}

const QString& TParsedTransaction::SecurityName() const
{
    return Read(m_investment, &InvestmentFields::securityName);
}

void TParsedTransaction::SetSecurityName(const QString& value)
{
    Store(m_investment, &InvestmentFields::securityName, value);
    m_touched = true;
}

const QString& TParsedTransaction::SecurityID() const
{
    return Read(m_investment, &InvestmentFields::securityID);
}

void TParsedTransaction::SetSecurityID(const QString& value)
{
    Store(m_investment, &InvestmentFields::securityID, value);
    m_touched = true;
}

const QString& TParsedTransaction::Ticker() const
{
    return Read(m_investment, &InvestmentFields::ticker);
}

void TParsedTransaction::SetTicker(const QString& value)
{
    Store(m_investment, &InvestmentFields::ticker, value);
    m_touched = true;
}

const QString& TParsedTransaction::SecurityType() const
{
    return Read(m_investment, &InvestmentFields::securityType);
}

void TParsedTransaction::SetSecurityType(const QString& value)
{
    Store(m_investment, &InvestmentFields::securityType, value);
    m_touched = true;
}

const QString& TParsedTransaction::OptionSellType() const
{
    return Read(m_investment, &InvestmentFields::optionSellType);
}

void TParsedTransaction::SetOptionSellType(const QString& value)
{
    Store(m_investment, &InvestmentFields::optionSellType, value);
    m_touched = true;
}

const QString& TParsedTransaction::OptionBuyType() const
{
    return Read(m_investment, &InvestmentFields::optionBuyType);
}

void TParsedTransaction::SetOptionBuyType(const QString& value)
{
    Store(m_investment, &InvestmentFields::optionBuyType, value);
    m_touched = true;
}

const QString& TParsedTransaction::RawInvestmentAction() const
{
    return Read(m_investment, &InvestmentFields::rawInvestmentAction);
}

void TParsedTransaction::SetRawInvestmentAction(const QString& value)
{
    Store(m_investment, &InvestmentFields::rawInvestmentAction, value);
}

double TParsedTransaction::Quantity() const
{
    return Read(m_investment, &InvestmentFields::quantity);
}

void TParsedTransaction::SetQuantity(double value)
{
    Store(m_investment, &InvestmentFields::quantity, value);
    m_touched = true;
}

double TParsedTransaction::Commission() const
{
    return Read(m_investment, &InvestmentFields::commission);
}

void TParsedTransaction::SetCommission(double value)
{
    Store(m_investment, &InvestmentFields::commission, value);
    m_touched = true;
}

double TParsedTransaction::AmountTransferred() const
{
    return Read(m_investment, &InvestmentFields::amountTransferred);
}

void TParsedTransaction::SetAmountTransferred(double value)
{
    Store(m_investment, &InvestmentFields::amountTransferred, value);
    m_touched = true;
}

double TParsedTransaction::Fees() const
{
    return Read(m_investment, &InvestmentFields::fees);
}

void TParsedTransaction::SetFees(double value)
{
    Store(m_investment, &InvestmentFields::fees, value);
    m_touched = true;
}

double TParsedTransaction::Markup() const
{
    return Read(m_investment, &InvestmentFields::markup);
}

void TParsedTransaction::SetMarkup(double value)
{
    Store(m_investment, &InvestmentFields::markup, value);
    m_touched = true;
}

double TParsedTransaction::Price() const
{
    const double stored = Read(m_investment, &InvestmentFields::price);
    if (stored != 0 || Quantity() == 0 || Amount() == 0)
        return stored;
    const double unitPrice = (std::fabs(Amount()) - std::fabs(Commission())) / std::fabs(Quantity());
    // Rounded to 4 decimals, halves to the even neighbour (the default rounding mode).
    return std::nearbyint(unitPrice * 10000) / 10000;
}

void TParsedTransaction::SetPrice(double value)
{
    Store(m_investment, &InvestmentFields::price, value);
    m_touched = true;
}

} // namespace ledrook
