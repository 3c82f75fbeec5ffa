// Generated statements with known transactions, converted as the command line does under United
// States settings and under those of the bank's country: each conversion must be right or say
// what it doubts. LEDROOK_GENERATED_STATEMENTS=N converts N statements instead of the usual
// few and prints the rates of right, loud and silently wrong runs, by feature of the
// statements; LEDROOK_GENERATED_DUMP=FOLDER keeps the silently wrong statements there, each beside a
// ".judgement" file that names its features and first fault.

#include "support/ConversionOracle.h"
#include "support/StatementGenerator.h"
#include "support/TestSupport.h"
#include "support/UpdateFixtures.h"

#include <QDir>
#include <QHash>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <iostream>
#include <map>

namespace ledrook {
namespace {

using test::Verdict;

/// What is still written silently wrong in the usual runs: the kind of fault ("rows", "date",
/// "amount", "sign", "text") and the number of silently wrong runs that show it (a run counts
/// once for each kind it shows). A ratchet: a mend lowers a count, and the counts may only go
/// down; a kind not listed may not appear. "rows" hides the other kinds of its run, so a mend
/// of "rows" may raise another count by the runs it lets be compared row by row: say so when
/// re-pinning.
struct StillSilentlyWrong {
    const char* kind;
    int runs;
};

// clang-format off
constexpr std::array kStillSilentlyWrong {
    StillSilentlyWrong { "rows", 0 },
    StillSilentlyWrong { "date", 6 },
    StillSilentlyWrong { "amount", 0 },
    StillSilentlyWrong { "sign", 4 },
    StillSilentlyWrong { "text", 10 },
};
// clang-format on

constexpr int kUsualStatements = 150;

int StatementCount()
{
    const int asked = qEnvironmentVariableIntValue("LEDROOK_GENERATED_STATEMENTS");
    return asked > 0 ? asked : kUsualStatements;
}

struct StatementRun {
    std::uint32_t seed;
    bool home;
    QStringList features;
    test::Judgement judgement;
};

class GeneratedStatementsTest : public ::testing::Test {
protected:
    std::vector<StatementRun> ConvertAll(int statements)
    {
        std::vector<StatementRun> runs;
        for (int seed = 1; seed <= statements; ++seed) {
            const test::GeneratedStatement statement = test::GenerateStatement(static_cast<std::uint32_t>(seed));
            for (const bool home : { false, true }) {
                const RegionalSettings settings = home
                    ? RegionalSettings::FromLocale(QLocale(statement.homeLocale))
                    : test::UsRegional();
                StatementRun run { static_cast<std::uint32_t>(seed), home, test::ShapeFeatures(statement.shape),
                    test::ConvertAndJudge(statement, settings, m_work.path()) };
                run.features.append(QStringLiteral("settings=") + (home ? statement.homeLocale : QStringLiteral("en_US")));
                if (run.judgement.verdict == Verdict::SilentlyWrong)
                    Keep(statement, run);
                runs.push_back(run);
            }
        }
        return runs;
    }

    static void Keep(const test::GeneratedStatement& statement, const StatementRun& run)
    {
        const QString folder = qEnvironmentVariable("LEDROOK_GENERATED_DUMP");
        if (folder.isEmpty())
            return;
        const QString name = QDir(folder).filePath(QStringLiteral("seed-%1-%2").arg(run.seed).arg(run.home ? u"home" : u"us"));
        test::WriteFile(name + statement.suffix, statement.bytes);
        test::WriteFile(name + QStringLiteral(".judgement"),
            (run.features.join(u'\n') + QStringLiteral("\nfault: ") + run.judgement.faultKinds + u'\n'
                + run.judgement.firstFault + u'\n')
                .toUtf8());
    }

