// Counts the heap allocations of a process: preloaded (LD_PRELOAD), it passes every malloc,
// calloc, realloc and aligned allocation on to the C library and counts it; at the end of
// the process, normal or through _exit, it appends the count to the file named by
// ALLOC_COUNT_FILE (stderr when unset).
// Build: g++ -O2 -shared -fPIC -o alloc_count.so bench/alloc_count.cpp
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>
#include <sys/syscall.h>

extern "C" {
void* __libc_malloc(size_t size);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* pointer, size_t size);
void* __libc_memalign(size_t alignment, size_t size);
}

namespace {

std::atomic<unsigned long long> allocations { 0 };
std::atomic<bool> reported { false };

void Report()
{
    if (reported.exchange(true))
        return;
    char text[64];
    const int length = std::snprintf(text, sizeof text, "allocations %llu\n", allocations.load());
    int fd = 2;
    if (const char* name = std::getenv("ALLOC_COUNT_FILE"))
        fd = open(name, O_WRONLY | O_CREAT | O_APPEND, 0644);
    if (fd >= 0 && write(fd, text, static_cast<size_t>(length)) < 0)
        return;
}

__attribute__((destructor)) void ReportAtExit()
{
    Report();
}

} // namespace

extern "C" {

void* malloc(size_t size)
{
    allocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_malloc(size);
}

void* calloc(size_t count, size_t size)
{
    allocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_calloc(count, size);
}

void* realloc(void* pointer, size_t size)
{
    allocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_realloc(pointer, size);
}

void* aligned_alloc(size_t alignment, size_t size)
{
    allocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_memalign(alignment, size);
}

void* memalign(size_t alignment, size_t size)
{
    allocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_memalign(alignment, size);
}

int posix_memalign(void** pointer, size_t alignment, size_t size)
{
    allocations.fetch_add(1, std::memory_order_relaxed);
    *pointer = __libc_memalign(alignment, size);
    return *pointer ? 0 : 12; // ENOMEM
}

// A process that ends without running its destructors still reports.
void _exit(int status)
{
    Report();
    syscall(SYS_exit_group, status);
    __builtin_unreachable();
}

void _Exit(int status)
{
    _exit(status);
}

} // extern "C"
