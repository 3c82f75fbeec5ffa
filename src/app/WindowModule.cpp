/*
 * Finds the window plugin beside the engine library, loads it and calls its entry point, so only
 * the window path pulls in the widget libraries.
 */
#include "app/WindowModule.h"

#include "common/EngineLocation.h"

#include <dlfcn.h>

namespace ledrook {

bool DisplayAvailable()
{
    // Any one of these being set and non-empty is enough.
    for (const char* variable : { "DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM" }) {
        if (!qEnvironmentVariableIsEmpty(variable))
            return true;
    }
    return false;
}

QString WindowPluginPath()
{
    const QString folder = EngineLibraryFolder();
    return folder.isEmpty() ? QString() : folder + u'/' + QLatin1StringView(kWindowPluginFileName);
}

int RunWindowModule(int& argc, char** argv, const QStringList& arguments, QString& error)
{
    const QString path = WindowPluginPath();
    // RTLD_NOW resolves every symbol at load, so a plugin missing a library fails here with
    // dlerror's text rather than later inside the window.
    void* module = path.isEmpty() ? nullptr : dlopen(path.toLocal8Bit().constData(), RTLD_NOW | RTLD_LOCAL);
    if (!module) {
        error = QStringLiteral("the window could not be loaded: %1")
                    .arg(path.isEmpty() ? QStringLiteral("the engine library was not found")
                                        : QString::fromLocal8Bit(dlerror()));
        return -1;
    }
    const auto run = reinterpret_cast<RunWindowEntry>(dlsym(module, "LedrookRunWindow"));
    if (!run) {
        error = QStringLiteral("the window could not be loaded: %1").arg(QString::fromLocal8Bit(dlerror()));
        return -1;
    }
    // The plugin stays loaded until the process ends: its objects may outlive the call.
    return run(&argc, argv, &arguments);
}

} // namespace ledrook
