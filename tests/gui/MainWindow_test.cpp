// The main window driven as a user would: typing, clicking and reading what it shows.

#include "GuiTestSupport.h"

#include "gui/HelpPage.h"

#include "common/AnsiCodePage.h"
#include "reading/CSVConfig.h"
#include "services/MyApp.h"
#include "services/Storage.h"
#include "services/Translator.h"
#include "services/settings_helper.h"

#include <QApplication>
#include <QCheckBox>
#include <QIcon>
#include <QImage>
#include <QStyle>
#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QLabel>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableView>
#include <QListView>
#include <QPushButton>
#include <QTabWidget>
#include <QEnterEvent>
#include <QTest>
#include <QTextBrowser>
#include <QAction>
#include <QScopeGuard>
#include <QStringEncoder>

namespace ledrook::test {
namespace {

using MainWindowTest = WindowTest;

TEST_F(MainWindowTest, LoadsThroughTheFileNameBoxAndCountsRows)
{
    OpenWithStatement();
    // Five rows, one of them with an unreadable date, so four are checked.
    EXPECT_EQ(Find<QLabel>("laCounts")->text(), QStringLiteral("Found: 5   Checked: 4   Unreadable: 1"));
    EXPECT_EQ(Column(QStringLiteral("Name (Payee/r)")),
        QStringList({ "ACME HARDWARE", "PAYROLL DEPOSIT", "CAFE LUNA", "CORNER SHOP", "CITY WATER" }));
    // Under the fixture's US regional settings, amounts are shown with thousands grouping.
    EXPECT_EQ(Column(QStringLiteral("Amount")), QStringList({ "-42.10", "1,500.00", "-8.75", "-3.20", "-61.00" }));
    EXPECT_EQ(Cell(0, PreviewColumn(QStringLiteral("Date"))), QStringLiteral("01/05/2024"));
    // The row without a readable date is marked and left unchecked.
    const QAbstractItemModel* model = Find<QTableView>("lvImport")->model();
    // Row 3 is the undated one: it is unchecked, has an icon, and its tooltip gives the reason.
    // Row 0 has no icon.
    EXPECT_EQ(model->data(model->index(3, 0), Qt::CheckStateRole).value<Qt::CheckState>(), Qt::Unchecked);
    EXPECT_FALSE(model->data(model->index(3, 0), Qt::DecorationRole).isNull());
    EXPECT_TRUE(model->data(model->index(3, 2), Qt::ToolTipRole).toString().contains(QStringLiteral("could not be read")));
    EXPECT_TRUE(model->data(model->index(0, 0), Qt::DecorationRole).isNull());
    EXPECT_TRUE(Find<QPushButton>("btReviewMapping")->isEnabled());
    // The source table has one column per source column, the raw view every line.
    EXPECT_EQ(Find<QTableView>("CSVView")->model()->columnCount(), 4);
    EXPECT_EQ(Find<QTableView>("CSVView")->model()->rowCount(), 5);
    EXPECT_EQ(Find<QListView>("meFileSource")->model()->rowCount(), 6);
}

TEST_F(MainWindowTest, ConvertWritesTheOrderShownAfterSortingByAmountDescending)
{
    OpenWithStatement();
    const int amount = PreviewColumn(QStringLiteral("Amount"));
    // The first click sorts ascending by numeric value, so -61.00 comes first and 1,500.00 last.
    // The second click reverses the order.
    ClickHeader("lvImport", amount);
    EXPECT_EQ(Column(QStringLiteral("Amount")), QStringList({ "-61.00", "-42.10", "-8.75", "-3.20", "1,500.00" }));
    ClickHeader("lvImport", amount);
    EXPECT_EQ(Column(QStringLiteral("Amount")), QStringList({ "1,500.00", "-3.20", "-8.75", "-42.10", "-61.00" }));

    const QString output = Work(QStringLiteral("sorted"));
    // The fake save dialog hands back this queued answer when btSave asks for a file name.
    m_dialogs.saveAnswers.append(output);
    ClickButton("btSave");
    ASSERT_EQ(m_dialogs.saveRequests.size(), 1);
    // The suggested name is the statement's base name with ".iif".
    EXPECT_EQ(m_dialogs.saveRequests.first().fileName, QStringLiteral("checking.iif"));
    // The unchecked row is not written; the chosen name gets the extension.
    EXPECT_EQ(WrittenAmounts(output + QStringLiteral(".iif")), QStringList({ "1500.00", "-8.75", "-42.10", "-61.00" }));
}

TEST_F(MainWindowTest, DoubleClickingARowTwiceRestoresItsSign)
{
    OpenWithStatement();
    auto* view = Find<QTableView>("lvImport");
    const int amount = PreviewColumn(QStringLiteral("Amount"));
    // Row 2 is CAFE LUNA, shown as -8.75.
    const QPoint cell = view->visualRect(view->model()->index(2, amount)).center();
    // A double-click starts with a click.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell);
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, cell);
    // The first double-click negates the amount; the second one restores it.
    EXPECT_EQ(Cell(2, amount), QStringLiteral("8.75"));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell);
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, cell);
    EXPECT_EQ(Cell(2, amount), QStringLiteral("-8.75"));
}

