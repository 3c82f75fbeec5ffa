#include "common/StringLists.h"

#include <gtest/gtest.h>

#include <array>

namespace ledrook {
namespace {

TEST(SplitDelimitedTextTest, FollowsCommaTextRules)
{
    struct Case {
        const char16_t* text;
        QChar delimiter;
        QStringList expected;
    };
    const std::array cases {
        Case { u"a,b,c", u',', { "a", "b", "c" } },
        Case { u"\"a,b\",c", u',', { "a,b", "c" } },
        Case { u"\"say \"\"hi\"\"\",x", u',', { "say \"hi\"", "x" } },
        Case { u"a,", u',', { "a", "" } },
        Case { u"a,,b", u',', { "a", "", "b" } },
        Case { u"a b,c", u',', { "a", "b", "c" } }, // blanks split unquoted items
        Case { u"a\tb", u',', { "a", "b" } }, // so do control characters
        Case { u"  a , b  ", u',', { "a", "b" } },
        Case { u"a, ", u',', { "a" } }, // blank after the last comma adds nothing
        Case { u"\"open", u',', { "open" } }, // unclosed quote runs to the end
        Case { u"\"ab\"cd,e", u',', { "ab", "cd", "e" } }, // text after a closing quote is a new item
        Case { u"", u',', {} },
        Case { u"01/15/2018", u'/', { "01", "15", "2018" } },
        Case { u"15/JAN/", u'/', { "15", "JAN", "" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.text).toStdString());
        EXPECT_EQ(SplitDelimitedText(c.text, c.delimiter), c.expected);
    }
}

TEST(NameValueTest, NameIsTextBeforeFirstEqualsComparedWithoutCase)
{
    QStringList lines { "date", "Date=Posted", "AMOUNT=a=b", "novalue" };
    EXPECT_EQ(NamePart(lines[2]), QStringLiteral("AMOUNT"));
    EXPECT_EQ(ValuePart(lines[2]), QStringLiteral("a=b"));
    EXPECT_EQ(NamePart(lines[3]), QStringLiteral("novalue"));
    EXPECT_EQ(ValuePart(lines[3]), QString());
    EXPECT_EQ(IndexOfName(lines, u"amount"), 2);
    EXPECT_EQ(ValueOfName(lines, u"DATE"), QStringLiteral("Posted")); // a line without "=" has no name
    EXPECT_EQ(IndexOfName(lines, u"novalue"), -1);
    EXPECT_EQ(IndexOfName(lines, u"memo"), -1);

    SetValueOfName(lines, QStringLiteral("date"), QStringLiteral("Booked"));
    EXPECT_EQ(lines[1], QStringLiteral("date=Booked"));
    SetValueOfName(lines, QStringLiteral("Memo"), QStringLiteral("Text"));
    EXPECT_EQ(lines.last(), QStringLiteral("Memo=Text"));
    SetValueOfName(lines, QStringLiteral("AMOUNT"), QString());
    EXPECT_EQ(IndexOfName(lines, u"amount"), -1);
    EXPECT_EQ(IndexOfText(lines, u"NOVALUE"), 2);
}

// Column names are looked up in a folded set instead of searched for: every pair must agree
// with the search, letters whose folding is not their lower case included.
TEST(CaseFoldedSetTest, FindsWhatIndexOfTextFinds)
{
    const QStringList texts { QStringLiteral("AMOUNT"), QStringLiteral("amount"), QStringLiteral("Straße"),
        QStringLiteral("STRASSE"), QStringLiteral("ΣΟΦΟΣ"), QStringLiteral("σοφος"), QStringLiteral("σοφοσ"),
        QStringLiteral("İBAN"), QStringLiteral("iban"), QStringLiteral("\u212Aonto"), QStringLiteral("KONTO"),
        QStringLiteral("\u01C4"), QStringLiteral("\u01C5"), QStringLiteral("\U0001D400"), QString() };
    for (const QString& item : texts) {
        const QSet<QString> set = CaseFoldedSet({ item });
        for (const QString& text : texts) {
            SCOPED_TRACE((item + u'|' + text).toStdString());
            EXPECT_EQ(set.contains(text.toCaseFolded()), IndexOfText({ item }, text) >= 0);
        }
    }
}

} // namespace
} // namespace ledrook
