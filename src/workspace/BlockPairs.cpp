/*
 * Splits [begin, end) into pairs of blocks, works the first of each pair here and the second in a
 * std::async task, and waits for both before asking `between` whether to go on.
 */
#include "workspace/BlockPairs.h"

#include <algorithm>
#include <future>

namespace ledrook {

bool RunInBlockPairs(qsizetype begin, qsizetype end, qsizetype blockRows,
    const std::function<void(BlockThread thread, qsizetype first, qsizetype end)>& work,
    const std::function<bool(qsizetype done)>& between)
{
    // With a size of 0 or less `first` would never advance.
    blockRows = std::max<qsizetype>(blockRows, 1);
    for (qsizetype first = begin; first < end;) {
        const qsizetype middle = std::min(end, first + blockRows);
        const qsizetype last = std::min(end, middle + blockRows);
        // Rows 0 to 10 in blocks of 4: 0–4 here with 4–8 on the helper, then 8–10 alone, since
        // there middle equals last.
        if (middle < last) {
            // The future's destructor waits for the helper, also when this thread's block throws.
            std::future<void> helper
                = std::async(std::launch::async, [&work, middle, last] { work(BlockThread::Helper, middle, last); });
            work(BlockThread::Calling, first, middle);
            helper.get();
        } else {
            work(BlockThread::Calling, first, middle);
        }
        first = last;
        if (!between(first))
            return false;
    }
    return true;
}

} // namespace ledrook