TEST_F(MainWindowTest, PositiveChargesReloadWithFlippedSigns)
{
    OpenWithStatement();
    // Choosing the second switch reloads the statement with every sign flipped; the first switch
    // restores the original signs.
    ClickButton("rgCreditCardSwitch_1");
    EXPECT_EQ(Column(QStringLiteral("Amount")), QStringList({ "42.10", "-1,500.00", "8.75", "3.20", "61.00" }));
    ClickButton("rgCreditCardSwitch_0");
    EXPECT_EQ(Column(QStringLiteral("Amount")), QStringList({ "-42.10", "1,500.00", "-8.75", "-3.20", "-61.00" }));
}

TEST_F(MainWindowTest, ChoicesComeBackAtTheNextStart)
{
    OpenWindow();
    auto* encoding = Find<QComboBox>("InputEncoding");
    // Encoding, date display and open-after-save are changed here; CloseWindow writes them to the
    // app settings.
    encoding->setCurrentIndex(encoding->findText(QStringLiteral("UTF8")));
    // Index 3 is the entry that reads DD.MM.YYYY after the restart.
    Find<QComboBox>("ShowDates")->setCurrentIndex(3);
    Find<QCheckBox>("ckOpenAfterSave")->setChecked(true);
    CloseWindow();
    EXPECT_EQ(AppStorage().ReadString(QStringLiteral("inputencoding"), QString()), QStringLiteral("UTF8"));

    OpenWindow();
    EXPECT_EQ(Find<QComboBox>("InputEncoding")->currentText(), QStringLiteral("UTF8"));
    EXPECT_EQ(Find<QComboBox>("ShowDates")->currentText(), QStringLiteral("DD.MM.YYYY"));
    EXPECT_TRUE(Find<QCheckBox>("ckOpenAfterSave")->isChecked());
    LoadThroughFileNameBox(Statement());
    // A statement loaded after the restart shows its dates in the restored format.
    EXPECT_EQ(Cell(0, PreviewColumn(QStringLiteral("Date"))), QStringLiteral("05.01.2024"));
}

TEST_F(MainWindowTest, InputDatesShowTheRegionalOrderUntilTheUserChoosesOne)
{
    // German regional settings for this test only, restored when it ends.
    const ScopedRegionalSettings german(GermanRegional());
    const QString statement = Work(QStringLiteral("tage.csv"));
    QFile file(statement);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // A semicolon-separated statement with decimal commas, written by hand.
    file.write("Datum;Text;Betrag\n02.01.2024;ACME;-1,00\n03.01.2024;CAFE;-2,00\n");
    file.close();

    OpenWindow();
    auto* dates = Find<QComboBox>("cbInputDateFormat");
    // Before any choice, the input order follows the region: D/M/Y.
    EXPECT_EQ(dates->currentText(), QStringLiteral("D/M/Y"));
    LoadThroughFileNameBox(statement);
    // Every day is 12 or less: the regional order reads 2 January.
    EXPECT_EQ(Cell(0, PreviewColumn(QStringLiteral("Date"))), QStringLiteral("01/02/2024"));
    CloseWindow();
    // The order was never chosen, so the stored value is an empty string rather than the default
    // the read passes in.
    EXPECT_EQ(AppStorage().ReadString(QStringLiteral("inputdateformat"), QStringLiteral("none")), QString());

    OpenWindow();
    LoadThroughFileNameBox(statement);
    // Index 0 is M/D/Y, as the stored value checked below shows. "02.01.2024" then reads as 1
    // February and is shown as 02/01/2024.
    Find<QComboBox>("cbInputDateFormat")->setCurrentIndex(0);
    EXPECT_EQ(Cell(0, PreviewColumn(QStringLiteral("Date"))), QStringLiteral("02/01/2024"));
    CloseWindow();
    EXPECT_EQ(AppStorage().ReadString(QStringLiteral("inputdateformat"), QString()), QStringLiteral("M/D/Y"));
}

