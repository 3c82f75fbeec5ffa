/*
 * Checks the packaged roff manual page against the program. The long options the page names must
 * match those in the usage text, its exit-status list must match the exit constants in order, and
 * the usual program-page sections must be present. ManualPage reads the page as a fixture and
 * Section cuts out one .SH section. OptionsIn collects the long options of a text, and Sorted
 * turns a set into a sorted list so that two sets compare with a readable difference.
 */
#include "app/CommandLine.h"
#include "app/QuietConversion.h"
#include "support/TestSupport.h"

#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>

namespace ledrook {
namespace {

QString ManualPage()
{
    return QString::fromUtf8(test::ReadFixture(QStringLiteral("../packaging/ledrook.1")));
}

/// The long options named in `text`, where roff writes a minus as "\-".
QSet<QString> OptionsIn(QString text)
{
    // Undo roff's escaped minus first, so "\-\-output" becomes "--output" and the pattern below
    // can see it.
    text.replace(QStringLiteral("\\-"), QStringLiteral("-"));
    QSet<QString> options;
    // The lookbehind keeps a match from starting inside a word or a longer run of dashes, so
    // "a--b" and "---x" give nothing. An option must start with a lower-case letter.
    static const QRegularExpression option(QStringLiteral("(?<![\\w-])--[a-z][a-z-]*"));
    for (const QRegularExpressionMatch& match : option.globalMatch(text))
        options.insert(match.captured());
    return options;
}

/// The text of the section headed `.SH name`, up to the next section.
QString Section(const QString& page, const QString& name)
{
    // The heading must be followed directly by a line feed, so a heading that only begins with the
    // name does not match.
    const qsizetype start = page.indexOf(QStringLiteral(".SH ") + name + u'\n');
    if (start < 0)
        return QString();
    // Searching from start + 1 skips the section's own heading. With no later heading, the section
    // runs to the end of the page.
    const qsizetype end = page.indexOf(QStringLiteral("\n.SH "), start + 1);
    return page.mid(start, end < 0 ? -1 : end - start);
}

QStringList Sorted(const QSet<QString>& items)
{
    // A fixed order makes a mismatch show as two comparable lists rather than in hash order.
    QStringList list(items.begin(), items.end());
    list.sort();
    return list;
}

TEST(ManualPageTest, DescribesEveryOptionOfTheHelpAndNoOther)
{
    const QStringList help = Sorted(OptionsIn(UsageText()));
    // An empty usage text would make both comparisons below pass with two empty lists.
    ASSERT_FALSE(help.isEmpty());
    EXPECT_EQ(Sorted(OptionsIn(Section(ManualPage(), QStringLiteral("OPTIONS")))), help);
    EXPECT_EQ(Sorted(OptionsIn(Section(ManualPage(), QStringLiteral("SYNOPSIS")))), help);
}

TEST(ManualPageTest, ListsEveryExitStatus)
{
    const QString statuses = Section(ManualPage(), QStringLiteral("EXIT STATUS"));
    QStringList listed;
    // Each status must be a line holding only ".B" and a number, and the order found must equal
    // the order of the constants.
    static const QRegularExpression status(QStringLiteral("^\\.B (\\d+)$"), QRegularExpression::MultilineOption);
    for (const QRegularExpressionMatch& match : status.globalMatch(statuses))
        listed.append(match.captured(1));
    EXPECT_EQ(listed, (QStringList { QString::number(kExitSuccess), QString::number(kExitNotWritten),
                          QString::number(kExitUsage), QString::number(kExitDoubtful) }));
}

TEST(ManualPageTest, HasTheSectionsOfAProgramPage)
{
    const QString page = ManualPage();
    for (const char* name : { "NAME", "SYNOPSIS", "DESCRIPTION", "OPTIONS", "EXIT STATUS", "FILES", "ENVIRONMENT" }) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(Section(page, QString::fromLatin1(name)).isEmpty());
    }
}

} // namespace
} // namespace ledrook
