#pragma once

#include <QDate>
#include <QString>

class QWidget;

namespace ledrook {

class ModalDialogs;

/// The notice shown once, at the first start in a user profile: what most often goes wrong
/// when converting.
class TConverterFirstNotice {
public:
    /// Shows the notice modally, sized to the main window.
    static void Show(ModalDialogs& dialogs, QWidget* mainWindow);
    /// The notice's text, lines joined by "<br>", with `today` in the date advice.
    static QString NoticeText(const QDate& today);
};

} // namespace ledrook
