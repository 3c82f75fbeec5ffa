// Layout detection over whole statements, and the splitting of one line, which detection and
// the row loader do for every line. The statements come from the shared generator; they are
// written to /tmp on first use and read, repaired and split into lines outside the timed loop.

#include "common/RegionalSettings.h"
#include "reading/CSVSplitter.h"
#include "reading/ColumnRecognition.h"
#include "reading/DateHelper.h"
#include "reading/TextStatementReader.h"

#include "BenchSupport.h"

#include <benchmark/benchmark.h>

#include <QDir>

#include <malloc.h>

#include <cstdio>
#include <fstream>
#include <string>

namespace ledrook {
namespace {

/// /tmp/ledrook-bench/STYLE-ROWS.csv, generated when absent; empty when that fails.
QString StatementFile(const char* style, int rows)
{
    const QString dir = QStringLiteral("/tmp/ledrook-bench");
    const QString path = QStringLiteral("%1/%2-%3.csv").arg(dir, QString::fromLatin1(style)).arg(rows);
    QDir().mkpath(dir);
    return bench::EnsureStatement(path, QString::fromLatin1(style), rows) ? path : QString();
}

/// The lines as the statement loader hands them to detection. One statement is kept at a
/// time, so the million-line files do not pile up.
const QStringList* StatementLines(const char* style, int rows)
{
    static QString loadedKey;
    static QStringList lines;
    const QString key = QStringLiteral("%1-%2").arg(QString::fromLatin1(style)).arg(rows);
    if (key == loadedKey)
        return &lines;
    lines.clear();
    loadedKey.clear();
    const QString path = StatementFile(style, rows);
    if (path.isEmpty())
        return nullptr;
    Result<QStringList> read = ReadTextStatementLines(path, InputDecoding::Automatic);
    if (!read.ok())
        return nullptr;
    lines = std::move(read).value();
    JoinQuotedLines(lines, DetectFieldSeparator(lines, Regional().listSeparator));
    TrimLeadingBlankLines(lines);
    loadedKey = key;
    return &lines;
}

/// A "kB" line of /proc/self/status, in MiB.
double StatusMiB(const char* key)
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind(key, 0) == 0)
            return std::stod(line.substr(std::string(key).size())) / 1024.0;
    }
    return 0;
}

/// Starts measuring the peak resident set afresh (Linux resets it on writing 5 to
/// clear_refs) and returns the resident set now, with freed heap given back first.
double ResetPeakMiB()
{
    malloc_trim(0);
    if (FILE* refs = std::fopen("/proc/self/clear_refs", "w")) {
        std::fputs("5", refs);
        std::fclose(refs);
    }
    return StatusMiB("VmRSS:");
}

/// The German style is read with German regional settings, the others with English (US) ones.
RegionalSettings RegionalFor(const char* style)
{
    const bool german = qstrcmp(style, "eu") == 0;
    return RegionalSettings::FromLocale(german ? QLocale(QLocale::German, QLocale::Germany)
                                               : QLocale(QLocale::English, QLocale::UnitedStates));
}

void BM_DetectLayout(benchmark::State& state, const char* style)
{
    const int rows = static_cast<int>(state.range(0));
    const QStringList* lines = StatementLines(style, rows);
    if (!lines) {
        state.SkipWithError("cannot generate the statement");
        return;
    }
    ScopedRegionalSettings regional(RegionalFor(style));
    TCSVConfig conf;
    // The resident set with the lines loaded, and its peak while detecting.
    const double loadedMiB = ResetPeakMiB();
    for (auto _ : state) {
        TDateHelper::Initialize();
        DetectLayout(*lines, TDateHelper::GetCurrentDateFormat(), conf);
        benchmark::DoNotOptimize(conf);
    }
    state.SetItemsProcessed(state.iterations() * lines->size());
    state.counters["loaded_MiB"] = loadedMiB;
    state.counters["peak_MiB"] = StatusMiB("VmHWM:");
}
BENCHMARK_CAPTURE(BM_DetectLayout, us, "us")->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DetectLayout, eu, "eu")->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DetectLayout, drcr, "drcr")->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DetectLayout, cc, "cc")->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DetectLayout, uk, "uk")->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

