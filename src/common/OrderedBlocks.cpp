#include "common/OrderedBlocks.h"

#include <algorithm>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace ledrook {

namespace {

/// What both threads share; guarded by `mutex`.
struct Progress {
    Progress(qsizetype count, int slots)
        : count(count)
        , slots(slots)
        , madeInSlot(static_cast<std::size_t>(slots), -1)
    {
    }

    /// A block may be made while its place is free: fewer than `slots` blocks ahead of `taken`.
    bool CanClaim() const { return !stop && next < count && next < taken + slots; }
    bool NextIsMade() const { return madeInSlot[static_cast<std::size_t>(taken % slots)] == taken; }
    int SlotOf(qsizetype block) const { return static_cast<int>(block % slots); }

    const qsizetype count;
    const int slots;
    std::mutex mutex;
    std::condition_variable changed;
    /// The next block to be made, and the next to be taken.
    qsizetype next = 0;
    qsizetype taken = 0;
    /// The block each place holds once it is made; -1 while it is free or being made.
    std::vector<qsizetype> madeInSlot;
    bool stop = false;
    std::exception_ptr helperError;
};

/// Runs the helper's loop for the lifetime of the object; the destructor stops and joins it,
/// also when the calling thread leaves by an exception.
class Helper {
public:
    Helper(Progress& progress, const std::function<void(BlockThread, qsizetype, int)>& make)
        : m_progress(progress)
        , m_thread([this, &make] { Run(make); })
    {
    }
    ~Helper()
    {
        {
            const std::lock_guard lock(m_progress.mutex);
            m_progress.stop = true;
        }
        m_progress.changed.notify_all();
        m_thread.join();
    }
    Helper(const Helper&) = delete;
    Helper& operator=(const Helper&) = delete;

private:
    void Run(const std::function<void(BlockThread, qsizetype, int)>& make)
    {
        std::unique_lock lock(m_progress.mutex);
        for (;;) {
            m_progress.changed.wait(lock, [this] {
                return m_progress.stop || m_progress.next >= m_progress.count || m_progress.CanClaim();
            });
            if (!m_progress.CanClaim())
                return;
            const qsizetype block = m_progress.next++;
            const int slot = m_progress.SlotOf(block);
            lock.unlock();
            try {
                make(BlockThread::Helper, block, slot);
            } catch (...) {
                lock.lock();
                m_progress.helperError = std::current_exception();
                m_progress.stop = true;
                m_progress.changed.notify_all();
                return;
            }
            lock.lock();
            m_progress.madeInSlot[static_cast<std::size_t>(slot)] = block;
            m_progress.changed.notify_all();
        }
    }

    Progress& m_progress;
    std::thread m_thread;
};

} // namespace

void RunOrderedBlocks(qsizetype count, int slots,
    const std::function<void(BlockThread thread, qsizetype block, int slot)>& make,
    const std::function<bool(qsizetype block, int slot)>& take)
{
    if (count <= 0)
        return;
    if (count == 1) {
        // Nothing to share: a thread would only cost its start.
        make(BlockThread::Calling, 0, 0);
        take(0, 0);
        return;
    }
    Progress progress(count, std::max(slots, 1));
    std::exception_ptr error;
    {
        const Helper helper(progress, make);
        std::unique_lock lock(progress.mutex);
        while (progress.taken < count && !progress.helperError) {
            const qsizetype block = progress.taken;
            const int slot = progress.SlotOf(block);
            if (progress.NextIsMade()) {
                // Taken in order; the helper meanwhile makes the blocks ahead.
                lock.unlock();
                const bool goOn = take(block, slot);
                lock.lock();
                progress.madeInSlot[static_cast<std::size_t>(slot)] = -1;
                ++progress.taken;
                progress.changed.notify_all();
                if (!goOn)
                    break;
            } else if (progress.CanClaim()) {
                const qsizetype own = progress.next++;
                lock.unlock();
                make(BlockThread::Calling, own, progress.SlotOf(own));
                lock.lock();
                progress.madeInSlot[static_cast<std::size_t>(progress.SlotOf(own))] = own;
            } else {
                progress.changed.wait(
                    lock, [&progress] { return progress.NextIsMade() || progress.helperError; });
            }
        }
        error = progress.helperError;
    }
    if (error)
        std::rethrow_exception(error);
}

} // namespace ledrook
