// Line splitting and layout detection take shortcuts for speed (a quote-free path, parsed
// keyword lists, recognisers skipped where their answer is known). These tests run generated
// statements and the real statement corpus through them and through the plain transcriptions
// in ReferenceLayout.h, and require the same fields, the same layout and the same state of the
// date recogniser afterwards.

#include "ReferenceLayout.h"

#include "reading/CSVSplitter.h"
#include "reading/ColumnRecognition.h"
#include "reading/DateHelper.h"
#include "reading/TextStatementReader.h"
#include "support/TestSupport.h"
#include "support/TextGenerator.h"

#include <QDirIterator>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <array>
#include <functional>

namespace ledrook {
namespace {

using test::TextGenerator;

/// What detection leaves behind in the date recogniser.
struct DateState {
    bool dotIsSeparator = true;
    QString confirmed;

    bool operator==(const DateState&) const = default;
};

DateState CurrentDateState()
{
    return { TDateHelper::IsDotConsideredAsSeparator(), TDateHelper::ConfirmedDateFormat() };
}

void StartLoad()
{
    TDateHelper::Initialize();
    TDateHelper::ConsiderDotAsSeparator(true);
}

class LayoutDifferentialTest : public ::testing::TestWithParam<bool> {
protected:
    LayoutDifferentialTest()
        : m_regional(GetParam() ? test::GermanRegional() : test::UsRegional())
    {
        TDateHelper::SetTodayYearForTesting(2024);
    }
    ~LayoutDifferentialTest() override
    {
        SetParseAsIs(false);
        TDateHelper::SetTodayYearForTesting(0);
        TDateHelper::Initialize();
    }

    /// Splits every line with every candidate separator, from a state in which "." is still a
    /// date separator and from one in which it is not.
    static void ExpectSameSplits(const QStringList& lines)
    {
        QStringList fast;
        QStringList expected;
        for (const QString& line : lines) {
            for (const QChar separator : { u',', u'\t', u';', u'|' }) {
                for (const bool dot : { true, false }) {
                    StartLoad();
                    TDateHelper::ConsiderDotAsSeparator(dot);
                    SplitCSVLine(line, fast, separator);
                    const DateState fastState = CurrentDateState();
                    StartLoad();
                    TDateHelper::ConsiderDotAsSeparator(dot);
                    reference::SplitCSVLine(line, expected, separator);
                    SCOPED_TRACE(line.toStdString() + " | separator " + QString(separator).toStdString());
                    ASSERT_EQ(fast, expected);
                    ASSERT_EQ(fastState, CurrentDateState());
                    std::vector<QStringView> views;
                    if (SplitPlainLineViews(line, separator, views)) {
                        QStringList fromViews;
                        for (const QStringView view : views)
                            fromViews.append(view.toString());
                        ASSERT_EQ(fromViews, expected);
                    }
                }
            }
        }
    }

