/*
 * Builds the update notice of a packaged build, looked up under "TfmSelfUpdate" with id 31010, and
 * shows it through ModalDialogs as an information box.
 */
#include "gui/PackagedUpdates.h"

#include "gui/ModalDialogs.h"
#include "services/Translator.h"

namespace ledrook {

QString PackagedUpdatesText()
{
    return Translator().Text(QStringLiteral("TfmSelfUpdate"), 31010,
        QStringLiteral("Updates of this program come from the system's package manager."));
}

void ShowPackagedUpdatesNotice(ModalDialogs& dialogs, QWidget* parent)
{
    dialogs.ShowMessage(parent, QMessageBox::Information, PackagedUpdatesText());
}

} // namespace ledrook
