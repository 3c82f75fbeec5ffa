#pragma once

#include "reading/CSVConfig.h"

#include <QDialog>
#include <QStringList>

#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTableView;

namespace ledrook {

class ModalDialogs;
class SourceTableModel;

/// "Date ← Buchungstag   Name (Payee/r) ← Auftraggeber   Category ← —": which column feeds
/// which part under `conf`.
QString ColumnRolesText(const TCSVConfig& conf);

/// The mapping dialog: which column of the statement feeds which transaction part, the start
/// line, separator and header of the table, with a preview of exactly the rows loading would
/// accept, and the name the layout is saved under.
class TfmCSVMapper : public QDialog {
    Q_OBJECT
public:
    /// Shows the dialog over `lines` with `conf`. True when the user saved: `conf` then holds
    /// the choices and `profileName` the trimmed name; otherwise neither changes.
    static bool DoCSVMapping(
        ModalDialogs& dialogs, QWidget* parent, const QStringList& lines, TCSVConfig& conf, QString& profileName);

private:
    TfmCSVMapper(QWidget* parent, const QStringList& lines, const TCSVConfig& conf, const QString& profileName);

    void BuildTopPanel();
    QWidget* BuildRows();
    /// Reads the preview and the column names again after a change of the table's shape.
    void RereadPreview();
    void FillColumnLists();
    void ProfileChanged();
    /// The choices written into the layout.
    void TakeChoices();
    /// A role or the table's shape changed: the preview and the roles shown follow at once.
    void ChoicesChanged();

    QStringList m_lines;
    TCSVConfig m_conf;
    QStringList m_names;
    std::vector<QComboBox*> m_columnLists;
    QSpinBox* edStartLine = nullptr;
    QComboBox* cbFieldSeparator = nullptr;
    QCheckBox* ckHasHeader = nullptr;
    QLineEdit* AccountName = nullptr;
    QTableView* CSVView = nullptr;
    QLabel* laColumnRoles = nullptr;
    SourceTableModel* m_preview = nullptr;
    QLineEdit* edProfile = nullptr;
    QPushButton* btOk = nullptr;
};

} // namespace ledrook
