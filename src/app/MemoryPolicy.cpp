#include "app/MemoryPolicy.h"

#include <QFileInfo>

#ifdef __GLIBC__
#include <malloc.h>
#include <sys/auxv.h>
#include <sys/stat.h>
#endif

#include <unistd.h>

namespace ledrook {

namespace {

constexpr char kTunables[] = "GLIBC_TUNABLES";
constexpr char kHugePageHeap[] = "glibc.malloc.hugetlb";
constexpr char kArenaCount[] = "glibc.malloc.arena_max";

#ifdef __GLIBC__
/// Whether /proc/self/exe is the program the user named. Started as `ld.so ./ledrook`, it is
/// the dynamic loader, and starting it again with this program's arguments would run a
/// statement as a program. The loader hands the program's own path on as AT_EXECFN.
bool RunningFileIsThisProgram()
{
    const auto named = reinterpret_cast<const char*>(getauxval(AT_EXECFN));
    struct stat program {};
    struct stat running {};
    return named && stat(named, &program) == 0 && stat("/proc/self/exe", &running) == 0
        && program.st_dev == running.st_dev && program.st_ino == running.st_ino;
}

void RestartWithHugePageHeap(char** argv, const QByteArray& before)
{
    const QByteArray tunables = TunablesWithHugePageHeap(before);
    if (tunables.isEmpty() || !RunningFileIsThisProgram())
        return;
    const bool hadTunables = qEnvironmentVariableIsSet(kTunables);
    qputenv(kTunables, tunables);
    ::execv("/proc/self/exe", argv);
    // Not started again: go on as started, with the environment as it was.
    if (hadTunables)
        qputenv(kTunables, before);
    else
        qunsetenv(kTunables);
}
#endif

} // namespace

QByteArray TunablesWithHugePageHeap(const QByteArray& current)
{
    if (current.contains(kHugePageHeap))
        return QByteArray();
    const QByteArray setting = QByteArray(kHugePageHeap) + "=1";
    return current.isEmpty() ? setting : current + ':' + setting;
}

bool TunablesLeaveArenaCount(const QByteArray& current)
{
    return !current.contains(kArenaCount);
}

qint64 InputBytes(const QStringList& inputs)
{
    qint64 bytes = 0;
    for (const QString& input : inputs) {
        const QFileInfo file(input);
        if (file.isFile())
            bytes += file.size();
    }
    return bytes;
}

void ApplyQuietConversionMemoryPolicy(char** argv, const QStringList& inputs)
{
#ifdef __GLIBC__
    const QByteArray tunables = qgetenv(kTunables);
    if (InputBytes(inputs) >= kHugePageHeapInputBytes)
        RestartWithHugePageHeap(argv, tunables);
    if (TunablesLeaveArenaCount(tunables))
        mallopt(M_ARENA_MAX, 1);
#else
    Q_UNUSED(argv);
    Q_UNUSED(inputs);
#endif
}

} // namespace ledrook
