/*
 * Reads one table row into a transaction, using column positions that the constructor resolves
 * once from the layout's field names. `Fill` runs in two stages. `FillCells` reads only the row's
 * own cells: indicator, check, amount, payee, memo and other texts and numbers. `FillInOrder` then
 * does the steps that depend on earlier rows or touch the shared store: the date (through the
 * shared date cache), securities, the account (through a last-account cache), splits and
 * investment details. The order matters: amount signing needs the indicator, the payee and memo
 * reuse the check number, and dating from text needs the amount, payee and memo.
 */
#include "reading/RowFiller.h"

#include "common/DelphiString.h"
#include "model/TransactionList.h"
#include "model/ParsedAccount.h"
#include "model/ParsedTransaction.h"
#include "reading/AmountHelper.h"
#include "reading/DateHelper.h"
#include "reading/DecimalStyle.h"
#include "reading/KeywordLists.h"
#include "reading/ParserCommons.h"
#include "reading/PendingRows.h"
#include "reading/RowLoader.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace ledrook {

namespace {

/// From this number up, a numeric indicator is a debit (as in BAI2 transaction type codes).
constexpr int kFirstNumericDebitCode = 400;

// Upper-cased in full: banks write "Débito" and "Obciążenie" as often as in capitals.
bool IsDebitIndicator(const QString& value)
{
    // Wrapping the value in commas lets it match only a whole entry of the comma-separated code
    // list, not part of a longer one. Text that is no number converts to 0, so only numeric codes
    // pass the second test: "495" is a debit, "175" is not.
    const QString code = u',' + value.toUpper() + u',';
    return QStringView(keywords::kDebitCodes).contains(code)
        || StrToIntDef(value, 0) >= kFirstNumericDebitCode;
}

bool IsCreditIndicator(const QString& value)
{
    const QString code = u',' + value.toUpper() + u',';
    return QStringView(keywords::kCreditCodes).contains(code);
}

/// A signed amount: money out when negative, else money in.
void StoreSignedAmount(TParsedTransaction& t, double value)
{
    // Zero counts as money in. For example, -12.5 stores 12.5 out and 0 in.
    if (value < 0) {
        t.SetAmountOut(-value);
        t.SetAmountIn(0);
    } else {
        t.SetAmountOut(0);
        t.SetAmountIn(value);
    }
}

bool ParseLenient(const QString& text, double& value)
{
    return ParseAmount(text, value, false);
}

/// A currency cell holds three characters that are no number.
bool LooksLikeCurrencyCell(const QString& value)
{
    // "USD" passes. "840" fails because it converts to a number, and "EURO" fails on length.
    int number = 0;
    return value.size() == 3 && !TryStrToInt(value, number);
}

/// The security a memo such as "ACME CORP CL A SHARES" names: the text before the first of
/// these markers (or of an "@" already there). False when there is none.
bool SecurityNameFromMemo(const QString& rawMemo, QString& name)
{
    // For "ACME CORP CL A SHARES", " CL A " becomes "@", giving "ACME CORP@SHARES", and the name
    // is "ACME CORP". The surrounding spaces keep the markers from matching inside words.
    QString text = UpperCaseAscii(rawMemo);
    for (const char16_t* marker : { u" WASH SALE ", u" SPONS ADR ", u" CL A " })
        text = ReplaceFirst(text, marker, u"@");
    const qsizetype at = text.indexOf(u'@');
    if (at < 0)
        return false;
    name = Trim(QStringView(text).left(at));
    return true;
}

QString NormalizedInvestmentAction(const QString& action)
{
    const QString upper = UpperCaseAscii(action);
    if (upper == u"SALE" || upper == u"SOLD")
        return QStringLiteral("SELL");
    if (upper == u"PURCHASE" || upper == u"BOUGHT")
        return QStringLiteral("BUY");
    return action;
}

void FillInvestmentDetails(TParsedTransaction& t)
{
    // With neither a price nor a quantity, the row is no investment and keeps its fields as
    // written.
    if (t.Price() == 0 && t.Quantity() == 0)
        return;
    if (t.SecurityName().isEmpty() && !t.RawMemo().isEmpty()) {
        QString name;
        if (SecurityNameFromMemo(t.RawMemo(), name))
            t.SetSecurityName(name);
    }
    if (t.InvestmentAction().isEmpty()
        && QStringView(u"BUY,SELL,PURCHASE,SALE,").contains(UpperCaseAscii(t.TransType()) + u','))
        t.SetInvestmentAction(t.TransType());
    // Runs after the copy from the transaction type, so a copied "Sold" also becomes "SELL".
    const QString action = NormalizedInvestmentAction(t.InvestmentAction());
    if (action != t.InvestmentAction())
        t.SetInvestmentAction(action);
    // With a security but no action, the amount's sign decides: positive is BUY, negative is SELL,
    // and zero leaves the action empty.
    if (!t.SecurityName().isEmpty() && t.InvestmentAction().isEmpty()) {
        if (t.Amount() > 0)
            t.SetInvestmentAction(QStringLiteral("BUY"));
        else if (t.Amount() < 0)
            t.SetInvestmentAction(QStringLiteral("SELL"));
    }
    // Once an action is known, the sign lives in the action, so quantity and price are kept
    // unsigned.
    t.SetQuantity(std::fabs(t.Quantity()));
    t.SetPrice(std::fabs(t.Price()));
}

} // namespace

