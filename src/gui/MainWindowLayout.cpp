// The controls of the main window and how they are laid out: a top bar, three columns side by
// side (the outer two resizable) and the menus.

#include "gui/AccountMappingArea.h"
#include "gui/AssumptionBar.h"
#include "gui/MainWindow.h"
#include "gui/PreviewModel.h"
#include "gui/RuleTableModel.h"
#include "gui/SourceModels.h"
#include "gui/WidgetHelpers.h"
#include "iif/IIFWriter.h"
#include "reading/TextStatementReader.h"
#include "workspace/SessionOptions.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScreen>
#include <QScrollBar>
#include <QSpinBox>
#include <QSplitter>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

#include <numeric>
#include <utility>

namespace ledrook {

namespace {

/// What a window system's frame and title bar usually add around the window.
constexpr QSize kFrameAllowance(16, 48);
/// The lines of hint the help panel shows at least and at most before it scrolls.
constexpr std::pair<int, int> kHintLines { 5, 9 };

/// The designed pixel sizes are for 96 dots per inch.
int Scaled(const QWidget* widget, int pixels)
{
    // Sizes are raised with the screen's logical DPI but are not lowered below the designed value.
    // At 144 dpi, 756 becomes 756*144/96 = 1134. At 72 dpi it stays 756.
    return pixels * std::max(96, widget->logicalDpiX()) / 96;
}

// Button ids run from 0 to count-1 and double as the stored option values. Buttons fill the grid
// row by row: with count 4 and columns 1 there are four rows, and with count 2 and columns 2 there
// is one row. The button group is returned through the reference and is owned by the group box.
QGroupBox* RadioGroup(QWidget* parent, const char* name, QButtonGroup*& buttons, int count, int columns)
{
    auto* group = Named(new QGroupBox(parent), name);
    auto* grid = new QGridLayout(group);
    buttons = new QButtonGroup(group);
    for (int i = 0; i < count; ++i) {
        auto* radio = new QRadioButton(group);
        radio->setObjectName(QStringLiteral("%1_%2").arg(QString::fromLatin1(name)).arg(i));
        buttons->addButton(radio, i);
        grid->addWidget(radio, i / columns, i % columns);
    }
    return group;
}

QTableView* ReportView(QWidget* parent, const char* name)
{
    auto* view = Named(new QTableView(parent), name);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setShowGrid(true);
    view->setWordWrap(false);
    view->setCornerButtonEnabled(false);
    view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Rows have a fixed height of one text line plus 6 pixels, so the row height does not change
    // with the content.
    view->verticalHeader()->setDefaultSectionSize(view->fontMetrics().height() + 6);
    view->horizontalHeader()->setHighlightSections(false);
    // Tab goes on to the next control; arrows move between cells.
    view->setTabKeyNavigation(false);
    return view;
}

} // namespace

// The top bar sits above a three-column splitter. m_columns is kept for SideColumnScroll and
// FitSideColumns, so it must be set before they run.
void TfmMain::BuildWidgets()
{
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(6, 6, 6, 0);
    layout->addWidget(BuildTopBar());

    auto* columns = Named(new QSplitter(Qt::Horizontal, central), "columnSplitter");
    // With collapsing turned off, dragging a handle cannot shrink a column to nothing.
    columns->setChildrenCollapsible(false);
    columns->addWidget(BuildLeftColumn());
    columns->addWidget(BuildCentre());
    columns->addWidget(BuildRightColumn());
    // Only the centre stretches. When the window grows or shrinks, the side columns keep their
    // width.
    columns->setStretchFactor(0, 0);
    columns->setStretchFactor(1, 1);
    columns->setStretchFactor(2, 0);
    m_columns = columns;
    layout->addWidget(columns, 1);
    setCentralWidget(central);
    BuildMenus();
    BuildStatusBar();
    setMinimumSize(Scaled(this, 756), Scaled(this, 491));
    // Room for every control of the side columns without scrolling, where the screen allows;
    // the frame and title bar come on top of this size and must fit too.
    const QRect screen = this->screen()->availableGeometry();
    // The designed size is clipped to the free screen less the frame allowance. With 1366x728 free
    // at 96 dpi, the window gets min(1240, 1350) = 1240 by min(760, 680) = 680.
    resize(std::min(Scaled(this, 1240), screen.width() - kFrameAllowance.width()),
        std::min(Scaled(this, 760), screen.height() - kFrameAllowance.height()));
    setAcceptDrops(true);
}

QWidget* TfmMain::BuildTopBar()
{
    auto* bar = new QWidget(this);
    auto* layout = new QHBoxLayout(bar);
    layout->setContentsMargins(0, 0, 0, 0);
    edFileName = Named(new QLineEdit(bar), "edFileName");
    edFileName->setClearButtonEnabled(true);
    btReadFile = Named(new QPushButton(bar), "btReadFile");
    btPasteFromClipboard = Named(new QPushButton(bar), "btPasteFromClipboard");
    // Only the file name field grows with the bar. The buttons keep their natural width.
    layout->addWidget(edFileName, 1);
    layout->addWidget(btReadFile);
    layout->addWidget(btPasteFromClipboard);
    return bar;
}

// The settings groups scroll inside their own area, while the help panel is added below and
// outside that area, so the hint stays in view. Horizontal scrolling is off: the column's width
// comes from FitSideColumn instead.
QWidget* TfmMain::BuildLeftColumn()
{
    auto* column = new QWidget(this);
    auto* outer = new QVBoxLayout(column);
    outer->setContentsMargins(0, 0, 0, 0);

    auto* scroll = Named(new QScrollArea(column), "leftScroll");
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* groups = new QWidget(scroll);
    auto* layout = new QVBoxLayout(groups);
    // The 4-pixel right margin keeps the controls clear of the vertical scroll bar.
    layout->setContentsMargins(0, 0, 4, 0);

    auto* profile = Named(new QGroupBox(groups), "gbProfile");
    auto* profileLayout = new QVBoxLayout(profile);
    cbProfiles = Named(new QComboBox(profile), "cbProfiles");
    btReviewMapping = Named(new QPushButton(profile), "btReviewMapping");
    btReviewMapping->setEnabled(false);
    profileLayout->addWidget(cbProfiles);
    profileLayout->addWidget(btReviewMapping);
    layout->addWidget(profile);

    auto* dates = Named(new QGroupBox(groups), "gbDates");
    auto* datesLayout = new QVBoxLayout(dates);
    laInputDates = Named(new QLabel(dates), "laInputDates");
    cbInputDateFormat = Named(new QComboBox(dates), "cbInputDateFormat");
    cbInputDateFormat->addItems(InputDateFormatNames());
    laYear = Named(new QLabel(dates), "laYear");
    edYear = Named(new QSpinBox(dates), "edYear");
    // The buddies give these labels' access keys a control to send the focus to.
    laInputDates->setBuddy(cbInputDateFormat);
    laYear->setBuddy(edYear);
    datesLayout->addWidget(laInputDates);
    datesLayout->addWidget(cbInputDateFormat);
    datesLayout->addWidget(laYear);
    datesLayout->addWidget(edYear);
    layout->addWidget(dates);

    auto* reading = Named(new QGroupBox(groups), "gbReading");
    auto* readingLayout = new QVBoxLayout(reading);
    laInputEncoding = Named(new QLabel(reading), "laInputEncoding");
    InputEncoding = Named(new QComboBox(reading), "InputEncoding");
    InputEncoding->addItems(InputEncodingNames());
    laInputEncoding->setBuddy(InputEncoding);
    // The credit-card switch puts its two buttons side by side. The four field separators are
    // stacked in one column.
    rgCreditCardSwitch = RadioGroup(reading, "rgCreditCardSwitch", creditCardButtons, 2, 2);
    ckNoBodyDetection = Named(new QCheckBox(reading), "ckNoBodyDetection");
    rgFieldSeparator = RadioGroup(reading, "rgFieldSeparator", fieldSeparatorButtons, 4, 1);
    readingLayout->addWidget(laInputEncoding);
    readingLayout->addWidget(InputEncoding);
    readingLayout->addWidget(rgCreditCardSwitch);
    readingLayout->addWidget(ckNoBodyDetection);
    readingLayout->addWidget(rgFieldSeparator);
    layout->addWidget(reading);

    SwitchPayeeMemo = Named(new QCheckBox(groups), "SwitchPayeeMemo");
    layout->addWidget(SwitchPayeeMemo);
    // The stretch keeps the groups packed at the top when the column is taller than they need.
    layout->addStretch(1);
    scroll->setWidget(groups);
    outer->addWidget(scroll, 1);

    auto* help = Named(new QFrame(column), "paHelp");
    help->setFrameShape(QFrame::StyledPanel);
    auto* helpLayout = new QVBoxLayout(help);
    // A long hint scrolls inside its panel rather than pushing the settings above out of view.
    auto* hintScroll = Named(new QScrollArea(help), "helpScroll");
    hintScroll->setWidgetResizable(true);
    hintScroll->setFrameShape(QFrame::NoFrame);
    hintScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    laHelpHint = Named(new QLabel(hintScroll), "laHelpHint");
    laHelpHint->setWordWrap(true);
    laHelpHint->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    hintScroll->setWidget(laHelpHint);
    // The hint area is sized in text lines. With 16-pixel line spacing it is between 80 and 144
    // pixels high, and it scrolls beyond that.
    const int line = laHelpHint->fontMetrics().lineSpacing();
    hintScroll->setMinimumHeight(line * kHintLines.first);
    hintScroll->setMaximumHeight(line * kHintLines.second);
    btHint = Named(new QPushButton(help), "btHint");
    // The hint button starts hidden and takes no room until it is shown.
    btHint->hide();
    helpLayout->addWidget(hintScroll, 1);
    helpLayout->addWidget(btHint, 0, Qt::AlignRight);
    outer->addWidget(help);
    return column;
}

// The tabs are added without captions, in a fixed order: transactions first, then source, then
// mapping.
QWidget* TfmMain::BuildCentre()
{
    pcMain = Named(new QTabWidget(this), "pcMain");
    pcMain->addTab(BuildTransactionsPage(), QString());
    pcMain->addTab(BuildSourcePage(), QString());
    pcMain->addTab(BuildMappingPage(), QString());
    return pcMain;
}

QWidget* TfmMain::BuildTransactionsPage()
{
    tsGrid = Named(new QWidget(this), "tsGrid");
    auto* layout = new QVBoxLayout(tsGrid);
    laColumnRoles = Named(new QLabel(tsGrid), "laColumnRoles");
    laColumnRoles->setWordWrap(true);
    layout->addWidget(laColumnRoles);
    m_assumptionBar = Named(new AssumptionBar(tsGrid), "AssumptionBar");
    layout->addWidget(m_assumptionBar);
    lvImport = ReportView(tsGrid, "lvImport");
    lvImport->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // m_preview must already exist when the widgets are built, because the view takes it here.
    lvImport->setModel(m_preview);
    // A click on a caption sorts (through the edit history) rather than selecting every row.
    disconnect(lvImport->horizontalHeader(), &QHeaderView::sectionPressed, lvImport, &QTableView::selectColumn);
    // Removing every sectionEntered link to the view stops a drag across the captions from
    // selecting columns.
    disconnect(lvImport->horizontalHeader(), &QHeaderView::sectionEntered, lvImport, nullptr);
    lvImport->verticalHeader()->hide();
    // The window filters this view's events, as HintEvent does for the widgets it sees.
    lvImport->installEventFilter(this);
    layout->addWidget(lvImport, 1);

    // The panel for acting on selected rows starts hidden.
    SelectedPanel = Named(new QWidget(tsGrid), "SelectedPanel");
    auto* selected = new QHBoxLayout(SelectedPanel);
    selected->setContentsMargins(0, 0, 0, 0);
    laSelected = Named(new QLabel(SelectedPanel), "laSelected");
    SelectedCheck = Named(new QPushButton(SelectedPanel), "SelectedCheck");
    SelectedUncheck = Named(new QPushButton(SelectedPanel), "SelectedUncheck");
    SelectedChangeSign = Named(new QPushButton(SelectedPanel), "SelectedChangeSign");
    selected->addWidget(laSelected);
    selected->addWidget(SelectedCheck);
    selected->addWidget(SelectedUncheck);
    selected->addWidget(SelectedChangeSign);
    selected->addStretch(1);
    SelectedPanel->hide();
    layout->addWidget(SelectedPanel);

    auto* bottom = new QHBoxLayout;
    laShowDates = Named(new QLabel(tsGrid), "laShowDates");
    ShowDates = Named(new QComboBox(tsGrid), "ShowDates");
    // These display formats are fixed patterns, not translated texts. The stored "showdates" value
    // is matched against these exact strings.
    ShowDates->addItems({ "MM/DD/YYYY", "DD/MM/YYYY", "YYYY-MM-DD", "DD.MM.YYYY" });
    laShowDates->setBuddy(ShowDates);
    btSave = Named(new QPushButton(tsGrid), "btSave");
    QFont big = btSave->font();
    big.setBold(true);
    // The save button's font is bold and 1.25 times the normal point size.
    big.setPointSizeF(big.pointSizeF() * 1.25);
    btSave->setFont(big);
    btSave->setMinimumSize(Scaled(this, 140), Scaled(this, 36));
    bottom->addWidget(laShowDates);
    bottom->addWidget(ShowDates);
    bottom->addStretch(1);
    bottom->addWidget(btSave);
    layout->addLayout(bottom);
    return tsGrid;
}

// The source page has two tabs at the bottom: the parsed table and the raw lines.
QWidget* TfmMain::BuildSourcePage()
{
    tsSource = Named(new QWidget(this), "tsSource");
    auto* layout = new QVBoxLayout(tsSource);
    pcSource = Named(new QTabWidget(tsSource), "pcSource");
    pcSource->setTabPosition(QTabWidget::South);
    CSVView = ReportView(pcSource, "CSVView");
    CSVView->setModel(m_sourceTable);
    CSVView->setSortingEnabled(true);
    // Sorting works by clicking a caption, but no sort arrow is drawn.
    CSVView->horizontalHeader()->setSortIndicatorShown(false);
    CSVView->setSelectionMode(QAbstractItemView::ExtendedSelection);
    meFileSource = Named(new QListView(pcSource), "meFileSource");
    meFileSource->setModel(m_rawLines);
    meFileSource->setUniformItemSizes(true);
    meFileSource->setEditTriggers(QAbstractItemView::NoEditTriggers);
    meFileSource->setSelectionMode(QAbstractItemView::ExtendedSelection);
    meFileSource->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    meFileSource->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The raw lines use the system's fixed-width font, so columns in the text line up.
    QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    meFileSource->setFont(fixed);
    pcSource->addTab(CSVView, QString());
    pcSource->addTab(meFileSource, QString());
    layout->addWidget(pcSource);
    return tsSource;
}

// Index 0 is PayeeMapping, 1 is PayeeCategoryMapping and 2 is CategoryMapping. The same index
// picks the name, the member, the rule model and, in the settings, the RuleTableKind and the
// stored splitter heights, so the three arrays must stay in the same order.
QWidget* TfmMain::BuildMappingPage()
{
    tsPayeeMapping = Named(new QWidget(this), "tsPayeeMapping");
    auto* layout = new QVBoxLayout(tsPayeeMapping);
    mappingSplitter = Named(new QSplitter(Qt::Vertical, tsPayeeMapping), "mappingSplitter");
    mappingSplitter->setChildrenCollapsible(false);
    const char* names[] = { "PayeeMapping", "PayeeCategoryMapping", "CategoryMapping" };
    QTableView** views[] = { &PayeeMapping, &PayeeCategoryMapping, &CategoryMapping };
    for (int table = 0; table < 3; ++table) {
        QTableView* view = ReportView(mappingSplitter, names[table]);
        // This overrides ReportView's row selection, so single cells can be selected and edited.
        view->setSelectionBehavior(QAbstractItemView::SelectItems);
        view->setModel(m_ruleModels[table]);
        view->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
        view->verticalHeader()->hide();
        view->setEditTriggers(QAbstractItemView::AllEditTriggers);
        view->installEventFilter(this);
        mappingSplitter->addWidget(view);
        *views[table] = view;
    }
    // Extra height goes to the middle table. The outer two keep the heights that were set for
    // them.
    mappingSplitter->setStretchFactor(0, 0);
    mappingSplitter->setStretchFactor(1, 1);
    mappingSplitter->setStretchFactor(2, 0);
    layout->addWidget(mappingSplitter, 1);
    laMappingForms = Named(new QLabel(tsPayeeMapping), "laMappingForms");
    laMappingForms->setWordWrap(true);
    layout->addWidget(laMappingForms);
    return tsPayeeMapping;
}

// Unlike the left column, this column is itself the scroll area, with no wrapper widget around it.
QWidget* TfmMain::BuildRightColumn()
{
    rightColumn = Named(new QScrollArea(this), "rightColumn");
    rightColumn->setWidgetResizable(true);
    rightColumn->setFrameShape(QFrame::NoFrame);
    rightColumn->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* content = new QWidget(rightColumn);
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(4, 0, 0, 0);
    accountMapping = Named(new AccountMappingArea(m_session.AccountMapping(), content), "accountMapping");
    layout->addWidget(accountMapping);

    gbIIF = Named(new QGroupBox(content), "gbIIF");
    auto* form = new QFormLayout(gbIIF);
    form->setRowWrapPolicy(QFormLayout::DontWrapRows);
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    laIIFExpenses = Named(new QLabel(gbIIF), "laIIFExpenses");
    // The default account names are literal and not translated. The settings may replace them.
    edIIFExpensesAccountName = Named(new QLineEdit(QStringLiteral("Expenses"), gbIIF), "edIIFExpensesAccountName");
    laIIFIncome = Named(new QLabel(gbIIF), "laIIFIncome");
    edIIFIncomeAccountName = Named(new QLineEdit(QStringLiteral("Income"), gbIIF), "edIIFIncomeAccountName");
    laIIFDateFormat = Named(new QLabel(gbIIF), "laIIFDateFormat");
    cbIIFDateFormat = Named(new QComboBox(gbIIF), "cbIIFDateFormat");
    // The date format box is editable, so a format that is not in the list can be typed in.
    cbIIFDateFormat->setEditable(true);
    cbIIFDateFormat->addItems(IIFDateFormatNames());
    laIIFCodePage = Named(new QLabel(gbIIF), "laIIFCodePage");
    cbIIFCodePage = Named(new QComboBox(gbIIF), "cbIIFCodePage");
    cbIIFCodePage->addItems(IIFCodePageNames());
    // A label shows its access key only with a buddy to send the focus to.
    laIIFExpenses->setBuddy(edIIFExpensesAccountName);
    laIIFIncome->setBuddy(edIIFIncomeAccountName);
    laIIFDateFormat->setBuddy(cbIIFDateFormat);
    laIIFCodePage->setBuddy(cbIIFCodePage);
    form->addRow(laIIFExpenses, edIIFExpensesAccountName);
    form->addRow(laIIFIncome, edIIFIncomeAccountName);
    form->addRow(laIIFDateFormat, cbIIFDateFormat);
    form->addRow(laIIFCodePage, cbIIFCodePage);
    // There is one button per IIF file type, two per row. The ids are positions in
    // GetIIFFileTypes, which ReadSettings checks from options.fileType.
    rgIIFTarget = RadioGroup(gbIIF, "rgIIFTarget", iifTargetButtons, static_cast<int>(GetIIFFileTypes().size()), 2);
    form->addRow(rgIIFTarget);
    layout->addWidget(gbIIF);

    DuplicatePayeeMemo = Named(new QCheckBox(content), "DuplicatePayeeMemo");
    // Checked by default. ReadSettings then sets it from the stored mapping options.
    DuplicatePayeeMemo->setChecked(true);
    ckOpenAfterSave = Named(new QCheckBox(content), "ckOpenAfterSave");
    layout->addWidget(DuplicatePayeeMemo);
    layout->addWidget(ckOpenAfterSave);
    layout->addStretch(1);
    rightColumn->setWidget(content);
    return rightColumn;
}

// Finds the scroll area that holds a side column's controls. The left column is a plain widget
// with the scroll area as a direct child; the right column is the scroll area itself, so the cast
// catches it. The function returns null before BuildWidgets has run or for a missing index.
QScrollArea* TfmMain::SideColumnScroll(int index) const
{
    QWidget* column = m_columns ? m_columns->widget(index) : nullptr;
    if (!column)
        return nullptr;
    auto* scroll = column->findChild<QScrollArea*>(QString(), Qt::FindDirectChildrenOnly);
    return scroll ? scroll : qobject_cast<QScrollArea*>(column);
}

// Called for index 0 or 2 once BuildWidgets has run, because the scroll area is used without a
// check. With a 180-pixel content hint and a 15-pixel scroll bar at 96 dpi, the left column needs
// 180 + 15 + 12 = 207, which is above its designed 164, so 207 is set as its minimum.
int TfmMain::FitSideColumn(int index)
{
    // Wide enough for its controls with the current captions and font, never below its
    // designed width.
    const int designed = index == 0 ? 164 : 215;
    const QScrollArea* scroll = SideColumnScroll(index);
    const int needed = scroll->widget()->sizeHint().width() + scroll->verticalScrollBar()->sizeHint().width() + Scaled(this, 12);
    const int width = std::max(Scaled(this, designed), needed);
    m_columns->widget(index)->setMinimumWidth(width);
    return width;
}

void TfmMain::FitSideColumns()
{
    const int left = FitSideColumn(0);
    const int right = FitSideColumn(2);
    const QList<int> sizes = m_columns->sizes();
    // Before the window is shown, the splitter's sizes can add up to less than the window's width,
    // so the larger of the two is taken as the total.
    const int total = std::max(std::accumulate(sizes.begin(), sizes.end(), 0), width());
    // The centre gets whatever the side columns leave. With a total of 1240, left 207 and right
    // 260, the centre gets 773. The lower bound of 0 keeps the centre from a negative size.
    m_columns->setSizes({ left, std::max(0, total - left - right), right });
}

// The menus are built with empty captions.
void TfmMain::BuildMenus()
{
    mnFile = Named(menuBar()->addMenu(QString()), "mnFile");
    mnLoad = Named(mnFile->addAction(QString()), "mnLoad");
    mnLoad->setShortcut(QKeySequence::Open);
    mnSave = Named(mnFile->addAction(QString()), "mnSave");
    mnSave->setShortcut(QKeySequence::Save);
    mnFile->addSeparator();
    OpenMappingFolder1 = Named(mnFile->addAction(QString()), "OpenMappingFolder1");
    mnFile->addSeparator();
    mnConvertIIFLayout = Named(mnFile->addAction(QString()), "mnConvertIIFLayout");
    mnFile->addSeparator();
    mnExit = Named(mnFile->addAction(QString()), "mnExit");
    mnExit->setShortcut(QKeySequence::Quit);

    mnEdit = Named(menuBar()->addMenu(QString()), "mnEdit");
    mnUndo = Named(mnEdit->addAction(QString()), "mnUndo");
    mnUndo->setShortcut(QKeySequence::Undo);
    mnUndo->setEnabled(false);
    mnRedo = Named(mnEdit->addAction(QString()), "mnRedo");
    // Redo is bound to Ctrl+Shift+Z rather than the platform's standard Redo key.
    mnRedo->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z));
    mnRedo->setEnabled(false);
    mnEdit->addSeparator();
    mnCheck = Named(mnEdit->addAction(QString()), "mnCheck");
    mnCheck->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_K));
    mnUncheck = Named(mnEdit->addAction(QString()), "mnUncheck");
    mnUncheck->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_K));
    mnChangeSign = Named(mnEdit->addAction(QString()), "mnChangeSign");
    mnChangeSign->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_I));
    // Paste is in no menu. It is added to the window itself so that its shortcut works there.
    mnPaste = Named(new QAction(this), "mnPaste");
    mnPaste->setShortcut(QKeySequence::Paste);
    addAction(mnPaste);

    // The language menu gets its two designed entries and a separator. BuildLanguageMenu appends
    // the language entries after them.
    mnLanguage = Named(menuBar()->addMenu(QString()), "mnLanguage");
    mnAddEditTranslation = Named(mnLanguage->addAction(QString()), "mnAddEditTranslation");
    Submitselectedtranslation1 = Named(mnLanguage->addAction(QString()), "Submitselectedtranslation1");
    mnLanguage->addSeparator();

    mnHelp = Named(menuBar()->addMenu(QString()), "mnHelp");
    mnOnlineHelp = Named(mnHelp->addAction(QString()), "mnOnlineHelp");
    mnOnlineHelp->setShortcut(QKeySequence::HelpContents);
    mnCheckForUpdates = Named(mnHelp->addAction(QString()), "mnCheckForUpdates");
    mnHelp->addSeparator();
    mnAbout = Named(mnHelp->addAction(QString()), "mnAbout");
}

void TfmMain::BuildStatusBar()
{
    laCounts = Named(new QLabel(statusBar()), "laCounts");
    progressBar = Named(new QProgressBar(statusBar()), "progressBar");
    progressBar->setMaximumWidth(Scaled(this, 200));
    // A range of 0 to 1000 lets progress be shown in tenths of a percent.
    progressBar->setRange(0, 1000);
    progressBar->hide();
    btCancelLoad = Named(new QPushButton(statusBar()), "btCancelLoad");
    btCancelLoad->hide();
    laStatusNote = Named(new QLabel(statusBar()), "laStatusNote");
    statusBar()->addWidget(laCounts);
    statusBar()->addWidget(laStatusNote, 1);
    // The progress bar and the cancel button are permanent widgets on the right, and both start
    // hidden. The note label takes the remaining space.
    statusBar()->addPermanentWidget(progressBar);
    statusBar()->addPermanentWidget(btCancelLoad);
}

} // namespace ledrook
