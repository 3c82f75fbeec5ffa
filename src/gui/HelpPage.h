#pragma once

#include <QUrl>

class QWidget;

namespace ledrook {

class ModalDialogs;

/// The help page that ships with the program: installed under share/ledrook, or beside the
/// executable in a build tree. Empty when neither is there.
QUrl HelpPageUrl();

/// Shows the help page in a window of our own, for when no browser opened it.
void ShowHelpWindow(ModalDialogs& dialogs, QWidget* parent, const QUrl& page);

} // namespace ledrook