TRowFiller::TRowFiller(const QStringList& names, const TCSVConfig& conf, const QString& label,
    TTransactionList& store, TAmountStyle amountStyle)
    : m_label(label)
    , m_store(store)
    , m_dateFormat(conf.CDateFormat)
    , m_defaultAccountLabel(TParsedAccount::GetAccountLabel(QString(), QString(), QString()))
    , m_amountStyle(amountStyle)
{
    const TColumnIndex columns(names);
    const auto resolve = [&columns](const QString& field) { return ResolveColumn(columns, field); };
    m_date = resolve(conf.DateField);
    m_indicator = resolve(conf.ColumnTypeField);
    m_check = resolve(conf.CheckField);
    m_reference = resolve(conf.ReferenceField);
    m_reference2 = resolve(conf.Reference2Field);
    m_amount = resolve(conf.AmountField);
    m_amountIn = resolve(conf.AmountInField);
    m_amountOut = resolve(conf.AmountOutField);
    // If only one of the in/out columns is named, they are separate. If neither is named, they are
    // not. If both are named, they are separate unless the names are equal ignoring case. So
    // "Credit"/"Debit" gives true and "Amount"/"Amount" gives false.
    m_separateInOut = !m_amountIn.set || !m_amountOut.set
        ? m_amountIn.set != m_amountOut.set
        : !SameText(conf.AmountInField, conf.AmountOutField);
    m_name = resolve(conf.NameField);
    m_memo = resolve(conf.MemoField);
    // Narrative1, Narrative2, Narrative3 make one memo; generic names (Field1) do not.
    m_memoJoins = conf.MemoField.endsWith(u'1') && !conf.MemoField.startsWith(u"Field");
    if (m_memoJoins) {
        const QString base = conf.MemoField.chopped(1);
        // Collects base2, base3, ... until a number is missing. With Narrative2 and Narrative4 but
        // no Narrative3, only Narrative2 joins.
        for (int k = 2;; ++k) {
            const int index = columns.IndexOf(base + QString::number(k));
            if (index < 0)
                break;
            m_memoContinuations.push_back(index);
        }
    }
    // Entry i here uses pool `texts[i]` in `FillTextsAndNumbers`, so both arrays must keep the
    // same size.
    m_texts = { {
        { resolve(conf.CategoryField), &TParsedTransaction::SetRawCategory },
        { resolve(conf.TagField), &TParsedTransaction::SetRawTag },
        { resolve(conf.ParentClassField), &TParsedTransaction::SetParentClass },
        { resolve(conf.ClassField), &TParsedTransaction::SetRawClass },
        { resolve(conf.IIFTypeField), &TParsedTransaction::SetIIFType },
        { resolve(conf.InvItemFIeld), &TParsedTransaction::SetInvItem },
        { resolve(conf.AddressField), &TParsedTransaction::SetAddress },
        { resolve(conf.ClearedField), &TParsedTransaction::SetCleared },
        { resolve(conf.ReimbursedField), &TParsedTransaction::SetReimbursed },
        { resolve(conf.InvestmentActionField), &TParsedTransaction::SetInvestmentAction },
    } };
    m_securityName = resolve(conf.SecurityNameField);
    m_ticker = resolve(conf.TickerField);
    // Only the commission is stored without its sign.
    m_numbers = { {
        { resolve(conf.PriceField), &TParsedTransaction::SetPrice, false },
        { resolve(conf.QuantityField), &TParsedTransaction::SetQuantity, false },
        { resolve(conf.CommissionField), &TParsedTransaction::SetCommission, true },
        { resolve(conf.AmountTransferredField), &TParsedTransaction::SetAmountTransferred, false },
        { resolve(conf.BalanceField), &TParsedTransaction::SetBalance, false },
    } };
    m_bankId = resolve(conf.BankIDField);
    m_accountName = resolve(conf.AccountField);
    m_accountId = resolve(conf.AccountIDField);
    m_currency = resolve(conf.CurrencyField);
    m_accountType = resolve(conf.AccountTypeField);
    // Split s is stored at index s-1 together with its field name, which becomes the raw category
    // of the split part.
    for (int s = 1; s <= kSplitFieldCount; ++s) {
        const QString& field = SplitField(conf, s);
        m_splits[static_cast<size_t>(s - 1)] = { resolve(field), field };
    }
}

