/*
 * Tests the glibc malloc tunable helpers and the input sizing that decides when the huge-page heap
 * is used. TunablesWithHugePageHeap appends the hugetlb setting unless the user's string already
 * has one. TunablesLeaveArenaCount reports whether arena_max is still open. InputBytes adds up the
 * sizes of the regular files among the given paths.
 */
#include "app/MemoryPolicy.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace ledrook {
namespace {

TEST(MemoryPolicyTest, AddsTheSettingOnlyWhereTheUserMadeNone)
{
    struct Case {
        const char* current;
        const char* expected;
    };
    // An empty expectation means the string is left as it is: any hugetlb value already present,
    // even 0, counts as the user's choice. Otherwise the setting is appended after a colon.
    for (const Case c : {
             Case { "", "glibc.malloc.hugetlb=1" },
             Case { "glibc.malloc.arena_max=2", "glibc.malloc.arena_max=2:glibc.malloc.hugetlb=1" },
             Case { "glibc.malloc.hugetlb=0", "" },
             Case { "glibc.malloc.arena_max=2:glibc.malloc.hugetlb=2", "" },
         }) {
        SCOPED_TRACE(c.current);
        EXPECT_EQ(TunablesWithHugePageHeap(c.current), QByteArray(c.expected));
    }
}

TEST(MemoryPolicyTest, LimitsTheHeapsOnlyWhereTheUserMadeNoChoice)
{
    struct Case {
        const char* current;
        bool leftToProgram;
    };
    // Only an arena_max entry, at any position, takes the choice away from the program.
    for (const Case c : {
             Case { "", true },
             Case { "glibc.malloc.hugetlb=1", true },
             Case { "glibc.malloc.arena_max=8", false },
             Case { "glibc.malloc.hugetlb=1:glibc.malloc.arena_max=2", false },
         }) {
        SCOPED_TRACE(c.current);
        EXPECT_EQ(TunablesLeaveArenaCount(c.current), c.leftToProgram);
    }
}

TEST(MemoryPolicyTest, CountsTheRegularFilesAmongTheInputs)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString statement = folder.filePath(QStringLiteral("bank.csv"));
    QFile file(statement);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(1000, 'x'));
    file.close();
    // The same file named twice counts twice (2 × 1000 = 2000), while the folder, the missing file
    // and the profile name add nothing.
    EXPECT_EQ(InputBytes({ statement, statement, folder.path(), folder.filePath(QStringLiteral("missing.csv")),
                  QStringLiteral("Profile name") }),
        2000);
    // A 1000-byte input must stay below the threshold that turns on the huge-page heap.
    EXPECT_LT(InputBytes({ statement }), kHugePageHeapInputBytes);
}

} // namespace
} // namespace ledrook
