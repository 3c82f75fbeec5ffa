#pragma once

// A conversion run from the command line without a window: messages go to stderr and the
// exit status says whether the IIF file was written.

#include <QStringList>

namespace ledrook {

enum ExitStatus : int {
    kExitSuccess = 0,
    kExitNotWritten = 1, // nothing to convert, no input found, a statement unread, or the file not written
    kExitUsage = 2,
    kExitDoubtful = 3, // --strict: written, but with doubts
};

/// Runs `[profile] inputs... output.iif` as the settings of this user direct it, then ends
/// the process with its exit status without freeing what the conversion held. The doubts are
/// listed on stderr; with `strict`, a written file with doubts ends with `kExitDoubtful`.
[[noreturn]] void RunQuietConversion(const QStringList& arguments, bool strict);

} // namespace ledrook
