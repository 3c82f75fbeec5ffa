// The entry of the window plugin: the program loads this plugin only when a window is asked
// for, so a conversion without window never loads the widget libraries.

#include "app/WindowModule.h"
#include "gui/WindowStart.h"

#include <QApplication>

#include <type_traits>

extern "C" __attribute__((visibility("default"))) int LedrookRunWindow(
    int* argc, char** argv, const QStringList* arguments)
{
    QApplication app(*argc, argv);
    return ledrook::RunWindow(*arguments);
}

static_assert(std::is_same_v<decltype(&LedrookRunWindow), ledrook::RunWindowEntry>);
