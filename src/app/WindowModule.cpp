#include "app/WindowModule.h"

#include <QByteArray>

#include <cerrno>
#include <cstring>

#include <dlfcn.h>
#include <sys/mman.h>
#include <unistd.h>

// Bounds of the module's bytes, placed in the program by the build (WindowModuleBlob.S).
extern "C" const char ledrook_window_module_begin[];
extern "C" const char ledrook_window_module_end[];

namespace ledrook {

bool DisplayAvailable()
{
    for (const char* variable : { "DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM" }) {
        if (!qEnvironmentVariableIsEmpty(variable))
            return true;
    }
    return false;
}

namespace {

/// The module's bytes in an anonymous memory file, so the loader can map it without a file on
/// disk that another user could swap; -1 when that fails.
int ModuleMemoryFile()
{
    // A system may make memory files unexecutable unless asked otherwise; kernels that know
    // no such choice refuse the flag.
    constexpr unsigned int kExecutable = 0x0010U; // MFD_EXEC
    int file = memfd_create("ledrook-window", MFD_CLOEXEC | kExecutable);
    if (file < 0 && errno == EINVAL)
        file = memfd_create("ledrook-window", MFD_CLOEXEC);
    if (file < 0)
        return -1;
    const char* next = ledrook_window_module_begin;
    while (next < ledrook_window_module_end) {
        const ssize_t written = write(file, next, static_cast<size_t>(ledrook_window_module_end - next));
        if (written <= 0) {
            close(file);
            return -1;
        }
        next += written;
    }
    return file;
}

} // namespace

int RunWindowModule(int& argc, char** argv, const QStringList& arguments, QString& error)
{
    const int file = ModuleMemoryFile();
    if (file < 0) {
        error = QStringLiteral("the window could not be prepared: %1").arg(QString::fromLocal8Bit(strerror(errno)));
        return -1;
    }
    const QByteArray path = "/proc/self/fd/" + QByteArray::number(file);
    void* module = dlopen(path.constData(), RTLD_NOW | RTLD_LOCAL);
    close(file);
    if (!module) {
        error = QStringLiteral("the window could not be loaded: %1").arg(QString::fromLocal8Bit(dlerror()));
        return -1;
    }
    const auto run = reinterpret_cast<RunWindowEntry>(dlsym(module, "LedrookRunWindow"));
    if (!run) {
        error = QStringLiteral("the window could not be loaded: %1").arg(QString::fromLocal8Bit(dlerror()));
        return -1;
    }
    // The module stays loaded until the process ends: its objects may outlive the call.
    return run(&argc, argv, &arguments);
}

} // namespace ledrook
