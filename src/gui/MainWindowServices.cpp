// The main window's commands that open the update and translation windows.

#include "gui/MainWindow.h"
#include "gui/ModalDialogs.h"
#include "gui/SelfTranslateDialog.h"
#include "services/MyApp.h"
#include "services/Translator.h"
#ifdef LEDROOK_SELF_UPDATE
#include "gui/SelfUpdateDialog.h"
#include "services/SelfUpdater.h"
#else
#include "gui/PackagedUpdates.h"
#endif

#include <QAction>
#include <QMessageBox>

namespace ledrook {

void TfmMain::CheckForUpdates()
{
#ifdef LEDROOK_SELF_UPDATE
    // One check at a time: the requests let the window's events run.
    mnCheckForUpdates->setEnabled(false);
    TSelfUpdater updater;
    RunUpdateCheck(m_dialogs, this, ConfiguredUpdateEndpoints(), updater);
    mnCheckForUpdates->setEnabled(true);
#else
    ShowPackagedUpdatesNotice(m_dialogs, this);
#endif
}

void TfmMain::EditTranslation()
{
    TTarvellTranslator& translator = Translator();
    const QString language = TfmSelfTranslate::ShowSelfTranslate(
        m_dialogs, this, translator.Language(), MyApp().Name, MyApp().Version, QString());
    if (language.isEmpty())
        return;
    // The same code is read again: a file just saved for it replaces the built-in texts.
    if (language == translator.Language())
        translator.SetLanguage(language);
    else
        SwitchLanguage(language);
}

void TfmMain::SwitchLanguage(const QString& code)
{
    const QString problem = ChooseLanguage(code);
    if (!problem.isEmpty())
        m_dialogs.ShowMessage(this, QMessageBox::Warning, problem);
}

void TfmMain::SubmitTranslation()
{
    const TTarvellTranslator& translator = Translator();
    TfmSelfTranslate::SendLanguageFile(m_dialogs, this, translator.Language(), translator.GetFileName(),
        MyApp().Name, MyApp().Version, QString());
}

void TfmMain::UpdateSubmitAvailability()
{
    Submitselectedtranslation1->setEnabled(
        Translator().GetTranslationType() == TTranlationLanguageFileType::tlftFile);
}

} // namespace ledrook
