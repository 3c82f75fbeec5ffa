// Arbitrary bytes as a published version file: reading it and comparing its version must cope
// with anything, and the comparison must stay an order (never newer both ways, never newer
// than itself).
#include "services/UpdateVersion.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

using namespace ledrook;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const UpdateVersionInfo info = ReadVersionFile(bytes);
    const QString other = QString::fromUtf8(bytes.left(40));
    for (const QString& local : { QStringLiteral("3.4.3.0"), QStringLiteral("3.4.3.0-partner"), other }) {
        const bool newer = IsNewerVersion(info.version, local);
        const bool older = IsNewerVersion(local, info.version);
        if ((newer && older) || IsNewerVersion(local, local)) {
            std::fprintf(stderr, "version order broken: \"%s\" vs \"%s\"\n", qPrintable(info.version), qPrintable(local));
            std::abort();
        }
    }
    return 0;
}
