#include "model/RecordPool.h"

#include <QtGlobal>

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

/// The runs in force on this thread, if any.
thread_local TRecordPool::ThreadRuns* t_runs = nullptr;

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
    if (t_runs) {
        if (void* record = t_runs->Take(*this))
            return record;
    }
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

TRecordPool::FreeRecord* TRecordPool::Reserve(std::size_t count)
{
    const std::lock_guard guard(m_lock);
    FreeRecord* records = nullptr;
    std::size_t taken = 0;
    // Fresh records first: a run that follows on in memory is what keeps threads apart.
    if (m_fresh == m_freshEnd && !m_free)
        AddChunk();
    for (; taken < count && m_fresh != m_freshEnd; ++taken) {
        auto* record = reinterpret_cast<FreeRecord*>(m_freshEnd - m_recordSize);
        m_freshEnd -= m_recordSize;
        record->next = records;
        records = record;
    }
    for (; taken < count && m_free; ++taken) {
        FreeRecord* record = m_free;
        m_free = record->next;
        record->next = records;
        records = record;
    }
    m_live += taken;
    return records;
}

void TRecordPool::GiveBack(FreeRecord* records)
{
    const std::lock_guard guard(m_lock);
    while (records) {
        FreeRecord* next = records->next;
        records->next = m_free;
        m_free = records;
        records = next;
        --m_live;
    }
    if (m_live == 0)
        ReleaseChunks();
}

TRecordPool::ThreadRuns::ThreadRuns()
{
    Q_ASSERT(!t_runs);
    t_runs = this;
}

TRecordPool::ThreadRuns::~ThreadRuns()
{
    t_runs = nullptr;
    for (Run& run : m_runs) {
        if (run.pool && run.reserved)
            run.pool->GiveBack(run.reserved);
    }
}

void* TRecordPool::ThreadRuns::Take(TRecordPool& pool)
{
    // A run is as many records as fill a few pages, so the two threads meet rarely.
    constexpr std::size_t kRunRecords = 64;
    for (Run& run : m_runs) {
        if (!run.pool)
            run.pool = &pool;
        else if (run.pool != &pool)
            continue;
        if (!run.reserved)
            run.reserved = pool.Reserve(kRunRecords);
        FreeRecord* record = run.reserved;
        run.reserved = record->next;
        return record;
    }
    return nullptr;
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