    test::PinnedConversionYearAndCodePage m_pinned;
    QTemporaryDir m_work;
};

QString Percent(int part, int whole)
{
    return QString::number(whole == 0 ? 0.0 : 100.0 * part / whole, 'f', 1) + u'%';
}

/// Prints the rates, the silently wrong rate of each feature, and the features that explain
/// the silently wrong runs, most first, with an example each.
void PrintMeasurement(const std::vector<StatementRun>& runs)
{
    for (const int home : { 0, 1, 2 }) {
        int right = 0;
        int loud = 0;
        int silent = 0;
        for (const StatementRun& run : runs) {
            if (home < 2 && run.home != (home == 1))
                continue;
            right += run.judgement.verdict == Verdict::Right;
            loud += run.judgement.verdict == Verdict::Loud;
            silent += run.judgement.verdict == Verdict::SilentlyWrong;
        }
        const int all = right + loud + silent;
        std::printf("%s: %d runs, right %s, loud %s, silently wrong %s\n",
            home == 0 ? "US settings" : home == 1 ? "home settings" : "both", all,
            qPrintable(Percent(right, all)), qPrintable(Percent(loud, all)), qPrintable(Percent(silent, all)));
    }
    std::map<QString, std::pair<int, int>> byFeature; // runs, silently wrong
    std::map<QString, int> byFault;
    std::vector<const StatementRun*> unexplained;
    for (const StatementRun& run : runs) {
        const bool silent = run.judgement.verdict == Verdict::SilentlyWrong;
        for (const QString& feature : run.features) {
            ++byFeature[feature].first;
            byFeature[feature].second += silent;
        }
        if (silent) {
            ++byFault[run.judgement.faultKinds];
            unexplained.push_back(&run);
        }
    }
    std::printf("\nsilently wrong by fault:\n");
    for (const auto& [fault, count] : byFault)
        std::printf("  %-28s %d\n", qPrintable(fault), count);
    std::printf("\nsilently wrong rate by feature (runs):\n");
    for (const auto& [feature, counts] : byFeature)
        std::printf("  %-40s %6s of %d\n", qPrintable(feature), qPrintable(Percent(counts.second, counts.first)),
            counts.first);
    std::printf("\nfeatures explaining the silently wrong runs, most first:\n");
    while (!unexplained.empty()) {
        QHash<QString, int> counts;
        for (const StatementRun* run : unexplained) {
            for (const QString& feature : run->features)
                ++counts[feature];
        }
        // The feature whose runs are most often silently wrong among those that explain many.
        QString best;
        double bestScore = -1;
        for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
            const auto& total = byFeature[it.key()];
            const double score = it.value() * double(total.second) / total.first;
            if (score > bestScore) {
                bestScore = score;
                best = it.key();
            }
        }
        const auto explained = std::stable_partition(
            unexplained.begin(), unexplained.end(), [&](const StatementRun* run) { return !run->features.contains(best); });
        const StatementRun& example = **explained;
        std::printf("  %-40s %4d  e.g. seed %u %s: %s: %s\n", qPrintable(best),
            static_cast<int>(unexplained.end() - explained), example.seed, example.home ? "home" : "US",
            qPrintable(example.judgement.faultKinds), qPrintable(example.judgement.firstFault));
        unexplained.erase(explained, unexplained.end());
    }
}

TEST_F(GeneratedStatementsTest, EveryStatementIsConvertedRightOrSaysWhatItDoubts)
{
    const int statements = StatementCount();
    const std::vector<StatementRun> runs = ConvertAll(statements);
    if (statements != kUsualStatements) {
        PrintMeasurement(runs);
        return;
    }
    std::array<int, kStillSilentlyWrong.size()> counts {};
    for (const StatementRun& run : runs) {
        if (run.judgement.verdict != Verdict::SilentlyWrong)
            continue;
        const QStringList kinds = run.judgement.faultKinds.split(u'+');
        for (std::size_t i = 0; i < kStillSilentlyWrong.size(); ++i)
            counts[i] += kinds.contains(QString::fromLatin1(kStillSilentlyWrong[i].kind));
    }
    // Printed so that a mend can lower the pins to what it reached.
    std::cout << "silently wrong runs by kind:";
    for (std::size_t i = 0; i < kStillSilentlyWrong.size(); ++i) {
        std::cout << ' ' << kStillSilentlyWrong[i].kind << ' ' << counts[i];
        EXPECT_LE(counts[i], kStillSilentlyWrong[i].runs) << kStillSilentlyWrong[i].kind;
    }
    std::cout << '\n';
}

TEST(StatementGeneratorTest, TheSameSeedGivesTheSameStatement)
{
    for (const std::uint32_t seed : { 1u, 2u, 77u, 114u }) {
        SCOPED_TRACE(seed);
        const test::GeneratedStatement first = test::GenerateStatement(seed);
        const test::GeneratedStatement again = test::GenerateStatement(seed);
        // A workbook's archive carries the time it was made.
        if (!first.shape.workbook) {
            EXPECT_EQ(first.bytes, again.bytes);
        }
        EXPECT_EQ(test::ShapeFeatures(first.shape), test::ShapeFeatures(again.shape));
        ASSERT_EQ(first.transactions.size(), again.transactions.size());
        for (std::size_t i = 0; i < first.transactions.size(); ++i) {
            EXPECT_EQ(first.transactions[i].date, again.transactions[i].date);
            EXPECT_EQ(first.transactions[i].cents, again.transactions[i].cents);
            EXPECT_EQ(first.transactions[i].payee, again.transactions[i].payee);
        }
        EXPECT_NE(first.bytes, test::GenerateStatement(seed + 1).bytes);
    }
}

TEST(ConversionOracleTest, ReadsTheTransactionLinesOfAnIIFFile)
{
    const QByteArray iif = "!TRNS\tDATE\tTRNSTYPE\tACCNT\tDOCNUM\tNAME\tAMOUNT\tMEMO\r\n"
                           "!SPL\tDATE\tTRNSTYPE\tACCNT\tDOCNUM\tCLASS\tAMOUNT\tMEMO\r\n!ENDTRNS\r\n"
                           "TRNS\t\"05/02/2024\"\t\"GENERAL LEDGER\"\t\"Checking\"\t\"\"\t\"B\xe4" "cker\"\t-1064,50\t\"Br\xf6t\"\r\n"
                           "SPL\t\"05/02/2024\"\t\"GENERAL LEDGER\"\t\"Expenses\"\t\"\"\t\"\"\t1064,50\t\"\"\r\n"
                           "ENDTRNS\r\n";
    const std::vector<test::GeneratedTransaction> read = test::ReadIIFTransactions(iif, QStringLiteral("windows-1252"));
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read[0].date, QDate(2024, 5, 2));
    EXPECT_EQ(read[0].cents, -106450);
    EXPECT_EQ(read[0].payee, QStringLiteral("Bäcker"));
    EXPECT_EQ(read[0].memo, QStringLiteral("Bröt"));
}

