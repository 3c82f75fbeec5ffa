// Shows one of the update and translation dialogs in a chosen state and language, and saves a
// picture of it, so that their look can be judged on a real display (scripts/screenshot).
//   dialog_gallery KIND LANGUAGE OUTPUT.png
// KIND: update-offer, update-progress, update-refused, translate.

#include "gui/ModalDialogs.h"
#include "gui/SelfTranslateDialog.h"
#include "gui/SelfUpdateDialog.h"
#include "services/MyApp.h"
#include "services/Translator.h"
#include "services/settings_helper.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QPixmap>

#include <cstdio>
#include <functional>

namespace {

using namespace ledrook;

void Settle()
{
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 400)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
}

/// Shows each dialog without a modal loop, lets `drive` act on it and saves its picture.
class GalleryDialogs : public DesktopDialogs {
public:
    GalleryDialogs(QString output, std::function<void(QDialog&)> drive)
        : m_output(std::move(output))
        , m_drive(std::move(drive))
    {
    }
    int Exec(QDialog& dialog) override
    {
        m_current = &dialog;
        dialog.show();
        Settle();
        if (m_drive)
            m_drive(dialog);
        Shoot();
        return QDialog::Rejected;
    }
    /// The first picture counts: a later state may have closed the dialog.
    void Shoot()
    {
        if (m_saved)
            return;
        Settle();
        m_saved = m_current->grab().save(m_output);
    }
    bool Saved() const { return m_saved; }

private:
    QString m_output;
    std::function<void(QDialog&)> m_drive;
    QDialog* m_current = nullptr;
    bool m_saved = false;
};

void Press(QDialog& dialog, const char* button)
{
    if (auto* found = dialog.findChild<QAbstractButton*>(QString::fromLatin1(button)))
        found->click();
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc != 4) {
        std::fputs("usage: dialog_gallery update-offer|update-progress|update-refused|translate LANGUAGE "
                   "OUTPUT.png\n",
            stderr);
        return 2;
    }
    const QString kind = QString::fromLocal8Bit(argv[1]);
    const QString language = QString::fromLocal8Bit(argv[2]);
    const QString output = QString::fromLocal8Bit(argv[3]);
    InitSettingsFiles(MyApp().Name);
    StartTranslator(MyApp().Name);
    Translator().SetLanguage(language);

    GalleryDialogs* gallery = nullptr;
    const ProceedFunction proceed = [&](const UpdateProgress& callbacks) {
        if (kind == QLatin1String("update-progress")) {
            callbacks.progress(40);
            gallery->Shoot();
            callbacks.failure(QString());
        } else {
            callbacks.failure(UpdateText(update_texts::kNotVerified));
        }
        return false;
    };
    GalleryDialogs dialogs(output, [&](QDialog& dialog) {
        if (kind.startsWith(QLatin1String("update-")) && kind != QLatin1String("update-offer"))
            Press(dialog, "btUpdate");
    });
    gallery = &dialogs;
    if (kind.startsWith(QLatin1String("update-"))) {
        TfmSelfUpdate::ShowUpdate(dialogs, nullptr, QStringLiteral("3.10.0.0"),
            QStringLiteral(
                "Faster reading of large statements.\nDates in the Japanese era style are recognised.\n"
                "The account names of a statement are kept for its next conversion."),
            proceed, MyApp().DownloadWebURL, MyApp().DownloadWebURL);
    } else if (kind == QLatin1String("translate")) {
        TfmSelfTranslate::ShowSelfTranslate(
            dialogs, nullptr, language, MyApp().Name, MyApp().Version, QString());
    } else {
        std::fputs("dialog_gallery: unknown kind\n", stderr);
        return 2;
    }
    return dialogs.Saved() ? 0 : 1;
}
