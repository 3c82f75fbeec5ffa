// Drives the real main window on the offscreen platform: loads a statement through the
// file-name box as a user would, then sorts the preview by Amount (a header click), and
// prints the wall time of each step and the peak resident memory of the process.
//   window_load STATEMENT.csv
// bench/window.sh runs it beside the command-line conversion of the same file.

#include "gui/MainWindow.h"
#include "gui/ModalDialogs.h"
#include "iif/ParsedTransactionView.h"
#include "reading/DateHelper.h"
#include "services/MyApp.h"
#include "services/settings_helper.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

#include <cstdio>
#include <unistd.h>

namespace {

using namespace ledrook;

/// Answers nothing: a benchmark never waits for a person.
class NoDialogs : public ModalDialogs {
public:
    void ShowMessage(QWidget*, QMessageBox::Icon, const QString& text) override
    {
        std::fprintf(stderr, "message: %s\n", qPrintable(text));
    }
    bool Ask(QWidget*, const QString&) override { return false; }
    QStringList GetOpenFileNames(QWidget*, const FileDialogRequest&) override { return {}; }
    QString GetSaveFileName(QWidget*, const FileDialogRequest&) override { return {}; }
    int Exec(QDialog&) override { return 0; }
    bool OpenUrl(const QUrl&) override { return true; }
};

long PeakResidentKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: window_load STATEMENT.csv\n");
        return 2;
    }
    InitSettingsFiles(MyApp().Name);
    TDateHelper::Initialize();
    NoDialogs dialogs;
    TfmMain window(dialogs, AppStorage());
    window.show();
    QCoreApplication::processEvents();

    auto* box = window.findChild<QLineEdit*>(QStringLiteral("edFileName"));
    auto* preview = window.findChild<QTableView*>(QStringLiteral("lvImport"));
    box->setText(QString::fromLocal8Bit(argv[1]));
    QElapsedTimer timer;
    timer.start();
    QTest::keyClick(box, Qt::Key_Return);
    QCoreApplication::processEvents();
    const qint64 loadMs = timer.elapsed();
    const int rows = preview->model()->rowCount();

    QHeaderView* header = preview->horizontalHeader();
    const int amount = TParsedTransactionView::PositionOf(ViewColumn::Amount);
    const QPoint inside(header->sectionViewportPosition(amount) + 5, header->height() / 2);
    timer.restart();
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, inside);
    QCoreApplication::processEvents();
    const qint64 sortMs = timer.elapsed();

    std::printf("rows %d\nload_ms %lld\nsort_by_amount_ms %lld\nfirst_amount %s\npeak_rss_kib %ld\n", rows,
        static_cast<long long>(loadMs), static_cast<long long>(sortMs),
        qPrintable(preview->model()->index(0, amount).data().toString()), PeakResidentKiB());
    // The process ends here: freeing a million transactions is not part of the measurement.
    std::fflush(stdout);
    _exit(0);
}