TEST_F(MainWindowTest, FirstRunNoticeAppearsOnceThenBrowseOpens)
{
    OpenWindow();
    // The first start shows only the first-run notice.
    EXPECT_EQ(m_dialogs.shownDialogs, QStringList({ "ConverterFirstNotice" }));
    // The box was empty: the open dialog followed, starting in the default folder.
    ASSERT_EQ(m_dialogs.openRequests.size(), 1);
    EXPECT_EQ(m_dialogs.openRequests.first().title, QStringLiteral("Select a transaction file(s)"));
    CloseWindow();

    OpenWindow();
    // The second start shows no notice, but the empty box opens the file dialog again.
    EXPECT_EQ(m_dialogs.shownDialogs.size(), 1);
    EXPECT_EQ(m_dialogs.openRequests.size(), 2);
    CloseWindow();

    // A start with a statement shows it and opens no file dialog.
    OpenWindow({ Statement() });
    // A statement given as a start argument is loaded, and no open request is added.
    EXPECT_EQ(m_dialogs.openRequests.size(), 2);
    EXPECT_EQ(Find<QTableView>("lvImport")->model()->rowCount(), 5);
}

TEST_F(MainWindowTest, BrowseLoadsEveryChosenFileIntoOneSession)
{
    OpenWindow();
    const QString second = Work(QStringLiteral("second.csv"));
    QFile file(second);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("Date,Description,Amount\n02/01/2024,BOOKSHOP,-12.00\n");
    file.close();
    // A single answer holding two paths; both load into one session, 5 + 1 rows. The file-name box
    // shows the last path.
    m_dialogs.openAnswers.append({ Statement(), second });
    ClickButton("btReadFile");
    EXPECT_EQ(Find<QTableView>("lvImport")->model()->rowCount(), 6);
    EXPECT_EQ(Find<QLineEdit>("edFileName")->text(), second);
}

TEST_F(MainWindowTest, RuleEditedInTheTableRenamesThePayeeWhenTheTableIsLeft)
{
    OpenWithStatement();
    auto* table = Find<QTableView>("PayeeMapping");
    // Tab 2 holds the payee rules table.
    Find<QTabWidget>("pcMain")->setCurrentIndex(2);
    QAbstractItemModel* rules = table->model();
    int acme = -1;
    // Finds the rule row whose first column is ACME HARDWARE; its second column is the new name.
    for (int row = 0; row < rules->rowCount(); ++row) {
        if (rules->data(rules->index(row, 0)).toString() == QStringLiteral("ACME HARDWARE"))
            acme = row;
    }
    ASSERT_GE(acme, 0);
    // The table gets focus before the edit, so moving focus to the file-name box afterwards counts
    // as leaving the table. That is when the rename reaches the preview.
    table->setFocus();
    QCoreApplication::processEvents();
    rules->setData(rules->index(acme, 1), QStringLiteral("Acme"));
    Find<QLineEdit>("edFileName")->setFocus();
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(Cell(0, PreviewColumn(QStringLiteral("Name (Payee/r)"))), QStringLiteral("Acme"));
}

TEST_F(MainWindowTest, HoveringAControlExplainsIt)
{
    OpenWindow();
    // The event is sent straight to the control, as if the pointer entered it. laHelpHint then
    // shows that control's hint.
    QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
    QCoreApplication::sendEvent(Find<QCheckBox>("ckNoBodyDetection"), &enter);
    EXPECT_TRUE(Find<QLabel>("laHelpHint")->text().contains(QStringLiteral("Parse as is")));
    // A control without a hint of its own shows the default one.
    QCoreApplication::sendEvent(Find<QPushButton>("btSave"), &enter);
    EXPECT_TRUE(Find<QLabel>("laHelpHint")->text().startsWith(QStringLiteral("Hover your mouse")));
}

