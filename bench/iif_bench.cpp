// Building a million transactions with their accounts, writing their IIF lines, and freeing
// them. Memory per transaction is the growth of the resident set while building (after
// returning freed heap memory to the system), divided by the number of transactions; the
// fixed part alone is sizeof(TParsedTransaction).

#include "common/RegionalSettings.h"
#include "iif/IIFTextBlock.h"
#include "iif/IIFWriter.h"
#include "model/ParsedAccount.h"
#include "model/ParsedTransaction.h"
#include "model/TransactionList.h"

#include "BenchSupport.h"

#include <benchmark/benchmark.h>

#include <array>

namespace ledrook {
namespace {

constexpr int kTransactions = 1'000'000;

using bench::ResidentBytes;

/// Fills the list as the row loader and the preview would: distinct date, name and memo
/// texts per row (the payee shares the name, the memo the raw memo), four accounts found by
/// label, a check number on every tenth row.
void BuildStatement(TTransactionList& list)
{
    static const std::array<QString, 4> names { QStringLiteral("Chequing"), QStringLiteral("Savings"),
        QStringLiteral("Visa"), QStringLiteral("Line of credit") };
    const QString number = QStringLiteral("00123");
    const QString category = QStringLiteral("Groceries");
    for (int i = 0; i < kTransactions; ++i) {
        auto* t = new TParsedTransaction;
        const QString& name = names[static_cast<size_t>(i % 4)];
        TParsedAccount* account = t->AssignAccount(list.Accounts(),
            TParsedAccount::GetAccountLabel(name, number, QString()), QStringLiteral("bench.csv"));
        account->SetAccountName(name);
        account->SetAccountID(number);
        t->SetRawDate(QStringLiteral("%1/%2/2018").arg(1 + i % 12).arg(1 + i % 28));
        t->SetDate(EncodeDate(2018, 1 + i % 12, 1 + i % 28));
        t->SetAmount((i % 7 == 0 ? 1 : -1) * (i % 100000) / 100.0);
        if (i % 10 == 0)
            t->SetCheckNum(QString::number(1000 + i));
        t->SetRawName(QStringLiteral("PAYEE NUMBER ") + QString::number(i % 50000));
        t->SetRawMemo(QStringLiteral("Card purchase reference ") + QString::number(i));
        t->SetMemo(t->RawMemo());
        t->SetPayee(t->RawName());
        t->SetMappedCategory(category);
        list.Append(t);
    }
}

void BM_BuildTransactions(benchmark::State& state)
{
    ScopedRegionalSettings regional(
        RegionalSettings::FromLocale(QLocale(QLocale::English, QLocale::UnitedStates)));
    double bytesPerTransaction = 0;
    for (auto _ : state) {
        TTransactionList list;
        const qint64 before = ResidentBytes();
        BuildStatement(list);
        state.PauseTiming();
        bytesPerTransaction = static_cast<double>(ResidentBytes() - before) / kTransactions;
        list.Clear();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kTransactions);
    state.counters["rss_bytes_per_txn"] = bytesPerTransaction;
    state.counters["sizeof_txn"] = sizeof(TParsedTransaction);
}

/// The statement of `BuildStatement` under US settings, for the writing benchmarks.
struct WrittenStatement {
    WrittenStatement() { BuildStatement(list); }
    ~WrittenStatement() { list.Clear(); }

    ScopedRegionalSettings regional { RegionalSettings::FromLocale(
        QLocale(QLocale::English, QLocale::UnitedStates)) };
    TTransactionList list;
};

void BM_WriteIIF(benchmark::State& state)
{
    const WrittenStatement statement;
    const TTransactionList& list = statement.list;
    const int fileType = static_cast<int>(state.range(0));
    qint64 characters = 0;
    for (auto _ : state) {
        QStringList lines;
        lines.reserve(3 * kTransactions + 3);
        WriteIIFHeader(lines, fileType);
        for (const TParsedTransaction* t : list.Items())
            WriteIIFTransaction(lines, *t, fileType);
        characters = 0;
        for (const QString& line : std::as_const(lines))
            characters += line.size() + 2;
        benchmark::DoNotOptimize(lines.data());
    }
    state.SetItemsProcessed(state.iterations() * kTransactions);
    state.counters["chars_per_txn"] = static_cast<double>(characters) / kTransactions;
}

/// The IIF text as a file gets it: formatted in blocks of 4,096 rows into bytes, each block
/// checked, on one thread.
void BM_FormatIIFBlocks(benchmark::State& state)
{
    const WrittenStatement statement;
    const TTransactionList& list = statement.list;
    const int fileType = static_cast<int>(state.range(0));
    const TIIFWriterSettings settings;
    IIFBlockCheck headerCheck(settings.dateFormat);
    WriteIIFHeader([&headerCheck](QStringView line) { headerCheck.Take(line); }, fileType);
    CodePageEncoder encoder;
    const IIFRowSource rowAt = [&list](qsizetype row) -> const TParsedTransaction* { return list.At(row); };
    constexpr qsizetype kBlockRows = 4096;
    qint64 bytes = 0;
    for (auto _ : state) {
        IIFTextBlock block;
        bytes = 0;
        for (qsizetype first = 0; first < list.Count(); first += kBlockRows) {
            FormatIIFBlock(block, first, std::min(list.Count(), first + kBlockRows), rowAt, headerCheck,
                encoder, fileType, settings);
            bytes += block.bytes.size();
        }
        benchmark::DoNotOptimize(block.bytes.data());
    }
    state.SetItemsProcessed(state.iterations() * kTransactions);
    state.counters["bytes_per_txn"] = static_cast<double>(bytes) / kTransactions;
}

void BM_ClearSession(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        TTransactionList list;
        BuildStatement(list);
        state.ResumeTiming();
        list.Clear(); // in list order, as a session clear does
    }
    state.SetItemsProcessed(state.iterations() * kTransactions);
}

BENCHMARK(BM_BuildTransactions)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);
BENCHMARK(BM_WriteIIF)
    ->Arg(kIIFTransactionsFileType)
    ->Arg(kIIFDonationsFileType)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(5);
BENCHMARK(BM_FormatIIFBlocks)
    ->Arg(kIIFTransactionsFileType)
    ->Arg(kIIFDonationsFileType)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(5);
BENCHMARK(BM_ClearSession)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);

} // namespace
} // namespace ledrook
