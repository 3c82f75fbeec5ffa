#include "common/BlockPairs.h"

#include <algorithm>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <optional>
#include <thread>

namespace ledrook {

namespace {

/// Rows are handed out in chunks of at least this many, so that claiming one costs nothing
/// next to working it.
constexpr qsizetype kMinChunkRows = 256;

/// One thread that works the helper's share of every pair. The rows of a pair are claimed a
/// chunk at a time, the calling thread from the front and the helper from the back, so that
/// whichever runs faster works more of them and neither waits long for the other.
class PairHelper {
public:
    using Work = std::function<void(BlockThread thread, qsizetype first, qsizetype end)>;

    PairHelper(const Work& work, qsizetype chunkRows)
        : m_work(work)
        , m_chunkRows(chunkRows)
        , m_thread([this] { Run(); })
    {
    }
    ~PairHelper()
    {
        {
            const std::lock_guard lock(m_mutex);
            m_stop = true;
        }
        m_changed.notify_all();
        m_thread.join();
    }
    PairHelper(const PairHelper&) = delete;
    PairHelper& operator=(const PairHelper&) = delete;

    /// Works the rows [first, last) on both threads; the calling thread surely works the first
    /// chunk of the first block and the helper the last chunk of the second. Returns when every
    /// row claimed is worked.
    void WorkPair(qsizetype first, qsizetype middle, qsizetype last)
    {
        qsizetype begin = first;
        qsizetype end = 0;
        {
            const std::lock_guard lock(m_mutex);
            m_back = std::max(middle, last - m_chunkRows);
            m_helperChunk = { m_back, last };
            end = std::min(first + m_chunkRows, m_back);
            m_front = end;
            m_helperBusy = true;
            ++m_pair;
        }
        m_changed.notify_all();
        try {
            do
                m_work(BlockThread::Calling, begin, end);
            while (ClaimFront(begin, end));
        } catch (...) {
            StopClaims();
            WaitForHelper();
            throw;
        }
        WaitForHelper();
        if (m_helperError)
            std::rethrow_exception(std::exchange(m_helperError, nullptr));
    }

private:
    bool ClaimFront(qsizetype& begin, qsizetype& end)
    {
        const std::lock_guard lock(m_mutex);
        if (m_front >= m_back)
            return false;
        begin = m_front;
        end = std::min(m_front + m_chunkRows, m_back);
        m_front = end;
        return true;
    }
    bool ClaimBack(qsizetype& begin, qsizetype& end)
    {
        const std::lock_guard lock(m_mutex);
        if (m_front >= m_back)
            return false;
        end = m_back;
        begin = std::max(m_front, m_back - m_chunkRows);
        m_back = begin;
        return true;
    }
    /// Leaves the unclaimed rows of the pair to nobody.
    void StopClaims()
    {
        const std::lock_guard lock(m_mutex);
        m_back = m_front;
    }
    void WaitForHelper()
    {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [this] { return !m_helperBusy; });
    }

    void Run()
    {
        quint64 done = 0;
        for (;;) {
            std::pair<qsizetype, qsizetype> chunk;
            {
                std::unique_lock lock(m_mutex);
                m_changed.wait(lock, [this, done] { return m_stop || m_pair != done; });
                if (m_stop)
                    return;
                done = m_pair;
                chunk = m_helperChunk;
            }
            try {
                do
                    m_work(BlockThread::Helper, chunk.first, chunk.second);
                while (ClaimBack(chunk.first, chunk.second));
            } catch (...) {
                StopClaims();
                m_helperError = std::current_exception();
            }
            {
                const std::lock_guard lock(m_mutex);
                m_helperBusy = false;
            }
            m_changed.notify_all();
        }
    }

    const Work& m_work;
    const qsizetype m_chunkRows;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    qsizetype m_front = 0;
    qsizetype m_back = 0;
    std::pair<qsizetype, qsizetype> m_helperChunk;
    quint64 m_pair = 0;
    bool m_helperBusy = false;
    bool m_stop = false;
    /// Set by the helper while busy, read by the calling thread once it is not.
    std::exception_ptr m_helperError;
    std::thread m_thread;
};

} // namespace

bool RunInBlockPairs(qsizetype begin, qsizetype end, qsizetype blockRows,
    const std::function<void(BlockThread thread, qsizetype first, qsizetype end)>& work,
    const std::function<bool(qsizetype done)>& between)
{
    blockRows = std::max<qsizetype>(blockRows, 1);
    // One helper serves every pair: a thread made per pair would start cold each time.
    std::optional<PairHelper> helper;
    if (end - begin > blockRows)
        helper.emplace(work, std::min(blockRows, std::max(kMinChunkRows, blockRows / 8)));
    for (qsizetype first = begin; first < end;) {
        const qsizetype middle = std::min(end, first + blockRows);
        const qsizetype last = std::min(end, middle + blockRows);
        if (middle < last)
            helper->WorkPair(first, middle, last);
        else
            work(BlockThread::Calling, first, middle);
        first = last;
        if (!between(first))
            return false;
    }
    return true;
}

} // namespace ledrook
