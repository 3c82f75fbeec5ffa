#include "common/CompactText.h"

#include "common/SharedText.h"

#include <gtest/gtest.h>

#include <array>

namespace ledrook {
namespace {

TEST(CompactTextTest, SharesAPartOfALargerTextAndOutlivesItsOtherOwners)
{
    QString whole = QString::fromLatin1("date,payee,amount");
    QString part = SharedPart(whole, QStringView(whole).mid(5, 5));
    TCompactText kept(part);
    const QChar* shared = whole.constData() + 5;
    part.clear();
    whole.clear();

    const QString first = kept.ToString();
    EXPECT_EQ(first, QStringLiteral("payee"));
    EXPECT_EQ(first.constData(), shared);
    EXPECT_EQ(kept.View(), u"payee");

    // A text read back is a QString like any other: changing it copies it first.
    QString changed = kept.ToString();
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

} // namespace
} // namespace ledrook
