// Arbitrary bytes as a mapping profile file: reading must cope, and writing what was read and
// reading that again must give the same layout.
#include "reading/CSVConfig.h"

#include "common/TextFile.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

using namespace ledrook;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    TCSVConfig conf;
    ReadProfile(SplitLines(DecodeWithByteOrderMark(bytes)), conf);

    QStringList lines;
    WriteProfile(conf, lines);
    TCSVConfig reread;
    ReadProfile(lines, reread);
    conf.OutputAccountID.clear(); // read, never written
    if (!(reread == conf)) {
        std::fprintf(stderr, "profile changed when written and read again\n");
        std::abort();
    }
    return 0;
}