TRowFiller::Result TRowFiller::Fill(const QStringList& row, TParsedTransaction& t) const
{
    // Uses the member pools, so this path serves one thread. Concurrent callers use `FillCells`
    // with their own pools.
    FillCells(row, t, m_pools);
    return FillInOrder(row, t);
}

void TRowFiller::FillCells(const QStringList& row, TParsedTransaction& t, CellPools& pools) const
{
    FillIndicator(row, t, pools);
    FillCheckAndReferences(row, t);
    FillAmount(row, t, pools);
    FillPayeeAndMemo(row, t);
    FillTextsAndNumbers(row, t, pools);
}

TRowFiller::Result TRowFiller::FillInOrder(const QStringList& row, TParsedTransaction& t) const
{
    const bool dated = FillDate(row, t);
    FillSecurities(row, t);
    TParsedAccount* account = FindAccount(row);
    FillSplits(row, t);
    FillInvestmentDetails(t);
    // With no date column every row is dated today, so only an unset row is dropped then.
    // Otherwise a row needs a date, an amount or a quantity.
    const bool keep = t.isTouched() && (t.Date() != kNoDate || t.Amount() != 0 || t.Quantity() != 0);
    return { keep, account, !dated };
}

bool TRowFiller::FillDate(const QStringList& row, TParsedTransaction& t) const
{
    if (!m_date.set) {
        t.SetDate(Today());
        return true;
    }
    QString raw;
    TDate date = kNoDate;
    const QString cell = CellValue(row, m_date);
    // The raw text is stored even when the read fails, so a later re-read in another date order
    // can still use it.
    const bool read = m_dates.Convert(cell, m_dateFormat, date, raw);
    t.SetRawDate(raw);
    if (read) {
        t.SetDate(date);
        return true;
    }
    // An empty date cell dates a row from its text only when it moves money: a line that
    // continues the memo above is no transaction of its own.
    const bool pending = IsPendingWord(cell);
    // A failed read of a non-empty, non-pending cell, or an empty cell on a row moving no money,
    // leaves the row undated but not pending.
    if (!pending && !(cell.isEmpty() && t.Amount() != 0))
        return true;
    // Read again as every date cell is, so that it carries the same time of day.
    QString found;
    // Looks for an ISO date in the payee and memo, read in the third default order. If none is
    // found, a pending row is dropped (false), while an empty cell on a money row stays undated.
    if (!IsoDateInText(QString(t.RawName() + u' ' + t.RawMemo()), date, found)
        || !TDateHelper::ConvertDateInOrder(found, date, TDateHelper::GetDefaultDateFormats()[2]))
        return !pending;
    // No raw date: a date that is not the date cell's neither tells nor follows its order.
    t.SetRawDate(QString());
    t.SetDate(date);
    t.AddDoubt(TDoubtKind::Pending,
        cell.isEmpty() ? QStringLiteral("the date cell is empty: dated %1 from the row's text").arg(found)
                       : QStringLiteral("the date cell says \"%1\": dated %2 from the row's text").arg(cell, found));
    return true;
}

