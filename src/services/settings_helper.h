#pragma once

// The two process-wide settings stores and the folders the program works in.
//
// AppStorage is the application's own file (its short name + ".ini"); CompanyStorage is
// "quorvane.ini", shared by the maker's applications, whose folder also holds the mapping
// profiles and the user's language files. Both have no file until InitSettingsFiles runs.

#include "services/Storage.h"

#include <QString>

namespace ledrook {

TStorage& AppStorage();
TStorage& CompanyStorage();

/// Assigns both stores their files in the user's configuration folder. Each file stays
/// directly in that folder when it already exists there; otherwise it goes to the sub-folder
/// "Quorvane", which is created. A folder that cannot be created makes the first write fail.
void InitSettingsFiles(const QString& appName);

/// `baseFolder` (the documents folder when empty) + `folderName`, with a trailing separator;
/// the folder is created with its missing parents.
QString GetDataFolder(const QString& folderName, const QString& baseFolder);
/// Each with a trailing separator.
QString DocumentsFolder();
/// "Downloads" in the home folder, or the documents folder when there is none.
QString DownloadsFolder();
QString TempFolder();

/// The path with exactly one separator added when it does not end in one.
QString IncludeTrailingPathDelimiter(const QString& path);

/// Selects the ANSI code page named by the setting "ansicodepage" of AppStorage (by default
/// the one of the user's language, see `AnsiCodePageForLocale`). When the setting names no
/// known code page, windows-1252 is selected and the result is false.
bool ApplyAnsiCodePageSetting();

} // namespace ledrook
