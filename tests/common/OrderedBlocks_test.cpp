#include "common/OrderedBlocks.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

namespace ledrook {
namespace {

/// Holds the calling thread's first block until the helper has made one, so that both threads
/// surely take part however the threads are scheduled.
class BothThreads {
public:
    void Made(BlockThread thread)
    {
        if (thread == BlockThread::Helper) {
            m_helperMade = true;
            return;
        }
        while (!m_helperMade)
            std::this_thread::yield();
    }

private:
    std::atomic<bool> m_helperMade = false;
};

TEST(OrderedBlocksTest, TakesEveryBlockOnceInOrderWithBoundedBlocksInFlight)
{
    struct Case {
        qsizetype count;
        int slots;
    };
    for (const Case c : { Case { 0, 4 }, Case { 1, 4 }, Case { 5, 1 }, Case { 10, 2 }, Case { 37, 4 } }) {
        SCOPED_TRACE(testing::Message() << c.count << " blocks in " << c.slots << " places");
        std::vector<qsizetype> inSlot(static_cast<std::size_t>(c.slots), -1);
        std::vector<std::atomic<int>> timesMade(static_cast<std::size_t>(c.count));
        std::vector<qsizetype> taken;
        std::atomic<int> inFlight = 0;
        std::atomic<bool> helperUsed = false;
        // With one place the helper may find nothing due whenever it looks.
        const bool bothTakePart = c.count > 1 && c.slots > 1;
        BothThreads both;
        RunOrderedBlocks(
            c.count, c.slots,
            [&](BlockThread thread, qsizetype block, int slot) {
                // Set only: a read-modify-write of both threads could lose the helper's mark.
                if (thread == BlockThread::Helper)
                    helperUsed = true;
                EXPECT_LE(++inFlight, c.slots) << "block " << block;
                inSlot[static_cast<std::size_t>(slot)] = block;
                ++timesMade[static_cast<std::size_t>(block)];
                if (bothTakePart)
                    both.Made(thread);
            },
            [&](qsizetype block, int slot) {
                // The place still holds this block: no later block was made into it meanwhile.
                EXPECT_EQ(inSlot[static_cast<std::size_t>(slot)], block);
                taken.push_back(block);
                --inFlight;
                return true;
            });
        std::vector<qsizetype> expected;
        for (qsizetype block = 0; block < c.count; ++block) {
            expected.push_back(block);
            EXPECT_EQ(timesMade[static_cast<std::size_t>(block)], 1) << "block " << block;
        }
        EXPECT_EQ(taken, expected);
        if (bothTakePart) {
            EXPECT_TRUE(helperUsed);
        }
    }
}

TEST(OrderedBlocksTest, StopsTakingWhenTakeSaysSo)
{
    std::vector<qsizetype> taken;
    std::atomic<qsizetype> made = 0;
    RunOrderedBlocks(
        100, 3, [&](BlockThread, qsizetype, int) { ++made; },
        [&](qsizetype block, int) {
            taken.push_back(block);
            return block < 5;
        });
    EXPECT_EQ(taken, (std::vector<qsizetype> { 0, 1, 2, 3, 4, 5 }));
    // Never more than the places ahead of the last block taken.
    EXPECT_LE(made, 6 + 3);
}

TEST(OrderedBlocksTest, AFailureOfEitherThreadReachesTheCaller)
{
    for (const BlockThread failing : { BlockThread::Calling, BlockThread::Helper }) {
        SCOPED_TRACE(failing == BlockThread::Helper ? "helper" : "calling thread");
        BothThreads both;
        std::vector<qsizetype> taken;
        std::atomic<qsizetype> failed = -1;
        std::atomic<bool> callingStarted = false;
        EXPECT_THROW(RunOrderedBlocks(
                         100, 4,
                         [&](BlockThread thread, qsizetype block, int) {
                             // The helper alone may make every block unless held.
                             if (thread == BlockThread::Calling)
                                 callingStarted = true;
                             while (thread != failing && !callingStarted)
                                 std::this_thread::yield();
                             if (thread == BlockThread::Helper)
                                 both.Made(thread);
                             if (thread == failing) {
                                 failed = block;
                                 throw std::runtime_error("no memory");
                             }
                             both.Made(thread);
                         },
                         [&](qsizetype block, int) {
                             taken.push_back(block);
                             return true;
                         }),
            std::runtime_error);
        // Neither the block that failed nor any after it is taken.
        ASSERT_GE(failed, 0);
        EXPECT_LE(static_cast<qsizetype>(taken.size()), failed);
    }
}

} // namespace
} // namespace ledrook
