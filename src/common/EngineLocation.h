#pragma once

#include <QString>

namespace ledrook {

/// The folder of the engine library as the loader found it; empty when it cannot be told.
/// The program's private files (the window plugin) lie beside it.
QString EngineLibraryFolder();

} // namespace ledrook
