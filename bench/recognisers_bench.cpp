// Per-cell cost of the recognisers that layout detection and row loading call once per cell.

#include "common/RegionalSettings.h"
#include "reading/AmountHelper.h"
#include "reading/DateHelper.h"
#include "reading/MatchHelper.h"
#include "reading/ParserCommons.h"

#include <benchmark/benchmark.h>

namespace ledrook {
namespace {

// Builds the date header words once, as one text of quoted, comma-separated entries. The
// exact-match benchmark passes it as raw text, and the parsed-list benchmark turns it into a
// TKeywordList.
const QString& ExactPassDateWords()
{
    // A function-local static is built on the first call only, so the text is never rebuilt inside
    // a timed loop.
    static const QString words = QStringLiteral(
        R"("DATE","DATUM","POST","TRANS","TRAN","DIA","Data Mov","Data do","DATE OF TRANSACTION","POST DATE",)"
        R"("EFF DATE","DATE OF","DATE OF TRANSACTION","OKFDATUM","COMPLETION TIME","TRANSACTION DATE",)"
        R"("POSTING DATE","DATE OF TRANSACTION","TRANSACTION DATE","ENTRY DATE","VALUEDATE","OKFDATUM",)"
        R"("Dt balancete","Dt. movimento","DATA","DATE DE L'OPÉRATION","DATE D'INSCRIPTION","POSTED","DATEDE",)"
        R"("EFFECTIVE","TRANS DATE","OKFDATUM","Дата","日付","TXN DATE","BOKFDATUM","FECHA","OKFDATUM",)"
        R"("EFF DATE","DATE PAID","TRANSMMDD","RECEIVED BY US","DUE DATE","Dt. Contábil","DATE POSTED",)"
        R"("Buchungsdatum","Valutadatum","VALUATIONDATE","FECHAPROC","FECHAVALOR","FECHATRANS","FECHAENTRADA")");
    return words;
}

// Each benchmark here calls this before timing, so all of them run under the same US settings,
// whatever an earlier benchmark set.
void PinUnitedStates()
{
    SetRegional(RegionalSettings::FromLocale(QLocale(QLocale::English, QLocale::UnitedStates)));
    // Resets the date recogniser after the settings change, so no state from earlier conversions
    // carries over.
    TDateHelper::Initialize();
}

// One call per iteration; the count is reported as cells per second.
template <typename Call> void PerCell(benchmark::State& state, Call call)
{
    // Pinning happens before the loop, so its cost is outside the timing.
    PinUnitedStates();
    for (auto _ : state)
        benchmark::DoNotOptimize(call());
    // One item per iteration. For example, 20 million iterations in one second report 20M items/s,
    // which is cells per second.
    state.SetItemsProcessed(state.iterations());
}

void BM_ConvertDate(benchmark::State& state, const QString& text)
{
    TDate date = 0;
    // The result is true only when ConvertDate succeeds and yields a positive date. Feeding it to
    // DoNotOptimize keeps the call from being dropped.
    PerCell(state, [&] { return TDateHelper::ConvertDate(text, date, QString(), 0) && date > 0; });
}
BENCHMARK_CAPTURE(BM_ConvertDate, slashes, QStringLiteral("01/15/2018"));
BENCHMARK_CAPTURE(BM_ConvertDate, iso, QStringLiteral("2018-01-15"));
BENCHMARK_CAPTURE(BM_ConvertDate, long_with_time, QStringLiteral("Monday 15 January 2018 10:30:00"));
BENCHMARK_CAPTURE(BM_ConvertDate, month_word, QStringLiteral("15JAN2018"));
BENCHMARK_CAPTURE(BM_ConvertDate, english, QStringLiteral("Jan 15, 2018"));

// Body recognition asks this of every cell.
void BM_IsDate(benchmark::State& state, const QString& text)
{
    PerCell(state, [&] { return TDateHelper::IsDate(text); });
}
BENCHMARK_CAPTURE(BM_IsDate, date, QStringLiteral("01/15/2018"));
// The payee and amount cells measure how fast a non-date is rejected, which is the common case in
// body recognition.
BENCHMARK_CAPTURE(BM_IsDate, payee_text, QStringLiteral("AMAZON MKTPLACE PMTS WA"));
BENCHMARK_CAPTURE(BM_IsDate, amount, QStringLiteral("-1,234.56"));

void BM_ParseAmount(benchmark::State& state, const QString& text)
{
    double value = 0;
    // Requiring a nonzero value ties the returned flag to the parsed number as well as to success.
    PerCell(state, [&] { return ParseAmount(text, value, false) && value != 0; });
}
BENCHMARK_CAPTURE(BM_ParseAmount, thousands, QStringLiteral("1,234.56"));
BENCHMARK_CAPTURE(BM_ParseAmount, brackets, QStringLiteral("(12.50)"));
BENCHMARK_CAPTURE(BM_ParseAmount, suffix, QStringLiteral("12.50 DR"));
// European grouping and a currency word, parsed here under the pinned US settings.
BENCHMARK_CAPTURE(BM_ParseAmount, euro, QStringLiteral("1.234,56 EUR"));

// The list text is passed each time, as column recognition does.
void BM_MatchExactDateWords(benchmark::State& state, const QString& header)
{
    const QString& words = ExactPassDateWords();
    // This overload receives the whole list text on every call. Compare it with the TKeywordList
    // form below, which is built once.
    PerCell(state, [&] { return TMatchHelper::Match(header, words, true, false); });
}
BENCHMARK_CAPTURE(BM_MatchExactDateWords, hit, QStringLiteral("Transaction Date"));
BENCHMARK_CAPTURE(BM_MatchExactDateWords, miss, QStringLiteral("Description"));

void BM_MatchParsedList(benchmark::State& state, bool exact)
{
    // Static, so both captures share one parsed list, built outside any timed loop.
    static const TKeywordList words(ExactPassDateWords());
    const QString header = QStringLiteral("Description");
    PerCell(state, [&] { return TMatchHelper::Match(header, words, exact, false); });
}
// The exact argument selects exact or contains matching against the same missing header.
BENCHMARK_CAPTURE(BM_MatchParsedList, exact_miss, true);
BENCHMARK_CAPTURE(BM_MatchParsedList, contains_miss, false);

// Descriptions as the statement generator writes them, in its three styles.
void BM_CleanPayee(benchmark::State& state, const QString& text)
{
    QString payee;
    PerCell(state, [&] {
        // The payee buffer is reused across iterations. Returning its size gives DoNotOptimize a
        // value that depends on the cleaning.
        CleanPayee(text, payee);
        return payee.size();
    });
}
BENCHMARK_CAPTURE(BM_CleanPayee, card_purchase, QStringLiteral("POS PURCHASE 12/31 11:56A AT ACME STORE 391"));
BENCHMARK_CAPTURE(BM_CleanPayee, ach, QStringLiteral("ACH CREDIT UMBRELLA HEALTH PAYROLL PPD ID: 8563276100"));
BENCHMARK_CAPTURE(BM_CleanPayee, recurring,
    QStringLiteral("RECURRING CARD PURCHASE 12/30 CLOUDDRIVE STORAGE 800-555-0199 WA"));
BENCHMARK_CAPTURE(BM_CleanPayee, plain, QStringLiteral("MONTHLY SERVICE FEE"));
BENCHMARK_CAPTURE(BM_CleanPayee, transfer, QStringLiteral("ONLINE TRANSFER TO SAV XXXXXX7245 REF #IB06EE61D"));
// A German description, cleaned under the pinned US settings.
BENCHMARK_CAPTURE(BM_CleanPayee, german, QStringLiteral("Lohn/Gehalt 01/2015 Personalnr. 8364"));

} // namespace
} // namespace ledrook
