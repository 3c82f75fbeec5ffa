/*
 * Finds the help page shipped with the program and shows it in a modal dialog of its own with a
 * note, a `QTextBrowser` and a Close button.
 */
#include "gui/HelpPage.h"

#include "common/TextLookup.h"
#include "gui/ModalDialogs.h"
#include "gui/WidgetHelpers.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace ledrook {

QUrl HelpPageUrl()
{
    const QDir exeFolder(QCoreApplication::applicationDirPath());
    // Tried in this order relative to the executable's folder; the first path that is a regular
    // file wins and is returned as a canonical local file URL.
    for (const QString& relative : { QStringLiteral("../share/ledrook/help.html"), QStringLiteral("help/help.html") }) {
        const QFileInfo page(exeFolder.filePath(relative));
        if (page.isFile())
            return QUrl::fromLocalFile(page.canonicalFilePath());
    }
    return {};
}

void ShowHelpWindow(ModalDialogs& dialogs, QWidget* parent, const QUrl& page)
{
    QDialog window(parent);
    window.setObjectName(QStringLiteral("HelpWindow"));
    // Text 10040 is shared with a menu entry; its '&' access-key markers are removed for the
    // title.
    window.setWindowTitle(TranslatedText(10040, QStringLiteral("&Online Help")).remove(u'&'));
    auto* layout = new QVBoxLayout(&window);
    auto* note = Named(new QLabel(TranslatedText(9542, QStringLiteral("No browser opened the help page, so it is shown here.")), &window), "laHelpNote");
    note->setWordWrap(true);
    auto* browser = Named(new QTextBrowser(&window), "HelpBrowser");
    browser->setOpenExternalLinks(true);
    browser->setSource(page);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, &window);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &window, &QDialog::reject);
    layout->addWidget(note);
    layout->addWidget(browser, 1);
    layout->addWidget(buttons);
    // Room for the page's text lines, within the screen.
    const QRect screen = parent && parent->screen() ? parent->screen()->availableGeometry()
                                                    : QGuiApplication::primaryScreen()->availableGeometry();
    // The width allows 80 average characters, capped at 90% of the screen width; the height is 80%
    // of the screen height.
    window.resize(std::min(screen.width() * 9 / 10, 80 * window.fontMetrics().averageCharWidth()),
        screen.height() * 8 / 10);
    dialogs.Exec(window);
}

} // namespace ledrook
