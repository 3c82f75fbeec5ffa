// Layout detection over whole statements, and the splitting of one line, which detection and
// the row loader do for every line. The statements come from the shared generator; they are
// written to /tmp on first use and read, repaired and split into lines outside the timed loop.

#include "common/RegionalSettings.h"
#include "reading/CSVSplitter.h"
#include "reading/ColumnRecognition.h"
#include "reading/DateHelper.h"
#include "reading/TextStatementReader.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFileInfo>

#include <cstdlib>

namespace ledrook {
namespace {

QString GeneratorPath()
{
    return qEnvironmentVariable("LEDROOK_MAKE_STATEMENT", QStringLiteral(LEDROOK_MAKE_STATEMENT));
}

/// /tmp/ledrook-bench/STYLE-ROWS.csv, made with seed 1 when absent; empty when that fails.
QString StatementFile(const char* style, int rows)
{
    const QString dir = QStringLiteral("/tmp/ledrook-bench");
    const QString path = QStringLiteral("%1/%2-%3.csv").arg(dir, QString::fromLatin1(style)).arg(rows);
    if (QFileInfo::exists(path))
        return path;
    QDir().mkpath(dir);
    const QString command
        = QStringLiteral("python3 '%1' --rows %2 --style %3 --seed 1 > '%4.tmp' && mv '%4.tmp' '%4'")
              .arg(GeneratorPath())
              .arg(rows)
              .arg(QString::fromLatin1(style), path);
    if (std::system(command.toLocal8Bit().constData()) != 0)
        return {};
    return path;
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
    JoinQuotedLines(lines);
    TrimLeadingBlankLines(lines);
    loadedKey = key;
    return &lines;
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
    for (auto _ : state) {
        TDateHelper::Initialize();
        DetectLayout(*lines, TDateHelper::GetCurrentDateFormat(), conf);
        benchmark::DoNotOptimize(conf);
    }
    state.SetItemsProcessed(state.iterations() * lines->size());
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

/// One line of 100,000 separators, and one of 100,000 quoted fields: splitting stays linear.
void BM_SplitLongLine(benchmark::State& state, bool quoted)
{
    const QString field = quoted ? QStringLiteral("\"a\"\"b\",") : QStringLiteral("ab,");
    const QString line = field.repeated(100'000);
    QStringList fields;
    for (auto _ : state) {
        SplitCSVLine(line, fields, u',');
        benchmark::DoNotOptimize(fields);
    }
    state.SetItemsProcessed(state.iterations() * 100'000);
}
BENCHMARK_CAPTURE(BM_SplitLongLine, plain, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SplitLongLine, quoted, true)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace ledrook
