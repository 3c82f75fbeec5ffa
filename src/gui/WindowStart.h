#pragma once

#include <QStringList>

namespace ledrook {

/// The interactive start: the main window with the statement files among `arguments`
/// loaded, until it closes. A QApplication must exist. Returns the exit status.
int RunWindow(const QStringList& arguments);

} // namespace ledrook
