#pragma once

// The window and the widget libraries it needs live in a module carried inside the program
// file: the quiet conversion, --help and --version start without loading them, and the program
// stays one file that an update replaces whole.

#include <QString>
#include <QStringList>

namespace ledrook {

/// Whether a window can be shown: a display is named, or Qt is told which platform to use.
bool DisplayAvailable();

/// The signature of the module's `LedrookRunWindow`: makes the QApplication from `argc` and
/// `argv` (which must outlive it) and runs the main window with `arguments` until it closes.
using RunWindowEntry = int (*)(int* argc, char** argv, const QStringList* arguments);

/// Loads the module and runs the window; the window's exit status, or a message in `error`
/// and -1 when the module cannot be loaded.
int RunWindowModule(int& argc, char** argv, const QStringList& arguments, QString& error);

} // namespace ledrook
