/*
 * Checks that TRecordPool hands out fixed-size records that are aligned, distinct and packed
 * without extra gaps, spread over several chunks when one is not enough. It also checks that a
 * freed record is handed out again, and that a chunk is released once every record in it is free.
 * A further test has two threads, each holding a ThreadRuns, allocate from one pool at once
 * without sharing records. When kPooled is false each record is its own allocation, so the
 * chunk-count and spacing checks are skipped.
 */
#include "model/RecordPool.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <set>
#include <thread>
#include <vector>

namespace ledrook {
namespace {

/// More than one chunk's worth of records, each filled so that an overlap corrupts a neighbour.
void ExpectDistinctAlignedRecords(std::size_t size, std::size_t alignment)
{
    TRecordPool pool(size, alignment);
    std::vector<unsigned char*> records;
    // Twenty thousand records of at least 120 bytes are enough to need more than one chunk, which
    // the pooled check below expects.
    for (int i = 0; i < 20000; ++i) {
        auto* record = static_cast<unsigned char*>(pool.Allocate());
        ASSERT_EQ(reinterpret_cast<std::uintptr_t>(record) % alignment, 0u);
        // Each record is filled end to end with the low byte of its index, so a record that
        // overlapped a later one would show that later byte when checked at either end.
        std::memset(record, i & 0xFF, size);
        records.push_back(record);
    }
    for (std::size_t i = 0; i < records.size(); ++i) {
        ASSERT_EQ(records[i][0], i & 0xFF) << i;
        ASSERT_EQ(records[i][size - 1], i & 0xFF) << i;
    }
    EXPECT_EQ(std::set<unsigned char*>(records.begin(), records.end()).size(), records.size());
    if (TRecordPool::kPooled) {
        EXPECT_GT(pool.ChunkCount(), 1u);
        // Records follow each other with no more gap than their alignment asks for.
        const std::size_t step = (size + alignment - 1) / alignment * alignment;
        EXPECT_EQ(static_cast<std::size_t>(records[1] - records[0]), step);
    }
    for (unsigned char* record : records)
        pool.Free(record);
}

TEST(RecordPoolTest, HandsOutDistinctAlignedRecordsAcrossChunks)
{
    struct Case {
        std::size_t size;
        std::size_t alignment;
    };
    const std::array cases {
        Case { 120, 8 },
        Case { 120, alignof(std::max_align_t) },
        Case { 208, 8 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.size << " aligned to " << c.alignment);
        ExpectDistinctAlignedRecords(c.size, c.alignment);
    }
}

TEST(RecordPoolTest, ReusesFreedRecordsAndReturnsChunksWhenAllAreFree)
{
    if (!TRecordPool::kPooled)
        GTEST_SKIP() << "each record is its own allocation under the address sanitizer";
    TRecordPool pool(48, 8);
    void* first = pool.Allocate();
    void* second = pool.Allocate();
    pool.Free(first);
    // The most recently freed record is the next one handed out.
    EXPECT_EQ(pool.Allocate(), first);
    EXPECT_EQ(pool.ChunkCount(), 1u);
    pool.Free(first);
    EXPECT_EQ(pool.ChunkCount(), 1u); // `second` still lives there
    pool.Free(second);
    EXPECT_EQ(pool.ChunkCount(), 0u);
    // A pool emptied once serves again.
    void* again = pool.Allocate();
    EXPECT_EQ(pool.ChunkCount(), 1u);
    pool.Free(again);
}

TEST(RecordPoolTest, ThreadsWithRunsGetDistinctRecordsAndTheRestGoesBack)
{
    TRecordPool pool(120, 8);
    constexpr int kRecords = 20000;
    std::array<std::vector<unsigned char*>, 2> made;
    const auto make = [&pool](std::vector<unsigned char*>& records, unsigned char mark) {
        // Scoped to the lambda, so the main thread and the helper each hold their own runs while
        // allocating concurrently from the shared pool.
        const TRecordPool::ThreadRuns runs;
        for (int i = 0; i < kRecords; ++i) {
            auto* record = static_cast<unsigned char*>(pool.Allocate());
            std::memset(record, mark, 120);
            records.push_back(record);
        }
    };
    std::thread helper(make, std::ref(made[1]), 2);
    make(made[0], 1);
    helper.join();
    std::set<unsigned char*> distinct;
    for (unsigned char mark = 1; mark <= 2; ++mark) {
        for (unsigned char* record : made[mark - 1]) {
            ASSERT_EQ(record[0], mark);
            ASSERT_EQ(record[119], mark);
            distinct.insert(record);
        }
    }
    EXPECT_EQ(distinct.size(), 2u * kRecords);
    // The records reserved but not handed out went back when the runs ended.
    for (const std::vector<unsigned char*>& records : made) {
        for (unsigned char* record : records)
            pool.Free(record);
    }
    if (TRecordPool::kPooled) {
        // Zero chunks after freeing only the handed-out records means no reserved record stayed
        // behind in either thread's runs.
        EXPECT_EQ(pool.ChunkCount(), 0u);
    }
}

} // namespace
} // namespace ledrook