TEST(ConversionOracleTest, NamesEachKindOfFaultAndAcceptsEitherRowOrder)
{
    using test::GeneratedTransaction;
    const std::vector<GeneratedTransaction> truth {
        { QDate(2024, 5, 2), -4500, QStringLiteral("REWE Markt"), QStringLiteral("Einkauf") },
        { QDate(2024, 5, 3), 120000, QStringLiteral("Acme Payroll"), QStringLiteral("Salary") },
    };
    struct Case {
        const char* name;
        std::vector<GeneratedTransaction> written;
        const char* faults;
    };
    const std::array cases {
        Case { "as written", truth, "" },
        Case { "newest first", { truth[1], truth[0] }, "" },
        Case { "one row lost", { truth[0] }, "rows" },
        Case { "day and month swapped", { { QDate(2024, 2, 5), -4500, truth[0].payee, {} }, truth[1] }, "date" },
        Case { "times 1000", { truth[0], { truth[1].date, 120000000, truth[1].payee, {} } }, "amount" },
        Case { "sign flipped", { { truth[0].date, 4500, {}, truth[0].payee }, truth[1] }, "sign" },
        Case { "payee lost", { truth[0], { truth[1].date, 120000, QStringLiteral("?"), QStringLiteral("Salary") } },
            "text" },
        Case { "zero and nameless", { { truth[0].date, 0, {}, {} }, truth[1] }, "amount+text" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const test::Judgement judgement = test::Judge(truth, c.written);
        EXPECT_EQ(judgement.faultKinds, QString::fromLatin1(c.faults));
        EXPECT_EQ(judgement.verdict, *c.faults ? Verdict::SilentlyWrong : Verdict::Right);
    }
}

} // namespace
} // namespace ledrook
