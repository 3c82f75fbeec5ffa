/*
 * Checks the routines that break statement text into records and cells. SplitCSVLine splits one
 * line under the quoting rules. SplitPlainLineViews handles simple lines as views into the line.
 * JoinQuotedLines merges the lines of a record split by a quoted line break. DetectFieldSeparator
 * picks the separator, TrimLeadingBlankLines drops blank lines at the top, and RowSignature
 * classifies cells. The fixture sets US regional settings and turns on the date helper's
 * dot-as-separator flag, so one test can show that splitting leaves that flag alone.
 */
#include "reading/CSVSplitter.h"

#include "reading/DateHelper.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <array>

namespace ledrook {
namespace {

class CSVSplitterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TDateHelper::Initialize();
        TDateHelper::ConsiderDotAsSeparator(true);
    }
    ScopedRegionalSettings m_regional { test::UsRegional() };
};

QStringList Split(const QString& line, QChar separator = u',')
{
    QStringList fields;
    SplitCSVLine(line, fields, separator);
    return fields;
}

TEST_F(CSVSplitterTest, SplitsWithQuotesAnywhereInAField)
{
    struct Case {
        const char* line;
        char separator;
        QStringList expected;
    };
    // Fields are trimmed of spaces, and a doubled quote inside quoting stands for one quote. A
    // trailing comma adds an empty field, but a trailing Tab does not. A blank line gives one
    // empty field, and an empty line gives none.
    const std::array cases {
        Case { "a,b,", ',', { "a", "b", "" } }, Case { "a,b", ',', { "a", "b" } },
        Case { "   ", ',', { "" } }, Case { "", ',', {} },
        Case { "\"say \"\"hi\"\"\",x", ',', { "say \"hi\"", "x" } },
        Case { "\"1,234.56\",y", ',', { "1,234.56", "y" } },
        Case { "ab\"c,d\"e", ',', { "abc,de" } }, // a quote in mid-field opens quoting
        Case { "\"a,b,c\"", ',', { "a", "b", "c" } }, // whole line in quotes is unwrapped
        Case { "\"a,b\"\"c\"", ',', { "a,b\"c" } }, // ... unless a quote is inside
        // An empty first field is kept: its loss shifted every cell of the row one column left.
        Case { "\ta\tb\t", '\t', { "", "a", "b" } }, // a Tab at the end adds nothing
        Case { " \ta\tb", '\t', { "", "a", "b" } },
        Case { "\t\ta", '\t', { "", "", "a" } },
        Case { " a , b ", ',', { "a", "b" } },
        Case { "x,\"\"\"quoted\"\"\"", ',', { "x", "quoted" } }, // quotes around a field are peeled

        Case { "a;b,c", ';', { "a", "b,c" } },
        Case { "\"a\"\"", ',', { "a\"" } }, // a doubled quote at the very end keeps the field
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(Split(QString::fromLatin1(c.line), QChar(c.separator)), c.expected);
    }
    // A no-break space inside a field becomes an ordinary space.
    EXPECT_EQ(Split(QStringLiteral("a\u00a0b,c")), (QStringList { "a b", "c" }));
}

// A field whose text appears unchanged in the line, even after trimming or unquoting, must point
// into the line's own data. A field changed by undoubling quotes or replacing a no-break space
// must point outside it. In " COFFEE " the comma sits at 10 and the space at 11, so the text
// starts at 12.
TEST_F(CSVSplitterTest, FieldsTakenUnchangedFromTheLineShareItsStorage)
{
    struct Case {
        const char16_t* line;
        int field;
        const char16_t* expected;
        /// Where the field starts in the line when it shares the line's storage; -1 for a copy.
        qsizetype sharedAt;
    };
    constexpr std::array cases {
        Case { u"01/02/2020,COFFEE SHOP,-3.50", 1, u"COFFEE SHOP", 11 },
        Case { u"01/02/2020, COFFEE ,-3.50", 1, u"COFFEE", 12 },
        Case { u"01/02/2020,\"2,685.64\",x", 1, u"2,685.64", 12 },
        Case { u"a,\"say \"\"hi\"\"\",x", 1, u"say \"hi\"", -1 },
        Case { u"a,b\u00a0c,x", 1, u"b c", -1 },
        Case { u"a,\"b\u00a0c\",x", 1, u"b c", -1 },
    };
    for (const Case& c : cases) {
        const QString line = QString::fromUtf16(c.line);
        SCOPED_TRACE(line.toStdString());
        QStringList fields;
        SplitCSVLine(line, fields, u',');
        ASSERT_GT(fields.size(), c.field);
        const QString& field = fields[c.field];
        EXPECT_EQ(field, QString::fromUtf16(c.expected));
        if (c.sharedAt >= 0)
            EXPECT_EQ(field.constData(), line.constData() + c.sharedAt);
        else
            EXPECT_FALSE(field.constData() >= line.constData() && field.constData() < line.constData() + line.size());
    }
}