const TRowFiller::IndicatorKind& TRowFiller::KindOfIndicator(const QString& value, CellPools& pools)
{
    // Indicator columns repeat a few codes; a column of unique texts stops adding at this size.
    constexpr qsizetype kDistinctIndicators = 8192;
    // Caches what each distinct indicator text means, so each text is checked against the code
    // lists once per pool.
    const auto known = pools.indicatorKinds.constFind(value);
    if (known != pools.indicatorKinds.constEnd())
        return *known;
    IndicatorKind kind { value, IsDebitIndicator(value), IsCreditIndicator(value) };
    // Past the limit, the answer lives in `unpooledIndicator`, which the next unpooled value
    // overwrites. Use the returned reference before calling again with the same pools.
    if (pools.indicatorKinds.size() >= kDistinctIndicators) {
        pools.unpooledIndicator = std::move(kind);
        return pools.unpooledIndicator;
    }
    return *pools.indicatorKinds.insert(value, std::move(kind));
}

void TRowFiller::FillIndicator(const QStringList& row, TParsedTransaction& t, CellPools& pools) const
{
    const QString value = CellValue(row, m_indicator);
    if (value.isEmpty())
        return;
    const IndicatorKind& kind = KindOfIndicator(value, pools);
    t.SetTransType(kind.text);
    // Every other value, a credit code or not, marks a credit.
    t.SetTransactionType(kind.debit ? kDebitRow : kCreditRow);
    if (!kind.debit && !kind.credit)
        t.AddDoubt(TDoubtKind::UnknownIndicator,
            QStringLiteral("%1 is no debit or credit code: the written sign stands").arg(kind.text));
}

void TRowFiller::FillCheckAndReferences(const QStringList& row, TParsedTransaction& t) const
{
    QString check = CellValue(row, m_check);
    // "0" counts as no check number. Quotes are stripped, so "'1234" becomes "1234", and the
    // extracted number is preferred when there is one.
    if (!check.isEmpty() && check != u"0") {
        check.remove(u'\'');
        check.remove(u'"');
        const QString number = ExtractCheckNumber(check);
        t.SetCheckNum(number.isEmpty() ? check : number);
    }
    const QString reference = CellValue(row, m_reference);
    if (!reference.isEmpty())
        t.SetReference(reference);
    const QString reference2 = CellValue(row, m_reference2);
    if (!reference2.isEmpty())
        t.SetReference2(reference2);
}

