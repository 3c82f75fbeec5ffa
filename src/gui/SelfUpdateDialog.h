#pragma once

#include "services/SelfUpdater.h"
#include "services/Translatable.h"

#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;

namespace ledrook {

class ModalDialogs;

/// The "Auto Update" dialog: offers a newer version and runs its download. "Update Now" runs
/// the download inside the button's click, with the progress bar, while the window stays
/// responsive; "Later" (or closing the window) then asks the download to stop. A failure the
/// updater explains (an archive whose signature does not hold) stays in the dialog until the
/// user closes it.
///
/// Results: Accepted when the new program was installed, Rejected for "Later" before a download,
/// kAbort when the download failed or was stopped.
class TfmSelfUpdate : public QDialog, public ITranslatable {
    Q_OBJECT
public:
    static constexpr int kAbort = 2;

    /// Shows the offer of `version` modally through `dialogs` and returns how it closed.
    static UpdateDialogResult ShowUpdate(ModalDialogs& dialogs, QWidget* parent, const QString& version,
        const QString& description, const ProceedFunction& proceed, const QString& productUrlLabel,
        const QString& productUrl);

    TfmSelfUpdate(ModalDialogs& dialogs, QWidget* parent);

    QString GetTranslateSectionName() const override { return QStringLiteral("TfmSelfUpdate"); }
    void Translate(quint16 iKey, const QString& value) override;
    void PostTranslate() override;

    /// "Later" and closing the window: during a download they stop it instead.
    void reject() override;

private:
    enum class State { Offer, Downloading, Failed };

    void SetOffer(const QString& version, const QString& description, const QString& productUrlLabel,
        const QString& productUrl);
    void UpdateNow();
    void ShowLink(bool hovered);
    void ApplyTexts();

    // The updater's callbacks.
    void ProgressStatus(int position);
    bool CheckForCancel();
    void Failure(const QString& reason);

    ModalDialogs& m_dialogs;
    ProceedFunction m_proceed;
    State m_state = State::Offer;
    bool m_cancelRequested = false;
    QString m_failureReason;
    QString m_version;
    QString m_linkLabel;
    QString m_linkTarget;

    QLabel* laVersion = nullptr;
    QLabel* laDescription = nullptr;
    QPlainTextEdit* meDescription = nullptr;
    QLabel* www = nullptr;
    QLabel* laFailure = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
    QPushButton* btUpdate = nullptr;
    QPushButton* btLater = nullptr;
};

/// "Check For Updates...": the check with this dialog, then the outcome in an information box;
/// after a started update the program ends.
void RunUpdateCheck(
    ModalDialogs& dialogs, QWidget* parent, const UpdateEndpoints& endpoints, TSelfUpdater& updater);

} // namespace ledrook
