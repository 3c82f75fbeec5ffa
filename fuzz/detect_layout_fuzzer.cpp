// Arbitrary bytes as statement lines: layout detection and the column names it leads to must
// cope with any text, and agree with the plain transcription of the rules. The first byte
// chooses the regional settings, the parse-as-is switch and whether the lines are repaired as
// the statement loader does; the rest is decoded as UTF-8 and split at line breaks.
#include "../tests/reading/ReferenceLayout.h"
#include "common/RegionalSettings.h"
#include "common/TextFile.h"
#include "reading/CSVConfig.h"
#include "reading/CSVSplitter.h"
#include "reading/ColumnRecognition.h"
#include "reading/DateHelper.h"

#include <QLocale>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

using namespace ledrook;

namespace {

// The transcription compares every pair of column names; longer inputs are only run.
constexpr size_t kLongestCompared = 2048;

const RegionalSettings& Settings(bool german)
{
    static const RegionalSettings us
        = RegionalSettings::FromLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    static const RegionalSettings de
        = RegionalSettings::FromLocale(QLocale(QLocale::German, QLocale::Germany));
    return german ? de : us;
}

void StartLoad()
{
    TDateHelper::Initialize();
    TDateHelper::ConsiderDotAsSeparator(true);
}

[[noreturn]] void Fail(const char* what)
{
    std::fprintf(stderr, "%s\n", what);
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const uint8_t choice = data[0];
    const QByteArray bytes(reinterpret_cast<const char*>(data + 1), static_cast<qsizetype>(size - 1));
    QStringList lines = SplitLines(QString::fromUtf8(bytes));
    if ((choice & 4) != 0) {
        JoinQuotedLines(lines, (choice & 8) != 0 ? u';' : u',');
        TrimLeadingBlankLines(lines);
    }
    SetRegional(Settings((choice & 1) != 0));
    SetParseAsIs((choice & 2) != 0);

    StartLoad();
    TCSVConfig conf;
    DetectLayout(lines, TDateHelper::GetCurrentDateFormat(), conf);
    const bool dot = TDateHelper::IsDotConsideredAsSeparator();
    const QString confirmed = TDateHelper::ConfirmedDateFormat();
    QStringList names;
    // Only an empty list (blank lines that the repair removed, or no bytes) has no line to
    // start at.
    if (!BuildColumnNames(lines, names, conf) && !lines.isEmpty())
        Fail("detected layout points past the lines");
    QStringList mapped;
    CollectMappedColumns(conf, mapped);
    for (const QString& name : mapped) {
        if (!names.contains(name))
            Fail("a column field names no column");
    }

    if (size > kLongestCompared)
        return 0;
    StartLoad();
    TCSVConfig expected;
    reference::DetectLayout(lines, TDateHelper::GetCurrentDateFormat(), expected);
    if (!(conf == expected))
        Fail("layout differs from the transcription");
    if (dot != TDateHelper::IsDotConsideredAsSeparator() || confirmed != TDateHelper::ConfirmedDateFormat())
        Fail("date recogniser state differs from the transcription");
    QStringList expectedNames;
    reference::BuildColumnNames(lines, expectedNames, expected);
    if (names != expectedNames)
        Fail("column names differ from the transcription");
    return 0;
}
