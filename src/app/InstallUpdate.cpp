/*
 * Installs an update read from standard input through RunUpdateHandOver, checked against this
 * build's location, key and version, and turns its report into one stderr line and an exit status.
 */
#include "app/InstallUpdate.h"

#include "app/QuietConversion.h"
#include "services/MyApp.h"
#include "services/UpdateHandOver.h"
#include "services/UpdateSignature.h"

#include <QCoreApplication>
#include <QFile>

#include <cstdio>

namespace ledrook {

int RunInstallUpdate(int& argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QFile input;
    // Stands when stdin cannot be opened, giving status 1.
    HandOverReport report { false, QStringLiteral("nothing was installed: the update cannot be read") };
    if (input.open(stdin, QIODevice::ReadOnly))
        report = RunUpdateHandOver(input, RunningInstallLocation(), UpdatePublicKey(), MyApp().Version);
    std::fprintf(stderr, "ledrook: %s\n", qPrintable(report.message));
    return report.installed ? kExitSuccess : kExitNotWritten;
}

} // namespace ledrook
