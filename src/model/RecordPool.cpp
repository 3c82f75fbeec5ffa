#include "model/RecordPool.h"

#include <cstdint>
#include <cstdlib>
#include <new>

namespace ledrook {

namespace {

/// Room for some sixteen thousand records: few enough chunks to list, small enough to fit the
/// holes that freed text leaves in the heap.
constexpr std::size_t kChunkBytes = std::size_t(2) << 20;

/// The record size rounded up to the alignment; a free record holds the link to the next.
std::size_t RoundedSize(std::size_t size, std::size_t alignment)
{
    const std::size_t align = alignment < alignof(void*) ? alignof(void*) : alignment;
    const std::size_t atLeast = size < sizeof(void*) ? sizeof(void*) : size;
    return (atLeast + align - 1) / align * align;
}

/// A chunk from the heap rather than a mapping of its own: there it takes the place of storage
/// freed while the records are made, such as the text of lines already read, instead of growing
/// the process by fresh pages. Not aligned, as that would leave holes of the heap unused.
void* NewChunk()
{
    void* chunk = std::malloc(kChunkBytes);
    if (!chunk)
        throw std::bad_alloc();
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
    void* chunk = NewChunk();
    m_chunks.push_back(chunk);
    m_fresh = static_cast<char*>(chunk);
    m_freshEnd = m_fresh + kChunkBytes / m_recordSize * m_recordSize;
}

void TRecordPool::ReleaseChunks()
{
    for (void* chunk : m_chunks)
        std::free(chunk);
    m_chunks.clear();
    m_free = nullptr;
    m_fresh = nullptr;
    m_freshEnd = nullptr;
}

} // namespace ledrook
