/*
 * Tests TCompactText, which holds a QString and reads it back. Given a part cut out by SharedPart,
 * it shares the storage of the larger text, but while a CopyingParts object is in scope it copies
 * such parts instead. The tests compare constData pointers to tell shared storage from a copy, and
 * use isDetached to tell whether another object still holds a reference to a text. Copied parts
 * whose characters all fit in Latin-1 take one byte a character, and Utf16View widens them into a
 * caller's scratch string.
 */
#include "common/CompactText.h"

#include "common/SharedText.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace ledrook {
namespace {

TEST(CompactTextTest, SharesAPartOfALargerTextAndOutlivesItsOtherOwners)
{
    QString whole = QString::fromLatin1("date,payee,amount");
    // The part "payee" starts at offset 5 of "date,payee,amount" and points into whole's storage.
    QString part = SharedPart(whole, QStringView(whole).mid(5, 5));
    TCompactText kept(part);
    const QChar* shared = whole.constData() + 5;
    // Clearing both other owners leaves kept as the only holder, and the pointer check below shows
    // that the storage stayed alive rather than being copied.
    part.clear();
    whole.clear();

    const QString first = kept.ToString();
    EXPECT_EQ(first, QStringLiteral("payee"));
    EXPECT_EQ(first.constData(), shared);
    EXPECT_EQ(kept.View(), u"payee");

    // A text read back is a QString like any other: changing it copies it first.
    QString changed = kept.ToString();
    // Writing to the read-back string detaches it, so kept's text and pointer stay as they were.
    changed[0] = u'P';
    EXPECT_EQ(kept.ToString(), QStringLiteral("payee"));
    EXPECT_EQ(kept.ToString().constData(), shared);
}

TEST(CompactTextTest, ReadsBackNullEmptyAndRawTextsAsStored)
{
    static const char16_t raw[] = u"raw text";
    const std::array<QString, 5> texts {
        QString(),
        QString::fromLatin1(""),
        QStringLiteral("literal"),
        QString::fromRawData(reinterpret_cast<const QChar*>(raw), 3),
        QString::fromLatin1("on the heap"),
    };
    // Null and empty stay distinct, and literal, raw and heap texts come back with the very same
    // pointer.
    for (const QString& text : texts) {
        SCOPED_TRACE(text.toStdString());
        const TCompactText kept(text);
        const QString back = kept.ToString();
        EXPECT_EQ(back, text);
        EXPECT_EQ(back.isNull(), text.isNull());
        EXPECT_EQ(back.constData(), text.constData());
        EXPECT_EQ(kept.isEmpty(), text.isEmpty());
    }
}

TEST(CompactTextTest, AssigningReplacesTheTextAndReleasesTheOldOne)
{
    QString first = QString::fromLatin1("first");
    TCompactText kept(first);
    // kept holds a reference to first's data, so first is not detached until kept is given
    // something else.
    EXPECT_FALSE(first.isDetached());
    kept = QString::fromLatin1("second");
    EXPECT_TRUE(first.isDetached());
    EXPECT_EQ(kept.ToString(), QStringLiteral("second"));
    // Assigning the text it holds keeps it.
    kept = kept.ToString();
    EXPECT_EQ(kept.ToString(), QStringLiteral("second"));
    kept = QString();
    EXPECT_TRUE(kept.ToString().isNull());
}

TEST(CompactTextTest, CopiesPartsWhileAskedToAndLetsTheLargerTextGo)
{
    struct Case {
        const char16_t* text;
        bool latin1;
    };
    const std::array<Case, 3> cases { {
        { u"Caf\u00e9 M\u00fcller \u00ff", true },
        { u"\u041c\u0430\u0433\u0430\u0437\u0438\u043d \u20ac", false },
        // Longer than the copies that share a block.
        { nullptr, true },
    } };
    for (const Case& c : cases) {
        // The case without text is built here as 9000 copies of 'x'.
        const QString wanted = c.text ? QString::fromUtf16(c.text) : QString(9000, QChar(u'x'));
        SCOPED_TRACE(wanted.left(20).toStdString());
        QString whole = QStringLiteral("<") + wanted + QStringLiteral(">");
        TCompactText kept;
        {
            // While copying is in scope, the part is copied out of whole, so whole is detached
            // afterwards and can be cleared without affecting kept.
            const TCompactText::CopyingParts copying;
            kept = SharedPart(whole, QStringView(whole).mid(1, wanted.size()));
        }
        EXPECT_TRUE(whole.isDetached());
        whole.clear();
        EXPECT_EQ(kept.ToString(), wanted);
        EXPECT_EQ(kept.View(), wanted);
        // One byte a character when the text fits in Latin-1.
        EXPECT_EQ(kept.View().size_bytes() == kept.View().size(), c.latin1);
        EXPECT_FALSE(kept.isEmpty());
        QString scratch;
        // Utf16View must give the same characters whether the text is stored one byte or two bytes
        // a character.
        EXPECT_EQ(kept.Utf16View(scratch), wanted);
        kept = QString();
        EXPECT_TRUE(kept.ToString().isNull());
    }
}

TEST(CompactTextTest, CopyingPartsStillSharesWholeTextsAndEndsWithItsScope)
{
    QString whole = QString::fromLatin1("whole, exactly");
    const QString part = SharedPart(whole, QStringView(whole).left(5));
    TCompactText shared;
    TCompactText copied;
    {
        const TCompactText::CopyingParts copying;
        {
            // An inner scope ending does not end copying for the outer one, as the copied part
            // below shows.
            const TCompactText::CopyingParts nested;
        }
        // Even while copying is in scope, a whole text is still shared; only parts are copied.
        shared = whole;
        copied = part;
        EXPECT_EQ(shared.ToString().constData(), whole.constData());
        EXPECT_NE(copied.ToString().constData(), whole.constData());
        // Many copies fill one block and each reads back its own text.
        std::vector<TCompactText> many(3000);
        for (size_t i = 0; i < many.size(); ++i)
            many[i] = SharedPart(whole, QStringView(whole).left(1 + i % 13));
        for (size_t i = 0; i < many.size(); ++i)
            ASSERT_EQ(many[i].ToString(), whole.left(1 + i % 13));
    }
    // Widening reuses the scratch text's storage.
    QString scratch;
    const QChar* first = copied.Utf16View(scratch).data();
    TCompactText shorter;
    {
        const TCompactText::CopyingParts copying;
        shorter = SharedPart(whole, QStringView(whole).left(3));
    }
    EXPECT_EQ(shorter.Utf16View(scratch), u"who");
    // The three characters of "who" are widened into the storage that the five-character text left
    // in scratch, so the pointer stays the same.
    EXPECT_EQ(scratch.constData(), first);
    // Once the copying scope has ended, a part is shared again.
    TCompactText afterwards(part);
    EXPECT_EQ(afterwards.ToString().constData(), whole.constData());
    EXPECT_EQ(copied.ToString(), QStringLiteral("whole"));
}

} // namespace
} // namespace ledrook
