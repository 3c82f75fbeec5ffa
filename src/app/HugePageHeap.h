#pragma once

// A conversion of a large statement makes millions of small allocations, and on a heap of
// ordinary pages most of its time goes to faulting them in. The C library puts its heap on huge
// pages when its tunables say so, and reads them only from the environment at start, so the
// program starts itself again, once, with that setting.

#include <QByteArray>
#include <QStringList>

namespace ledrook {

/// Statements of at least this many bytes in all are worth starting again for.
inline constexpr qint64 kHugePageHeapInputBytes = qint64(16) << 20;

/// The tunables `current` (the environment's GLIBC_TUNABLES, maybe empty) with the heap on huge
/// pages added; empty when `current` already decides that, so that it is left as it is.
QByteArray TunablesWithHugePageHeap(const QByteArray& current);

/// The sizes of the regular files among `inputs`, added up.
qint64 InputBytes(const QStringList& inputs);

/// When the files among `inputs` are large and the heap is not yet on huge pages, runs this
/// program again in place with the same arguments and the heap on huge pages. Returns only when
/// it does not: small inputs, a setting of the user's, or no way to start again.
void RestartWithHugePageHeapForLargeInputs(char** argv, const QStringList& inputs);

} // namespace ledrook
