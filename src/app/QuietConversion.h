#pragma once

// A conversion run from the command line without a window: messages go to stderr and the
// exit status says whether the IIF file was written.

#include <QStringList>

namespace ledrook {

enum ExitStatus : int {
    kExitSuccess = 0,
    kExitNotWritten = 1, // nothing to convert, no input found, a statement unread, or the file not written
    kExitUsage = 2,
};

/// Runs `[profile] inputs... output.iif` as the settings of this user direct it, then ends
/// the process with its exit status without freeing what the conversion held.
[[noreturn]] void RunQuietConversion(const QStringList& arguments);

} // namespace ledrook
