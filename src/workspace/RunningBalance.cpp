#include "workspace/RunningBalance.h"

#include "model/ParsedTransaction.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <vector>

namespace ledrook {

namespace {

qint64 Cents(double value)
{
    return std::llround(value * 100);
}

QString Money(qint64 cents)
{
    return QString::number(static_cast<double>(cents) / 100, 'f', 2);
}

struct Reading {
    bool newestFirst = false;
    bool signsFlipped = false;
};

/// The running balance of one account as the rows go by, oldest first.
struct AccountRun {
    const TParsedAccount* account = nullptr;
    bool started = false;
    qint64 cents = 0;
};

/// Walks the rows oldest first as `reading` orders them; `onRow(t, expected)` is called for
/// every row whose balance can be checked, with the balance the earlier rows lead to.
template <typename OnRow>
void WalkBalances(const QList<TParsedTransaction*>& rows, qsizetype first, Reading reading, OnRow&& onRow)
{
    // A statement lists one account, or a few: a short list beats a hash.
    std::vector<AccountRun> runs;
    const qsizetype count = rows.size() - first;
    for (qsizetype k = 0; k < count; ++k) {
        TParsedTransaction* t = rows[reading.newestFirst ? rows.size() - 1 - k : first + k];
        auto run = std::find_if(
            runs.begin(), runs.end(), [t](const AccountRun& r) { return r.account == t->Account(); });
        if (run == runs.end())
            run = runs.insert(runs.end(), AccountRun { t->Account() });
        const qint64 balance = Cents(t->Balance());
        const qint64 amount = Cents(t->Amount());
        if (!run->started) {
            run->started = balance != 0;
            run->cents = balance;
            continue;
        }
        run->cents += reading.signsFlipped ? -amount : amount;
        if (balance == 0)
            continue;
        onRow(*t, run->cents);
        // One wrong row is one doubt: the next row is checked from the balance it states.
        run->cents = balance;
    }
}

} // namespace

TBalanceCheck ReconcileRunningBalance(const QList<TParsedTransaction*>& rows, qsizetype first)
{
    static constexpr std::array<Reading, 4> kReadings {
        Reading { false, false },
        Reading { true, false },
        Reading { false, true },
        Reading { true, true },
    };
    std::optional<TBalanceCheck> best;
    for (const Reading reading : kReadings) {
        TBalanceCheck check { 0, 0, reading.signsFlipped, reading.newestFirst };
        WalkBalances(rows, first, reading, [&check](const TParsedTransaction& t, qint64 expected) {
            ++check.checked;
            check.agreeing += Cents(t.Balance()) == expected ? 1 : 0;
        });
        if (!best || check.agreeing > best->agreeing)
            best = check;
    }
    if (best->agreeing == best->checked)
        return *best;
    WalkBalances(rows, first, { best->newestFirst, best->signsFlipped }, [](TParsedTransaction& t, qint64 expected) {
        if (Cents(t.Balance()) != expected)
            t.AddDoubt(TDoubtKind::NotReconciled,
                QStringLiteral("the rows before it lead to a balance of %1, the row says %2")
                    .arg(Money(expected), Money(Cents(t.Balance()))));
    });
    return *best;
}

} // namespace ledrook
