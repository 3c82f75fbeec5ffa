// Arbitrary bytes as a downloaded update archive: extraction must refuse or yield the program
// within the size cap.
#include "services/UpdateArchive.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

using namespace ledrook;

namespace {

constexpr qint64 kCap = 1024 * 1024;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray archive = QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const Result<QByteArray> extracted = ExtractUpdateExecutable(archive, kCap);
    if (extracted.ok() ? extracted.value().size() > kCap : extracted.message().isEmpty()) {
        std::fprintf(stderr, "extraction broke its promise (ok: %d)\n", extracted.ok());
        std::abort();
    }
    return 0;
}
