/*
 * Creates the process-wide TMyApp once, on first call, and derives its version from the
 * compiled-in string plus an optional tag read from a file beside the executable.
 */
#include "services/MyApp.h"

#include "common/DelphiString.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

namespace ledrook {

TMyApp& MyApp()
{
    static TMyApp app = [] {
        TMyApp created;
        created.Version = GetAppVersion();
        return created;
    }();
    return app;
}

QString GetAppVersion(const QString& exeName)
{
    QString version = QStringLiteral(LEDROOK_VERSION);
    // With no name given and no QCoreApplication, exe stays empty and the compiled-in version is
    // returned unchanged.
    const QString exe = exeName.isEmpty() && QCoreApplication::instance()
        ? QCoreApplication::applicationFilePath()
        : exeName;
    if (exe.isEmpty())
        return version;
    QFile origin(QFileInfo(exe).absolutePath() + QStringLiteral("/origin.txt"));
    if (!origin.open(QIODevice::ReadOnly))
        return version;
    const QString firstLine = QString::fromLocal8Bit(origin.readLine()).remove(u'\r').remove(u'\n');
    const QString tag = TrimSpaces(firstLine.left(50));
    if (!tag.isEmpty())
        version += u'-' + tag;
    return version;
}

} // namespace ledrook