TEST_F(MainWindowTest, SwitchingToGermanTranslatesCaptionsAndHints)
{
    // The fixture does not start the translator, so this test starts it before switching language.
    StartTranslator(MyApp().Name);
    OpenWithStatement();
    ChooseLanguage(QStringLiteral("de"));
    EXPECT_EQ(Find<QPushButton>("btReadFile")->text(), QStringLiteral("D&urchsuchen"));
    EXPECT_EQ(Find<QTabWidget>("pcMain")->tabText(0), QStringLiteral("Buchungen"));
    QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
    QCoreApplication::sendEvent(Find<QCheckBox>("ckNoBodyDetection"), &enter);
    EXPECT_TRUE(Find<QLabel>("laHelpHint")->text().startsWith(QStringLiteral("Manche CSV-Dateien")))
        << Find<QLabel>("laHelpHint")->text().toStdString();
    // The chosen language is stored under "language" as well.
    EXPECT_EQ(AppStorage().ReadString(QStringLiteral("language"), QString()), QStringLiteral("de"));
    ChooseLanguage(QStringLiteral("en"));
    EXPECT_EQ(Find<QPushButton>("btReadFile")->text(), QStringLiteral("&Browse"));
}

TEST_F(MainWindowTest, SideColumnWidensWhenItsControlsNeedMoreRoom)
{
    OpenWithStatement();
    auto* scroll = Find<QScrollArea>("leftScroll");
    // A caption that grows after the window is shown, as a longer translation or the style's
    // metrics of a shown window do.
    Find<QCheckBox>("ckNoBodyDetection")->setText(QString(60, u'W'));
    // Fits once the viewport is at least as wide as the content's minimum size hint. qWaitFor
    // keeps processing events for up to 2000 ms, because the widening happens only after layout.
    const auto fits = [scroll] { return scroll->viewport()->width() >= scroll->widget()->minimumSizeHint().width(); };
    EXPECT_TRUE(QTest::qWaitFor(fits, 2000))
        << scroll->viewport()->width() << " wide for " << scroll->widget()->minimumSizeHint().width();
}

