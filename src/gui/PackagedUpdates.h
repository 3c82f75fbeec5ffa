#pragma once

// A build that the system's package manager updates runs no update code of its own:
// "Check For Updates..." only says where updates come from.

#include <QString>

class QWidget;

namespace ledrook {

class ModalDialogs;

/// Where the updates of a packaged build come from, in the current language.
QString PackagedUpdatesText();

/// "Check For Updates..." of a packaged build: the text above in an information box.
void ShowPackagedUpdatesNotice(ModalDialogs& dialogs, QWidget* parent);

} // namespace ledrook
