#include "model/RecordPool.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <set>
#include <vector>

namespace ledrook {
namespace {

TEST(RecordPoolTest, HandsOutDistinctAlignedRecordsAcrossChunks)
{
    constexpr std::size_t size = 360;
    TRecordPool pool(size);
    // More than one chunk's worth, each filled so that an overlap corrupts a neighbour.
    std::vector<unsigned char*> records;
    for (int i = 0; i < 20000; ++i) {
        auto* record = static_cast<unsigned char*>(pool.Allocate());
        ASSERT_EQ(reinterpret_cast<std::uintptr_t>(record) % alignof(std::max_align_t), 0u);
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
    }
    for (unsigned char* record : records)
        pool.Free(record);
}

TEST(RecordPoolTest, ReusesFreedRecordsAndReturnsChunksWhenAllAreFree)
{
    if (!TRecordPool::kPooled)
        GTEST_SKIP() << "each record is its own allocation under the address sanitizer";
    TRecordPool pool(48);
    void* first = pool.Allocate();
    void* second = pool.Allocate();
    pool.Free(first);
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

} // namespace
} // namespace ledrook
