/*
 * Sets up the application-wide state first: display name, icon, desktop file name, settings files,
 * translator, ANSI code page and date helper. It then shows the main window, warns when the
 * translation did not load, passes the arguments to the window and runs the event loop until the
 * application quits.
 */
#include "gui/WindowStart.h"

#include "gui/MainWindow.h"
#include "gui/ModalDialogs.h"
#include "reading/DateHelper.h"
#include "services/MyApp.h"
#include "services/Translator.h"
#include "services/settings_helper.h"

#include <QApplication>
#include <QIcon>
#include <QMessageBox>

namespace ledrook {

int RunWindow(const QStringList& arguments)
{
    // The main window's title is this name: the platform appends the display name only to other titles.
    QApplication::setApplicationDisplayName(MyApp().Caption());
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/ledrook/ledrook.svg")));
    QApplication::setDesktopFileName(QStringLiteral("ledrook"));
    InitSettingsFiles(MyApp().Name);
    StartTranslator(MyApp().Name);
    ApplyAnsiCodePageSetting();
    TDateHelper::Initialize();

    DesktopDialogs dialogs;
    TfmMain window(dialogs, AppStorage());
    window.show();
    // The window is shown before the warning so that the message box has a visible parent.
    if (!Translator().LoadProblem().isEmpty())
        dialogs.ShowMessage(&window, QMessageBox::Warning, Translator().LoadProblem());
    window.Start(arguments);
    return QApplication::exec();
}

} // namespace ledrook
