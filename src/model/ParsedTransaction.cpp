/*
 * Implements the transaction record's pooled allocation, its account membership, the ownership of
 * split parts, security registration and the setters whose storage depends on the value. Records
 * and their side blocks come from one pool per type, and these pools live for the whole program.
 * Account changes go through `MoveToAccount`, which takes the record out of the old account's list
 * before the new account lists it. `SetDate` settles the account's postponed range recomputation
 * before the date changes and widens the range afterwards. Rare fields go through `StoreRare`, so
 * a default value makes no block; the raw memo, mapped payee and initiated date keep their own
 * copy only while they differ from their inline counterpart.
 */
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

// `Split` returns a reference, so a record without an extra block needs a lasting shared empty
// list to refer to.
const QList<TParsedTransaction*>& EmptySplit()
{
    static const QList<TParsedTransaction*> empty;
    return empty;
}

/// Tags are joined by " /" however the commas were spaced.
QString NormalizeTags(const QString& value)
{
    // Each spaced comma form becomes a bare comma, then every comma becomes " /": "x , y" becomes
    // "x,y", then "x /y".
    QString tags = ReplaceSpecialChars(value);
    tags = ReplaceAll(tags, u" , ", u",");
    tags = ReplaceAll(tags, u", ", u",");
    tags = ReplaceAll(tags, u" ,", u",");
    return ReplaceAll(tags, u",", u" /");
}

// Never destroyed: transactions held by static objects may be deleted after they would be.
template <typename Record> TRecordPool& PoolOf()
{
    // The pool hands out fixed blocks of this size and alignment; the function-local static is
    // created once, on first use.
    static TRecordPool* const pool = new TRecordPool(sizeof(Record), alignof(Record));
    return *pool;
}

} // namespace

void* TParsedTransaction::operator new(std::size_t size)
{
    // The pool's block size is fixed, so a request of any other size would not fit in what it
    // hands out.
    Q_ASSERT(size == sizeof(TParsedTransaction));
    return PoolOf<TParsedTransaction>().Allocate();
}

void TParsedTransaction::operator delete(void* record)
{
    PoolOf<TParsedTransaction>().Free(record);
}

template <typename Block> void* TParsedTransaction::Pooled<Block>::operator new(std::size_t size)
{
    Q_ASSERT(size == sizeof(Block));
    return PoolOf<Block>().Allocate();
}

template <typename Block> void TParsedTransaction::Pooled<Block>::operator delete(void* block)
{
    PoolOf<Block>().Free(block);
}

// The pooled operators are defined only in this file, so both block types are instantiated here
// for the `make_unique` calls in the header's inline helpers.
template struct TParsedTransaction::Pooled<TParsedTransaction::Cells>;
template struct TParsedTransaction::Pooled<TParsedTransaction::SideFields>;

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
    // The parts are swapped out before any is deleted. Sorting by address and dropping duplicates
    // deletes each distinct part once and never the record itself.
    if (HasBlock(&SideFields::extra) && !m_side->extra->split.isEmpty()) {
        // A part added twice, or added to itself, is deleted once.
        QList<TParsedTransaction*> parts;
        parts.swap(m_side->extra->split);
        std::sort(parts.begin(), parts.end());
        parts.erase(std::unique(parts.begin(), parts.end()), parts.end());
        for (TParsedTransaction* part : parts) {
            if (part != this)
                delete part;
        }
    }
    // Leaving the account last keeps the account from holding a pointer to a destroyed record.
    if (m_account)
        m_account->RemoveTransaction(this);
}

// ---- accounts ----

void TParsedTransaction::MoveToAccount(TParsedAccount* account)
{
    // For the same account nothing is removed or added, so the record keeps its place but is still
    // marked touched. A differing `account` must not be null: `SwitchAccount` filters null, and
    // `AssignAccount` always has an account.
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
    // Only an exact label match is reused; otherwise a new empty account for `fileName` joins the
    // registry.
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
    // A currency of the record's own wins even when it has an account; an empty one falls back to
    // the account's currency.
    const QString& own = Read(&SideFields::extra, &ExtraFields::currency);
    if (!own.isEmpty() || !m_account)
        return own;
    return m_account->Currency();
}

// ---- splits ----

int TParsedTransaction::AddSplitTransaction(TParsedTransaction* part)
{
    // A null part leaves both flags unchanged. Otherwise the returned index is the part's place in
    // the list: the third part added returns 2.
    if (!part)
        return -1;
    SetSplitParent(true);
    part->SetSplitPart(true);
    std::unique_ptr<ExtraFields>& extra = Side().extra;
    if (!extra)
        extra = std::make_unique<ExtraFields>();
    extra->split.append(part);
    return static_cast<int>(extra->split.size() - 1);
}

