#pragma once

// Row work spread over the two cores of a desktop: blocks of rows two at a time, one on the
// calling thread and one on a helper thread, so that the calling thread can process events
// between pairs while no row is being worked on.

#include <QtGlobal>

#include <functional>

namespace ledrook {

/// Which thread works a block.
enum class BlockThread { Calling, Helper };

/// Runs `work(thread, first, end)` over the rows [begin, end) in blocks of `blockRows`, two
/// blocks at a time: the first of a pair on the calling thread, the second on a helper thread.
/// After each pair the calling thread runs `between(done)`, every row before `done` being
/// worked and none being worked on; when it returns false the run stops there. A range of one
/// block runs on the calling thread alone. `work` must touch nothing that the other block's
/// `work` touches. An exception from either thread ends the run and is thrown again on the
/// calling thread once both are done.
///
/// Returns false when `between` stopped the run.
bool RunInBlockPairs(qsizetype begin, qsizetype end, qsizetype blockRows,
    const std::function<void(BlockThread thread, qsizetype first, qsizetype end)>& work,
    const std::function<bool(qsizetype done)>& between);

} // namespace ledrook
