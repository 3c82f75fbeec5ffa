/*
 * Builds the update offer dialog and moves it through three states: Offer, Downloading and Failed.
 * UpdateNow runs the proceed function inside the click and gives it three callbacks bound to this
 * dialog, for progress, cancel polling and a failure reason. Each callback pumps the event loop,
 * so the window repaints and a "Later" click reaches reject; while downloading, reject sets the
 * cancel flag instead of closing. The proceed result, the recorded reason and the cancel flag
 * decide whether the dialog closes Accepted, closes with kAbort, or stays open in Failed.
 * RunUpdateCheck holds a wait cursor during the check and releases it before any dialog or message
 * appears.
 */
#include "gui/SelfUpdateDialog.h"

#include "common/TextLookup.h"
#include "gui/ModalDialogs.h"
#include "gui/WidgetHelpers.h"
#include "services/MyApp.h"
#include "services/Translator.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

namespace ledrook {

namespace {

QString T(quint16 id, const char* english)
{
    return Translator().Text(QStringLiteral("TfmSelfUpdate"), id, QString::fromUtf8(english));
}

} // namespace

TfmSelfUpdate::TfmSelfUpdate(ModalDialogs& dialogs, QWidget* parent)
    : QDialog(parent)
    , m_dialogs(dialogs)
{
    setObjectName(QStringLiteral("fmSelfUpdate"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(18, 16, 18, 12);

    laVersion = Named(new QLabel(this), "laVersion");
    QFont headline = laVersion->font();
    headline.setBold(true);
    // The headline is 1.3 times the label's normal size; a 9-point font becomes 11.7 points.
    headline.setPointSizeF(headline.pointSizeF() * 1.3);
    laVersion->setFont(headline);
    laVersion->setWordWrap(true);
    layout->addWidget(laVersion);
    layout->addSpacing(8);

    laDescription = Named(new QLabel(this), "laDescription");
    layout->addWidget(laDescription);
    meDescription = Named(new QPlainTextEdit(this), "meDescription");
    meDescription->setReadOnly(true);
    meDescription->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    meDescription->setMinimumSize(420, 110);
    layout->addWidget(meDescription, 1);

    www = Named(new QLabel(this), "www");
    www->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    // Links open through ModalDialogs rather than directly.
    connect(
        www, &QLabel::linkActivated, this, [this](const QString& link) { m_dialogs.OpenUrl(QUrl(link)); });
    // Hovering bolds the link; leaving gives an empty link, which drops the bold.
    connect(www, &QLabel::linkHovered, this, [this](const QString& link) { ShowLink(!link.isEmpty()); });
    layout->addWidget(www);

    laFailure = Named(new QLabel(this), "laFailure");
    laFailure->setWordWrap(true);
    laFailure->setStyleSheet(QStringLiteral("color: #b00020;"));
    laFailure->hide();
    layout->addWidget(laFailure);

    ProgressBar1 = Named(new QProgressBar(this), "ProgressBar1");
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    ProgressBar1->hide();
    layout->addWidget(ProgressBar1);

    auto* buttons = new QDialogButtonBox(this);
    // The buttons start without text; ApplyTexts fills them.
    btUpdate = Named(buttons->addButton(QString(), QDialogButtonBox::AcceptRole), "btUpdate");
    btLater = Named(buttons->addButton(QString(), QDialogButtonBox::RejectRole), "btLater");
    btUpdate->setDefault(true);
    // The buttons act themselves: the box's accepted signal would close the dialog at once.
    connect(btUpdate, &QPushButton::clicked, this, &TfmSelfUpdate::UpdateNow);
    connect(btLater, &QPushButton::clicked, this, &TfmSelfUpdate::reject);
    layout->addWidget(buttons);

    Translator().Translate(*this);
}

UpdateDialogResult TfmSelfUpdate::ShowUpdate(ModalDialogs& dialogs, QWidget* parent, const QString& version,
    const QString& description, const ProceedFunction& proceed, const QString& productUrlLabel,
    const QString& productUrl)
{
    TfmSelfUpdate dialog(dialogs, parent);
    // Set before Exec, since UpdateNow returns at once without it.
    dialog.m_proceed = proceed;
    // The constructor's translation pass ran with an empty version; SetOffer applies the texts
    // again with it.
    dialog.SetOffer(version, description, productUrlLabel, productUrl);
    switch (dialogs.Exec(dialog)) {
    case QDialog::Accepted:
        return UpdateDialogResult::Ok;
    // kAbort is 2, outside Accepted (1) and Rejected (0), so it can be told apart from both.
    case kAbort:
        return UpdateDialogResult::Abort;
    default:
        return UpdateDialogResult::Cancel;
    }
}

void TfmSelfUpdate::SetOffer(const QString& version, const QString& description,
    const QString& productUrlLabel, const QString& productUrl)
{
    m_version = version;
    m_linkLabel = productUrlLabel;
    // Without a separate URL the label doubles as the link target.
    m_linkTarget = productUrl.isEmpty() ? productUrlLabel : productUrl;
    meDescription->setPlainText(description);
    www->setVisible(!m_linkLabel.isEmpty());
    ShowLink(false);
    ApplyTexts();
}

void TfmSelfUpdate::Translate(quint16 iKey, const QString& value)
{
    // Applied in PostTranslate, where the format of the headline is filled.
    (void)iKey;
    (void)value;
}

void TfmSelfUpdate::PostTranslate()
{
    ApplyTexts();
}

void TfmSelfUpdate::ApplyTexts()
{
    setWindowTitle(T(31001, "Auto Update"));
    laVersion->setText(FillPlaceholders(T(31002, "New version %s is available!"), { m_version }));
    laDescription->setText(T(31003, "Additional details:"));
    btUpdate->setText(T(31004, "Update Now"));
    // After a failure there is nothing to postpone, so "Later" reads "Close"; in Failed, reject
    // ends with kAbort.
    btLater->setText(m_state == State::Failed ? T(31009, "Close") : T(31005, "Later"));
}

void TfmSelfUpdate::ShowLink(bool hovered)
{
    const QString text = m_linkLabel.toHtmlEscaped();
    www->setText(
        QStringLiteral("<a href=\"%1\">%2</a>")
            .arg(m_linkTarget.toHtmlEscaped(), hovered ? QStringLiteral("<b>%1</b>").arg(text) : text));
}

void TfmSelfUpdate::UpdateNow()
{
    // Guards re-entry: a click during the download or after a failure does nothing, and so does a
    // click without a proceed function.
    if (m_state != State::Offer || !m_proceed)
        return;
    btUpdate->setEnabled(false);
    m_state = State::Downloading;
    const bool started = m_proceed(UpdateProgress {
        [this](int position) { ProgressStatus(position); },
        [this] { return CheckForCancel(); },
        [this](const QString& reason) { Failure(reason); },
    });
    if (started) {
        done(QDialog::Accepted);
        return;
    }
    // No reason, or a stop the user asked for, closes with kAbort. A reason without a stop keeps
    // the dialog open in Failed.
    if (m_failureReason.isEmpty() || m_cancelRequested) {
        done(kAbort);
        return;
    }
    // Said here rather than in a box of its own: the user sees why the offer came to nothing.
    m_state = State::Failed;
    ProgressBar1->hide();
    laFailure->setText(m_failureReason);
    laFailure->show();
    ApplyTexts();
    btLater->setDefault(true);
    btLater->setFocus();
}

void TfmSelfUpdate::reject()
{
    switch (m_state) {
    case State::Offer:
        QDialog::reject();
        break;
    case State::Downloading:
        m_cancelRequested = true;
        // Disabled so the stop is asked only once; the flag takes effect only when the updater
        // calls CheckForCancel.
        btLater->setEnabled(false);
        break;
    case State::Failed:
        done(kAbort);
        break;
    }
}

void TfmSelfUpdate::ProgressStatus(int position)
{
    if (ProgressBar1->isHidden())
        ProgressBar1->show();
    // Skips setting an unchanged value, since this runs on every progress report.
    if (ProgressBar1->value() != position)
        ProgressBar1->setValue(position);
    // The download runs inside the click, so this pumping alone repaints the bar and lets clicks
    // reach reject.
    QCoreApplication::processEvents();
}

bool TfmSelfUpdate::CheckForCancel()
{
    QCoreApplication::processEvents();
    return m_cancelRequested;
}

void TfmSelfUpdate::Failure(const QString& reason)
{
    QCoreApplication::processEvents();
    // Each call replaces the reason, so the last one given is shown.
    m_failureReason = reason;
}

void RunUpdateCheck(
    ModalDialogs& dialogs, QWidget* parent, const UpdateEndpoints& endpoints, TSelfUpdater& updater)
{
    WaitCursor waiting;
    const ShowUpdateFunction show
        = [&](const QString& version, const QString& description, const ProceedFunction& proceed) {
              // The busy cursor ends when the offer opens, so the dialog is not shown under it.
              waiting.Release();
              return TfmSelfUpdate::ShowUpdate(dialogs, parent, version, description, proceed,
                  MyApp().DownloadWebURL, MyApp().DownloadWebURL);
          };
    const UpdateCheckResult result = CheckForUpdates(endpoints, show, updater);
    // Released again for the path where no offer was shown, before the message box.
    waiting.Release();
    if (!result.message.isEmpty())
        dialogs.ShowMessage(parent, QMessageBox::Information, result.message);
    // The new version's window is open by now: this one ends once the user read why.
    if (result.outcome == UpdateOutcome::Started)
        updater.Quit();
}

} // namespace ledrook