TEST_F(CSVSplitterTest, SplittingLeavesTheDateSeparatorsAlone)
{
    // Which cell is a date is known only once the columns are: the row loader decides.
    Split(QStringLiteral("x,01/15/2018,2018-01-15"));
    // The flag set in SetUp is still on after splitting cells that hold slash and dash dates.
    EXPECT_TRUE(TDateHelper::IsDotConsideredAsSeparator());
}

TEST_F(CSVSplitterTest, DetectsTheSeparatorWithTiesToTheDefault)
{
    // ',' and ';' each appear once per line here, a tie, so the default decides.
    const QStringList tie { "a,b;c", "d,e;f" };
    EXPECT_EQ(DetectFieldSeparator(tie, u','), QChar(u','));
    EXPECT_EQ(DetectFieldSeparator(tie, u';'), QChar(u';'));
    // A candidate that appears in the lines beats a default that does not. With no lines, even a
    // non-candidate default such as '#' is returned.
    EXPECT_EQ(DetectFieldSeparator({ "a;b;c", "1;2;3" }, u','), QChar(u';'));
    EXPECT_EQ(DetectFieldSeparator({ "a\tb\tc" }, u','), QChar(u'\t'));
    EXPECT_EQ(DetectFieldSeparator({ "a|b|c" }, u','), QChar(u'|'));
    EXPECT_EQ(DetectFieldSeparator({}, u'#'), QChar(u'#'));
    // Runs of "; ; ; ; ," do not count for ";".
    EXPECT_EQ(DetectFieldSeparator({ "a,b; ; ; ; ,", "c,d; ; ; ; ," }, u'|'), QChar(u','));
}

TEST_F(CSVSplitterTest, SeparatorTiesDoNotDependOnEarlierDetections)
{
    // "," and Tab tie; after a default is used, the others keep the order ",", Tab, ";", "|".
    const QStringList tie { "a,b\tc" };
    // Only a default that is one of the tied candidates can win. Otherwise ',' comes first,
    // whatever was detected before.
    EXPECT_EQ(DetectFieldSeparator(tie, u'\t'), QChar(u'\t'));
    EXPECT_EQ(DetectFieldSeparator(tie, u';'), QChar(u','));
    EXPECT_EQ(DetectFieldSeparator(tie, u'#'), QChar(u','));
    EXPECT_EQ(DetectFieldSeparator(tie, u'|'), QChar(u','));
}

TEST_F(CSVSplitterTest, JoinsRecordsSplitByQuotedLineBreaks)
{
    QStringList lines { "Date,Memo,Amount", "01/02/2018,\"first", "second", "third\",12.50",
        "01/03/2018,x,1" };
    // The lines inside an open quote are joined with a single space until the quote closes.
    JoinQuotedLines(lines, u',');
    EXPECT_EQ(lines,
        (QStringList { "Date,Memo,Amount", "01/02/2018,\"first second third\",12.50", "01/03/2018,x,1" }));

    QStringList wrapped { "\"a,\"\"b\"\",c\"\"\"" };
    JoinQuotedLines(wrapped, u',');
    // A line that is one quoted field is unwrapped, and its doubled quotes become single quotes.
    EXPECT_EQ(wrapped, QStringList { "a,\"b\",c\"" });

    QStringList unclosed { "a,\"b", "c" };
    JoinQuotedLines(unclosed, u',');
    // An unclosed quote joins the lines after it up to the end of the input.
    EXPECT_EQ(unclosed, QStringList { "a,\"b c" });
}