TEST_F(MainWindowTest, ConvertWithNothingToConvertSaysWhatToDo)
{
    // Regression: Convert and Ctrl+S did nothing at all, without a word.
    OpenWindow();
    // The first message comes from Convert with nothing loaded. The second comes from Ctrl+S after
    // all five rows are selected and unchecked. Neither one opens a save dialog.
    ClickButton("btSave");
    LoadThroughFileNameBox(Statement());
    SelectRows(0, 4);
    ClickButton("SelectedUncheck");
    Find<QTableView>("lvImport")->setFocus();
    QTest::keyClick(Find<QTableView>("lvImport"), Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(m_dialogs.messages,
        QStringList({ "There is nothing to convert yet: choose a statement with Browse, paste one with Paste, or drop "
                      "a file on this window.",
            "No row is checked, so there is nothing to convert: check the rows to convert (select them and press "
            "Space or Ctrl+K)." }));
    EXPECT_TRUE(m_dialogs.saveRequests.isEmpty());
}

TEST_F(MainWindowTest, ConvertingAStatementAsIIFLayoutIsRefusedWithItsName)
{
    // Regression: an ordinary statement was copied into a useless ".IIF" file, reported as created.
    OpenWindow();
    m_dialogs.messages.clear();
    QFile::copy(Statement(), Work(QStringLiteral("plain.csv")));
    m_dialogs.openAnswers.append({ Work(QStringLiteral("plain.csv")) });
    // The menu action asks for a file through the fake open dialog, which answers with plain.csv.
    Find<QAction>("mnConvertIIFLayout")->trigger();
    EXPECT_EQ(m_dialogs.messages,
        QStringList({ "plain.csv has no IIF layout: its first line is not an IIF header such as !TRNS. Nothing was "
                      "written; load a bank statement with Browse instead." }));
    // No file with the ".IIF" extension is left next to the statement.
    EXPECT_FALSE(QFile::exists(Work(QStringLiteral("plain.IIF"))));
}

TEST_F(MainWindowTest, HelpPageIsShownInAWindowOfOurOwn)
{
    QString shown;
    m_dialogs.execHandler = [&shown](QDialog& dialog) {
        shown = ChildNamed<QTextBrowser>(dialog, "HelpBrowser")->toPlainText();
        return int(QDialog::Rejected);
    };
    // A bare parent widget; the help window needs no main window.
    QWidget parent;
    ShowHelpWindow(m_dialogs, &parent, QUrl::fromLocalFile(FixturePath(QStringLiteral("gui/data/help.html"))));
    EXPECT_EQ(m_dialogs.shownDialogs, QStringList({ "HelpWindow" }));
    // The help dialog holds a text browser that shows the fixture page as plain text.
    EXPECT_EQ(shown.trimmed(), QStringLiteral("Steps\nBrowse, review, Convert."));
}

TEST_F(MainWindowTest, FirstSizeLeavesRoomForTheFrameOnTheScreen)
{
    // Regression: the first size was the whole available height, so the title bar pushed the
    // status bar off a 1366x768 or 1024x600 screen.
    OpenWindow();
    const QRect screen = m_window->screen()->availableGeometry();
    // The first size is 1240 x 760, shrunk to leave 16 pixels of width and 48 of height for the
    // frame. On a 1024 x 600 available area, that gives 1008 x 552.
    EXPECT_EQ(m_window->size(), QSize(std::min(1240, screen.width() - 16), std::min(760, screen.height() - 48)));
}

TEST_F(MainWindowTest, WindowComesBackWhereAndAsLargeAsItWasLeft)
{
    OpenWindow();
    const QRect place(20, 30, 770, 520);
    m_window->setGeometry(place);
    QCoreApplication::processEvents();
    CloseWindow();
    // Opening twice checks that a restored geometry is saved again unchanged when the window
    // closes.
    OpenWindow();
    EXPECT_EQ(m_window->geometry(), place);
    CloseWindow();
    OpenWindow();
    EXPECT_EQ(m_window->geometry(), place);
}

TEST_F(MainWindowTest, FirstRunNoticeIsAsLargeAsItsText)
{
    // Regression: the notice took most of the window and was mostly empty.
    int emptyHeight = -1;
    int scrollRange = -1;
    m_dialogs.execHandler = [&](QDialog& dialog) {
        // The dialog is shown so that its layout has real sizes before they are measured.
        dialog.show();
        QCoreApplication::processEvents();
        auto* text = ChildNamed<QLabel>(dialog, "laNotice");
        // The notice label is the scroll area's widget, whose parent is the viewport, so two steps
        // up reach the scroll area.
        auto* scroll = qobject_cast<QScrollArea*>(text->parentWidget()->parentWidget());
        scrollRange = scroll->verticalScrollBar()->maximum();
        // The unused height below the text. It must be between zero and three line spacings of the
        // counts label's font, with no scrolling.
        emptyHeight = scroll->viewport()->height() - text->heightForWidth(scroll->viewport()->width());
        return int(QDialog::Accepted);
    };
    OpenWindow();
    EXPECT_EQ(scrollRange, 0);
    EXPECT_GE(emptyHeight, 0);
    EXPECT_LE(emptyHeight, 3 * Find<QLabel>("laCounts")->fontMetrics().lineSpacing());
}

TEST_F(MainWindowTest, ALongHintScrollsInsideTheHelpPanel)
{
    // Regression: a long hint grew the panel and pushed "Switch Payee and Memo" out of view.
    OpenWindow();
    auto* panel = Find<QWidget>("paHelp");
    const int height = panel->height();
    // Forty hint lines; the panel must keep its height while the overflow scrolls inside
    // helpScroll.
    Find<QLabel>("laHelpHint")->setText(QStringList(40, QStringLiteral("A hint line.")).join(QStringLiteral("<br>")));
    QCoreApplication::processEvents();
    EXPECT_EQ(panel->height(), height);
    EXPECT_GT(Find<QScrollArea>("helpScroll")->verticalScrollBar()->maximum(), 0);
}

TEST_F(MainWindowTest, AProfileThatDoesNotFitLeavesTheBoxOnAutoAndSaysSo)
{
    // Regression: the profile box went blank without a word, and the profile stayed the
    // current one for every next file.
    OpenWindow();
    TCSVConfig otherBank;
    otherBank.DateField = QStringLiteral("Buchungstag");
    otherBank.AmountField = QStringLiteral("Betrag");
    // A profile whose date and amount columns do not exist in checking.csv.
    ASSERT_TRUE(m_window->Session().SaveProfile(QStringLiteral("Other bank"), otherBank).ok());
    CloseWindow();
    // Written after CloseWindow, so the closing window's own settings write does not replace it.
    AppStorage().WriteString(QStringLiteral("CurrentProfile"), QStringLiteral("Other bank"));

    OpenWindow();
    auto* profiles = Find<QComboBox>("cbProfiles");
    ASSERT_EQ(profiles->currentText(), QStringLiteral("Other bank"));
    LoadThroughFileNameBox(Statement());
    EXPECT_EQ(Find<QTableView>("lvImport")->model()->rowCount(), 5);
    // Loading falls back to detection, sets the box to "[auto]", and says why in the status note.
    EXPECT_EQ(profiles->currentText(), QStringLiteral("[auto]"));
    EXPECT_EQ(Find<QLabel>("laStatusNote")->text(),
        QStringLiteral("The profile Other bank does not fit this file: the layout was detected."));
    CloseWindow();
    // After closing, CurrentProfile is absent, so the read returns its default.
    EXPECT_EQ(AppStorage().ReadString(QStringLiteral("CurrentProfile"), QStringLiteral("none")), QStringLiteral("none"));
}

} // namespace
} // namespace ledrook::test

