/*
 * Each account registers itself with its registry on creation and leaves it on destruction,
 * updating the registry's label index whenever its name, ID or raw type changes the label. The
 * account lists its transactions by slot, and each transaction stores its own slot. A removal from
 * the middle leaves a null hole; holes are squeezed out lazily. The min/max date range is cached
 * and marked stale on removal, then recomputed on the next read.
 */
#include "model/ParsedAccount.h"

#include "common/DelphiString.h"
#include "model/AccountRegistry.h"
#include "model/ParsedTransaction.h"

#include <array>
#include <chrono>

namespace ledrook {

namespace {

struct TypeKeyword {
    const char16_t* keyword;
    // The numbers are indexes into kRawTypes: 1 chequing, 2 credit card, 3 cash, 4 investment, 7
    // credit line, 8 saving.
    quint8 type;
};

// Tested in this order; the first keyword found in the upper-cased text decides, so
// "DEBIT CARD" is a chequing account and "CASH MANAGEMENT VISA" a cash account.
constexpr std::array kTypeKeywords {
    TypeKeyword { u"DEBIT", 1 },
    TypeKeyword { u"BANK", 1 },
    TypeKeyword { u"CREDITUNION", 1 },
    TypeKeyword { u"CHECKING", 1 },
    TypeKeyword { u"CHEQUING", 1 },
    TypeKeyword { u"CASH", 3 },
    TypeKeyword { u"CREDITLINE", 7 },
    TypeKeyword { u"SAVING", 8 },
    TypeKeyword { u"INVESTMENT", 4 },
    TypeKeyword { u"INVST", 4 },
    TypeKeyword { u"VISA", 2 },
    TypeKeyword { u"MASTER", 2 },
    TypeKeyword { u"AMERICAN EXPRESS", 2 },
    TypeKeyword { u"CREDITCARD", 2 },
    TypeKeyword { u"CREDIT CARD", 2 },
    TypeKeyword { u"CCARD", 2 },
};

// Indexed by account type number; keywords never produce 5 or 6.
constexpr std::array<const char16_t*, 9> kRawTypes {
    u"UNKNOWN",
    u"CHEQUING",
    u"CREDITCARD",
    u"CASH",
    u"INVESTMENT",
    u"ASSET",
    u"LIABILITY",
    u"CREDITLINE",
    u"SAVING",
};

/// Below this many removed places the list is not worth squeezing.
constexpr qsizetype kMinHolesToCompact = 32;

qint64 TickCountMilliseconds()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// Returns a reference to one of the arguments, so both must outlive its use; the callers pass
// members.
const QString& TargetOrOwn(const QString& target, const QString& own)
{
    return target.isEmpty() ? own : target;
}

} // namespace

TParsedAccount* TParsedAccount::Create(TAccountRegistry& registry, const QString& fileName)
{
    return new TParsedAccount(registry, fileName);
}

TParsedAccount::TParsedAccount(TAccountRegistry& registry, const QString& fileName)
    : m_fileName(fileName)
    , m_label(GetAccountLabel(QString(), QString(), QString()))
    , m_registry(&registry)
{
    m_creationNumber = registry.Join(this);
    // The count already includes this account, so the third live account gets an ID such as "A3-"
    // followed by the steady-clock milliseconds.
    m_listID = u'A' + IntToStr(registry.Count()) + u'-' + IntToStr(TickCountMilliseconds());
}

TParsedAccount::~TParsedAccount()
{
    // The last place is never empty; each destructor takes its transaction out of the list.
    while (!m_transactions.isEmpty()) {
        TParsedTransaction* t = m_transactions.last();
        // A transaction held by a list is only detached, with no account; any other transaction is
        // deleted, and its destructor takes it out of this list.
        if (t->m_heldByList) {
            RemoveTransaction(t);
            t->m_account = nullptr;
        } else {
            delete t;
        }
    }
    m_registry->Leave(this);
    for (const Notifier& notify : m_notifiers)
        notify(this);
}

// Name "Main" and ID "42" give "Main:42"; either one alone is the whole label, then the raw type,
// then "Default".
QString TParsedAccount::GetAccountLabel(const QString& name, const QString& id, const QString& rawType)
{
    if (!name.isEmpty() && !id.isEmpty())
        return name + u':' + id;
    if (!id.isEmpty())
        return id;
    if (!name.isEmpty())
        return name;
    if (!rawType.isEmpty())
        return rawType;
    return QStringLiteral("Default");
}

quint8 TParsedAccount::GetAccountType(const QString& text)
{
    // Only ASCII letters are upper-cased, so the keywords match ASCII text in any case: "Debit
    // card" becomes "DEBIT CARD" and yields 1.
    const QString upper = UpperCaseAscii(text);
    for (const TypeKeyword& entry : kTypeKeywords) {
        if (upper.contains(QStringView(entry.keyword)))
            return entry.type;
    }
    return 0;
}

QString TParsedAccount::GetAccountRawType(int accountType)
{
    // Any number outside the table maps to "UNKNOWN".
    const bool known = accountType >= 0 && accountType < static_cast<int>(kRawTypes.size());
    return QString::fromUtf16(kRawTypes[known ? static_cast<size_t>(accountType) : 0]);
}

void TParsedAccount::AddTransaction(TParsedTransaction* t)
{
    // A null transaction, or one already listed here, is ignored, so adding twice does not list it
    // twice.
    if (!t || (t->m_account == this && t->m_accountSlot >= 0))
        return;
    // A transaction is listed by one account at most: a second list would keep a dangling
    // pointer once the transaction is destroyed.
    if (t->m_account && t->m_accountSlot >= 0)
        t->m_account->RemoveTransaction(t);
    // The slot is the transaction's index in the list, which lets RemoveSlot find it without a
    // search.
    t->m_accountSlot = static_cast<qint32>(m_transactions.size());
    m_transactions.append(t);
    t->m_account = this;
    UpdateMinMaxDateForTransaction(t);
}

void TParsedAccount::RemoveTransaction(TParsedTransaction* t)
{
    if (t && t->m_account == this && t->m_accountSlot >= 0) {
        // The range of a list that becomes empty stays as it was before this removal.
        if (m_transactions.size() - m_holes == 1)
            SettleDateRange();
        RemoveSlot(t->m_accountSlot);
        t->m_accountSlot = -1;
    }
    // The removed transaction may have held the min or max date, so the range is recomputed on the
    // next read.
    if (HasTransactions())
        m_rangeStale = true;
}

void TParsedAccount::RemoveSlot(qsizetype slot)
{
    // Removing the last slot also pops any holes before it, which keeps the last place never
    // empty.
    if (slot == m_transactions.size() - 1) {
        m_transactions.removeLast();
        while (!m_transactions.isEmpty() && !m_transactions.last()) {
            m_transactions.removeLast();
            --m_holes;
        }
        return;
    }
    m_transactions[slot] = nullptr;
    ++m_holes;
    // With 100 places, squeezing starts at 51 holes: above 32 and more than half of the list.
    if (m_holes > kMinHolesToCompact && m_holes * 2 > m_transactions.size())
        Compact();
}

// Runs on a const object, so the list and hole count must be mutable; each kept transaction gets
// its new index as its slot.
void TParsedAccount::Compact() const
{
    qsizetype kept = 0;
    for (TParsedTransaction* t : std::as_const(m_transactions)) {
        if (!t)
            continue;
        t->m_accountSlot = static_cast<qint32>(kept);
        m_transactions[kept++] = t;
    }
    m_transactions.resize(kept);
    m_holes = 0;
}

const QList<TParsedTransaction*>& TParsedAccount::Transactions() const
{
    // Squeezing before handing out the list means callers never see a null entry.
    if (m_holes > 0)
        Compact();
    return m_transactions;
}

void TParsedAccount::RefreshMinMaxDate()
{
    m_rangeStale = true;
    SettleDateRange();
}

void TParsedAccount::SettleDateRange() const
{
    if (!m_rangeStale)
        return;
    m_rangeStale = false;
    m_minDate = kNoDate;
    m_maxDate = kNoDate;
    for (const TParsedTransaction* t : std::as_const(m_transactions)) {
        if (!t)
            continue;
        // kNoDate marks an empty range, so the first dated transaction always becomes the minimum.
        if (t->Date() < m_minDate || m_minDate == kNoDate)
            m_minDate = t->Date();
        if (t->Date() > m_maxDate)
            m_maxDate = t->Date();
    }
}

void TParsedAccount::UpdateMinMaxDateForTransaction(const TParsedTransaction* t)
{
    // Settling first means the new date widens a current range rather than a stale one that a
    // later recompute would overwrite.
    SettleDateRange();
    if (m_minDate == kNoDate || m_minDate > t->Date())
        m_minDate = t->Date();
    if (t->Date() > m_maxDate)
        m_maxDate = t->Date();
}

TDate TParsedAccount::MinDate() const
{
    SettleDateRange();
    return m_minDate;
}

TDate TParsedAccount::MaxDate() const
{
    SettleDateRange();
    return m_maxDate;
}

QString TParsedAccount::GetAccountID() const
{
    if (m_accountID.isEmpty())
        return m_subAccountID;
    // Account "12" and sub-account "7" give "12-7"; equal values give "12" once; an empty account
    // ID gives the sub-account alone.
    if (!m_subAccountID.isEmpty() && m_subAccountID != m_accountID)
        return m_accountID + u'-' + m_subAccountID;
    return m_accountID;
}

const QString& TParsedAccount::FinalAccountName() const
{
    return TargetOrOwn(m_targetAccountName, m_accountName);
}

const QString& TParsedAccount::FinalAccountID() const
{
    return TargetOrOwn(m_targetAccountID, m_accountID);
}

const QString& TParsedAccount::FinalAccountRawType() const
{
    return TargetOrOwn(m_targetAccountRawType, m_accountRawType);
}

quint8 TParsedAccount::FinalAccountType() const
{
    // A target raw type overrides the type, found through the same keyword table as any other
    // text.
    return m_targetAccountRawType.isEmpty() ? m_accountType : GetAccountType(m_targetAccountRawType);
}

void TParsedAccount::SetAccountName(const QString& value)
{
    // An unchanged value skips relabelling, so the registry's revision only moves on a real
    // change.
    if (value == m_accountName)
        return;
    m_accountName = value;
    Relabel();
}

void TParsedAccount::SetAccountID(const QString& value)
{
    if (value == m_accountID)
        return;
    m_accountID = value;
    Relabel();
}

void TParsedAccount::SetAccountRawType(const QString& value)
{
    if (value == m_accountRawType)
        return;
    m_accountRawType = value;
    Relabel();
}

void TParsedAccount::Relabel()
{
    const QString oldLabel = m_label;
    m_label = GetAccountLabel(m_accountName, m_accountID, m_accountRawType);
    // The registry needs the old label to remove the exact old entry from its multi-hash before
    // indexing the new one.
    if (m_label != oldLabel)
        m_registry->Relabel(this, oldLabel);
}

} // namespace ledrook
