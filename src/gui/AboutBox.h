#pragma once

#include <QString>

class QWidget;

namespace ledrook {

class ModalDialogs;

/// The about box: icon, product name, version, a link to the help page and the ownership line.
class TfmAbout {
public:
    static void ShowForm(ModalDialogs& dialogs, QWidget* parent, const QString& productName,
        const QString& productVersion, const QString& productUrl, int firstYear);
    /// "Copyright © 2008, 2026 Quorvane", or one year when `firstYear` is this year.
    static QString GetCopyright(int firstYear, int currentYear);
};

} // namespace ledrook
