#pragma once

// The installing side of an update, run as "ledrook --install-update" (through pkexec when the
// program's folder needs administrator rights) with the update on its standard input.

namespace ledrook {

/// Verifies the update on standard input with this build's key and version and installs it over
/// this program's own files (the executable and its library folder); stderr says what was installed or why nothing was. The exit status
/// is 0 when it was installed, otherwise 1.
int RunInstallUpdate(int& argc, char** argv);

} // namespace ledrook
