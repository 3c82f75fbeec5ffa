// Arbitrary bytes as a downloaded update archive: extraction must refuse or yield the program's
// files within the size cap, the executable first and every library name a plain file name.
#include "services/UpdateArchive.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

using namespace ledrook;

namespace {

constexpr qint64 kCap = 1024 * 1024;

bool KeepsItsPromise(const QList<UpdateFile>& files)
{
    if (files.isEmpty() || files.front().place != UpdateFile::Place::Program)
        return false;
    qint64 total = 0;
    for (const UpdateFile& file : files) {
        total += file.bytes.size();
        if (file.place == UpdateFile::Place::Library
            && (file.name.isEmpty() || file.name.contains(u'/') || file.name.startsWith(u'.')))
            return false;
    }
    return total <= kCap;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray archive = QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const Result<QList<UpdateFile>> extracted = ExtractUpdateFiles(archive, kCap);
    if (extracted.ok() ? !KeepsItsPromise(extracted.value()) : extracted.message().isEmpty()) {
        std::fprintf(stderr, "extraction broke its promise (ok: %d)\n", extracted.ok());
        std::abort();
    }
    return 0;
}
