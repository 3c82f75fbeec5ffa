#include "gui/AboutBox.h"

#include "gui/ModalDialogs.h"

#include <QDate>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QUrl>

namespace ledrook {

namespace {

const QString kCompany = QStringLiteral("Quorvane");
// Icon edge length passed to QIcon::pixmap.
constexpr int kIconSize = 48;

} // namespace

QString TfmAbout::GetCopyright(int firstYear, int currentYear)
{
    // Equal years give one number; otherwise both are joined with ", " (first 10 and current 12
    // give "10, 12").
    const QString years = firstYear == currentYear ? QString::number(currentYear)
                                                   : QStringLiteral("%1, %2").arg(firstYear).arg(currentYear);
    return QStringLiteral("Copyright \u00A9 %1 %2").arg(years, kCompany);
}

void TfmAbout::ShowForm(ModalDialogs& dialogs, QWidget* parent, const QString& productName,
    const QString& productVersion, const QString& productUrl, int firstYear)
{
    QDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("fmAbout"));
    dialog.setWindowTitle(QStringLiteral("About"));
    auto* layout = new QGridLayout(&dialog);
    layout->setContentsMargins(18, 18, 18, 12);
    layout->setHorizontalSpacing(18);

    auto* image = new QLabel(&dialog);
    image->setObjectName(QStringLiteral("Image1"));
    image->setPixmap(QIcon(QStringLiteral(":/ledrook/ledrook.svg")).pixmap(kIconSize, kIconSize));
    image->setAlignment(Qt::AlignTop);
    // The icon spans rows 0 to 2 of column 0, beside the name, version and link.
    layout->addWidget(image, 0, 0, 3, 1);

    auto* name = new QLabel(productName, &dialog);
    name->setObjectName(QStringLiteral("laProductName"));
    QFont bold = name->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.3);
    name->setFont(bold);
    layout->addWidget(name, 0, 1);

    auto* version = new QLabel(QStringLiteral("Version ") + productVersion, &dialog);
    version->setObjectName(QStringLiteral("laVersion"));
    layout->addWidget(version, 1, 1);

    auto* www = new QLabel(&dialog);
    www->setObjectName(QStringLiteral("www"));
    // The URL is HTML-escaped because it is placed inside a rich-text href attribute.
    www->setText(QStringLiteral("<a href=\"%1\"><b>%2</b></a>").arg(productUrl.toHtmlEscaped(), QStringLiteral("Help and guide")));
    www->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    // Capturing `dialogs` by reference holds because the connection dies with the local dialog
    // before ShowForm returns.
    QObject::connect(www, &QLabel::linkActivated, &dialog, [&dialogs](const QString& link) { dialogs.OpenUrl(QUrl(link)); });
    layout->addWidget(www, 2, 1);

    // The current year comes from the system date each time the box opens.
    auto* copyright = new QLabel(GetCopyright(firstYear, QDate::currentDate().year()), &dialog);
    copyright->setObjectName(QStringLiteral("laCopyright"));
    copyright->setAlignment(Qt::AlignRight);
    layout->addWidget(copyright, 3, 0, 1, 2);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, &dialog);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("OKButton"));
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    layout->addWidget(buttons, 4, 0, 1, 2);
    // The dialog takes the layout's size and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    dialogs.Exec(dialog);
}

} // namespace ledrook
