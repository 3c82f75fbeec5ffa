/*
 * Checks helpers that build a QString from part of another string. SharedPart points into the
 * whole string's storage when that storage is allocated, and copies when it is not, as with a
 * literal. HoldsSpareStorage tells whether a buffer holds more than its characters, and
 * WithoutSpareStorage makes an exact copy only in that case, so a small part kept for a long time
 * does not hold on to a large buffer. AppendLinesSharing must split lines exactly as SplitLines
 * does.
 */
#include "common/SharedText.h"

#include "common/TextFile.h"

#include <gtest/gtest.h>

#include <array>

namespace ledrook {
namespace {

TEST(SharedPartTest, SharesTheStorageAndOutlivesTheWhole)
{
    QString whole = QString::fromLatin1("date,payee,amount");
    // mid(5, 5) takes characters 5 to 9, which is "payee". The data pointer being whole's plus 5
    // shows that nothing was copied.
    QString payee = SharedPart(whole, QStringView(whole).mid(5, 5));
    EXPECT_EQ(payee, QStringLiteral("payee"));
    EXPECT_EQ(payee.constData(), whole.constData() + 5);

    // Changing either side copies it first: the other keeps its text.
    whole[5] = u'P';
    EXPECT_EQ(payee, QStringLiteral("payee"));
    // Clearing whole drops only its own reference, so the shared buffer lives on for payee, which
    // can still be appended to.
    whole.clear();
    payee.append(u'!');
    EXPECT_EQ(payee, QStringLiteral("payee!"));
}

TEST(SharedPartTest, CopiesFromTextWithoutStorageOfItsOwn)
{
    const QString literal = QStringLiteral("a,b");
    // The literal has no allocated storage to share, so the part's data pointer must lie
    // elsewhere.
    const QString copy = SharedPart(literal, QStringView(literal).mid(2));
    EXPECT_EQ(copy, QStringLiteral("b"));
    EXPECT_NE(copy.constData(), literal.constData() + 2);
    // An empty part is empty but not null, as a copy of an empty view is.
    const QString whole = QString::fromLatin1("a,,b");
    const QString empty = SharedPart(whole, QStringView(whole).mid(2, 0));
    EXPECT_TRUE(empty.isEmpty());
    EXPECT_FALSE(empty.isNull());
}

TEST(WithoutSpareStorageTest, CopiesOnlyTextsHoldingMoreThanTheirCharacters)
{
    const QString whole = QString::fromLatin1("date,payee");
    QString grown = QString::fromLatin1("grown");
    grown.reserve(100);
    struct Case {
        const char* name;
        QString text;
        bool spare;
    };
    // A part of whole and a string reserved to 100 have more capacity than characters. The whole
    // itself, a literal and a null string do not.
    const std::array<Case, 6> cases { {
        { "first part", SharedPart(whole, QStringView(whole).left(4)), true },
        { "last part", SharedPart(whole, QStringView(whole).mid(5)), true },
        { "room to grow", grown, true },
        { "exact", whole, false },
        { "literal", QStringLiteral("literal"), false },
        { "null", QString(), false },
    } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(HoldsSpareStorage(c.text), c.spare);
        const QString kept = WithoutSpareStorage(c.text);
        EXPECT_EQ(kept, c.text);
        EXPECT_FALSE(HoldsSpareStorage(kept));
        // Text without spare storage comes back with the same data pointer; text with spare
        // storage comes back as a fresh copy.
        EXPECT_EQ(kept.constData() == c.text.constData(), !c.spare);
    }
}

TEST(AppendLinesSharingTest, SplitsAsSplitLinesDoes)
{
    // The texts cover CR LF, a lone CR, an empty line, a trailing break that adds no line, empty
    // input and CR CR LF.
    constexpr std::array texts { u"a\r\nb\rc\nd", u"a\n\nb\n", u"", u"\r\n\r\n", u"one", u"x\r\r\ny\n\r" };
    for (const char16_t* text : texts) {
        const QString whole = QString::fromUtf16(text);
        SCOPED_TRACE(whole.toStdString());
        // Starting from a list that is not empty checks that the lines are appended, not assigned
        // over the list.
        QStringList lines { QStringLiteral("kept") };
        AppendLinesSharing(whole, lines);
        EXPECT_EQ(lines, QStringList { QStringLiteral("kept") } + SplitLines(whole));
    }
}

} // namespace
} // namespace ledrook
