#include "model/RecordPool.h"

#include "common/HugePages.h"

#include <sys/mman.h>

#include <cstdint>
#include <new>

namespace ledrook {

namespace {

/// One huge page: the kernel can back a whole chunk with a single fault.
constexpr std::size_t kChunkBytes = kHugePageBytes;

/// The record size rounded up to the alignment; a free record holds the link to the next.
std::size_t RoundedSize(std::size_t size, std::size_t alignment)
{
    const std::size_t align = alignment < alignof(void*) ? alignof(void*) : alignment;
    const std::size_t atLeast = size < sizeof(void*) ? sizeof(void*) : size;
    return (atLeast + align - 1) / align * align;
}

/// A chunk aligned to its size, so that it can be a huge page: map twice the size and unmap
/// the unaligned ends.
void* MapChunk()
{
    void* mapped = mmap(nullptr, 2 * kChunkBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED)
        throw std::bad_alloc();
    const auto start = reinterpret_cast<std::uintptr_t>(mapped);
    const std::uintptr_t aligned = (start + kChunkBytes - 1) & ~(kChunkBytes - 1);
    if (aligned > start)
        munmap(mapped, aligned - start);
    const std::uintptr_t tail = aligned + kChunkBytes;
    const std::uintptr_t end = start + 2 * kChunkBytes;
    if (end > tail)
        munmap(reinterpret_cast<void*>(tail), end - tail);
    void* chunk = reinterpret_cast<void*>(aligned);
    AdviseHugePages(chunk, kChunkBytes);
    return chunk;
}

} // namespace

TRecordPool::TRecordPool(std::size_t recordSize, std::size_t alignment)
    : m_recordSize(RoundedSize(recordSize, alignment))
{
}

TRecordPool::~TRecordPool()
{
    ReleaseChunks();
}

void* TRecordPool::Allocate()
{
    if constexpr (!kPooled)
        return ::operator new(m_recordSize);
    const std::lock_guard guard(m_lock);
    void* record = nullptr;
    if (m_free) {
        record = m_free;
        m_free = m_free->next;
    } else {
        if (m_fresh == m_freshEnd)
            AddChunk();
        record = m_fresh;
        m_fresh += m_recordSize;
    }
    ++m_live;
    return record;
}

void TRecordPool::Free(void* record)
{
    if (!record)
        return;
    if constexpr (!kPooled) {
        ::operator delete(record);
        return;
    }
    const std::lock_guard guard(m_lock);
    auto* freed = static_cast<FreeRecord*>(record);
    freed->next = m_free;
    m_free = freed;
    if (--m_live == 0)
        ReleaseChunks();
}

std::size_t TRecordPool::ChunkCount() const
{
    const std::lock_guard guard(m_lock);
    return m_chunks.size();
}

void TRecordPool::AddChunk()
{
    // Room first, so that a failed push leaves no chunk unrecorded.
    if (m_chunks.size() == m_chunks.capacity())
        m_chunks.reserve(2 * m_chunks.size() + 1);
    void* chunk = MapChunk();
    m_chunks.push_back(chunk);
    m_fresh = static_cast<char*>(chunk);
    m_freshEnd = m_fresh + kChunkBytes / m_recordSize * m_recordSize;
}

void TRecordPool::ReleaseChunks()
{
    for (void* chunk : m_chunks)
        munmap(chunk, kChunkBytes);
    m_chunks.clear();
    m_free = nullptr;
    m_fresh = nullptr;
    m_freshEnd = nullptr;
}

} // namespace ledrook