const QList<TParsedTransaction*>& TParsedTransaction::Split() const
{
    return HasBlock(&SideFields::extra) ? m_side->extra->split : EmptySplit();
}

double TParsedTransaction::GetSplitAmounts(int part) const
{
    const QList<TParsedTransaction*>& parts = Split();
    // An out-of-range index reads 0 instead of failing.
    return part >= 0 && part < parts.size() ? parts[part]->SplitAmount() : 0;
}

QString TParsedTransaction::GetSplitCategory(int part) const
{
    const QList<TParsedTransaction*>& parts = Split();
    return part >= 0 && part < parts.size() ? parts[part]->RawCategory() : QString();
}

double TParsedTransaction::SplitAmount() const
{
    // A part without an extra block reads the block default of 0 here, not its `Amount`.
    if (m_splitParent)
        return 0;
    return m_splitPart ? Read(&SideFields::extra, &ExtraFields::splitAmount) : Amount();
}

void TParsedTransaction::SetRate(double value)
{
    // The block's default is 1, not 0: a rate of 0 needs the block too.
    if (!HasBlock(&SideFields::extra) && value != kUnitRate)
        Side().extra = std::make_unique<ExtraFields>();
    // The block can still be absent only when `value` is 1, which is what an absent block already
    // reads.
    if (HasBlock(&SideFields::extra))
        m_side->extra->rate = value;
    m_touched = true;
}

// ---- securities ----

void TParsedTransaction::RegisterSecurityByName(TSecurityRegistry& registry)
{
    // An empty key registers nothing and assigns no ID or type.
    const QString key = TSecurityRegistry::KeyOf(SecurityName());
    if (key.isEmpty())
        return;
    TSecurity* security = registry.Find(key);
    // A new security takes the name and any ticker. For a known one, a non-empty ticker on the
    // record overwrites the registry's; otherwise the record adopts the registry's ticker.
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
    // The ID and type are copied in all three branches.
    SetSecurityID(security->ID);
    SetSecurityType(security->TypeID);
}

// ---- amounts and dates ----

void TParsedTransaction::SetAmountIn(double value)
{
    // `AmountOut` is left as it was, so `Amount` is still the difference of both.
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
    // -12.5 gives in 0 and out 12.5; 0 takes the else branch, and both then read as zero.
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
    // This is read before `m_date` changes because, without its own copy, `InitiatedDate` is
    // `m_date`. With date kNoDate, `SetDate(D1)` stores D1 as initiated without a block; a later
    // `SetDate(D2)` keeps D1 in the side block.
    const TDate initiated = InitiatedDate();
    m_date = value;
    StoreInitiatedDate(initiated == kNoDate ? value : initiated);
    if (m_account)
        m_account->UpdateMinMaxDateForTransaction(this);
    m_touched = true;
}

void TParsedTransaction::SetInitiatedDate(TDate value)
{
    StoreInitiatedDate(value);
    m_touched = true;
}

void TParsedTransaction::StoreInitiatedDate(TDate value)
{
    // Most rows keep the first date they were given: they need no side block for it.
    m_ownInitiatedDate = value != m_date;
    if (m_ownInitiatedDate)
        Side().initiatedDate = value;
}

void TParsedTransaction::SetTransactionType(int value)
{
    Q_ASSERT(value >= 0 && value <= 2);
    m_transactionType = static_cast<qint8>(value);
    m_touched = true;
}

void TParsedTransaction::SetSourceLine(int value)
{
    // A 0 makes no side block, but once a block exists 0 is stored, overwriting an earlier line.
    if (m_side || value != 0)
        Side().sourceLine = value;
}

bool TParsedTransaction::HasDoubt(TDoubtKind kind) const
{
    const QList<TDoubt>& doubts = Doubts();
    return std::any_of(doubts.begin(), doubts.end(), [kind](const TDoubt& doubt) { return doubt.kind == kind; });
}

void TParsedTransaction::AddDoubt(TDoubtKind kind, const QString& detail)
{
    // The first detail of a kind stays; later details of that kind are dropped.
    if (HasDoubt(kind))
        return;
    if (!HasBlock(&SideFields::extra))
        Side().extra = std::make_unique<ExtraFields>();
    m_side->extra->doubts.append(TDoubt { kind, detail });
}

