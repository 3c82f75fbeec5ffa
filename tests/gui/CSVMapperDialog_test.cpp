// The mapping dialog, answered through the dialog seam as a user would fill it in.

#include "GuiTestSupport.h"

#include "gui/CSVMapperDialog.h"
#include "reading/CSVConfig.h"
#include "reading/ColumnRecognition.h"
#include "reading/DateHelper.h"
#include "workspace/CSVMapping.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

namespace ledrook::test {
namespace {

// Fixture for the mapping dialog: each test starts from three sample lines whose header repeats
// "Memo" and offers both Debit/Credit and Amount columns, a layout detected from those lines, and
// the profile name "Bank". It then answers the dialog through the fake dialogs' exec handler.
class CSVMapperDialogTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        // DetectLayout fills m_conf from m_lines using the current date format, so every dialog
        // opens on a detected layout rather than a default TCSVConfig. Tests that change m_lines
        // or m_conf afterwards start from this detected state.
        DetectLayout(m_lines, TDateHelper::GetCurrentDateFormat(), m_conf);
    }

    /// Runs the dialog; `fill` acts on it, then Save is clicked when enabled (else Cancel).
    bool Run(const std::function<void(QDialog&)>& fill)
    {
        // The handler calls `fill` while DoCSVMapping is running, before Run returns. If Save is
        // still disabled after `fill`, nothing is clicked and the handler returns Rejected.
        m_dialogs.execHandler = [&fill](QDialog& dialog) {
            fill(dialog);
            auto* save = dialog.findChild<QPushButton*>(QStringLiteral("btOk"));
            if (!save->isEnabled())
                return int(QDialog::Rejected);
            // Clicking Save, rather than returning Accepted, lets the dialog's own accept handling
            // run, so dialog.result() afterwards is whatever that handling set.
            QTest::mouseClick(save, Qt::LeftButton);
            return dialog.result();
        };
        // The tests treat true as "saved" and then read m_conf and m_name for what the dialog
        // wrote back.
        return TfmCSVMapper::DoCSVMapping(m_dialogs, nullptr, m_lines, m_conf, m_name);
    }

    // ASSERT_ macros in a void helper return only from the helper. A missing box or entry fails
    // the test, but the caller's lambda goes on to its next step.
    static void Choose(QDialog& dialog, const char* list, const QString& entry)
    {
        auto* box = dialog.findChild<QComboBox*>(QString::fromLatin1(list));
        ASSERT_NE(box, nullptr) << list;
        const int index = box->findText(entry);
        ASSERT_GE(index, 0) << entry.toStdString();
        box->setCurrentIndex(index);
    }

    // Expects the box named `list` to exist; unlike Choose, it does not report a missing one.
    static QString Shown(QDialog& dialog, const char* list)
    {
        return dialog.findChild<QComboBox*>(QString::fromLatin1(list))->currentText();
    }

    // All days are 12 or less, and the second "Memo" lets the tests check how duplicate column
    // names are told apart.
    QStringList m_lines { "Posted,Payee,Memo,Memo,Debit,Credit,Amount", "01/05/2024,ACME,a,b,42.10,,-42.10",
        "01/07/2024,PAYROLL,c,d,,1500.00,1500.00" };
    TCSVConfig m_conf;
    QString m_name = QStringLiteral("Bank");
};

TEST_F(CSVMapperDialogTest, AColumnMissingFromTheStatementOpensUnusedAndIsClearedBySaving)
{
    // "Booking Date" is not in the header, so the dialog must show the date role as "Do not use",
    // and saving must write back an empty DateField.
    m_conf.DateField = QStringLiteral("Booking Date");
    QString shownDate;
    ASSERT_TRUE(Run([&](QDialog& dialog) { shownDate = Shown(dialog, "cbDATE"); }));
    EXPECT_EQ(shownDate, QStringLiteral("Do not use"));
    EXPECT_EQ(m_conf.DateField, QString());
}

TEST_F(CSVMapperDialogTest, SeparateMoneyColumnsInsteadOfAmount)
{
    // Amount is switched off and the split columns chosen instead. After saving, AmountField is
    // empty and the out and in fields hold the chosen column names.
    ASSERT_TRUE(Run([](QDialog& dialog) {
        Choose(dialog, "cbAMOUNT", QStringLiteral("Do not use"));
        Choose(dialog, "cbOUT", QStringLiteral("Debit"));
        Choose(dialog, "cbIN", QStringLiteral("Credit"));
    }));
    EXPECT_EQ(m_conf.AmountField, QString());
    EXPECT_EQ(m_conf.AmountOutField, QStringLiteral("Debit"));
    EXPECT_EQ(m_conf.AmountInField, QStringLiteral("Credit"));
}

