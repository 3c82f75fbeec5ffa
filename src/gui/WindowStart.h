#pragma once

#include <QStringList>

namespace ledrook {

/// Whether a window can be shown: a display is named, or Qt is told which platform to use.
bool DisplayAvailable();

/// The interactive start: the main window with the statement files among `arguments`
/// loaded, until it closes. A QApplication must exist. Returns the exit status.
int RunWindow(const QStringList& arguments);

} // namespace ledrook
