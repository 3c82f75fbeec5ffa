#pragma once

// Helpers shared by the benchmarks.

#include <QtGlobal>

#include <malloc.h>
#include <unistd.h>

#include <cstdio>

namespace ledrook::bench {

/// The resident set of the process in bytes, after returning freed heap memory to the system.
inline qint64 ResidentBytes()
{
    malloc_trim(0);
    long pages = 0;
    long resident = 0;
    if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(statm);
    }
    return static_cast<qint64>(resident) * sysconf(_SC_PAGESIZE);
}

} // namespace ledrook::bench
