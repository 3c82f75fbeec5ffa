// What the user changes in the preview: kept while the rows are derived again, undone and
// redone from the Edit menu, and done with the keyboard alone.

#include "GuiTestSupport.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFont>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

namespace ledrook::test {
namespace {

class PreviewEditsTest : public WindowTest {
protected:
    QString Counts() const { return Find<QLabel>("laCounts")->text(); }
    bool Italic(int row) const
    {
        const QAbstractItemModel* model = Find<QTableView>("lvImport")->model();
        return model->data(model->index(row, 1), Qt::FontRole).value<QFont>().italic();
    }
    void Key(int key, Qt::KeyboardModifiers modifiers = {})
    {
        QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(key), modifiers);
        QCoreApplication::processEvents();
    }
    /// Presses Tab until the control named `name` has the focus; false after 60 presses.
    bool TabTo(const char* name)
    {
        for (int press = 0; press < 60; ++press) {
            if (QApplication::focusWidget() && QApplication::focusWidget()->objectName() == QLatin1String(name))
                return true;
            Key(Qt::Key_Tab);
        }
        return false;
    }
};

TEST_F(PreviewEditsTest, SwitchPayeeAndMemoKeepsTheUsersCheckMarksAndOrder)
{
    // Regression: the switch derived the rows again with every row checked and in load order,
    // so rows the user had excluded were converted without a word.
    OpenWithStatement();
    ClickHeader("lvImport", PreviewColumn(QStringLiteral("Amount")));
    SelectRows(0, 1);
    ClickButton("SelectedUncheck");
    EXPECT_EQ(Counts(), QStringLiteral("Found: 5   Checked: 2   Unreadable: 1"));

    ClickButton("SwitchPayeeMemo");
    EXPECT_EQ(Column(QStringLiteral("Name (Payee/r)")),
        QStringList({ "Bill 2024-01", "Order 1001", "Lunch", "Snacks", "January salary" }));
    EXPECT_EQ(Counts(), QStringLiteral("Found: 5   Checked: 2   Unreadable: 1"));
    EXPECT_EQ(Find<QTableView>("lvImport")->horizontalHeader()->sortIndicatorSection(), PreviewColumn(QStringLiteral("Amount")));
    // The rows the user changed stand out.
    EXPECT_EQ((std::array { Italic(0), Italic(1), Italic(2) }), (std::array { true, true, false }));
    EXPECT_EQ(Find<QLabel>("laStatusNote")->text(), QString());
}

TEST_F(PreviewEditsTest, ReadingTheFileAgainResetsTheEditsAndSaysSo)
{
    OpenWithStatement();
    SelectRows(0, 0);
    ClickButton("SelectedUncheck");
    ClickNamed(*m_window, "ckNoBodyDetection");
    EXPECT_EQ(Counts(), QStringLiteral("Found: 5   Checked: 4   Unreadable: 1"));
    EXPECT_EQ(Find<QLabel>("laStatusNote")->text(),
        QStringLiteral("The rows were read again: your check marks and sign changes were reset."));
    // What is undone no longer exists.
    EXPECT_FALSE(Find<QAction>("mnUndo")->isEnabled());

    // Reading again with nothing changed has nothing to say.
    ClickNamed(*m_window, "ckNoBodyDetection");
    EXPECT_EQ(Find<QLabel>("laStatusNote")->text(), QString());
}

TEST_F(PreviewEditsTest, EveryKindOfEditIsUndoneAndRedoneInTurn)
{
    OpenWithStatement();
    const int amount = PreviewColumn(QStringLiteral("Amount"));
    const int payee = PreviewColumn(QStringLiteral("Name (Payee/r)"));
    QHeaderView* header = Find<QTableView>("lvImport")->horizontalHeader();
    struct State {
        QStringList amounts;
        QString counts;
        int sortSection;
        QString firstPayee;
    };
    const auto state = [&] {
        return State { Column(QStringLiteral("Amount")), Counts(), header->sortIndicatorSection(), Cell(0, payee) };
    };
    const auto expectState = [&](const State& expected, const char* step) {
        SCOPED_TRACE(step);
        const State now = state();
        EXPECT_EQ(now.amounts, expected.amounts);
        EXPECT_EQ(now.counts, expected.counts);
        EXPECT_EQ(now.sortSection, expected.sortSection);
        EXPECT_EQ(now.firstPayee, expected.firstPayee);
    };
    std::vector<State> states { state() };

    SelectRows(1, 2);
    ClickButton("SelectedUncheck");
    states.push_back(state());
    auto* view = Find<QTableView>("lvImport");
    const QPoint cell = view->visualRect(view->model()->index(0, amount)).center();
    // A double-click starts with a click.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell);
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, cell);
    states.push_back(state());
    ClickHeader("lvImport", amount);
    states.push_back(state());
    // A rule typed into the payee table renames the payee once the table is left.
    Find<QTabWidget>("pcMain")->setCurrentIndex(2);
    auto* rules = Find<QTableView>("PayeeMapping");
    rules->setFocus();
    QCoreApplication::processEvents();
    for (int row = 0; row < rules->model()->rowCount(); ++row) {
        if (rules->model()->data(rules->model()->index(row, 0)).toString() == QStringLiteral("CITY WATER"))
            rules->model()->setData(rules->model()->index(row, 1), QStringLiteral("Water Board"));
    }
    Find<QLineEdit>("edFileName")->setFocus();
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    states.push_back(state());

