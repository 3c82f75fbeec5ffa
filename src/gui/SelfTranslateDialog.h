#pragma once

#include "services/Translatable.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTableView;

namespace ledrook {

class ModalDialogs;
class TranslationGridModel;

/// The translation editor: the entries of a language beside the texts of a reference language.
/// "Create New Translation" starts a language from the reference ("Based on"); "Edit Existing
/// Translation" opens a language that has a translation. "Save" writes the language file into
/// the translator's first folder (so it overrides a built-in language), falls back to a save
/// dialog when that fails, offers to submit the file and closes the dialog.
class TfmSelfTranslate : public QDialog, public ITranslatable {
    Q_OBJECT
public:
    /// Shows the editor modally; the language to switch to: the chosen code after a save,
    /// otherwise `language`. An empty `urlHome` stands for the configured web address.
    static QString ShowSelfTranslate(ModalDialogs& dialogs, QWidget* parent, const QString& language,
        const QString& appName, const QString& appVersion, const QString& urlHome);
    /// Posts the language file to the maker and shows the answer (or the request to send the
    /// file by e-mail); true when it was sent.
    static bool SendLanguageFile(ModalDialogs& dialogs, QWidget* parent, const QString& language,
        const QString& fileName, const QString& appName, const QString& appVersion, const QString& urlHome);

    TfmSelfTranslate(ModalDialogs& dialogs, QWidget* parent, const QString& language);

    QString GetTranslateSectionName() const override { return QStringLiteral("TfmSelfTranslate"); }
    void Translate(quint16 iKey, const QString& value) override;
    void PostTranslate() override;

private:
    QString GetSelectedLanguage(const QComboBox* cb) const;
    /// The code of the list of the active mode.
    QString TargetLanguage() const;
    void ShowBasedOnControls(bool show);
    void FillLists(const QString& language);
    void SelectionChanged();
    void Load();
    void Save();
    /// Writes the grid to the proposed file, else to files the user names; the file written,
    /// or empty when the user gave up.
    QString WriteLanguageFile();

    ModalDialogs& m_dialogs;
    bool m_dirty = false;
    QString m_urlHome;
    QString m_appName;
    QString m_appVersion;
    TranslationGridModel* m_grid = nullptr;

    QRadioButton* rbCreateNewTranslation = nullptr;
    QComboBox* cbLanguageLocale = nullptr;
    QRadioButton* rbEditExistingTranslation = nullptr;
    QLabel* laBasedOn = nullptr;
    QComboBox* cbExistingLanguageLocale = nullptr;
    QPushButton* btLoad = nullptr;
    QLabel* laStep3 = nullptr;
    QTableView* listTranslation = nullptr;
    QPushButton* btSave = nullptr;
};

} // namespace ledrook
