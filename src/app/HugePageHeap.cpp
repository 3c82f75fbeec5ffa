/*
 * Decides whether a quiet conversion restarts itself with glibc's heap on huge pages, by
 * re-executing the program with GLIBC_TUNABLES extended.
 */
#include "app/HugePageHeap.h"

#include <QFileInfo>

#include <cstdlib>

#include <unistd.h>

namespace ledrook {

namespace {

constexpr char kTunables[] = "GLIBC_TUNABLES";
constexpr char kHugePageHeap[] = "glibc.malloc.hugetlb";

} // namespace

QByteArray TunablesWithHugePageHeap(const QByteArray& current)
{
    // Any mention of the hugetlb tunable, whatever its value, is left alone; "" gives
    // "glibc.malloc.hugetlb=1" and "glibc.malloc.arena_max=2" gives
    // "glibc.malloc.arena_max=2:glibc.malloc.hugetlb=1".
    if (current.contains(kHugePageHeap))
        return QByteArray();
    const QByteArray setting = QByteArray(kHugePageHeap) + "=1";
    return current.isEmpty() ? setting : current + ':' + setting;
}

qint64 InputBytes(const QStringList& inputs)
{
    qint64 bytes = 0;
    for (const QString& input : inputs) {
        const QFileInfo file(input);
        // Missing paths and folders add nothing to the total.
        if (file.isFile())
            bytes += file.size();
    }
    return bytes;
}

void RestartWithHugePageHeapForLargeInputs(char** argv, const QStringList& inputs)
{
#ifdef __GLIBC__
    const bool hadTunables = qEnvironmentVariableIsSet(kTunables);
    const QByteArray before = qgetenv(kTunables);
    const QByteArray tunables = TunablesWithHugePageHeap(before);
    if (tunables.isEmpty() || InputBytes(inputs) < kHugePageHeapInputBytes)
        return;
    // The restarted process finds the tunable already set, so TunablesWithHugePageHeap returns
    // empty there and it does not restart a second time.
    qputenv(kTunables, tunables);
    ::execv("/proc/self/exe", argv);
    // Not started again: go on as started, with the environment as it was.
    if (hadTunables)
        qputenv(kTunables, before);
    else
        qunsetenv(kTunables);
#else
    Q_UNUSED(argv);
    Q_UNUSED(inputs);
#endif
}

} // namespace ledrook
