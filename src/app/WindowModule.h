#pragma once

// The window and the widget libraries it needs live in a plugin beside the engine library: the
// quiet conversion, --help and --version start without loading them.

#include <QString>
#include <QStringList>

namespace ledrook {

/// Whether a window can be shown: a display is named, or Qt is told which platform to use.
bool DisplayAvailable();

/// The file name of the window plugin, which lies in the folder of the engine library.
inline constexpr char kWindowPluginFileName[] = "ledrook-window.so";

/// The signature of the plugin's `LedrookRunWindow`: makes the QApplication from `argc` and
/// `argv` (which must outlive it) and runs the main window with `arguments` until it closes.
using RunWindowEntry = int (*)(int* argc, char** argv, const QStringList* arguments);

/// The path of the window plugin: beside the engine library this process loaded, which the
/// loader found through the program's run path (or the user's library path); empty when that
/// folder cannot be told.
QString WindowPluginPath();

/// Loads the plugin and runs the window; the window's exit status, or a message in `error`
/// and -1 when the plugin cannot be loaded.
int RunWindowModule(int& argc, char** argv, const QStringList& arguments, QString& error);

} // namespace ledrook
