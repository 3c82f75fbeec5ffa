/*
 * Rounds the block's start up and its end down to huge-page boundaries, and advises only the whole
 * huge pages between them.
 */
#include "common/HugePages.h"

#include <sys/mman.h>

#include <cstdint>

namespace ledrook {

void AdviseHugePages(void* start, std::size_t bytes)
{
    const auto from = reinterpret_cast<std::uintptr_t>(start);
    const std::uintptr_t first = (from + kHugePageBytes - 1) & ~(kHugePageBytes - 1);
    const std::uintptr_t end = (from + bytes) & ~(kHugePageBytes - 1);
    if (end > first)
        madvise(reinterpret_cast<void*>(first), end - first, MADV_HUGEPAGE);
}

} // namespace ledrook
