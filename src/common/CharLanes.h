#pragma once

// Four UTF-16 characters held in one 64-bit word, tested at once: a search for a few
// characters then takes four a step where most characters are none of them.

#include <cstdint>
#include <cstring>

namespace ledrook::lanes {

constexpr std::uint64_t kOnes = 0x0001000100010001ULL;
constexpr std::uint64_t kHighs = 0x8000800080008000ULL;

/// The four characters from `text` on.
inline std::uint64_t Load(const char16_t* text)
{
    std::uint64_t word;
    std::memcpy(&word, text, sizeof(word));
    return word;
}

/// A word of four `c`: a lane equal to `c` shows as a zero lane after an exclusive or.
constexpr std::uint64_t Spread(char16_t c)
{
    return kOnes * c;
}

/// Whether some lane of `word` is zero (a borrow may mark the lanes above it as well).
constexpr bool HasZeroLane(std::uint64_t word)
{
    return ((word - kOnes) & ~word & kHighs) != 0;
}

} // namespace ledrook::lanes