void TParsedTransaction::RemoveDoubts(TDoubtKind kind)
{
    if (HasBlock(&SideFields::extra))
        m_side->extra->doubts.removeIf([kind](const TDoubt& doubt) { return doubt.kind == kind; });
}

// ---- payee, memo and category ----

void TParsedTransaction::SetPayee(const QString& value)
{
    m_payee = ReplaceSpecialChars(value);
    // The mapped payee follows the new payee again, and its stored copy is emptied.
    m_ownMappedPayee = false;
    if (HasBlock(&SideFields::variants))
        m_side->variants->mappedPayee.clear();
    m_touched = true;
}

void TParsedTransaction::SetMappedPayee(const QString& value)
{
    QString mapped = ReplaceSpecialChars(value);
    // A mapped payee equal to the payee stores an empty text, which makes no block, or clears an
    // existing one.
    m_ownMappedPayee = mapped != m_payee.View();
    StoreRare(&SideFields::variants, &Variants::mappedPayee, m_ownMappedPayee ? mapped : QString());
    m_touched = true;
}

void TParsedTransaction::SetMemo(const QString& value)
{
    QString memo = ReplaceSpecialChars(value);
    // This is compared before anything is stored, because the raw-memo branch below reads the old
    // `m_memo`.
    const bool unchanged = memo == m_memo.View();
    if (m_ownRawMemo) {
        // A memo made equal to the raw memo shares it again ("a", then "a b" joined).
        if (memo == RawMemo()) {
            m_ownRawMemo = false;
            StoreRare(&SideFields::variants, &Variants::rawMemo, QString());
        }
    } else if (!unchanged) {
        // The raw memo that was the memo keeps the old text.
        StoreRare(&SideFields::variants, &Variants::rawMemo, m_memo.ToString());
        m_ownRawMemo = true;
    }
    // An equal memo keeps its storage, which may be more compact than the new text's; an
    // empty one is taken, so that a null memo becomes an empty one.
    if (!unchanged || memo.isEmpty())
        m_memo = memo;
    // `HasMemo` is set even for an empty memo.
    m_hasMemo = true;
    m_touched = true;
}

void TParsedTransaction::SetRawMemo(const QString& value)
{
    QString raw = ReplaceSpecialChars(value);
    // A raw memo equal to the memo shares it; otherwise it is kept in the variants block.
    m_ownRawMemo = raw != m_memo.View();
    StoreRare(&SideFields::variants, &Variants::rawMemo, m_ownRawMemo ? raw : QString());
    m_touched = true;
}

QString TParsedTransaction::RawCategory() const
{
    return Trim(QString(RawJustCategory() + QStringLiteral(" /") + RawTag()));
}

void TParsedTransaction::SetRawCategory(const QString& value)
{
    // An empty cell makes no block, yet `HasCategory` still becomes true.
    StoreRare(&SideFields::cells, &Cells::rawJustCategory, ReplaceSpecialChars(value));
    m_hasCategory = true;
    m_touched = true;
}

void TParsedTransaction::SetRawTag(const QString& value)
{
    ChangeRare(&SideFields::extra, &ExtraFields::rawTag, NormalizeTags(value));
}

const QString& TParsedTransaction::ClassTag() const
{
    return RawClass().isEmpty() ? RawTag() : RawClass();
}

QString TParsedTransaction::Notes() const
{
    return Trim(QString(Memo() + u' ' + Reference2()));
}

QString TParsedTransaction::NotesWithoutCategory() const
{
    // When the payee and the memo are not both set, `Description` picks the payee, or else the
    // memo.
    if (!m_payee.isEmpty() && !m_memo.isEmpty())
        return Payee() + QStringLiteral(": ") + Memo();
    return Description();
}

// ---- investments ----

void TParsedTransaction::SetRawInvestmentAction(const QString& value)
{
    StoreRare(&SideFields::investment, &InvestmentFields::rawInvestmentAction, value);
}

double TParsedTransaction::Price() const
{
    // A stored non-zero price wins. Otherwise, for amount -100, commission 0 and quantity 3: 100 /
    // 3 * 10000 = 333333.33, which rounds to 333333, giving 33.3333. The absolute values make buys
    // and sells give the same positive price.
    const double stored = Read(&SideFields::investment, &InvestmentFields::price);
    if (stored != 0 || Quantity() == 0 || Amount() == 0)
        return stored;
    const double unitPrice = (std::fabs(Amount()) - std::fabs(Commission())) / std::fabs(Quantity());
    // Rounded to 4 decimals, halves to the even neighbour (the default rounding mode).
    return std::nearbyint(unitPrice * 10000) / 10000;
}

} // namespace ledrook
