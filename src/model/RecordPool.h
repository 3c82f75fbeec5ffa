#pragma once

// Fixed-size records carved from large chunks: a million transactions cost a million
// allocations otherwise.

#include <cstddef>
#include <mutex>
#include <vector>

namespace ledrook {

#if defined(__SANITIZE_ADDRESS__)
#define LEDROOK_RECORDS_UNPOOLED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define LEDROOK_RECORDS_UNPOOLED 1
#endif
#endif

/// Hands out blocks of one size and alignment. Freed blocks are reused; the chunks
/// go back to the system once every block is free. Thread-safe.
class TRecordPool {
public:
#ifdef LEDROOK_RECORDS_UNPOOLED
    /// Under the address sanitizer each record is an allocation of its own, so that a leaked
    /// or freed record is still reported as one.
    static constexpr bool kPooled = false;
#else
    static constexpr bool kPooled = true;
#endif

    /// `alignment` must be a power of two no larger than that of `std::max_align_t`.
    TRecordPool(std::size_t recordSize, std::size_t alignment);
    ~TRecordPool();
    TRecordPool(const TRecordPool&) = delete;
    TRecordPool& operator=(const TRecordPool&) = delete;

    /// A block of at least the record size; throws std::bad_alloc when no memory is left.
    void* Allocate();
    /// Returns a block from `Allocate`.
    void Free(void* record);

    /// Chunks held now (none unpooled).
    std::size_t ChunkCount() const;

private:
    struct FreeRecord {
        FreeRecord* next;
    };

public:
    /// While one lives on a thread, the records that thread asks of the pools come from runs
    /// it reserves a few dozen at a time: threads that make records at once then neither wait
    /// for a pool's lock nor write into the same cache lines. The records of a run not handed
    /// out go back to their pool when it ends; the pools must outlive it. One per thread at a
    /// time.
    class ThreadRuns {
    public:
        ThreadRuns();
        ~ThreadRuns();
        ThreadRuns(const ThreadRuns&) = delete;
        ThreadRuns& operator=(const ThreadRuns&) = delete;

        /// A record of `pool`'s from this thread's run, or null when it holds runs of too many
        /// other pools.
        void* Take(TRecordPool& pool);

    private:
        struct Run {
            TRecordPool* pool = nullptr;
            FreeRecord* reserved = nullptr;
        };
        static constexpr std::size_t kPools = 8;
        Run m_runs[kPools];
    };

private:
    /// Up to `count` records, linked, counted as handed out.
    FreeRecord* Reserve(std::size_t count);
    /// Takes back the linked records that `Reserve` handed out.
    void GiveBack(FreeRecord* records);
    void AddChunk();
    void ReleaseChunks();

    mutable std::mutex m_lock;
    std::size_t m_recordSize;
    FreeRecord* m_free = nullptr;
    /// Records not yet handed out at the end of the newest chunk.
    char* m_fresh = nullptr;
    char* m_freshEnd = nullptr;
    std::size_t m_live = 0;
    std::vector<void*> m_chunks;
};

} // namespace ledrook
