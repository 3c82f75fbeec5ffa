// Reading a statement workbook: the per-cell cost of number formats and a whole XLSX sheet.

#include "common/RegionalSettings.h"
#include "reading/workbook/NumberFormat.h"
#include "reading/workbook/WorkbookReader.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <zip.h>

#include <random>

namespace ledrook {
namespace {

// Sets the United States regional settings. Each benchmark calls it first, so formatting and
// reading follow the same regional rules on every run.
void PinUnitedStates()
{
    SetRegional(RegionalSettings::FromLocale(QLocale(QLocale::English, QLocale::UnitedStates)));
}

// Formats one number per iteration with the format code passed by BENCHMARK_CAPTURE. The code is
// parsed once, before timing starts.
void BM_FormatNumber(benchmark::State& state, const char* code)
{
    PinUnitedStates();
    const NumberFormat format = NumberFormat::Parse(QString::fromLatin1(code));
    // The value grows by 1.01 each iteration, so every call formats a different number with a
    // fraction.
    double value = 45000.37;
    for (auto _ : state) {
        // DoNotOptimize keeps the formatted result alive, so the call cannot be dropped as unused.
        benchmark::DoNotOptimize(format.FormatNumber(value, false));
        value += 1.01;
    }
    // One item per iteration makes the report give formatted numbers per second.
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK_CAPTURE(BM_FormatNumber, general, "General");
// Two sections split by the semicolon: the second, in parentheses, is used for negative numbers.
BENCHMARK_CAPTURE(BM_FormatNumber, money, "#,##0.00;(#,##0.00)");
BENCHMARK_CAPTURE(BM_FormatNumber, date, "dd.mm.yyyy");

// Builds the worksheet XML with one row per r: a styled number in A, a shared-string index in B,
// an amount in C and an inline memo in D. For example, row 3 holds 44003, index 3, a random amount
// and "memo 3".
QByteArray SheetXml(int rows)
{
    // The seed is fixed, so every run produces the same amounts and the same sheet.
    std::mt19937 random(7);
    std::uniform_real_distribution<double> amount(-5000.0, 5000.0);
    QByteArray xml = R"(<?xml version="1.0" encoding="UTF-8"?><worksheet )"
                     R"(xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData>)";
    for (int r = 1; r <= rows; ++r) {
        const QByteArray row = QByteArray::number(r);
        // r % 500 stays below the 500 shared strings that StatementWorkbook defines. Style 1 is
        // its cellXfs entry for dd.mm.yyyy, and style 2 is the entry with built-in format 4.
        xml += "<row r=\"" + row + "\"><c r=\"A" + row + "\" s=\"1\"><v>"
            + QByteArray::number(44000 + r % 1000) + "</v></c><c r=\"B" + row + "\" t=\"s\"><v>"
            + QByteArray::number(r % 500) + "</v></c><c r=\"C" + row + "\" s=\"2\"><v>"
            + QByteArray::number(amount(random), 'f', 2) + "</v></c><c r=\"D" + row
            + "\" t=\"inlineStr\"><is><t>memo " + row + "</t></is></c></row>";
    }
    return xml + "</sheetData></worksheet>";
}

/// A four-column statement of `rows` rows: date, payee (shared string), amount, memo.
QByteArray StatementWorkbook(int rows)
{
    // Entries 0 to 499, "Shop 0" to "Shop 499", which the B cells index.
    QByteArray strings = R"(<sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">)";
    for (int i = 0; i < 500; ++i)
        strings += "<si><t>Shop " + QByteArray::number(i) + "</t></si>";
    strings += "</sst>";
    // The package relations point to the workbook, and the workbook's relation r1 points to its
    // single sheet.
    const QList<QPair<const char*, QByteArray>> parts {
        { "_rels/.rels",
            R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="r1" )"
            R"(Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="xl/workbook.xml"/></Relationships>)" },
        { "xl/workbook.xml",
            R"(<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" )"
            R"(xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"><sheets><sheet name="S" sheetId="1" r:id="r1"/></sheets></workbook>)" },
        { "xl/_rels/workbook.xml.rels",
            R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="r1" )"
            R"(Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="worksheets/sheet1.xml"/></Relationships>)" },
        { "xl/sharedStrings.xml", strings },
        { "xl/styles.xml",
            R"(<styleSheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><numFmts><numFmt numFmtId="164" )"
            R"(formatCode="dd.mm.yyyy"/></numFmts><cellXfs><xf numFmtId="0"/><xf numFmtId="164"/><xf numFmtId="4"/></cellXfs></styleSheet>)" },
        { "xl/worksheets/sheet1.xml", SheetXml(rows) },
    };
    // The directory and the file are removed when dir goes out of scope, after the file has been
    // read back.
    QTemporaryDir dir;
    const QByteArray path = dir.filePath(QStringLiteral("statement.xlsx")).toLocal8Bit();
    int error = 0;
    zip_t* archive = zip_open(path.constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    for (const auto& [name, data] : parts) {
        // With 0 as the last argument, libzip does not free the buffers; parts keeps them alive
        // until zip_close.
        zip_source_t* source
            = zip_source_buffer(archive, data.constData(), static_cast<zip_uint64_t>(data.size()), 0);
        zip_file_add(archive, name, source, ZIP_FL_OVERWRITE);
    }
    zip_close(archive); // the buffers above are read here
    QFile file(QString::fromLocal8Bit(path));
    // Gives an empty array if the written file cannot be opened.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void BM_ReadXlsx(benchmark::State& state)
{
    PinUnitedStates();
    const int rows = static_cast<int>(state.range(0));
    // The workbook is built once, outside the timed loop, so only ReadWorkbookLines is measured.
    const QByteArray workbook = StatementWorkbook(rows);
    for (auto _ : state) {
        const Result<SheetLines> lines = ReadWorkbookLines(workbook, u',');
        // Each iteration must yield exactly one line per sheet row; otherwise the run is reported
        // as an error instead of a time.
        if (!lines || lines.value().lines.size() != rows)
            state.SkipWithError("workbook not read");
        benchmark::DoNotOptimize(lines);
    }
    // Items are rows, so the rate is rows read per second.
    state.SetItemsProcessed(state.iterations() * rows);
}
// Runs with 10 000 and 100 000 rows and reports times in milliseconds.
BENCHMARK(BM_ReadXlsx)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace ledrook