void TRowFiller::FillAmount(const QStringList& row, TParsedTransaction& t, CellPools& pools) const
{
    double value = 0;
    // A money cell that holds text but no amount marks the row as not read completely.
    const auto read = [this, &row, &t, &value](const TRowColumn& column) {
        const QString cell = CellValue(row, column);
        if (ParseLenient(cell, value)) {
            if (m_amountStyle == TAmountStyle::Assumed && ReadsEitherWay(cell))
                t.AddDoubt(TDoubtKind::AmountStyleAssumed,
                    QStringLiteral("%1 read as %2").arg(cell, QString::number(value, 'f', 2)));
            return true;
        }
        if (!cell.isEmpty())
            t.SetAmountUnread(true);
        return false;
    };
    // Each column is read on its own, so a row may carry both money in and money out.
    if (!m_amount.set && m_separateInOut) {
        // The sign written in a debit or credit column is dropped.
        if (m_amountIn.set && read(m_amountIn))
            t.SetAmountIn(std::fabs(value));
        if (m_amountOut.set && read(m_amountOut))
            t.SetAmountOut(std::fabs(value));
        return;
    }
    // Used when a single amount column is named, or when in and out name the same column. If
    // neither is named, the column index is -1, the cell is empty, and nothing is stored.
    const TRowColumn column = m_amount.set ? m_amount : m_amountIn;
    if (!read(column))
        return;
    // A code that is no credit code ("K", "Payment") leaves the sign the bank wrote. A credit
    // code beside a written minus is a contradiction: the minus stands, unless the table turns
    // out to mark its credits with it (`LoadRows`).
    if (t.TransactionType() == kDebitRow)
        value = -std::fabs(value);
    else if (m_amount.set && value < 0 && t.TransactionType() == kCreditRow
        && KindOfIndicator(t.TransType(), pools).credit)
        t.AddDoubt(TDoubtKind::IndicatorContradictsSign,
            QStringLiteral("%1 marked %2").arg(QString::number(value, 'f', 2), t.TransType()));
    // The indicator text was pooled in `FillIndicator`, so this lookup finds it and adds nothing.
    StoreSignedAmount(t, value);
}

bool TRowFiller::WritesNegativeAmount(const QStringList& row) const
{
    double value = 0;
    // Reads the cell again because `FillAmount` has already forced debit amounts negative. This
    // tells whether the table itself writes the minus.
    return m_amount.set && ParseLenient(CellValue(row, m_amount), value) && value < 0;
}

void TRowFiller::FillPayeeAndMemo(const QStringList& row, TParsedTransaction& t) const
{
    if (m_name.set) {
        const QString payee = CellValue(row, m_name);
        if (!payee.isEmpty())
            t.SetRawName(payee);
        // Overwrites an empty or "N/A" check number with whatever the payee yields, which may be
        // empty.
        if (t.CheckNum().isEmpty() || SameText(t.CheckNum(), u"N/A"))
            t.SetCheckNum(ExtractCheckNumber(payee));
    }
    if (!m_memo.set)
        return;
    const QString memo = CellValue(row, m_memo);
    if (!memo.isEmpty()) {
        t.SetMemo(memo);
        t.SetRawMemo(memo);
    }
    if (m_memoJoins) {
        // Continuation cells are joined with single spaces, empty ones included: "CARD" and "SHOP"
        // become "CARD SHOP". The memo then takes the joined text.
        QString joined = t.RawMemo();
        for (const int index : m_memoContinuations) {
            joined += u' ';
            joined += CellValue(row, index);
        }
        t.SetRawMemo(joined);
        t.SetMemo(t.RawMemo());
    }
    // Only the memo column's own cell is searched here, not the joined text.
    if (t.CheckNum().isEmpty())
        t.SetCheckNum(ExtractCheckNumber(memo));
}

void TRowFiller::FillTextsAndNumbers(const QStringList& row, TParsedTransaction& t, CellPools& pools) const
{
    for (size_t i = 0; i < m_texts.size(); ++i) {
        const QString value = CellValue(row, m_texts[i].column);
        if (!value.isEmpty())
            (t.*m_texts[i].setter)(pools.texts[i].Shared(value));
    }
    for (const NumberColumn& number : m_numbers) {
        if (!number.column.set)
            continue;
        // A named number column always sets its field: an empty or unreadable cell gives 0.
        const double value = AmountOrZero(CellValue(row, number.column));
        (t.*number.setter)(number.absolute ? std::fabs(value) : value);
    }
}

