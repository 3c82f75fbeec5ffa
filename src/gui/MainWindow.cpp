/*
 * Implements the main window `TfmMain` as the view its session reports to. While reading, the
 * session calls back to show messages and hints, reset and extend the source table, let window
 * events through, and ask whether the load was cancelled. Each long operation runs inside
 * `RunBusy`, which disables the window and shows progress and a cancel button. `RunBusy` runs the
 * operation and restores the controls through `BusyScope`. It then refreshes the models, clears
 * the undo history after a load or a cancel, and updates the counts and hint. The models are
 * created before `BuildWidgets`; `PreviewEdits` comes after it because it needs the preview's
 * header.
 */
#include "gui/MainWindow.h"

#include "common/TextLookup.h"
#include "gui/AccountMappingArea.h"
#include "gui/AssumptionBar.h"
#include "gui/CSVMapperDialog.h"
#include "gui/ModalDialogs.h"
#include "gui/PreviewEdits.h"
#include "gui/PreviewModel.h"
#include "gui/RuleTableModel.h"
#include "gui/SourceModels.h"
#include "iif/ParsedTransactionView.h"
#include "reading/CSVConfig.h"
#include "services/MyApp.h"
#include "services/Translator.h"
#include "services/settings_helper.h"
#include "workspace/HintHelper.h"
#include "workspace/PreviewDoubts.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileInfo>
#include <QHeaderView>
#include <QIcon>
#include <QLocale>
#include <QMenuBar>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QUndoStack>

#include <algorithm>
#include <functional>

// Resources of a static library are registered by hand, outside any namespace.
static void InitGuiResources()
{
    // Registers the `gui` resources; the constructor calls this before the window icon is loaded
    // from them.
    Q_INIT_RESOURCE(gui);
}