TEST_F(CSVMapperDialogTest, SaveNeedsARealProfileName)
{
    // Blanks only, the placeholder text, and nothing at all each count as no name. For each, Save
    // must be disabled after the box is cleared and the text typed.
    for (const QString& typed : { QStringLiteral("   "), QStringLiteral("Enter profile name here"), QString() }) {
        SCOPED_TRACE(typed.toStdString());
        bool enabled = true;
        m_dialogs.execHandler = [&](QDialog& dialog) {
            auto* box = dialog.findChild<QLineEdit*>(QStringLiteral("edProfile"));
            box->clear();
            QTest::keyClicks(box, typed);
            enabled = dialog.findChild<QPushButton*>(QStringLiteral("btOk"))->isEnabled();
            // Only the button state is read here; the dialog is then cancelled.
            return int(QDialog::Rejected);
        };
        TfmCSVMapper::DoCSVMapping(m_dialogs, nullptr, m_lines, m_conf, m_name);
        EXPECT_FALSE(enabled);
    }
}

TEST_F(CSVMapperDialogTest, RepeatedColumnNamesAreToldApartEverywhere)
{
    QStringList entries;
    QStringList header;
    m_dialogs.execHandler = [&](QDialog& dialog) {
        const auto* memo = dialog.findChild<QComboBox*>(QStringLiteral("cbMEMO"));
        for (int i = 0; i < memo->count(); ++i)
            entries.append(memo->itemText(i));
        const QAbstractItemModel* preview = dialog.findChild<QTableView*>(QStringLiteral("CSVView"))->model();
        for (int column = 0; column < preview->columnCount(); ++column)
            header.append(preview->headerData(column, Qt::Horizontal).toString());
        return int(QDialog::Rejected);
    };
    TfmCSVMapper::DoCSVMapping(m_dialogs, nullptr, m_lines, m_conf, m_name);
    // The memo list holds one leading entry followed by one entry per preview column, so seven
    // columns give eight entries, captioned exactly as the preview header.
    ASSERT_EQ(entries.size(), 8);
    EXPECT_EQ(entries.mid(1), header);
    // The first "Memo" keeps its name. The second gets a different caption that still starts with
    // "Memo", and the combo boxes use that same caption.
    EXPECT_EQ(header.at(2), QStringLiteral("Memo"));
    EXPECT_NE(header.at(3), QStringLiteral("Memo"));
    EXPECT_TRUE(header.at(3).startsWith(QStringLiteral("Memo"))) << header.at(3).toStdString();
}

TEST_F(CSVMapperDialogTest, CancelChangesNothing)
{
    // The date role and profile name are edited and then Button1 is clicked instead of Save.
    // DoCSVMapping must return false and leave both m_conf and m_name as they were.
    const TCSVConfig before = m_conf;
    m_dialogs.execHandler = [](QDialog& dialog) {
        Choose(dialog, "cbDATE", QStringLiteral("Do not use"));
        dialog.findChild<QLineEdit*>(QStringLiteral("edProfile"))->setText(QStringLiteral("Other"));
        QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("Button1")), Qt::LeftButton);
        return dialog.result();
    };
    EXPECT_FALSE(TfmCSVMapper::DoCSVMapping(m_dialogs, nullptr, m_lines, m_conf, m_name));
    EXPECT_EQ(m_conf, before);
    EXPECT_EQ(m_name, QStringLiteral("Bank"));
}

TEST_F(CSVMapperDialogTest, AChangedSeparatorRereadsThePreviewAndIsSaved)
{
    // The lines use ';' and decimal commas while the config claims ','.
    m_lines = QStringList { "Date;Payee;Amount", "01/05/2024;ACME;-42,10", "01/07/2024;PAYROLL;1500,00" };
    m_conf.CFieldSeparator = u',';
    int columnsBefore = 0;
    int columnsAfter = 0;
    int rowsAfter = 0;
    ASSERT_TRUE(Run([&](QDialog& dialog) {
        const QAbstractItemModel* preview = dialog.findChild<QTableView*>(QStringLiteral("CSVView"))->model();
        columnsBefore = preview->columnCount();
        // Choosing ';' rereads the lines at once: three columns, and two data rows because the
        // first line becomes the captions.
        Choose(dialog, "cbFieldSeparator", QStringLiteral(";"));
        columnsAfter = preview->columnCount();
        rowsAfter = preview->rowCount();
        Choose(dialog, "cbAMOUNT", QStringLiteral("Amount"));
    }));
    EXPECT_EQ(columnsBefore, 2); // only the decimal commas split
    EXPECT_EQ(columnsAfter, 3);
    EXPECT_EQ(rowsAfter, 2);
    EXPECT_EQ(m_conf.CFieldSeparator, u';');
    EXPECT_EQ(m_conf.AmountField, QStringLiteral("Amount"));
    QStringList profile;
    // WriteProfile turns the config into profile lines; the chosen separator must appear as
    // "FIELDSEPARATOR=;".
    WriteProfile(m_conf, profile);
    EXPECT_TRUE(profile.contains(QStringLiteral("FIELDSEPARATOR=;"))) << profile.join(u'|').toStdString();
}

