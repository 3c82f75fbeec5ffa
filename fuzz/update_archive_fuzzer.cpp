// Arbitrary bytes as a downloaded update archive: extraction must refuse or extract within the
// size cap, and leave nothing behind when it refuses.
#include "services/UpdateArchive.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

using namespace ledrook;

namespace {

constexpr qint64 kCap = 1024 * 1024;

QString ScratchArchive()
{
    static QTemporaryDir dir(QDir(QStringLiteral("/dev/shm")).exists()
            ? QStringLiteral("/dev/shm/update-fuzz-XXXXXX")
            : QDir::tempPath() + QStringLiteral("/update-fuzz-XXXXXX"));
    return dir.filePath(QStringLiteral("ledrook.zip"));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString archive = ScratchArchive();
    {
        QFile file(archive);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)
            || file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size)) != static_cast<qint64>(size))
            return 0;
    }
    const QString executable = UpdateExecutablePath(archive);
    const Result<QString> extracted = ExtractUpdateExecutable(archive, kCap);
    const QFileInfo result(executable);
    if (extracted.ok() != result.exists() || (result.exists() && result.size() > kCap)) {
        std::fprintf(stderr, "extraction left %s (ok: %d)\n", qPrintable(executable), extracted.ok());
        std::abort();
    }
    QFile::remove(executable);
    // No temporary file may stay behind either.
    if (QDir(QFileInfo(archive).absolutePath()).entryList(QDir::Files | QDir::Hidden).size() != 1) {
        std::fprintf(stderr, "extraction left a temporary file\n");
        std::abort();
    }
    return 0;
}
