#include "model/ParsedTransaction.h"

#include "common/DelphiString.h"
#include "model/AccountRegistry.h"
#include "model/ParsedAccount.h"
#include "model/RecordPool.h"
#include "model/SecurityRegistry.h"
#include "model/TypographicMarks.h"

#include <algorithm>
#include <cmath>

namespace ledrook {

namespace {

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

// Never destroyed: transactions held by static objects may be deleted after they would be.
TRecordPool& Records()
{
    static TRecordPool* const pool = new TRecordPool(sizeof(TParsedTransaction), alignof(TParsedTransaction));
    return *pool;
}

} // namespace

void* TParsedTransaction::operator new(std::size_t size)
{
    Q_ASSERT(size == sizeof(TParsedTransaction));
    return Records().Allocate();
}

void TParsedTransaction::operator delete(void* record)
{
    Records().Free(record);
}

TRecordPool& TParsedTransaction::Cells::Pool()
{
    static TRecordPool* const pool = new TRecordPool(sizeof(Cells), alignof(Cells));
    return *pool;
}

void* TParsedTransaction::Cells::operator new(std::size_t size)
{
    Q_ASSERT(size == sizeof(Cells));
    return Pool().Allocate();
}

void TParsedTransaction::Cells::operator delete(void* record)
{
    Pool().Free(record);
}

TParsedTransaction::TParsedTransaction() = default;

TParsedTransaction::TParsedTransaction(TParsedAccount* account)
{
    if (account)
        account->AddTransaction(this);
}

TParsedTransaction::TParsedTransaction(
    TAccountRegistry& accounts, const QString& accountLabel, const QString& fileName)
{
    AssignAccount(accounts, accountLabel, fileName);
}

TParsedTransaction::~TParsedTransaction()
{
    if (m_extra && !m_extra->split.isEmpty()) {
        // A part added twice, or added to itself, is deleted once.
        QList<TParsedTransaction*> parts;
        parts.swap(m_extra->split);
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

TParsedAccount* TParsedTransaction::AssignAccount(
    TAccountRegistry& accounts, const QString& accountLabel, const QString& fileName)
{
    TParsedAccount* account = accounts.FindByLabel(accountLabel);
    if (!account)
        account = TParsedAccount::Create(accounts, fileName);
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

QString TParsedTransaction::Currency() const
{
    const QString& own = Read(m_extra, &ExtraFields::currency);
    if (!own.isEmpty() || !m_account)
        return own;
    return m_account->Currency();
}

// ---- splits ----

int TParsedTransaction::AddSplitTransaction(TParsedTransaction* part)
{
    if (!part)
        return -1;
    SetSplitParent(true);
    part->SetSplitPart(true);
    if (!m_extra)
        m_extra = std::make_unique<ExtraFields>();
    m_extra->split.append(part);
    return static_cast<int>(m_extra->split.size() - 1);
}

const QList<TParsedTransaction*>& TParsedTransaction::Split() const
{
    return m_extra ? m_extra->split : EmptySplit();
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
    return m_splitPart ? Read(m_extra, &ExtraFields::splitAmount) : Amount();
}

void TParsedTransaction::SetRate(double value)
{
    // The block's default is 1, not 0: a rate of 0 needs the block too.
    if (!m_extra && value != kUnitRate)
        m_extra = std::make_unique<ExtraFields>();
    if (m_extra)
        m_extra->rate = value;
    m_touched = true;
}

// ---- securities ----

void TParsedTransaction::RegisterSecurityByName(TSecurityRegistry& registry)
{
    const QString key = TSecurityRegistry::KeyOf(SecurityName());
    if (key.isEmpty())
        return;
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

// ---- payee, memo and category ----

void TParsedTransaction::SetPayee(const QString& value)
{
    m_payee = ReplaceSpecialChars(value);
    m_ownMappedPayee = false;
    if (m_variants)
        m_variants->mappedPayee.clear();
    m_touched = true;
}

void TParsedTransaction::SetMappedPayee(const QString& value)
{
    QString mapped = ReplaceSpecialChars(value);
    m_ownMappedPayee = mapped != m_payee;
    StoreRare(m_variants, &Variants::mappedPayee, m_ownMappedPayee ? mapped : QString());
    m_touched = true;
}

void TParsedTransaction::SetMemo(const QString& value)
{
    QString memo = ReplaceSpecialChars(value);
    if (m_ownRawMemo) {
        // A memo made equal to the raw memo shares it again ("a", then "a b" joined).
        if (memo == RawMemo()) {
            m_ownRawMemo = false;
            StoreRare(m_variants, &Variants::rawMemo, QString());
        }
    } else if (memo != m_memo) {
        // The raw memo that was the memo keeps the old text.
        StoreRare(m_variants, &Variants::rawMemo, m_memo);
        m_ownRawMemo = true;
    }
    m_memo = std::move(memo);
    m_hasMemo = true;
    m_touched = true;
}

void TParsedTransaction::SetRawMemo(const QString& value)
{
    QString raw = ReplaceSpecialChars(value);
    m_ownRawMemo = raw != m_memo;
    StoreRare(m_variants, &Variants::rawMemo, m_ownRawMemo ? raw : QString());
    m_touched = true;
}

QString TParsedTransaction::RawCategory() const
{
    return Trim(QString(RawJustCategory() + QStringLiteral(" /") + RawTag()));
}

void TParsedTransaction::SetRawCategory(const QString& value)
{
    StoreRare(m_cells, &Cells::rawJustCategory, ReplaceSpecialChars(value));
    m_hasCategory = true;
    m_touched = true;
}

void TParsedTransaction::SetRawTag(const QString& value)
{
    ChangeRare(m_extra, &ExtraFields::rawTag, NormalizeTags(value));
}

const QString& TParsedTransaction::ClassTag() const
{
    return RawClass().isEmpty() ? RawTag() : RawClass();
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

// ---- investments ----

void TParsedTransaction::SetRawInvestmentAction(const QString& value)
{
    StoreRare(m_investment, &InvestmentFields::rawInvestmentAction, value);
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

} // namespace ledrook
