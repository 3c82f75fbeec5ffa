// Loading a statement of a million rows ("us" style of make_statement.py) into transactions
// and deriving every payee, memo and mapped category with the rule tables filled from the
// statement as after a real load. Memory per transaction is the growth of the resident set
// while loading and deriving, divided by the number of transactions; the source lines are read
// before and are not counted.
//
// The statement is /tmp/us_1000000.csv (or $LEDROOK_ROWS_STATEMENT), generated when absent
// with $LEDROOK_STATEMENT_GENERATOR (default: ../shared/bench/make_statement.py beside the
// source tree).

#include "common/RegionalSettings.h"
#include "common/TextFile.h"
#include "model/TransactionList.h"
#include "reading/ColumnRecognition.h"
#include "reading/DateHelper.h"
#include "reading/RowLoader.h"
#include "workspace/PayeeCategoryMapping.h"

#include "BenchSupport.h"

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace ledrook {
namespace {

constexpr int kRows = 1'000'000;

QString StatementPath()
{
    const QString path = qEnvironmentVariable("LEDROOK_ROWS_STATEMENT");
    return path.isEmpty() ? QStringLiteral("/tmp/us_%1.csv").arg(kRows) : path;
}

/// The statement's lines, generated first when the file is missing.
const QStringList& StatementLines()
{
    static const QStringList lines = [] {
        const QString path = StatementPath();
        if (!bench::EnsureStatement(path, QStringLiteral("us"), kRows))
            std::abort();
        const Result<QByteArray> bytes = ReadFileBytes(path);
        if (!bytes)
            std::abort();
        return SplitLines(DecodeWithByteOrderMark(bytes.value()));
    }();
    return lines;
}

void PinUnitedStates()
{
    SetRegional(RegionalSettings::FromLocale(QLocale(QLocale::English, QLocale::UnitedStates)));
    TDateHelper::Initialize();
    SetParseAsIs(false);
}

/// The layout as detection finds it, with the date recogniser reset afterwards.
TCSVConfig DetectedLayout(const QStringList& lines)
{
    TCSVConfig conf;
    DetectLayout(lines, TDateHelper::GetCurrentDateFormat(), conf);
    TDateHelper::Initialize();
    return conf;
}

void FillAll(const TPayeeCategoryMapping& mapping, const TTransactionList& list)
{
    for (TParsedTransaction* t : list.Items())
        mapping.FillTransactionListItem(*t);
}

/// The rule tables after one load of the statement: the unmapped payees and categories.
TPayeeCategoryMapping FilledMapping(const QStringList& source, const TCSVConfig& conf)
{
    TPayeeCategoryMapping mapping;
    mapping.SetTable(TMappingTable::Payee, { QStringLiteral("*ACME*=Acme"), QStringLiteral("ZELLE*=Zelle") });
    mapping.SetTable(TMappingTable::PayeeCategory, { QStringLiteral("PAYROLL=Salary") });
    TTransactionList list;
    QStringList lines = source;
    LoadRows(lines, conf, nullptr, QStringLiteral("us.csv"), {}, {}, &list);
    FillAll(mapping, list);
    mapping.FillPayeeCategoryMapping(list.Items());
    list.Clear();
    return mapping;
}

/// Loads the statement into a new list once per iteration and runs `afterLoad` on the list.
/// Copying the lines and freeing the transactions are not timed. Reports rows per second and
/// the growth of the resident set per transaction.
template <typename AfterLoad>
void TimeLoads(benchmark::State& state, const TCSVConfig& conf, AfterLoad afterLoad)
{
    const QStringList& source = StatementLines();
    double bytesPerTransaction = 0;
    qsizetype loaded = 0;
    for (auto _ : state) {
        state.PauseTiming();
        QStringList lines = source;
        TTransactionList list;
        TDateHelper::Initialize();
        const qint64 before = bench::ResidentBytes();
        state.ResumeTiming();

        LoadRows(lines, conf, nullptr, QStringLiteral("us.csv"), {}, {}, &list);
        afterLoad(list);

        state.PauseTiming();
        loaded = list.Count();
        bytesPerTransaction
            = static_cast<double>(bench::ResidentBytes() - before) / static_cast<double>(loaded);
        list.Clear();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * loaded);
    state.counters["transactions"] = static_cast<double>(loaded);
    state.counters["bytes_per_transaction"] = bytesPerTransaction;
}

void BM_LoadRowsAndFillItems(benchmark::State& state)
{
    PinUnitedStates();
    const TCSVConfig conf = DetectedLayout(StatementLines());
    const TPayeeCategoryMapping mapping = FilledMapping(StatementLines(), conf);
    TimeLoads(state, conf, [&mapping](const TTransactionList& list) { FillAll(mapping, list); });
    state.counters["payee_rows"] = static_cast<double>(mapping.Table(TMappingTable::Payee).size());
}
BENCHMARK(BM_LoadRowsAndFillItems)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_LoadRowsOnly(benchmark::State& state)
{
    PinUnitedStates();
    TimeLoads(state, DetectedLayout(StatementLines()), [](const TTransactionList&) {});
}
BENCHMARK(BM_LoadRowsOnly)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_FillPayeeCategoryMapping(benchmark::State& state)
{
    PinUnitedStates();
    QStringList lines = StatementLines();
    const TCSVConfig conf = DetectedLayout(lines);
    TTransactionList list;
    LoadRows(lines, conf, nullptr, QStringLiteral("us.csv"), {}, {}, &list);
    TPayeeCategoryMapping mapping;
    FillAll(mapping, list);
    for (auto _ : state) {
        TPayeeCategoryMapping filled = mapping;
        filled.FillPayeeCategoryMapping(list.Items());
        benchmark::DoNotOptimize(filled.Table(TMappingTable::Payee).size());
    }
    state.SetItemsProcessed(state.iterations() * list.Count());
    list.Clear();
}
BENCHMARK(BM_FillPayeeCategoryMapping)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
} // namespace ledrook
