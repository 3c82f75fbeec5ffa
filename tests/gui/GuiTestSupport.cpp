/*
 * Helpers that the window tests share. The fixture points XDG_CONFIG_HOME at a per-test temporary
 * folder before the settings files are set up, builds the main window over the fake dialogs and
 * app storage, and drives it with simulated keys and clicks. Each action is followed by
 * processEvents, so queued work has run before the test reads the window. Cell, Column and
 * PreviewColumn read the lvImport preview model by its display texts, and TearDown drops the
 * window and storage files before restoring the environment.
 */
#include "GuiTestSupport.h"

#include "iif/IIFWriter.h"
#include "iif/ParsedTransactionView.h"
#include "reading/DateHelper.h"
#include "services/MyApp.h"
#include "services/settings_helper.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

namespace ledrook::test {

void ClickNamed(const QWidget& parent, const char* name)
{
    // A missing button has already failed the test inside ChildNamed, so nothing is clicked.
    auto* button = ChildNamed<QAbstractButton>(parent, name);
    if (!button)
        return;
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(10, button->height() / 2));
    QCoreApplication::processEvents();
}

void WindowTest::SetUp()
{
    // The previous value is kept for TearDown, and the new one is set before InitSettingsFiles
    // runs so the settings land under m_home.
    m_savedConfigHome = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", m_home.path().toUtf8());
    InitSettingsFiles(MyApp().Name);
    TDateHelper::Initialize();
}

void WindowTest::TearDown()
{
    // The window is destroyed first, while both storages still have their files. Then the storages
    // are detached and the environment restored.
    m_window.reset();
    AppStorage().AssignFile(QString());
    CompanyStorage().AssignFile(QString());
    qputenv("XDG_CONFIG_HOME", m_savedConfigHome);
}

TfmMain& WindowTest::OpenWindow(const QStringList& arguments)
{
    // The window gets the fake dialogs, so every question or file dialog it opens is answered from
    // m_dialogs.
    m_window = std::make_unique<TfmMain>(m_dialogs, AppStorage());
    m_window->show();
    m_window->Start(arguments);
    // The first idle moment.
    QCoreApplication::processEvents();
    return *m_window;
}

void WindowTest::CloseWindow()
{
    m_window->close();
    m_window.reset();
}

void WindowTest::LoadThroughFileNameBox(const QString& fileName)
{
    auto* box = Find<QLineEdit>("edFileName");
    box->setFocus();
    box->clear();
    QTest::keyClicks(box, fileName);
    QTest::keyClick(box, Qt::Key_Return);
    QCoreApplication::processEvents();
}

void WindowTest::OpenWithStatement()
{
    OpenWindow();
    LoadThroughFileNameBox(Statement());
}

QStringList WindowTest::Column(const QString& caption) const
{
    // If no column has this caption, PreviewColumn records a failure and returns -1. Each Cell
    // read then uses an invalid index and yields an empty string.
    const int column = PreviewColumn(caption);
    QStringList texts;
    for (int row = 0; row < Find<QTableView>("lvImport")->model()->rowCount(); ++row)
        texts.append(Cell(row, column));
    return texts;
}

QStringList WindowTest::WrittenAmounts(const QString& fileName)
{
    QFile file(fileName);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    QStringList amounts;
    // Each line starting with "TRNS\t" gives its seventh tab-separated field, trimmed, which also
    // drops a trailing '\r'. A line with fewer fields gives an empty string through value(6).
    for (const QByteArray& line : file.readAll().split('\n')) {
        if (line.startsWith("TRNS\t"))
            amounts.append(QString::fromLatin1(line.split('\t').value(6)).trimmed());
    }
    return amounts;
}

void WindowTest::SelectRows(int first, int last)
{
    auto* view = Find<QTableView>("lvImport");
    view->setFocus();
    // Clicks the centre of column 3 in the first row, then shift-clicks the same column in the
    // last row, so the view selects every row in between.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(view->model()->index(first, 3)).center());
    QTest::mouseClick(
        view->viewport(), Qt::LeftButton, Qt::ShiftModifier, view->visualRect(view->model()->index(last, 3)).center());
    QCoreApplication::processEvents();
}

void WindowTest::ClickButton(const char* name)
{
    auto* button = Find<QAbstractButton>(name);
    // A hidden button fails the test instead of being clicked.
    ASSERT_TRUE(button->isVisible()) << name;
    QTest::mouseClick(button, Qt::LeftButton);
    QCoreApplication::processEvents();
}

void WindowTest::ClickHeader(const char* view, int column)
{
    QHeaderView* header = Find<QTableView>(view)->horizontalHeader();
    // The middle of the section, in header-viewport coordinates, so the click hits the section
    // even when the header is scrolled.
    const QPoint inside(header->sectionViewportPosition(column) + header->sectionSize(column) / 2, header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, inside);
    QCoreApplication::processEvents();
}

QString WindowTest::Cell(int row, int column) const
{
    const QAbstractItemModel* model = m_window->findChild<QTableView*>(QStringLiteral("lvImport"))->model();
    // An out-of-range row or column gives an invalid index and therefore an empty string.
    return model->data(model->index(row, column), Qt::DisplayRole).toString();
}

int WindowTest::PreviewColumn(const QString& caption) const
{
    const QAbstractItemModel* model = m_window->findChild<QTableView*>(QStringLiteral("lvImport"))->model();
    for (int column = 0; column < model->columnCount(); ++column) {
        if (model->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString() == caption)
            return column;
    }
    // The failure is non-fatal, so the caller keeps running with -1.
    ADD_FAILURE() << "no column " << caption.toStdString();
    return -1;
}

} // namespace ledrook::test
