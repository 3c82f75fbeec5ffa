#pragma once

// Work whose results must be used in order, such as the text of a file, made on two cores:
// blocks are made on the calling thread and a helper thread, each taking the next block that
// is due, and the calling thread uses them one after the other.

#include "common/BlockPairs.h"

#include <QtGlobal>

#include <functional>

namespace ledrook {

/// Makes the blocks [0, count) with `make(thread, block, slot)` on the calling thread and on a
/// helper thread, and gives each to `take(block, slot)` on the calling thread in block order.
/// A block is made into one of `slots` places of the caller's (`slot` in [0, slots)), so at
/// most that many blocks are made and not yet taken; the place is free again once `take`
/// returns. When `take` returns false no further block is taken. An exception from `make` on
/// either thread ends the run and is thrown again on the calling thread once the helper
/// stopped; `make` must touch nothing that another block's `make` touches. A single block is
/// made and taken on the calling thread alone.
void RunOrderedBlocks(qsizetype count, int slots,
    const std::function<void(BlockThread thread, qsizetype block, int slot)>& make,
    const std::function<bool(qsizetype block, int slot)>& take);

} // namespace ledrook