namespace ledrook::test {
namespace {

TEST_F(MainWindowTest, ARowTheRunningBalanceContradictsIsMarkedAndCountedApartFromUnreadableOnes)
{
    OpenWindow();
    LoadThroughFileNameBox(FixturePath(QStringLiteral("gui/data/balance.csv")));
    // One of the three rows contradicts the running balance; it is counted as Doubtful but stays
    // checked.
    EXPECT_EQ(Find<QLabel>("laCounts")->text(), QStringLiteral("Found: 3   Checked: 3   Doubtful: 1"));
    const QAbstractItemModel* model = Find<QTableView>("lvImport")->model();
    // Still converted, but marked with its own icon and the reason.
    EXPECT_EQ(model->data(model->index(2, 0), Qt::CheckStateRole).value<Qt::CheckState>(), Qt::Checked);
    // The icons are compared as 16-pixel images: the doubtful mark must be the question icon, not
    // the warning icon used for unreadable rows.
    const QImage doubtful = model->data(model->index(2, 0), Qt::DecorationRole).value<QIcon>().pixmap(16).toImage();
    EXPECT_EQ(doubtful, QApplication::style()->standardIcon(QStyle::SP_MessageBoxQuestion).pixmap(16).toImage());
    EXPECT_NE(doubtful, QApplication::style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(16).toImage());
    EXPECT_EQ(model->data(model->index(2, 3), Qt::ToolTipRole).toString(),
        QStringLiteral("This row was converted, but it may not be what the bank meant: not reconciled: the rows "
                       "before it lead to a balance of 2449.15, the row says 2400.00"));
    // The row before it carries neither an icon nor a tooltip.
    EXPECT_TRUE(model->data(model->index(1, 0), Qt::DecorationRole).isNull());
    EXPECT_TRUE(model->data(model->index(1, 3), Qt::ToolTipRole).isNull());
}

} // namespace
} // namespace ledrook::test

