#pragma once

// Large blocks that are filled at once (a statement's bytes, its decoded text, pooled records)
// fault in far fewer pages when the kernel backs them with huge pages.

#include <cstddef>

namespace ledrook {

/// The size of one huge page.
inline constexpr std::size_t kHugePageBytes = std::size_t(2) << 20;

/// Asks the kernel to back the whole huge pages within the block with huge pages. Call it
/// before the block is first written; a refusal changes nothing but speed.
void AdviseHugePages(void* start, std::size_t bytes);

} // namespace ledrook
