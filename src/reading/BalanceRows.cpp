#include "reading/BalanceRows.h"

#include "model/ParsedTransaction.h"
#include "model/TransactionList.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace ledrook {

namespace {

// Case-folded; a phrase matches at the start of a description, followed by no letter.
constexpr const char16_t* kBalancePhrases[] = { u"opening balance", u"closing balance", u"beginning balance",
    u"ending balance", u"previous balance", u"available balance", u"balance brought forward",
    u"balance carried forward", u"balance forward", u"saldo anterior", u"saldo inicial", u"saldo final",
    u"saldo de apertura", u"saldo iniziale", u"saldo finale", u"saldo precedente", u"anfangssaldo",
    u"endsaldo", u"schlusssaldo", u"alter kontostand", u"neuer kontostand", u"solde initial", u"solde final",
    u"solde précédent", u"ancien solde", u"nouveau solde", u"beginsaldo", u"eindsaldo", u"openingsaldo",
    u"likutis pradžiai", u"likutis pabaigai", u"saldo początkowe", u"saldo końcowe", u"входящий остаток",
    u"исходящий остаток", u"остаток на начало", u"остаток на конец", u"期初余额", u"期末余额" };
constexpr const char16_t* kTurnoverPhrases[] = { u"apyvarta", u"turnover", u"total debits", u"total credits",
    u"umsatzsumme", u"obroty", u"обороты", u"totale movimenti" };

bool StartsWithPhrase(const QString& folded, const char16_t* phrase)
{
    const QStringView p(phrase);
    if (!folded.startsWith(p))
        return false;
    return folded.size() == p.size() || !folded.at(p.size()).isLetter();
}

template <size_t N>
bool StartsWithAny(const QString& folded, const char16_t* const (&phrases)[N])
{
    for (const char16_t* phrase : phrases) {
        if (folded.front() == QChar(phrase[0]) && StartsWithPhrase(folded, phrase))
            return true;
    }
    return false;
}

/// The letters a phrase starts with: most descriptions start with another one and are told
/// without being copied.
const QString& FirstLetters()
{
    static const QString letters = [] {
        QString first;
        for (const char16_t* phrase : kBalancePhrases)
            first += QChar(phrase[0]);
        for (const char16_t* phrase : kTurnoverPhrases)
            first += QChar(phrase[0]);
        return first;
    }();
    return letters;
}

BalanceRowKind KindOf(const TParsedTransaction& t)
{
    const BalanceRowKind byName = BalanceRowKindOf(t.RawName());
    return byName != BalanceRowKind::None ? byName : BalanceRowKindOf(t.RawMemo());
}

bool MoneyCellsEmpty(const TParsedTransaction& t)
{
    return !t.HasAmount() && !t.AmountUnread();
}

/// Whether the balance of the row before or after `i` plus the amount of `i` gives the
/// balance of `i`: the amount moved money, whichever way the table is ordered.
bool BalancesConfirmAmount(const QList<TParsedTransaction*>& items, qsizetype first, qsizetype i)
{
    const TParsedTransaction& t = *items[i];
    if (t.Amount() == 0)
        return false;
    const auto confirms = [&](qsizetype n) {
        return n >= first && n < items.size() && std::fabs(items[n]->Balance() + t.Amount() - t.Balance()) < 0.005;
    };
    return confirms(i - 1) || confirms(i + 1);
}

/// Drops from the end of `lines` those of the rows `drop` marks.
void DropLines(std::vector<qint32>& lines, const std::vector<bool>& drop)
{
    const std::size_t start = lines.size() - drop.size();
    std::size_t kept = start;
    for (std::size_t k = 0; k < drop.size(); ++k) {
        if (!drop[k])
            lines[kept++] = lines[start + k];
    }
    lines.resize(kept);
}

/// A row without an amount in the middle of a table is more likely a money column missed than
/// an opening or closing balance.
bool OpensOrClosesTable(const QList<TParsedTransaction*>& items, qsizetype first, qsizetype i)
{
    return i == first || i + 1 == items.size();
}

/// Whether the balance of row `i`, between two rows, differs from both of theirs: money moved
/// on it though no money column of the layout holds an amount (a money column not found).
bool BalanceMoves(const QList<TParsedTransaction*>& items, qsizetype first, qsizetype i)
{
    if (i <= first || i + 1 >= items.size())
        return false;
    const double balance = items[i]->Balance();
    return std::fabs(items[i - 1]->Balance() - balance) >= 0.005 && std::fabs(items[i + 1]->Balance() - balance) >= 0.005;
}

} // namespace

