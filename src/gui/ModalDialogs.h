#pragma once

// Every modal window the program opens goes through this one interface, so that tests can
// answer it without a window ever blocking, and can see what would have been shown.

#include <QMessageBox>
#include <QString>
#include <QStringList>

class QDialog;
class QUrl;
class QWidget;

namespace ledrook {

/// What an open or save dialog starts with and offers.
struct FileDialogRequest {
    QString title;
    /// The folder the dialog opens in.
    QString folder;
    /// The file name proposed (without folder).
    QString fileName;
    /// Filters in Qt's form: "Text (*.csv *.txt);;All Files (*)".
    QString filter;
};

class ModalDialogs {
public:
    virtual ~ModalDialogs() = default;

    /// A message box with one OK button; the caption is the application's short name.
    virtual void ShowMessage(QWidget* parent, QMessageBox::Icon icon, const QString& text) = 0;
    /// A question with the buttons Yes and No; true for Yes.
    virtual bool Ask(QWidget* parent, const QString& text) = 0;
    /// The files chosen, in the dialog's order; empty when cancelled.
    virtual QStringList GetOpenFileNames(QWidget* parent, const FileDialogRequest& request) = 0;
    /// The file chosen (the dialog asks before replacing one); empty when cancelled.
    virtual QString GetSaveFileName(QWidget* parent, const FileDialogRequest& request) = 0;
    /// Runs any other modal window (about box, notices, editors); returns its result code.
    virtual int Exec(QDialog& dialog) = 0;
    /// Opens a web page or a file with the desktop's handler.
    virtual bool OpenUrl(const QUrl& url) = 0;
};

/// The real dialogs of the desktop.
class DesktopDialogs : public ModalDialogs {
public:
    void ShowMessage(QWidget* parent, QMessageBox::Icon icon, const QString& text) override;
    bool Ask(QWidget* parent, const QString& text) override;
    QStringList GetOpenFileNames(QWidget* parent, const FileDialogRequest& request) override;
    QString GetSaveFileName(QWidget* parent, const FileDialogRequest& request) override;
    int Exec(QDialog& dialog) override;
    bool OpenUrl(const QUrl& url) override;
};

} // namespace ledrook