    const std::array<const char*, 5> steps { "read", "unchecked", "sign changed", "sorted", "rule edited" };
    EXPECT_EQ(states[1].counts, QStringLiteral("Found: 5   Checked: 2   Unreadable: 1"));
    EXPECT_EQ(states[2].amounts.value(0), QStringLiteral("42.10"));
    EXPECT_EQ(states[3].sortSection, amount);
    EXPECT_EQ(states[4].firstPayee, QStringLiteral("Water Board"));

    // The list has the focus, as after a click into it: the keys are the window's.
    view->setFocus();
    for (int step = 3; step >= 0; --step) {
        Key(Qt::Key_Z, Qt::ControlModifier);
        expectState(states[step], steps[step]);
    }
    EXPECT_FALSE(Find<QAction>("mnUndo")->isEnabled());
    for (int step = 1; step <= 4; ++step) {
        Key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        expectState(states[step], steps[step]);
    }
    EXPECT_FALSE(Find<QAction>("mnRedo")->isEnabled());
}

TEST_F(PreviewEditsTest, AConversionDoneWithTheKeyboardAlone)
{
    OpenWindow();
    // The window opens with the file name box in reach: type, Enter.
    Find<QLineEdit>("edFileName")->setFocus();
    QTest::keyClicks(QApplication::focusWidget(), Statement());
    Key(Qt::Key_Return);
    ASSERT_EQ(Counts(), QStringLiteral("Found: 5   Checked: 4   Unreadable: 1"));

    ASSERT_TRUE(TabTo("lvImport"));
    Key(Qt::Key_Home, Qt::ControlModifier);
    Key(Qt::Key_Down);
    Key(Qt::Key_Down);
    EXPECT_EQ(Find<QTableView>("lvImport")->selectionModel()->selectedRows().value(0).row(), 2);
    Key(Qt::Key_Space);
    EXPECT_EQ(Counts(), QStringLiteral("Found: 5   Checked: 3   Unreadable: 1"));
    Key(Qt::Key_Space);
    Key(Qt::Key_Up);
    Key(Qt::Key_Minus);
    EXPECT_EQ(Cell(1, PreviewColumn(QStringLiteral("Amount"))), QStringLiteral("-1,500.00"));
    Key(Qt::Key_Down);
    Key(Qt::Key_Down);
    Key(Qt::Key_Down);
    Key(Qt::Key_Space);
    EXPECT_EQ(Counts(), QStringLiteral("Found: 5   Checked: 3   Unreadable: 1"));

    // Tab leaves the list for the buttons under it.
    for (const char* name : { "SelectedCheck", "SelectedUncheck", "SelectedChangeSign", "ShowDates", "btSave" })
        EXPECT_TRUE(TabTo(name)) << name;
    m_dialogs.saveAnswers.append(Work(QStringLiteral("keys.iif")));
    Key(Qt::Key_Space);
    EXPECT_EQ(WrittenAmounts(Work(QStringLiteral("keys.iif"))), QStringList({ "-42.10", "-1500.00", "-8.75" }));
}

TEST_F(PreviewEditsTest, EditMenuActsOnTheSelectedRowsWithItsShortcuts)
{
    OpenWithStatement();
    EXPECT_FALSE(Find<QAction>("mnCheck")->isEnabled());
    SelectRows(3, 4);
    Key(Qt::Key_K, Qt::ControlModifier);
    EXPECT_EQ(Counts(), QStringLiteral("Found: 5   Checked: 5   Unreadable: 1"));
    Key(Qt::Key_K, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(Counts(), QStringLiteral("Found: 5   Checked: 3   Unreadable: 1"));
    Key(Qt::Key_I, Qt::ControlModifier);
    EXPECT_EQ(Column(QStringLiteral("Amount")), QStringList({ "-42.10", "1,500.00", "-8.75", "3.20", "61.00" }));
}

} // namespace
} // namespace ledrook::test