BalanceRowKind BalanceRowKindOf(const QString& description)
{
    // A phrase stands at the start: folding the whole text of every row of a large statement
    // cost a third of its conversion. The start kept is longer than any phrase with the spaces
    // a bank may put between its words.
    constexpr qsizetype kStartKept = 96;
    const QStringView start = QStringView(description).trimmed();
    if (start.isEmpty() || !FirstLetters().contains(start.front().toCaseFolded()))
        return BalanceRowKind::None;
    const QString folded = start.left(kStartKept).toString().simplified().toCaseFolded();
    if (folded.isEmpty())
        return BalanceRowKind::None;
    if (StartsWithAny(folded, kBalancePhrases))
        return BalanceRowKind::Balance;
    if (StartsWithAny(folded, kTurnoverPhrases))
        return BalanceRowKind::Turnover;
    return BalanceRowKind::None;
}

bool IsUndatedTotalRow(const QStringList& row, const TParsedTransaction& t)
{
    if (t.Date() != kNoDate)
        return false;
    // Scripts without spaces between words write the total at the end: "人民币合计".
    return std::any_of(row.begin(), row.end(), [](const QString& cell) {
        return BalanceRowKindOf(cell) != BalanceRowKind::None || cell.trimmed().endsWith(u"合计");
    });
}

int SetAsideBalanceRows(
    TTransactionList& list, qsizetype first, bool hasBalanceColumn, std::vector<qint32>* rowLines)
{
    const QList<TParsedTransaction*>& items = list.Items();
    bool anyAmount = false;
    for (qsizetype i = first; i < items.size() && !anyAmount; ++i)
        anyAmount = !MoneyCellsEmpty(*items[i]);
    std::vector<bool> drop(static_cast<size_t>(items.size() - first), false);
    int dropped = 0;
    for (qsizetype i = first; i < items.size(); ++i) {
        TParsedTransaction& t = *items[i];
        const BalanceRowKind kind = KindOf(t);
        const bool empty = anyAmount && t.Date() != kNoDate && MoneyCellsEmpty(t);
        if (kind == BalanceRowKind::None && !empty)
            continue;
        if (kind == BalanceRowKind::Balance && hasBalanceColumn && BalancesConfirmAmount(items, first, i)) {
            t.AddDoubt(TDoubtKind::BalanceRowKept, t.RawMemo().isEmpty() ? t.RawName() : t.RawMemo());
            continue;
        }
        if (kind == BalanceRowKind::None && !OpensOrClosesTable(items, first, i)
            && (!hasBalanceColumn || BalanceMoves(items, first, i)))
            continue;
        drop[static_cast<size_t>(i - first)] = true;
        ++dropped;
        if (kind == BalanceRowKind::Turnover || (empty && !hasBalanceColumn))
            continue;
        const bool fromBalanceColumn = hasBalanceColumn && (empty || t.Balance() != 0);
        // The position counts the transactions that stay before it.
        list.AddCheckpoint({ t.Date(), fromBalanceColumn ? t.Balance() : t.Amount(), i - (dropped - 1) });
    }
    if (dropped > 0) {
        list.RemoveWhere(first, [&](qsizetype i) { return drop[static_cast<size_t>(i - first)]; });
        if (rowLines)
            DropLines(*rowLines, drop);
        for (qsizetype i = first; i < items.size(); ++i)
            items[i]->SetRow(static_cast<int>(i) + 1);
    }
    return dropped;
}

} // namespace ledrook
