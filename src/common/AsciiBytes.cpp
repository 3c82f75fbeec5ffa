#include "common/AsciiBytes.h"

#include <cstdint>
#include <cstring>

namespace ledrook {

bool IsAsciiBytes(QByteArrayView bytes)
{
    constexpr std::uint64_t kHighBits = 0x8080808080808080ULL;
    const char* data = bytes.data();
    const qsizetype n = bytes.size();
    qsizetype i = 0;
    // Or-ing eight words before testing keeps the loop free of branches for most of a file.
    for (; i + 64 <= n; i += 64) {
        std::uint64_t words[8];
        std::memcpy(words, data + i, sizeof(words));
        std::uint64_t any = 0;
        for (const std::uint64_t word : words)
            any |= word;
        if (any & kHighBits)
            return false;
    }
    for (; i < n; ++i) {
        if (static_cast<unsigned char>(data[i]) >= 0x80)
            return false;
    }
    return true;
}

} // namespace ledrook
