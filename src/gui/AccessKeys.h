#pragma once

#include <QStringList>

namespace ledrook {

/// The texts of one group of controls (a window's buttons and menus, or one menu's entries),
/// each with an access key: a text that has one ("&File") keeps it, and each other text gets
/// one on a letter no text of the group uses yet, the first letter of a word first. A
/// translation need not mark its keys, and a language file written by a user works too.
QStringList WithAccessKeys(const QStringList& texts);

} // namespace ledrook
