/*
 * Builds the first-start notice and shows it as a modal dialog through `ModalDialogs`.
 * `NoticeText` joins fixed lines into rich text, placing today's date in the date advice in the
 * default locale's format. `Show` puts that text into a scrollable label and adds "Open guide" and
 * "Ok" buttons. It then sizes the dialog to the text within the screen. Links in the text and the
 * guide button open through `dialogs.OpenUrl`, not through the label.
 */
#include "gui/FirstNotice.h"

#include "gui/HelpPage.h"
#include "gui/ModalDialogs.h"
#include "services/MyApp.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

namespace ledrook {

namespace {

/// Characters of a line of the notice.
constexpr int kNoticeLineChars = 80;

} // namespace

QString TConverterFirstNotice::NoticeText(const QDate& today)
{
    const QStringList lines {
        QStringLiteral("IMPORTANT! Please read below."),
        QStringLiteral("<br>When converting CSV or Excel files:"),
        QStringLiteral("- Check dates - inside the converter dates are always YYYY-MMM-DD like ")
            + QLocale().toString(today, QStringLiteral("yyyy-MMM-dd")) + QStringLiteral(", set expected date format if needed"),
        QStringLiteral("- Expenses must be negative and payments to the account positive, use Change +/- once per file"),
        QStringLiteral("- Transactions tab shows data after parsing, click the Review Mapping button to reassign columns"),
        QStringLiteral("- You CSV/Excel file must have the Category column with expense/income names as in QuickBooks"),
        QStringLiteral("<br>Before converting, make sure to set the following:"),
        QStringLiteral("- Backup your Quickbooks company file before importing"),
    };
    // Lines that start with "<br>" get two breaks in a row, which leaves an empty line before each
    // heading.
    return lines.join(QStringLiteral("<br>"));
}

void TConverterFirstNotice::Show(ModalDialogs& dialogs, QWidget* mainWindow)
{
    QDialog dialog(mainWindow);
    dialog.setObjectName(QStringLiteral("ConverterFirstNotice"));
    dialog.setWindowTitle(MyApp().Caption());

    auto* layout = new QVBoxLayout(&dialog);
    auto* scroll = new QScrollArea(&dialog);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // Created without a parent; `setWidget` makes the scroll area its owner.
    auto* text = new QLabel(NoticeText(QDate::currentDate()));
    text->setObjectName(QStringLiteral("laNotice"));
    text->setTextFormat(Qt::RichText);
    text->setWordWrap(true);
    text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    text->setContentsMargins(20, 12, 20, 12);
    // The label opens nothing itself; activated links go to the handler below.
    text->setOpenExternalLinks(false);
    QObject::connect(text, &QLabel::linkActivated, &dialog, [&dialogs](const QString& link) { dialogs.OpenUrl(QUrl(link)); });
    scroll->setWidget(text);
    layout->addWidget(scroll, 1);

    auto* bar = new QHBoxLayout;
    bar->setContentsMargins(20, 0, 20, 0);
    auto* guide = new QPushButton(QStringLiteral("Open guide"), &dialog);
    guide->setObjectName(QStringLiteral("btOpenGuide"));
    QObject::connect(guide, &QPushButton::clicked, &dialog, [&dialogs] { dialogs.OpenUrl(HelpPageUrl()); });
    auto* ok = new QPushButton(QStringLiteral("Ok"), &dialog);
    ok->setObjectName(QStringLiteral("btOk"));
    ok->setDefault(true);
    QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
    bar->addWidget(guide);
    bar->addStretch(1);
    bar->addWidget(ok);
    layout->addLayout(bar);
    // As large as its text at a readable line length, within the screen: no empty space, and
    // no scrolling unless the screen is small.
    const QRect screen = (mainWindow ? mainWindow->screen() : dialog.screen())->availableGeometry();
    // The width allows 80 average characters, capped at 90% of the screen, e.g. 7 px characters
    // give 560 px on a 1920 px screen.
    const int width = std::min(text->fontMetrics().averageCharWidth() * kNoticeLineChars, screen.width() * 9 / 10);
    // Everything below the text: the layout's top and bottom margins, one spacing and the Ok
    // button's height.
    const int chrome = layout->contentsMargins().top() + layout->contentsMargins().bottom() + layout->spacing()
        + ok->sizeHint().height();
    // The label's height at the width it gets (assuming equal left and right margins) plus that
    // chrome, capped at 80% of the screen height.
    dialog.resize(width, std::min(text->heightForWidth(width - layout->contentsMargins().left() * 2) + chrome,
                             screen.height() * 8 / 10));
    dialogs.Exec(dialog);
}

} // namespace ledrook
