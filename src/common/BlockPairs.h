#pragma once

// Row work spread over the two cores of a desktop: blocks of rows two at a time, worked by the
// calling thread and a helper thread, so that the calling thread can process events between
// pairs while no row is being worked on.

#include <QtGlobal>

#include <functional>

namespace ledrook {

/// Which thread works a block.
enum class BlockThread { Calling, Helper };

/// Runs `work(thread, first, end)` over the rows [begin, end) in blocks of `blockRows`, two
/// blocks at a time. The rows of a pair are handed out in chunks, to the calling thread from the
/// front and to one helper thread from the back, so whichever thread is faster works more of
/// them; the calling thread works at least the first chunk of the first block and the helper the
/// last chunk of the second. After each pair the calling thread runs `between(done)`, every row
/// before `done` being worked and none being worked on; when it returns false the run stops
/// there. A range of one block runs on the calling thread alone. `work` must touch nothing that
/// another chunk's `work` touches. An exception from either thread ends the run and is thrown
/// again on the calling thread once neither works a chunk.
///
/// Returns false when `between` stopped the run.
bool RunInBlockPairs(qsizetype begin, qsizetype end, qsizetype blockRows,
    const std::function<void(BlockThread thread, qsizetype first, qsizetype end)>& work,
    const std::function<bool(qsizetype done)>& between);

} // namespace ledrook
