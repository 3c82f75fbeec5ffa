/*
 * Implements ModalDialogs with Qt's own message boxes, file dialogs and desktop services. Each
 * call blocks until the user answers, and the box or dialog lives only for that call. Message
 * boxes take the application's name from MyApp as their caption.
 */
#include "gui/ModalDialogs.h"

#include "services/MyApp.h"

#include <QDesktopServices>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QUrl>

namespace ledrook {

namespace {

// With no folder the bare file name is the start path; otherwise the two are joined, e.g. folder
// "/data" and name "a.csv" give "/data/a.csv".
QString StartPath(const FileDialogRequest& request)
{
    if (request.folder.isEmpty())
        return request.fileName;
    return QDir(request.folder).filePath(request.fileName);
}

} // namespace

void DesktopDialogs::ShowMessage(QWidget* parent, QMessageBox::Icon icon, const QString& text)
{
    QMessageBox box(icon, MyApp().Name, text, QMessageBox::Ok, parent);
    box.exec();
}

bool DesktopDialogs::Ask(QWidget* parent, const QString& text)
{
    QMessageBox box(QMessageBox::Question, MyApp().Name, text, QMessageBox::Yes | QMessageBox::No, parent);
    // Any result other than Yes gives false.
    return box.exec() == QMessageBox::Yes;
}

QStringList DesktopDialogs::GetOpenFileNames(QWidget* parent, const FileDialogRequest& request)
{
    return QFileDialog::getOpenFileNames(parent, request.title, StartPath(request), request.filter);
}

QString DesktopDialogs::GetSaveFileName(QWidget* parent, const FileDialogRequest& request)
{
    // The dialog asks before replacing a file and accepts only an existing folder.
    return QFileDialog::getSaveFileName(parent, request.title, StartPath(request), request.filter);
}

int DesktopDialogs::Exec(QDialog& dialog)
{
    return dialog.exec();
}

bool DesktopDialogs::OpenUrl(const QUrl& url)
{
    return QDesktopServices::openUrl(url);
}

} // namespace ledrook