namespace ledrook::test {
namespace {

TEST_F(MainWindowTest, AFileWideAssumptionStaysAboveThePreviewUntilKeptOrChanged)
{
    OpenWindow();
    auto* bar = Find<QWidget>("AssumptionBar");
    // Before any file is loaded, the assumption bar is hidden.
    EXPECT_FALSE(bar->isVisible());

    // Every day is 12 or less: the order of day and month is an assumption.
    LoadThroughFileNameBox(Statement());
    ASSERT_TRUE(bar->isVisible());
    EXPECT_EQ(Find<QLabel>("laAssumptions")->text(),
        QStringLiteral("Read on an assumption; check before you convert:\n• checking.csv: every date reads either day "
                       "first or month first; check the order under Input Dates."));
    // Change moves focus to the control that settles this assumption.
    ClickButton("btChangeAssumption");
    EXPECT_TRUE(Find<QComboBox>("cbInputDateFormat")->hasFocus());

    // Keep hides the bar, and the same assumption on a reload does not bring it back.
    ClickButton("btKeepAssumptions");
    EXPECT_FALSE(bar->isVisible());
    LoadThroughFileNameBox(Statement()); // the same assumption again: it was kept
    EXPECT_FALSE(bar->isVisible());
    // An order the user chose is no assumption.
    Find<QComboBox>("cbInputDateFormat")->setCurrentIndex(0);
    LoadThroughFileNameBox(Statement());
    EXPECT_FALSE(bar->isVisible());

    // Another assumption shows again, and Change leads to its own choice.
    const QString card = Work(QStringLiteral("card.csv"));
    QFile file(card);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Positive charges and one negative payment, so the charges are read as money in, which is
    // another assumption.
    file.write("Date,Description,Amount\n01/15/2024,ACME STORE,12.50\n01/16/2024,CAFE,3.00\n01/17/2024,BOOKS,9.99\n"
               "01/20/2024,AUTOPAY PAYMENT - THANK YOU,-500.00\n");
    file.close();
    LoadThroughFileNameBox(card);
    ASSERT_TRUE(bar->isVisible());
    EXPECT_TRUE(Find<QLabel>("laAssumptions")->text().endsWith(
        QStringLiteral("card.csv: charges look written as positive amounts and were read as money in; check "
                       "Charges/Withdrawals.")));
    ClickButton("btChangeAssumption");
    // This time Change focuses the charges switch. Choosing its second button answers the
    // assumption and hides the bar.
    EXPECT_TRUE(Find<QRadioButton>("rgCreditCardSwitch_0")->hasFocus());
    ClickButton("rgCreditCardSwitch_1");
    EXPECT_FALSE(bar->isVisible());
}

} // namespace
} // namespace ledrook::test

namespace ledrook::test {
namespace {

TEST_F(MainWindowTest, ChoosingTheCodePageOfTheIIFFileMarksTheRowsItCannotHoldAndWritesInIt)
{
    const QString before = AnsiCodePage();
    // Restores the process-wide ANSI code page however the test ends.
    const auto restore = qScopeGuard([&before] { SetAnsiCodePage(before); });
    ASSERT_TRUE(SetAnsiCodePage(QStringLiteral("windows-1252")));
    const QString statement = Work(QStringLiteral("cyrillic.csv"));
    QFile file(statement);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The Cyrillic payee is written as UTF-8. windows-1252 cannot hold it, so that row is counted
    // as Doubtful.
    file.write(QStringLiteral("Date,Description,Amount\n01/15/2024,Магазин,-12.50\n01/16/2024,ACME,-3.00\n").toUtf8());
    file.close();

    OpenWindow();
    auto* codePage = Find<QComboBox>("cbIIFCodePage");
    EXPECT_EQ(codePage->currentText(), QStringLiteral("windows-1252"));
    LoadThroughFileNameBox(statement);
    EXPECT_EQ(Find<QLabel>("laCounts")->text(), QStringLiteral("Found: 2   Checked: 2   Doubtful: 1"));

    const int cyrillic = codePage->findText(QStringLiteral("windows-1251"));
    codePage->setCurrentIndex(cyrillic);
    // setCurrentIndex does not emit activated, so the signal is emitted by hand, as a user's
    // choice would emit it. Only then does the window re-mark the rows and store the code page.
    emit codePage->activated(cyrillic);
    EXPECT_EQ(Find<QLabel>("laCounts")->text(), QStringLiteral("Found: 2   Checked: 2"));
    EXPECT_FALSE(Find<QWidget>("AssumptionBar")->isVisible());
    EXPECT_EQ(AppStorage().ReadString(QStringLiteral("ansicodepage"), QString()), QStringLiteral("windows-1251"));

    const QString output = Work(QStringLiteral("cyrillic.iif"));
    m_dialogs.saveAnswers.append(output);
    ClickButton("btSave");
    QFile written(output);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    // The expected bytes are the payee encoded in windows-1251; the written file must contain
    // them.
    QStringEncoder encoder("windows-1251");
    const QByteArray encoded = encoder.encode(QStringLiteral("Магазин"));
    EXPECT_TRUE(written.readAll().contains(encoded));
}

} // namespace
} // namespace ledrook::test
