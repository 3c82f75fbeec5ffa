#include "gui/HelpPage.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace ledrook {

QUrl HelpPageUrl()
{
    const QDir exeFolder(QCoreApplication::applicationDirPath());
    for (const QString& relative : { QStringLiteral("../share/ledrook/help.html"), QStringLiteral("help/help.html") }) {
        const QFileInfo page(exeFolder.filePath(relative));
        if (page.isFile())
            return QUrl::fromLocalFile(page.canonicalFilePath());
    }
    return {};
}

} // namespace ledrook