/// Every line of a 100,000-line statement split once, with the separator detection found.
void BM_SplitCSVLine(benchmark::State& state, const char* style)
{
    const QStringList* lines = StatementLines(style, 100'000);
    if (!lines) {
        state.SkipWithError("cannot generate the statement");
        return;
    }
    ScopedRegionalSettings regional(RegionalFor(style));
    TDateHelper::Initialize();
    const QChar separator = DetectFieldSeparator(*lines, Regional().listSeparator);
    QStringList fields;
    for (auto _ : state) {
        for (const QString& line : *lines) {
            SplitCSVLine(line, fields, separator);
            benchmark::DoNotOptimize(fields);
        }
    }
    state.SetItemsProcessed(state.iterations() * lines->size());
}
BENCHMARK_CAPTURE(BM_SplitCSVLine, us, "us")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SplitCSVLine, eu, "eu")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SplitCSVLine, drcr, "drcr")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SplitCSVLine, cc, "cc")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SplitCSVLine, uk, "uk")->Unit(benchmark::kMillisecond);

/// Lines of 100,000 fields, plain or quoted, and one field of 100,000 quotes that come off
/// in pairs: splitting stays linear in the length of the line.
void BM_SplitLongLine(benchmark::State& state, const QString& line)
{
    QStringList fields;
    for (auto _ : state) {
        SplitCSVLine(line, fields, u',');
        benchmark::DoNotOptimize(fields);
    }
    state.SetBytesProcessed(state.iterations() * line.size());
}
BENCHMARK_CAPTURE(BM_SplitLongLine, plain, QStringLiteral("ab,").repeated(100'000))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SplitLongLine, quoted, QStringLiteral("\"a\"\"b\",").repeated(100'000))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SplitLongLine, quote_run, u'"' + QStringLiteral("\"\"").repeated(200'000) + u'"')
    ->Unit(benchmark::kMillisecond);

/// Statements that no bank writes: a header of 100,000 distinct names above one data line,
/// one line of 100,000 separators above statement rows, and an unclosed quote in the second
/// of N statement lines, which the loader's repair joins into one long line. Each must cost
/// time in proportion to its size.
QStringList WideHeader()
{
    QStringList header;
    QStringList data;
    for (int i = 0; i < 100'000; ++i) {
        header.append(QStringLiteral("Column %1").arg(i));
        data.append(QStringLiteral("%1.50").arg(i));
    }
    return { header.join(u','), data.join(u',') };
}

QStringList WideSeparatorLine()
{
    QStringList lines { QString(100'000, u',') };
    for (int i = 0; i < 1'000; ++i)
        lines.append(QStringLiteral("01/%1/2024,ACME STORE %2,-12.50,100.00").arg(1 + i % 28).arg(i));
    return lines;
}

QStringList UnclosedQuote(int rows)
{
    QStringList lines { QStringLiteral("Date,Description,Amount,Balance"),
        QStringLiteral("01/02/2024,\"ACME STORE,-12.50,100.00") };
    for (int i = 0; i < rows; ++i)
        lines.append(QStringLiteral("01/%1/2024,ACME STORE %2,-12.50,100.00").arg(1 + i % 28).arg(i));
    return lines;
}

void BM_DetectLayoutOdd(benchmark::State& state, QStringList (*make)(), bool repair)
{
    ScopedRegionalSettings regional(RegionalFor("us"));
    const QStringList lines = make();
    TCSVConfig conf;
    for (auto _ : state) {
        TDateHelper::Initialize();
        QStringList repaired = lines;
        if (repair)
            JoinQuotedLines(repaired, DetectFieldSeparator(repaired, Regional().listSeparator));
        DetectLayout(repaired, TDateHelper::GetCurrentDateFormat(), conf);
        benchmark::DoNotOptimize(conf);
    }
}
BENCHMARK_CAPTURE(BM_DetectLayoutOdd, wide_header, WideHeader, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DetectLayoutOdd, wide_separator_line, WideSeparatorLine, false)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(
    BM_DetectLayoutOdd, unclosed_quote_10000, [] { return UnclosedQuote(10'000); }, true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(
    BM_DetectLayoutOdd, unclosed_quote_100000, [] { return UnclosedQuote(100'000); }, true)
    ->Unit(benchmark::kMillisecond);

} // namespace
} // namespace ledrook