TEST_F(CSVMapperDialogTest, ProposedNamesTakeTheFirstFreeNumber)
{
    // With an empty name, the proposal is "Mapping" plus the lowest number whose ".csvmap" file is
    // not in the folder. With only Mapping2 present, 1 is still free; once Mapping1 exists too,
    // the result is 3.
    const QString folder = Work(QString()) + u'/';
    EXPECT_EQ(ProposeProfileName(QStringLiteral("Bank"), folder), QStringLiteral("Bank"));
    EXPECT_EQ(ProposeProfileName(QString(), folder), QStringLiteral("Mapping1"));
    QFile(folder + QStringLiteral("Mapping2.csvmap")).open(QIODevice::WriteOnly);
    EXPECT_EQ(ProposeProfileName(QString(), folder), QStringLiteral("Mapping1"));
    QFile(folder + QStringLiteral("Mapping1.csvmap")).open(QIODevice::WriteOnly);
    EXPECT_EQ(ProposeProfileName(QString(), folder), QStringLiteral("Mapping3"));
}

TEST_F(CSVMapperDialogTest, ReviewMappingSavesTheProfileSelectsItAndReloads)
{
    OpenWindow();
    LoadThroughFileNameBox(FixturePath(QStringLiteral("gui/data/checking.csv")));
    // The handler switches off the memo role and clicks Save. ClickButton on btReviewMapping then
    // saves the profile as Mapping1, selects it in the profile box, and reloads the statement with
    // it.
    m_dialogs.execHandler = [](QDialog& dialog) {
        Choose(dialog, "cbMEMO", QStringLiteral("Do not use"));
        QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("btOk")), Qt::LeftButton);
        return dialog.result();
    };
    ClickButton("btReviewMapping");
    EXPECT_EQ(Find<QComboBox>("cbProfiles")->currentText(), QStringLiteral("Mapping1"));
    EXPECT_TRUE(QFile::exists(m_window->Session().ProfileFileName(QStringLiteral("Mapping1"))));
    // Reloaded without the memo column.
    EXPECT_EQ(Cell(0, PreviewColumn(QStringLiteral("Memo"))), QString());
    // All five rows of the fixture stay after the reload.
    EXPECT_EQ(Find<QTableView>("lvImport")->model()->rowCount(), 5);
}

TEST_F(CSVMapperDialogTest, ChangingARoleShowsAtOnceWhereEachPartComesFrom)
{
    // Regression: a changed role changed nothing on screen until the dialog was saved.
    QStringList roles;
    QStringList payeeTips;
    QList<bool> payeeTinted;
    Run([&](QDialog& dialog) {
        const QAbstractItemModel* preview = ChildNamed<QTableView>(dialog, "CSVView")->model();
        // After each change, record reads three things: the role summary label, the tooltip of
        // preview column 1 (Payee), and whether that column's first cell has a background.
        const auto record = [&] {
            roles.append(ChildNamed<QLabel>(dialog, "laColumnRoles")->text());
            payeeTips.append(preview->headerData(1, Qt::Horizontal, Qt::ToolTipRole).toString());
            payeeTinted.append(preview->data(preview->index(0, 1), Qt::BackgroundRole).isValid());
        };
        record();
        // Switching off the name role leaves Payee feeding nothing. Moving the date role onto
        // Payee makes it feed the date.
        Choose(dialog, "cbNAME", QStringLiteral("Do not use"));
        record();
        Choose(dialog, "cbDATE", QStringLiteral("Payee"));
        record();
    });
    // The tail of the summary that none of the three changes touches.
    const QString rest = QStringLiteral("   Category\u00a0\u2190 \u2014   DEBIT/CREDIT\u00a0\u2190 Memo3");
    EXPECT_EQ(roles,
        QStringList({ "Date\u00a0\u2190 Posted   Memo\u00a0\u2190 Memo   Debit\u00a0\u2190 Debit   Credit\u00a0\u2190 Credit   Name\u00a0(Payee/r)\u00a0"
                      "\u2190 Payee"
                + rest,
            "Date\u00a0\u2190 Posted   Memo\u00a0\u2190 Memo   Debit\u00a0\u2190 Debit   Credit\u00a0\u2190 Credit   Name\u00a0(Payee/r)\u00a0\u2190 \u2014"
                + rest,
            "Date\u00a0\u2190 Payee   Memo\u00a0\u2190 Memo   Debit\u00a0\u2190 Debit   Credit\u00a0\u2190 Credit   Name\u00a0(Payee/r)\u00a0\u2190 \u2014"
                + rest }));
    // Payee's tip names the role it feeds, is empty while it feeds none, and then names Date. The
    // tint follows the same three states.
    EXPECT_EQ(payeeTips, QStringList({ "\u2192 Name (Payee/r)", "", "\u2192 Date" }));
    EXPECT_EQ(payeeTinted, QList<bool>({ true, false, true }));
}

} // namespace
} // namespace ledrook::test