void TRowFiller::FillSecurities(const QStringList& row, TParsedTransaction& t) const
{
    const QString securityName = CellValue(row, m_securityName);
    if (!securityName.isEmpty()) {
        t.SetSecurityName(securityName);
        t.SetSecurityType(QStringLiteral("INTERNAL"));
        // Run here rather than in `FillCells` because the securities list belongs to the shared
        // store.
        t.RegisterSecurityByName(m_store.Securities());
    }
    const QString ticker = CellValue(row, m_ticker);
    if (!ticker.isEmpty()) {
        t.SetTicker(ticker);
        t.RegisterSecurityByName(m_store.Securities());
    }
}

TParsedAccount* TRowFiller::FindAccount(const QStringList& row) const
{
    const QString bankId = CellValue(row, m_bankId);
    const QString name = CellValue(row, m_accountName);
    const QString number = CellValue(row, m_accountId);
    QString currency = CellValue(row, m_currency);
    // Only a three-character cell that is no number counts as a currency, so "840" or "Euro"
    // leaves it empty.
    if (!LooksLikeCurrencyCell(currency))
        currency.clear();
    const QString type = CellValue(row, m_accountType);
    const bool described
        = !bankId.isEmpty() || !name.isEmpty() || !number.isEmpty() || !currency.isEmpty() || !type.isEmpty();
    const QString label
        = described ? TParsedAccount::GetAccountLabel(name, number, type) : m_defaultAccountLabel;
    TAccountRegistry& accounts = m_store.Accounts();
    TParsedAccount* account = nullptr;
    // Reuses the previous row's account while the label is the same and no account has been added
    // or relabelled since, which skips the label search.
    if (m_lastAccount && m_lastAccountsRevision == accounts.Revision() && label == m_lastLabel) {
        account = m_lastAccount;
    } else {
        account = accounts.FindByLabel(label);
        if (!account)
            account = TParsedAccount::Create(accounts, m_label);
        // Taken before the updates below: one that relabels the account changes the revision.
        m_lastLabel = label;
        m_lastAccount = account;
        m_lastAccountsRevision = accounts.Revision();
    }
    if (!described)
        return account;
    // Every row that names the account updates it.
    account->SetAccountName(name);
    account->SetAccountRawType(type);
    if (!type.isEmpty())
        account->SetAccountType(TParsedAccount::GetAccountType(type));
    // If the type cell names no known type, the account name is tried instead.
    if (account->AccountType() == 0)
        account->SetAccountType(TParsedAccount::GetAccountType(name));
    account->SetBankID(bankId);
    account->SetAccountID(number);
    account->SetCurrency(currency);
    return account;
}

void TRowFiller::FillSplits(const QStringList& row, TParsedTransaction& t) const
{
    for (int s = 1; s <= kSplitFieldCount; ++s) {
        const SplitColumn& split = m_splits[static_cast<size_t>(s - 1)];
        if (!split.column.set)
            continue;
        // Every named split column adds a part, even when its cell is empty. Only the first part
        // carries the date, and the part's ownership passes to `t`.
        auto part = std::make_unique<TParsedTransaction>();
        part->SetCategory(s);
        if (s == 1)
            part->SetDate(t.Date());
        part->SetRawCategory(split.name);
        part->SetRawName(t.RawName());
        double value = 0;
        if (ParseLenient(CellValue(row, split.column), value))
            part->SetSplitAmount(value);
        t.AddSplitTransaction(part.release());
    }
}

bool FillTransactionFromRow(int /*lineIndex*/, const QStringList& names, const QStringList& row,
    TParsedTransaction& t, const QString& label, const TCSVConfig& conf, TTransactionList& store)
{
    // Builds a new filler for this one row, so columns are resolved again and no date or account
    // cache carries over. Amounts are read as Proven.
    const TRowFiller::Result result = TRowFiller(names, conf, label, store).Fill(row, t);
    t.SwitchAccount(result.account);
    return result.keep && !result.pendingUndated;
}

} // namespace ledrook
