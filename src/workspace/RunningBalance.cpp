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

/// The running balance of every account of one table, fed oldest first.
template <typename OnCheck>
class BalanceWalk {
public:
    BalanceWalk(Reading reading, OnCheck& onCheck) : m_reading(reading), m_onCheck(onCheck) { }

    void Row(TParsedTransaction& t)
    {
        // A statement lists one account, or a few: a short list beats a hash.
        auto run = std::find_if(
            m_runs.begin(), m_runs.end(), [&t](const AccountRun& r) { return r.account == t.Account(); });
        if (run == m_runs.end())
            run = m_runs.insert(m_runs.end(), AccountRun { t.Account() });
        m_last = static_cast<std::size_t>(run - m_runs.begin());
        m_lastRow = &t;
        const qint64 balance = Cents(t.Balance());
        const qint64 amount = Cents(t.Amount());
        if (!run->started && m_stated) {
            // An opening balance stated above the first row.
            run->started = true;
            run->cents = *m_stated;
        }
        m_stated.reset();
        if (!run->started) {
            run->started = balance != 0;
            run->cents = balance;
            return;
        }
        run->cents += m_reading.signsFlipped ? -amount : amount;
        if (balance == 0)
            return;
        m_onCheck(t, run->cents, balance, false);
        // One wrong row is one doubt: the next row is checked from the balance it states.
        run->cents = balance;
    }

    /// A balance the file states between two rows.
    void Checkpoint(double balance)
    {
        const qint64 stated = Cents(balance);
        if (!m_lastRow) {
            m_stated = stated;
            return;
        }
        AccountRun& run = m_runs[m_last];
        // A row with a balance of its own was checked by it already.
        if (run.started && Cents(m_lastRow->Balance()) == 0)
            m_onCheck(*m_lastRow, run.cents, stated, true);
        run.started = true;
        run.cents = stated;
    }

private:
    Reading m_reading;
    OnCheck& m_onCheck;
    std::vector<AccountRun> m_runs;
    std::size_t m_last = 0;
    TParsedTransaction* m_lastRow = nullptr;
    std::optional<qint64> m_stated;
};

/// Walks the rows and checkpoints oldest first as `reading` orders them; `onCheck(t, expected,
/// stated, fromCheckpoint)` is called for every balance that can be checked, with the row it
/// checks and the balance the earlier rows lead to.
template <typename OnCheck>
void WalkBalances(const QList<TParsedTransaction*>& rows, qsizetype first,
    const QList<TBalanceCheckpoint>& checkpoints, Reading reading, OnCheck&& onCheck)
{
    BalanceWalk<OnCheck> walk(reading, onCheck);
    if (!reading.newestFirst) {
        qsizetype c = 0;
        for (qsizetype i = first; i <= rows.size(); ++i) {
            for (; c < checkpoints.size() && checkpoints[c].position <= i; ++c) {
                if (checkpoints[c].position == i)
                    walk.Checkpoint(checkpoints[c].balance);
            }
            if (i < rows.size())
                walk.Row(*rows[i]);
        }
        return;
    }
    qsizetype c = checkpoints.size() - 1;
    for (qsizetype i = rows.size(); i >= first; --i) {
        if (i < rows.size())
            walk.Row(*rows[i]);
        for (; c >= 0 && checkpoints[c].position >= i; --c) {
            if (checkpoints[c].position == i)
                walk.Checkpoint(checkpoints[c].balance);
        }
    }
}

} // namespace

TBalanceCheck ReconcileRunningBalance(
    const QList<TParsedTransaction*>& rows, qsizetype first, const QList<TBalanceCheckpoint>& checkpoints)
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
        WalkBalances(rows, first, checkpoints, reading, [&check](TParsedTransaction&, qint64 expected, qint64 stated, bool) {
            ++check.checked;
            check.agreeing += stated == expected ? 1 : 0;
        });
        if (!best || check.agreeing > best->agreeing)
            best = check;
    }
    if (best->agreeing == best->checked)
        return *best;
    const Reading chosen { best->newestFirst, best->signsFlipped };
    WalkBalances(rows, first, checkpoints, chosen, [](TParsedTransaction& t, qint64 expected, qint64 stated, bool fromCheckpoint) {
        if (stated == expected)
            return;
        t.AddDoubt(TDoubtKind::NotReconciled,
            fromCheckpoint ? QStringLiteral("the rows up to it lead to a balance of %1, the statement states %2 after it")
                                 .arg(Money(expected), Money(stated))
                           : QStringLiteral("the rows before it lead to a balance of %1, the row says %2")
                                 .arg(Money(expected), Money(stated)));
    });
    return *best;
}

} // namespace ledrook
