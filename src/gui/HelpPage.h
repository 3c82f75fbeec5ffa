#pragma once

#include <QUrl>

namespace ledrook {

/// The help page that ships with the program: installed under share/ledrook, or beside the
/// executable in a build tree. Empty when neither is there.
QUrl HelpPageUrl();

} // namespace ledrook
