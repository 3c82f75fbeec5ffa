#include "reading/TextPool.h"

#include "common/SharedText.h"

#include <gtest/gtest.h>

namespace ledrook {
namespace {

TEST(TextPoolTest, RepeatsShareOneCopyOfTheirOwnSize)
{
    TextPool pool(1);
    QString buffer;
    buffer.reserve(64);
    buffer.append(u"ACME STORE");
    const QString first = pool.Shared(buffer);
    // The buffer is not kept by the pool or the text: it can be reused without a copy.
    EXPECT_TRUE(buffer.isDetached());
    EXPECT_EQ(first, QStringLiteral("ACME STORE"));
    EXPECT_EQ(first.capacity(), first.size());

    const QChar* storage = buffer.constData();
    buffer.replace(0, 4, QStringLiteral("Acme"));
    EXPECT_EQ(buffer.constData(), storage);
    EXPECT_EQ(first, QStringLiteral("ACME STORE"));
    EXPECT_EQ(pool.Shared(QStringLiteral("ACME STORE")).constData(), first.constData());
    // Past its capacity the pool returns new texts as they are, still without the block.
    const QString line = QString::fromLatin1("date,CAFE,amount");
    const QString beyond = pool.Shared(SharedPart(line, QStringView(line).mid(5, 4)));
    EXPECT_EQ(beyond, QStringLiteral("CAFE"));
    EXPECT_EQ(beyond.capacity(), beyond.size());
}

} // namespace
} // namespace ledrook
