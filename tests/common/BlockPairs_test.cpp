/*
 * Tests RunInBlockPairs, which works the rows from begin to end in blocks of blockRows, two blocks
 * at a time, one on the calling thread and one on a helper thread. After each pair it calls the
 * second callback with the count of rows done, and a false return stops the run. The cases check
 * that each row is worked exactly once, which progress values are reported between pairs, when the
 * helper is used, and that an exception thrown on either thread reaches the caller.
 */
#include "common/BlockPairs.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

namespace ledrook {
namespace {

TEST(BlockPairsTest, WorksEveryRowOnceInBlocksOnTwoThreads)
{
    struct Case {
        qsizetype begin;
        qsizetype end;
        qsizetype blockRows;
        std::vector<qsizetype> betweens;
        bool helperUsed;
    };
    // In the case 0..10 by 3, the first pair covers rows 0..6, and the last pair covers 6..9 and
    // the single row 9, so the progress values are 6 and 10. The case 5000 by 2048 gives a first
    // pair of 0..4096 and then a block of 2048 with a part of 856.
    const std::vector<Case> cases {
        { 0, 10, 3, { 6, 10 }, true }, // the last pair is one block and a part
        { 4, 10, 3, { 10 }, true },
        { 0, 3, 3, { 3 }, false }, // one block: no helper
        { 0, 2, 3, { 2 }, false },
        { 5, 5, 3, {}, false },
        { 0, 5000, 2048, { 4096, 5000 }, true }, // pairs shared in chunks
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.begin << ".." << c.end << " by " << c.blockRows);
        // The vector is sized to end so that rows before begin can be checked to stay at zero.
        std::vector<int> timesWorked(static_cast<std::size_t>(c.end), 0);
        std::vector<qsizetype> betweens;
        // The flag is atomic because the helper thread writes it while the calling thread runs the
        // same lambda.
        std::atomic<bool> helperUsed = false;
        const std::thread::id caller = std::this_thread::get_id();
        const bool whole = RunInBlockPairs(c.begin, c.end, c.blockRows,
            [&](BlockThread thread, qsizetype first, qsizetype end) {
                // The Calling tag must mean the test's own thread, and Helper must mean another
                // thread.
                EXPECT_EQ(thread == BlockThread::Calling, std::this_thread::get_id() == caller);
                // Set only: a read-modify-write of both threads could lose the helper's mark.
                if (thread == BlockThread::Helper)
                    helperUsed = true;
                for (qsizetype row = first; row < end; ++row)
                    ++timesWorked[static_cast<std::size_t>(row)];
            },
            [&](qsizetype done) {
                betweens.push_back(done);
                return true;
            });
        EXPECT_TRUE(whole);
        EXPECT_EQ(betweens, c.betweens);
        EXPECT_EQ(helperUsed, c.helperUsed);
        for (qsizetype row = 0; row < c.end; ++row)
            EXPECT_EQ(timesWorked[static_cast<std::size_t>(row)], row < c.begin ? 0 : 1) << "row " << row;
    }
}

TEST(BlockPairsTest, StopsWhenAskedBetweenPairs)
{
    qsizetype worked = 0;
    // The counter is atomic because both threads add to it.
    std::atomic<qsizetype> rows = 0;
    const bool whole = RunInBlockPairs(0, 100, 10,
        [&](BlockThread, qsizetype first, qsizetype end) { rows += end - first; },
        [&](qsizetype done) {
            worked = done;
            // Blocks of 10 give progress 20 and then 40, and false at 40 stops the run, so no
            // third pair starts and exactly 40 rows were worked.
            return done < 40;
        });
    EXPECT_FALSE(whole);
    EXPECT_EQ(worked, 40);
    EXPECT_EQ(rows, 40);
}

TEST(BlockPairsTest, AFailureOfEitherThreadReachesTheCaller)
{
    // The exception is raised once on each side in turn, so that both paths to the caller are
    // covered.
    for (const BlockThread failing : { BlockThread::Calling, BlockThread::Helper }) {
        std::atomic<int> blocks = 0;
        EXPECT_THROW(RunInBlockPairs(0, 100, 10,
                         [&](BlockThread thread, qsizetype, qsizetype) {
                             ++blocks;
                             if (thread == failing)
                                 throw std::runtime_error("no memory");
                         },
                         [](qsizetype) { return true; }),
            std::runtime_error);
        // Both blocks of the first pair ran to their end before the failure came through.
        EXPECT_EQ(blocks, 2);
    }
}

} // namespace
} // namespace ledrook
