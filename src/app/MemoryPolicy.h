#pragma once

// How the quiet conversion uses memory, in one place. A conversion of a large statement makes
// millions of small allocations:
// - one heap for every thread: the blocks a helper thread makes then reuse the room that the
//   statement's text leaves as it is read, instead of growing a heap of their own;
// - the heap on huge pages for large statements: on a heap of ordinary pages most of the time
//   goes to faulting them in. The C library reads that setting only from its tunables at start,
//   so the program starts itself again, once, with it.
// A choice the user made in GLIBC_TUNABLES is never overridden. The window keeps the C
// library's defaults.

#include <QByteArray>
#include <QStringList>

namespace ledrook {

/// Statements of at least this many bytes in all are worth starting again for.
inline constexpr qint64 kHugePageHeapInputBytes = qint64(16) << 20;

/// The tunables `current` (the environment's GLIBC_TUNABLES, maybe empty) with the heap on huge
/// pages added; empty when `current` already decides that, so that it is left as it is.
QByteArray TunablesWithHugePageHeap(const QByteArray& current);

/// Whether the tunables `current` leave the number of heaps to the program.
bool TunablesLeaveArenaCount(const QByteArray& current);

/// The sizes of the regular files among `inputs`, added up.
qint64 InputBytes(const QStringList& inputs);

/// Applies the policy before a quiet conversion of the files among `inputs`. When they are
/// large, the heap is not yet on huge pages and the running file is this program (not the
/// dynamic loader that was asked to run it), runs this program again in place with the same
/// arguments `argv` and the heap on huge pages; otherwise returns.
void ApplyQuietConversionMemoryPolicy(char** argv, const QStringList& inputs);

} // namespace ledrook
