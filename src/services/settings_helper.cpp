/*
 * Holds the two settings stores as function-local statics and gives them their files under the
 * user's configuration folder. It also builds the program's working folders, each ending in '/'.
 * ApplyAnsiCodePageSetting reads AppStorage, so it sees stored values only after InitSettingsFiles
 * has run.
 */
#include "services/settings_helper.h"

#include "common/AnsiCodePage.h"
#include "common/LocaleCodePage.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace ledrook {

namespace {

const QString kCompanyFileName = QStringLiteral("quorvane.ini");
const QString kCompanyFolderName = QStringLiteral("Quorvane");

// Files that predate the sub-folder keep being used where they are.
QString FolderOfSettingsFile(const QString& baseFolder, const QString& fileName)
{
    // Only the file's presence in the base folder decides. With a configuration folder
    // /home/u/.config, an existing /home/u/.config/quorvane.ini stays there, while a new one goes
    // to /home/u/.config/Quorvane/quorvane.ini.
    if (QFileInfo::exists(baseFolder + fileName))
        return baseFolder;
    const QString subFolder = baseFolder + kCompanyFolderName + u'/';
    QDir().mkpath(subFolder);
    return subFolder;
}

} // namespace

TStorage& AppStorage()
{
    // A function-local static is built on first use, so the stores exist before any file is
    // assigned.
    static TStorage storage;
    return storage;
}

TStorage& CompanyStorage()
{
    static TStorage storage;
    return storage;
}

void InitSettingsFiles(const QString& appName)
{
    const QString configFolder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    if (configFolder.isEmpty())
        return; // no place for settings: the stores keep working with defaults
    const QString base = IncludeTrailingPathDelimiter(configFolder);
    const QString appFileName = appName + QStringLiteral(".ini");
    // Each file is placed on its own, so the application's file and the company file may end up in
    // different folders.
    AppStorage().AssignFile(FolderOfSettingsFile(base, appFileName) + appFileName);
    CompanyStorage().AssignFile(FolderOfSettingsFile(base, kCompanyFileName) + kCompanyFileName);
}

QString GetDataFolder(const QString& folderName, const QString& baseFolder)
{
    // A non-empty base gets a trailing separator before folderName is appended. DocumentsFolder
    // already returns one.
    const QString base = baseFolder.isEmpty() ? DocumentsFolder() : IncludeTrailingPathDelimiter(baseFolder);
    const QString folder = IncludeTrailingPathDelimiter(base + folderName);
    QDir().mkpath(folder);
    return folder;
}

QString DocumentsFolder()
{
    return IncludeTrailingPathDelimiter(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
}

QString DownloadsFolder()
{
    const QString downloads = QDir::homePath() + QStringLiteral("/Downloads/");
    // The path is fixed as "Downloads" under home, not asked of QStandardPaths.
    return QFileInfo(downloads).isDir() ? downloads : DocumentsFolder();
}

QString TempFolder()
{
    return IncludeTrailingPathDelimiter(QDir::tempPath());
}

QString IncludeTrailingPathDelimiter(const QString& path)
{
    return path.endsWith(u'/') ? path : path + u'/';
}

bool ApplyAnsiCodePageSetting()
{
    const QString defaultPage = QString::fromLatin1(kDefaultAnsiCodePage);
    // The default comes from the system locale, so a missing setting selects that language's page.
    // Only a name SetAnsiCodePage rejects falls back.
    if (SetAnsiCodePage(AppStorage().ReadString(QStringLiteral("ansicodepage"), AnsiCodePageForLocale(QLocale::system()))))
        return true;
    SetAnsiCodePage(defaultPage);
    return false;
}

} // namespace ledrook