namespace ledrook {

namespace {

/// Pending window events are processed at most this often during a load.
constexpr qint64 kEventIntervalMs = 50;
/// Rows looked at when columns are fitted to their cells.
constexpr int kRowsFitted = 200;
// Upper limit in pixels for a column fitted to its contents.
constexpr int kMaxFittedWidth = 360;

/// Restores the window when a busy operation ends, however it ends.
class BusyScope {
public:
    explicit BusyScope(std::function<void()> end)
        : m_end(std::move(end))
    {
    }
    // The end function runs on every exit from the scope, including an exception from the
    // operation, so the window is never left disabled.
    ~BusyScope() { m_end(); }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

private:
    std::function<void()> m_end;
};

} // namespace

// The session is given the window itself as the object it reports to.
TfmMain::TfmMain(ModalDialogs& dialogs, TStorage& settings, QWidget* parent)
    : QMainWindow(parent)
    , m_dialogs(dialogs)
    , m_settings(settings)
    , m_session(*this)
{
    InitGuiResources();
    setObjectName(QStringLiteral("fmMain"));
    setWindowTitle(MyApp().Caption());
    setWindowIcon(QIcon(QStringLiteral(":/ledrook/ledrook.svg")));
    m_preview = new PreviewModel(m_session, this);
    m_sourceTable = new SourceTableModel(m_session.SourceLines(), m_session.Config(), this);
    m_rawLines = new RawLinesModel(m_session, this);
    // Three rule models, one per table, in the order `RuleTableKind` maps them.
    for (RuleTableModel*& model : m_ruleModels)
        model = new RuleTableModel(QString(), QString(), this);
    m_history = new QUndoStack(this);
    BuildWidgets();
    // Placed after `BuildWidgets`, which creates `lvImport` and so the header passed here.
    m_edits = new PreviewEdits(m_session, *m_preview, *lvImport->horizontalHeader(), *m_history, this);
    ApplyTexts();
    FitSideColumns();
    ReadSettings();
    ConnectHandlers();
    pcMain->setCurrentWidget(tsGrid);
    pcSource->setCurrentIndex(0);
    UpdateCounts();
    UpdateAvailableControls();
    // Translation runs last, once every widget and text exists.
    Translator().Translate(*this);
}

TfmMain::~TfmMain()
{
    // Focus moves while the controls are destroyed: nothing of this window may hear of it.
    disconnect(qApp, nullptr, this, nullptr);
    qApp->removeEventFilter(this);
}

// Loads files named on the command line first, then reads the account mapping and geometry. The
// default hint is shown only if nothing was loaded. `FirstIdle` is queued with a zero timer, so it
// runs once the event loop gets control.
void TfmMain::Start(const QStringList& arguments)
{
    LoadFromCommandLine(arguments);
    m_session.AccountMapping().ReadSettings(m_settings);
    RestoreGeometry();
    if (m_session.PreviewRowCount() == 0)
        ShowDefaultHint();
    m_firstTime = true;
    QTimer::singleShot(0, this, &TfmMain::FirstIdle);
}

// ---- what the session reports ----

void TfmMain::ShowMessage(MessageKind kind, const QString& text)
{
    // Errors get the critical icon, information messages the information icon, and any other kind
    // no icon.
    const QMessageBox::Icon icon = kind == MessageKind::Error ? QMessageBox::Critical
        : kind == MessageKind::Information                  ? QMessageBox::Information
                                                             : QMessageBox::NoIcon;
    m_dialogs.ShowMessage(this, icon, text);
}

void TfmMain::ShowHint(const QString& text)
{
    SetHelpText(text, QString());
    // A hint given during a busy operation is remembered so that `RunBusy` can show it again if
    // the load ends by clearing the hint.
    if (m_busy && !text.isEmpty())
        m_lastBusyHint = text;
}

void TfmMain::SourceTableReset(const QStringList& columnNames)
{
    m_sourceTable->Reset(columnNames);
}

void TfmMain::SourceRowLoaded(int lineIndex)
{
    m_sourceTable->AppendLine(lineIndex);
    // Kept for `ProcessEvents`, which turns it into progress.
    m_lastLine = lineIndex;
}

void TfmMain::ProfileSelectionCleared()
{
    // The rows were read with the detected layout: the box says so rather than going blank.
    const QString dropped = cbProfiles->currentIndex() > 0 ? cbProfiles->currentText() : QString();
    const QSignalBlocker blocker(cbProfiles);
    cbProfiles->setCurrentIndex(cbProfiles->count() > 0 ? 0 : -1);
    if (!dropped.isEmpty())
        AddStatusNote(TranslatedText(9545, QStringLiteral("The profile %1 does not fit this file: the layout was detected."))
                          .arg(dropped));
}

void TfmMain::AddStatusNote(const QString& text)
{
    const QString shown = laStatusNote->text();
    // Notes add up, three spaces apart; `RunBusy` clears them when a load starts.
    laStatusNote->setText(shown.isEmpty() ? text : shown + QStringLiteral("   ") + text);
}

void TfmMain::ProcessEvents()
{
    // Runs only while busy, and at most once per 50 ms. The timer is invalidated at the start of
    // each operation so the first call always gets through.
    if (!m_busy || (m_lastEvents.isValid() && m_lastEvents.elapsed() < kEventIntervalMs))
        return;
    const qsizetype lines = m_session.SourceLines().size();
    if (lines > 0)
        progressBar->setValue(static_cast<int>(std::min<qsizetype>(1000, m_lastLine * 1000 / lines)));
    QCoreApplication::processEvents();
    m_lastEvents.start();
}

bool TfmMain::LoadCancelled() const
{
    // A cancel request counts only while an operation runs.
    return m_busy && m_cancelRequested;
}

// ---- busy operations ----

void TfmMain::RunBusy(bool load, const std::function<void()>& operation)
{
    // Events processed during an operation can ask for another; such a second request returns
    // without doing anything.
    if (m_busy)
        return;
    m_busy = true;
    // New rows start as read: what the user changed on the old ones is gone.
    const bool changesDropped = load && m_session.HasUserChanges();
    m_cancelRequested = false;
    m_lastBusyHint.clear();
    m_lastLine = 0;
    m_lastEvents.invalidate();
    centralWidget()->setEnabled(false);
    menuBar()->setEnabled(false);
    progressBar->setValue(0);
    progressBar->show();
    if (load) {
        laCounts->clear();
        laStatusNote->clear();
    }
    btCancelLoad->show();
    btCancelLoad->setEnabled(true);
    QApplication::setOverrideCursor(Qt::BusyCursor);
    {
        // The controls are restored and `m_busy` cleared before the refresh below. Hints shown
        // from here on are therefore not kept as busy hints.
        const BusyScope scope([this] {
            QApplication::restoreOverrideCursor();
            progressBar->hide();
            btCancelLoad->hide();
            centralWidget()->setEnabled(true);
            menuBar()->setEnabled(true);
            m_busy = false;
        });
        operation();
    }
    // A load refreshes every model and view; any other operation reloads only the preview.
    if (load)
        RefreshAfterLoad();
    else
        m_preview->Reload();
    // Entries name rows by position: they end with the rows they were made on. Never from
    // inside an entry: rule edits are derived again here without a load or a cancel.
    if (load || m_cancelRequested) {
        m_history->clear();
        m_edits->ForgetSorting();
    } else {
        m_edits->ShowSorting();
    }
    if (changesDropped)
        AddStatusNote(TranslatedText(9504,
            QStringLiteral("The rows were read again: your check marks and sign changes were reset.")));
    UpdateCounts();
    // A load ends by clearing the hint; what it found stays readable.
    if (laHelpHint->text().isEmpty() && !m_lastBusyHint.isEmpty())
        SetHelpText(m_lastBusyHint, QString());
    if (m_cancelRequested)
        ShowHint(TranslatedText(10482, QStringLiteral("Loading was cancelled.")));
    // A close asked for during the operation is carried out here, queued so this method finishes
    // first.
    if (m_closeRequested)
        QTimer::singleShot(0, this, &QWidget::close);
}

void TfmMain::RefreshAfterLoad()
{
    m_sourceTable->Publish();
    m_rawLines->Reload();
    m_preview->Reload();
    const TPayeeCategoryMapping& mapping = m_session.Mapping();
    // Tables 0 to 2, each given its lines from the mapping in `RuleTableKind` order.
    for (int table = 0; table < 3; ++table)
        m_ruleModels[table]->SetLines(mapping.Table(RuleTableKind(table)));
    accountMapping->Rebuild();
    rightColumn->verticalScrollBar()->setValue(0);
    UpdateColumnRoles();
    m_assumptionBar->SetAssumptions(m_session.Assumptions());
    FitPreviewColumns();
    FitSourceColumns();
    UpdateAvailableControls();
    // The tabs stay as they are when nothing has been loaded. With no preview rows, the raw lines
    // tab is shown so the user sees what was read; otherwise the grid and the parsed source table
    // are shown.
    if (m_session.LoadCount() == 0)
        return;
    if (m_session.PreviewRowCount() == 0) {
        pcMain->setCurrentWidget(tsSource);
        pcSource->setCurrentWidget(meFileSource);
    } else {
        pcMain->setCurrentWidget(tsGrid);
        pcSource->setCurrentWidget(CSVView);
    }
}

TMappingTable TfmMain::RuleTableKind(int table)
{
    // `table` indexes this array directly, so it must be 0, 1 or 2.
    constexpr TMappingTable kinds[] = { TMappingTable::Payee, TMappingTable::PayeeCategory, TMappingTable::Category };
    return kinds[table];
}

void TfmMain::UpdateAvailableControls()
{
    btReviewMapping->setEnabled(m_session.LoadCount() > 0);
}

void TfmMain::UpdateCounts()
{
    const qsizetype found = m_session.PreviewRowCount();
    // Numbers follow the default locale; the Unreadable and Doubtful parts are added only when
    // above zero.
    QString text = TranslatedText(10483, QStringLiteral("Found: %1   Checked: %2"))
                       .arg(QLocale().toString(found), QLocale().toString(m_session.CheckedCount()));
    const qsizetype unreadable = m_session.UnreadableCount();
    if (unreadable > 0)
        text += QStringLiteral("   ")
            + TranslatedText(10484, QStringLiteral("Unreadable: %1")).arg(QLocale().toString(unreadable));
    const qsizetype doubtful = DoubtfulCount(m_session);
    if (doubtful > 0)
        text += QStringLiteral("   ")
            + TranslatedText(9104, QStringLiteral("Doubtful: %1")).arg(QLocale().toString(doubtful));
    laCounts->setText(text);
}

void TfmMain::UpdateColumnRoles()
{
    // Roles are shown only after a load; before that the label is empty and the source table gets
    // no roles.
    const bool read = m_session.LoadCount() > 0;
    laColumnRoles->setText(read ? ColumnRolesText(m_session.Config()) : QString());
    m_sourceTable->SetColumnRoles(read ? ColumnRoles(m_session.Config()) : std::vector<TColumnRole>());
}

void TfmMain::FitPreviewColumns()
{
    QHeaderView* header = lvImport->horizontalHeader();
    const QFontMetrics metrics = lvImport->fontMetrics();
    const QFontMetrics headerMetrics = header->fontMetrics();
    const int rows = std::min(m_preview->rowCount(), kRowsFitted);
    const TCSVConfig& conf = m_session.Config();
    const int firstSplit = TParsedTransactionView::PositionOf(ViewColumn::FirstSplit);
    for (int column = 0; column < m_preview->columnCount(); ++column) {
        // Split columns that the layout does not read stay out of the way.
        const int split = column >= firstSplit ? (column - firstSplit) / 2 + 1 : 0;
        lvImport->setColumnHidden(column,
            split > 0 && split <= kSplitFieldCount && m_session.LoadCount() <= 1 && SplitField(conf, split).isEmpty());
        // The header text plus 20 px, widened to each of the first 200 rows' text plus 16 px.
        // Column 0 also gets room for the check box indicator, and the result is capped at 360 px.
        // For example, a 60 px header and a 120 px cell give 136 px.
        int width = headerMetrics.horizontalAdvance(m_preview->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString()) + 20;
        for (int row = 0; row < rows; ++row)
            width = std::max(width, metrics.horizontalAdvance(m_session.PreviewText(row, column)) + 16);
        if (column == 0)
            width += lvImport->style()->pixelMetric(QStyle::PM_IndicatorWidth) + 24;
        header->resizeSection(column, std::min(width, kMaxFittedWidth));
    }
}

void TfmMain::FitSourceColumns()
{
    // The same fitting as the preview, reading the cells through the source model's display text;
    // no column is hidden or widened for a check box.
    QHeaderView* header = CSVView->horizontalHeader();
    const QFontMetrics metrics = CSVView->fontMetrics();
    const int rows = std::min(m_sourceTable->rowCount(), kRowsFitted);
    for (int column = 0; column < m_sourceTable->columnCount(); ++column) {
        int width = header->fontMetrics().horizontalAdvance(
                        m_sourceTable->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString())
            + 20;
        for (int row = 0; row < rows; ++row)
            width = std::max(width,
                metrics.horizontalAdvance(m_sourceTable->data(m_sourceTable->index(row, column), Qt::DisplayRole).toString())
                    + 16);
        header->resizeSection(column, std::min(width, kMaxFittedWidth));
    }
}

std::vector<qsizetype> TfmMain::SelectedRows() const
{
    std::vector<qsizetype> rows;
    for (const QItemSelectionRange& range : lvImport->selectionModel()->selection()) {
        for (int row = range.top(); row <= range.bottom(); ++row)
            rows.push_back(row);
    }
    // The selection's ranges become one ascending list of row numbers with no row listed twice.
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows;
}

void TfmMain::SetHelpText(const QString& text, const QString& link)
{
    laHelpHint->setText(text);
    m_helpLink = link;
    // The hint's button is shown only when there is a link for it to open.
    btHint->setVisible(!link.isEmpty());
}

void TfmMain::ShowDefaultHint()
{
    SetHelpText(THintHelper::DefaultHint(), QString());
}

} // namespace ledrook