    static void ExpectSameLayout(const QStringList& lines, const std::string& label)
    {
        for (const bool parseAsIs : { false, true }) {
            SCOPED_TRACE(label + (parseAsIs ? " (parse as is)" : ""));
            SetParseAsIs(parseAsIs);
            StartLoad();
            TCSVConfig fast;
            DetectLayout(lines, TDateHelper::GetCurrentDateFormat(), fast);
            const DateState fastState = CurrentDateState();
            StartLoad();
            TCSVConfig expected;
            reference::DetectLayout(lines, TDateHelper::GetCurrentDateFormat(), expected);
            ASSERT_EQ(fast, expected);
            ASSERT_EQ(fastState, CurrentDateState());

            QStringList fastNames;
            QStringList expectedNames;
            ASSERT_EQ(BuildColumnNames(lines, fastNames, fast),
                reference::BuildColumnNames(lines, expectedNames, expected));
            ASSERT_EQ(fastNames, expectedNames);
        }
    }

private:
    ScopedRegionalSettings m_regional;
};

// Generated statements -------------------------------------------------------------------------

constexpr std::array<const char16_t*, 40> kHeaderWords = { u"Date", u"Posting Date", u"Effective Date",
    u"Txn Date", u"Value Date", u"Buchungstag", u"Description", u"Memo", u"Details", u"Payee", u"Name",
    u"Amount", u"Amount", u"Debit", u"Credit", u"Withdrawals", u"Deposits", u"Paid out", u"Paid in",
    u"Balance", u"Saldo", u"Type", u"Dr/Cr", u"Check Number", u"Category", u"Item Category", u"Gross", u"Fee",
    u"Currency", u"Reference", u"Cleared", u"BAI Code", u"Account", u"Debit Card No.", u"Soll", u"Haben",
    u"Betrag", u"Flag", u"", u"Total: x" };

constexpr std::array<const char16_t*, 34> kTextTokens = { u"ACME", u"STORE", u" ", u" ", u"POS ", u"ACH ",
    u"PAYROLL", u"Caf\u00E9", u"\u00A0", u"\uC2A0", u"#1234", u"\"", u"\"\"", u",", u";", u"\t", u"|", u"-",
    u"/", u".", u":", u"*", u"TOTAL", u"OPENING BALANCE", u"DR", u"CR", u"D", u"PURCHASE", u"USD", u"12",
    u"01/02/2024", u"13.02.2024", u"1.5E+15", u"(" };

constexpr std::array<const char16_t*, 7> kSeparators = { u",", u",", u";", u"\t", u"|", u",", u";" };

QString DateCell(TextGenerator& gen)
{
    const QString day = gen.Number(31, 2);
    const QString month = gen.Number(12, 2);
    const QString year = QString::number(2015 + gen.Below(12));
    switch (gen.Below(7)) {
    case 0:
        return month + u'/' + day + u'/' + year;
    case 1:
        return day + u'.' + month + u'.' + year;
    case 2:
        return year + u'-' + month + u'-' + day;
    case 3:
        return day + u'/' + month + u'/' + year.right(2);
    case 4:
        return day + QStringLiteral("JAN") + year;
    case 5:
        return QStringLiteral("Statement date: ") + month + u'/' + day + u'/' + year;
    default:
        return day + u'-' + month + u'-' + year;
    }
}

QString AmountCell(TextGenerator& gen)
{
    const QString units = QString::number(gen.Below(3000));
    const QString cents = gen.Number(99, 2);
    switch (gen.Below(10)) {
    case 0:
        return u'-' + units + u'.' + cents;
    case 1:
        return QStringLiteral("\"1,") + units.rightJustified(3, u'0') + u'.' + cents + u'"';
    case 2:
        return units + u',' + cents;
    case 3:
        return u'(' + units + u'.' + cents + u')';
    case 4:
        return QString::number(gen.Below(100));
    case 5:
        return units;
    case 6:
        return QString();
    case 7:
        return QStringLiteral("\u00A3") + units + u'.' + cents;
    case 8:
        return units + u'.' + cents + QStringLiteral(" DR");
    default:
        return units + u'.' + cents;
    }
}

QString CodeCell(TextGenerator& gen)
{
    constexpr std::array<const char16_t*, 12> codes
        = { u"DR", u"CR", u"D", u"C", u"Dr", u"PURCHASE", u"DEP", u"455", u"175", u"*", u"USD", u"" };
    return gen.Pick(codes);
}

QString TextCell(TextGenerator& gen)
{
    QString text = gen.Join(kTextTokens, 6);
    if (gen.Below(4) == 0)
        text = u'"' + text.replace(u'"', QStringLiteral("\"\"")) + u'"';
    return text;
}

/// A statement with a random preamble, an optional header and rows whose columns each keep
/// one kind of cell, with occasional stray lines.
QStringList GeneratedStatement(TextGenerator& gen, int rows)
{
    const QString separator = gen.Pick(kSeparators);
    const int columns = 1 + gen.Below(8);
    std::vector<int> kinds;
    for (int c = 0; c < columns; ++c)
        kinds.push_back(gen.Below(4));
    QStringList lines;
    for (int p = gen.Below(4); p > 0; --p) {
        constexpr std::array<const char16_t*, 6> preamble = { u"Account Statement", u"", u"Account,12345",
            u"Statement date,01/31/2024", u"Total: 12.00", u"OPENING BALANCE,100.00" };
        lines.append(gen.Pick(preamble));
    }
    if (gen.Below(4) != 0) {
        QStringList header;
        for (int c = 0; c < columns; ++c)
            header.append(gen.Pick(kHeaderWords));
        lines.append(header.join(separator));
    }
    const std::array<std::function<QString(TextGenerator&)>, 4> cell { DateCell, AmountCell, CodeCell,
        TextCell };
    for (int r = 0; r < rows; ++r) {
        if (gen.Below(40) == 0) {
            lines.append(TextCell(gen));
            continue;
        }
        QStringList row;
        for (int c = 0; c < columns; ++c)
            row.append(gen.Below(12) == 0 ? TextCell(gen) : cell[static_cast<size_t>(kinds[c])](gen));
        lines.append(row.join(separator));
    }
    return lines;
}

TEST_P(LayoutDifferentialTest, GeneratedStatementsDetectTheSameLayout)
{
    TextGenerator gen(GetParam() ? 41 : 37);
    for (int i = 0; i < 400; ++i) {
        const QStringList lines = GeneratedStatement(gen, gen.Below(30));
        ExpectSameSplits(lines);
        ExpectSameLayout(lines, "statement " + std::to_string(i) + ": " + lines.join(u'\n').toStdString());
    }
    // Large enough that the content scan runs long after every early decision.
    for (int i = 0; i < 3; ++i)
        ExpectSameLayout(GeneratedStatement(gen, 4000), "large statement " + std::to_string(i));
}

// The content scan passes over cells that can no longer change its outcome; these shapes
// decide it at the first row or through a code column that turns out to hold other values.
TEST_P(LayoutDifferentialTest, ScansThatEndEarlyDetectTheSameLayout)
{
    const std::array<QStringList, 7> statements { {
        // Codes written in lower case, after rows that settle everything else.
        { QStringLiteral("Date,Description,Amount,Extra"), QStringLiteral("01/02/2024,ACME,1.00,x"),
            QStringLiteral("01/03/2024,ACME,2.00,dr"), QStringLiteral("01/04/2024,ACME,2.00, cr ") },
        // Rows looked at through views: a mark in a short row, and one in a quoted row.
        { QStringLiteral("Note,Date,Description,Amount"), QStringLiteral("x,01/02/2024,ACME,-1.00"),
            QStringLiteral("y,01/03/2024,ACME,-2.00"), QStringLiteral("DR,01/04/2024") },
        { QStringLiteral("Date,Description,Amount,Note"), QStringLiteral("01/02/2024,ACME,\"1,000.00\",x"),
            QStringLiteral("01/03/2024,\"ACME, INC\",\"2.00\",\"*\"") },
        { QStringLiteral("Date,Description,Amount"), QStringLiteral("01/02/2024,ACME,-1.00"),
            QStringLiteral("01/03/2024,ACME,*") },
        { QStringLiteral("Type,Post Date,Description,Amount"), QStringLiteral("DEBIT,12/21/2015,ACME,-44.80"),
            QStringLiteral("DSLIP,12/15/2015,DEPOSIT,7.00") },
        { QStringLiteral("Date,Description,Amount,Extra,Note"), QStringLiteral("01/02/2024,ACME,-1.00,x,y"),
            QStringLiteral("01/03/2024,ACME,-2.00,DR,*"), QStringLiteral("01/04/2024,ACME,-2.00,CR,") },
        { QStringLiteral("Date,Description,Amount,Dr/Cr,Extra"), QStringLiteral("01/02/2024,ACME,1.00,DR,a"),
            QStringLiteral("01/03/2024,ACME,2.00,XX,b"), QStringLiteral("01/04/2024,ACME,2.00,CR,DR") },
    } };
    for (const QStringList& lines : statements)
        ExpectSameLayout(lines, lines.join(u'\n').toStdString());
}

TEST_P(LayoutDifferentialTest, RandomLinesSplitTheSame)
{
    TextGenerator gen(GetParam() ? 53 : 47);
    QStringList lines;
    for (int i = 0; i < 3000; ++i)
        lines.append(gen.Join(kTextTokens, 10));
    ExpectSameSplits(lines);
}

// Lines of quoted fields, most of them in the common shape that is split by a shortcut and some
// one step away from it: a quote inside, a blank beside the quotes, a stray quote, blanks or a
// separator at the end.
TEST_P(LayoutDifferentialTest, QuotedFieldsSplitTheSame)
{
    constexpr std::array<const char16_t*, 16> kFields = { u"ACME", u"\"2,685.64\"", u"\"a;b|c\td\"", u"\"\"",
        u"", u"\"x\"\"y\"", u" \"q\"", u"\"q\" ", u"\"q\"r", u"r\"q\"", u"\"\u00A0x\"", u"\"\"\"\"", u"\"",
        u" ", u"\"  pad  \"", u"\"\"\"w\"\"\"" };
    TextGenerator gen(GetParam() ? 61 : 59);
    QStringList lines;
    for (int i = 0; i < 4000; ++i) {
        const QString separator = gen.Pick(kSeparators);
        QStringList fields;
        const int count = 1 + gen.Below(6);
        for (int k = 0; k < count; ++k)
            fields.append(gen.Below(3) == 0 ? gen.Pick(kFields) : gen.Pick(std::array<const char16_t*, 3> { u"\"1,00\"", u"x", u"\"y z\"" }));
        QString line = fields.join(separator);
        if (gen.Below(5) == 0)
            line += separator;
        if (gen.Below(5) == 0)
            line += gen.Below(2) == 0 ? u"  " : u"\t";
        if (gen.Below(8) == 0)
            line = u' ' + line;
        lines.append(line);
    }
    ExpectSameSplits(lines);
}

/// The text statements of the corpus, as the loader hands them to detection and as they are.
TEST_P(LayoutDifferentialTest, RealStatementsDetectTheSameLayout)
{
    const QString corpus = test::CorpusDir();
    if (!QFileInfo(corpus).isDir())
        GTEST_SKIP() << "no statement corpus at " << corpus.toStdString();
    int files = 0;
    QDirIterator it(corpus, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString suffix = QFileInfo(path).suffix().toLower();
        if (suffix != u"csv" && suffix != u"txt" && suffix != u"tsv" && suffix != u"dat")
            continue;
        Result<QStringList> read = ReadTextStatementLines(path, InputDecoding::Automatic);
        ASSERT_TRUE(read.ok()) << path.toStdString();
        QStringList lines = std::move(read).value();
        ExpectSameSplits(lines);
        ExpectSameLayout(lines, path.toStdString());
        JoinQuotedLines(lines, DetectFieldSeparator(lines, Regional().listSeparator));
        TrimLeadingBlankLines(lines);
        ExpectSameLayout(lines, path.toStdString() + " (repaired)");
        ++files;
    }
    EXPECT_GT(files, 0);
}

INSTANTIATE_TEST_SUITE_P(Regional, LayoutDifferentialTest, ::testing::Values(false, true),
    [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "German" : "UnitedStates"; });

} // namespace
} // namespace ledrook
