#include "common/EngineLocation.h"

#include <QFileInfo>

#include <dlfcn.h>

namespace ledrook {

QString EngineLibraryFolder()
{
    // Asked of a function in this library, the loader names the file it mapped: no /proc, no
    // guess from the program's name.
    Dl_info engine {};
    if (dladdr(reinterpret_cast<const void*>(&EngineLibraryFolder), &engine) == 0 || !engine.dli_fname
        || engine.dli_fname[0] != '/')
        return QString();
    return QFileInfo(QString::fromLocal8Bit(engine.dli_fname)).absolutePath();
}

} // namespace ledrook
