#pragma once

// The code page a desktop system of the user's language writes plain-text files in: the
// default code page of the IIF files, so that names in Cyrillic, Greek or Chinese arrive as
// they were written.

#include <QLocale>
#include <QString>

namespace ledrook {

/// "windows-1251" for Russian, "windows-936" for Chinese in simplified script, ...;
/// "windows-1252" for the languages of Western Europe and the Americas and for any other.
QString AnsiCodePageForLocale(const QLocale& locale);

} // namespace ledrook