TEST_F(CSVSplitterTest, AStrayQuoteLeavesTheRecordsAfterItAlone)
{
    struct Case {
        const char* name;
        QStringList lines;
        QChar separator;
        QStringList expected;
    };
    // In each case, pairing a stray quote with one on a later record would merge separate records;
    // the expected lists show those lines stay apart. A quote that opens a field and closes on a
    // following line still joins, even with a separator inside the memo, after a stray quote, or
    // in the last field.
    const std::array cases {
        Case { "an inch mark in a memo",
            { "Date,Memo,Amount", "01/02/2024,TV 55\" LED,-400.00", "01/03/2024,Shop,-10.00",
                "01/04/2024,Cafe,-3.50", "01/05/2024,Salary,1000.00" },
            u',',
            { "Date,Memo,Amount", "01/02/2024,TV 55\" LED,-400.00", "01/03/2024,Shop,-10.00",
                "01/04/2024,Cafe,-3.50", "01/05/2024,Salary,1000.00" } },
        Case { "two inch marks do not pair across records",
            { "01/02/2024,TV 55\" LED,-400.00", "01/03/2024,Shop,-10.00", "01/04/2024,TV 32\" LED,-300.00" },
            u',',
            { "01/02/2024,TV 55\" LED,-400.00", "01/03/2024,Shop,-10.00", "01/04/2024,TV 32\" LED,-300.00" } },
        Case { "a record without its opening quote",
            { "\"a\";\"b\";\"1\"", "a\";\"b\";\"2\"", "\"a\";\"b\";\"3\"" }, u';',
            { "\"a\";\"b\";\"1\"", "a\";\"b\";\"2\"", "\"a\";\"b\";\"3\"" } },
        Case { "a memo with separators broken over lines still joins",
            { "01/02/2018,\"first, and", "second\",12.50", "01/03/2018,x,1" }, u',',
            { "01/02/2018,\"first, and second\",12.50", "01/03/2018,x,1" } },
        Case { "the line of the stray quote counts towards the common width", { "a,\"b", "c,d", "e,f,g" }, u',',
            { "a,\"b", "c,d", "e,f,g" } },
        Case { "a stray quote after a joined record", { "01/02/2018,\"first", "second\",12.50",
            "01/03/2018,TV 55\" LED,1", "01/04/2018,x,2" }, u',',
            { "01/02/2018,\"first second\",12.50", "01/03/2018,TV 55\" LED,1", "01/04/2018,x,2" } },
        Case { "a memo ending the record broken over lines still joins",
            { "01/02/2018,12.50,\"first", "second\"", "01/03/2018,1,x" }, u',',
            { "01/02/2018,12.50,\"first second\"", "01/03/2018,1,x" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QStringList lines = c.lines;
        JoinQuotedLines(lines, c.separator);
        EXPECT_EQ(lines, c.expected);
    }
}

TEST_F(CSVSplitterTest, AStrayQuoteInsideAFieldIsText)
{
    struct Case {
        const char* line;
        QChar separator;
        QStringList expected;
    };
    // A quote that neither opens nor closes a field stays in the text. Examples are the inch mark
    // in "TV 55\" LED", the quote after Firma, and the quote at the end of a field whose opening
    // quote is missing.
    const std::array cases {
        Case { "01/02/2024,TV 55\" LED,-400.00", u',', { "01/02/2024", "TV 55\" LED", "-400.00" } },
        Case { "\"a\";Firma\";\"x, y\";\"-207\"", u';', { "a", "Firma\"", "x, y", "-207" } },
        Case { "a\";\"b\";\"2\"", u';', { "a\"", "b", "2" } },
        // With paired quotes a quote inside a field still opens quoting.
        Case { "ab\"c,d\"e", u',', { "abc,de" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        QStringList fields;
        SplitCSVLine(QString::fromUtf8(c.line), fields, c.separator);
        EXPECT_EQ(fields, c.expected);
    }
}

TEST_F(CSVSplitterTest, PlainLinesSplitIntoViewsOthersAreLeftToTheFullRules)
{
    struct Case {
        const char16_t* line;
        QChar separator;
        bool plain;
        QStringList expected;
    };
    // Lines are rejected for a doubled quote, a quote after a space, a space after a closing
    // quote, a stray quote, a no-break space, or a space as separator. Those are left to
    // SplitCSVLine.
    const std::array cases {
        Case { u"01/02/2024, ACME ,\"2,685.64\",", u',', true, { "01/02/2024", "ACME", "2,685.64", "" } },
        Case { u"\"a\";\"\";b", u';', true, { "a", "", "b" } },
        Case { u"  ", u',', true, { "" } },
        Case { u"", u',', true, {} },
        Case { u"\"a,b,c\"", u',', true, { "a", "b", "c" } },
        Case { u"\"x\"\"y\",1", u',', false, {} },
        Case { u"a, \"q\",1", u',', false, {} },
        Case { u"\"q\" ,1", u',', false, {} },
        Case { u"TV 55\" LED,1", u',', false, {} },
        Case { u"a\u00A0b,1", u',', false, {} },
        Case { u"a b", u' ', false, {} },
    };
    // The vector is reused across cases, so each call must refill it; leftover views would make a
    // later comparison fail.
    std::vector<QStringView> views;
    for (const Case& c : cases) {
        const QString line = QString::fromUtf16(c.line);
        SCOPED_TRACE(line.toStdString());
        ASSERT_EQ(SplitPlainLineViews(line, c.separator, views), c.plain);
        if (!c.plain)
            continue;
        QStringList fields;
        for (const QStringView view : views)
            fields.append(view.toString());
        EXPECT_EQ(fields, c.expected);
        QStringList full;
        SplitCSVLine(line, full, c.separator);
        // For every line accepted as plain, the views must equal SplitCSVLine's fields, so the two
        // paths cannot drift apart.
        EXPECT_EQ(fields, full);
    }
}

TEST_F(CSVSplitterTest, AQuotedRecordEndingInADoubledQuoteIsNoWrappedLine)
{
    // The last field ends with a doubled quote and then the closing quote, so the record ends in
    // three quotes. It must not be taken as an open quote and joined with the lines after it.
    QStringList lines { "\"01/02/2024\",\"-40.00\",\"Joe \"\"The Diner\"\"\"" };
    const QStringList original = lines;
    JoinQuotedLines(lines, u',');
    EXPECT_EQ(lines, original);
    QStringList fields;
    SplitCSVLine(lines.first(), fields, u',');
    EXPECT_EQ(fields, (QStringList { "01/02/2024", "-40.00", "Joe \"The Diner\"" }));
}

TEST_F(CSVSplitterTest, TrimsBlankLinesAtTheTopOnly)
{
    QStringList lines { "", " \t", "a", "", "b" };
    // Lines that are empty or only whitespace are removed from the top, and blank lines further
    // down stay.
    TrimLeadingBlankLines(lines);
    EXPECT_EQ(lines, (QStringList { "a", "", "b" }));
    QStringList blank { " ", "" };
    TrimLeadingBlankLines(blank);
    // An all-blank list ends empty.
    EXPECT_TRUE(blank.isEmpty());
}

TEST_F(CSVSplitterTest, RowSignatureClassifiesCells)
{
    // Each cell maps to one letter. D marks a date, F a decimal number ("3.0" included), N a whole
    // number, S text and E an empty cell.
    EXPECT_EQ(RowSignature({ "01/15/2018", "12.50", "12", "ACME", "", "3.0" }, QStringLiteral("E")),
        QStringLiteral("DFNSEF"));
    ScopedRegionalSettings german(test::GermanRegional());
    // Under German settings, "12,50" reads as a decimal number because the decimal comma comes
    // from the regional settings.
    EXPECT_EQ(RowSignature({ "12,50", "1234" }, QStringLiteral("E")), QStringLiteral("FN"));
}

} // namespace
} // namespace ledrook
