/*
 * Runs the column-mapping dialog over a private copy of the layout, `m_conf`, and hands the result
 * back only when the user saves. The window has a top panel for start line, separator and header,
 * a scrollable form with one combo box per mapping row, and a read-only preview table fed by
 * `SourceTableModel`. Every change to a combo box or to the table's shape goes through
 * `ChoicesChanged`. That method writes the combo choices and then the shape into `m_conf`, and
 * `RereadPreview` derives the accepted rows and column names again. It then refills every combo
 * box from `m_conf`, so the lists always name the columns the preview shows.
 */
#include "gui/CSVMapperDialog.h"

#include "gui/ModalDialogs.h"
#include "gui/SourceModels.h"
#include "reading/ConfigFields.h"
#include "workspace/CSVMapping.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>

namespace ledrook {

namespace {

// Always the first entry, index 0, of each column list; `TakeChoices` turns index 0 into an empty
// column.
const QString kDoNotUse = QStringLiteral("Do not use");
// Shown as the profile box's placeholder, sets that box's minimum width, and is refused as a name
// by `ProfileChanged`.
const QString kProfilePlaceholder = QStringLiteral("Enter profile name here");
constexpr int kMaxStartLine = 10000000;

} // namespace

// Spaces inside a caption become non-breaking, so word wrap in the label breaks only between
// parts; a role with no column shows an em dash. Parts are joined by three spaces, e.g. Date on
// "Buchungstag" and Category on nothing give "Date ← Buchungstag   Category ← —".
QString ColumnRolesText(const TCSVConfig& conf)
{
    QStringList parts;
    for (const TColumnRole& role : ColumnRoles(conf))
        parts.append(QStringLiteral("%1\u00a0\u2190 %2")
                         .arg(QString(role.caption).replace(u' ', u'\u00a0'),
                             role.column.isEmpty() ? QStringLiteral("\u2014") : role.column));
    return parts.join(QStringLiteral("   "));
}

bool TfmCSVMapper::DoCSVMapping(
    ModalDialogs& dialogs, QWidget* parent, const QStringList& lines, TCSVConfig& conf, QString& profileName)
{
    // The dialog works on its own copy of `conf`, so a cancelled dialog leaves the caller's layout
    // as it was.
    TfmCSVMapper dialog(parent, lines, conf, profileName);
    if (dialogs.Exec(dialog) != QDialog::Accepted)
        return false;
    // Needed even though combo changes were already taken: the account name edit has no change
    // handler, so its text reaches `m_conf` only here.
    dialog.TakeChoices();
    conf = dialog.m_conf;
    profileName = dialog.edProfile->text().trimmed();
    return true;
}

TfmCSVMapper::TfmCSVMapper(QWidget* parent, const QStringList& lines, const TCSVConfig& conf, const QString& profileName)
    : QDialog(parent)
    , m_lines(lines)
    , m_conf(conf)
{
    setObjectName(QStringLiteral("fmCSVMapper"));
    setWindowTitle(QStringLiteral("CSV Mapper"));
    // The preview model is built over the dialog's own `m_lines` and `m_conf`.
    m_preview = new SourceTableModel(m_lines, m_conf, this);

    auto* layout = new QVBoxLayout(this);
    BuildTopPanel();
    // `BuildTopPanel` returns nothing, so its panel is found again by the object name it was
    // given.
    layout->addWidget(findChild<QWidget*>(QStringLiteral("paTop")));
    laColumnRoles = new QLabel(this);
    laColumnRoles->setObjectName(QStringLiteral("laColumnRoles"));
    laColumnRoles->setWordWrap(true);
    layout->addWidget(laColumnRoles);

    auto* splitter = new QSplitter(Qt::Horizontal, this);
    splitter->setChildrenCollapsible(false);
    // `BuildRows` must run before `RereadPreview`, because `FillColumnLists` indexes
    // `m_columnLists` by mapping row.
    splitter->addWidget(BuildRows());
    CSVView = new QTableView(splitter);
    CSVView->setObjectName(QStringLiteral("CSVView"));
    CSVView->setModel(m_preview);
    CSVView->setSelectionBehavior(QAbstractItemView::SelectRows);
    CSVView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    CSVView->setWordWrap(false);
    CSVView->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    CSVView->verticalHeader()->setDefaultSectionSize(CSVView->fontMetrics().height() + 6);
    splitter->addWidget(CSVView);
    // Only the preview (index 1) takes extra width when the dialog grows; the column form keeps
    // its width.
    splitter->setStretchFactor(1, 1);
    layout->addWidget(splitter, 1);

    auto* bottom = new QHBoxLayout;
    edProfile = new QLineEdit(profileName, this);
    edProfile->setObjectName(QStringLiteral("edProfile"));
    edProfile->setPlaceholderText(kProfilePlaceholder);
    // The placeholder's text width plus 24 px, so the hint is never cut off.
    edProfile->setMinimumWidth(fontMetrics().horizontalAdvance(kProfilePlaceholder) + 24);
    btOk = new QPushButton(QStringLiteral("Save"), this);
    btOk->setObjectName(QStringLiteral("btOk"));
    btOk->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("Button1"));
    bottom->addWidget(edProfile);
    bottom->addStretch(1);
    bottom->addWidget(btOk);
    bottom->addWidget(cancel);
    layout->addLayout(bottom);
    connect(edProfile, &QLineEdit::textChanged, this, &TfmCSVMapper::ProfileChanged);
    connect(btOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    // These fill the preview, the column lists and the Save button's state from the initial
    // values, since the handlers were connected only after those values were set.
    RereadPreview();
    ProfileChanged();
    resize(900, 560);
}

void TfmCSVMapper::BuildTopPanel()
{
    auto* top = new QWidget(this);
    top->setObjectName(QStringLiteral("paTop"));
    auto* layout = new QHBoxLayout(top);
    layout->setContentsMargins(0, 0, 0, 0);
    edStartLine = new QSpinBox(top);
    edStartLine->setObjectName(QStringLiteral("edStartLine"));
    edStartLine->setRange(1, kMaxStartLine);
    // A start line below 1 is shown as 1. The values here are set before the connections at the
    // end, so they do not run `ChoicesChanged`.
    edStartLine->setValue(std::max(1, m_conf.StartLine));
    cbFieldSeparator = new QComboBox(top);
    cbFieldSeparator->setObjectName(QStringLiteral("cbFieldSeparator"));
    cbFieldSeparator->addItems(MappingSeparatorNames());
    const int separator = cbFieldSeparator->findText(NameForSeparator(m_conf.CFieldSeparator));
    // A separator not among the standard names is appended, so the next line can select it rather
    // than leaving another entry current.
    if (separator < 0)
        cbFieldSeparator->addItem(NameForSeparator(m_conf.CFieldSeparator));
    cbFieldSeparator->setCurrentText(NameForSeparator(m_conf.CFieldSeparator));
    ckHasHeader = new QCheckBox(QStringLiteral("Has the header"), top);
    ckHasHeader->setObjectName(QStringLiteral("ckHasHeader"));
    ckHasHeader->setChecked(m_conf.CHasHeader);
    auto* startLabel = new QLabel(QStringLiteral("Start Line:"), top);
    startLabel->setBuddy(edStartLine);
    auto* separatorLabel = new QLabel(QStringLiteral("Separator:"), top);
    separatorLabel->setBuddy(cbFieldSeparator);
    layout->addWidget(startLabel);
    layout->addWidget(edStartLine);
    layout->addSpacing(12);
    layout->addWidget(separatorLabel);
    layout->addWidget(cbFieldSeparator);
    layout->addSpacing(12);
    layout->addWidget(ckHasHeader);
    layout->addStretch(1);
    // A misdetected table shape is put right here and the preview follows at once.
    connect(edStartLine, &QSpinBox::valueChanged, this, &TfmCSVMapper::ChoicesChanged);
    connect(cbFieldSeparator, &QComboBox::currentTextChanged, this, &TfmCSVMapper::ChoicesChanged);
    connect(ckHasHeader, &QCheckBox::toggled, this, &TfmCSVMapper::ChoicesChanged);
}

void TfmCSVMapper::ChoicesChanged()
{
    // Runs first, while `m_names` still lists the columns the combo indices were made from;
    // `RereadPreview` refills the lists from `m_conf`, so a choice not yet written there would be
    // lost.
    TakeChoices();
    m_conf.StartLine = edStartLine->value();
    m_conf.CFieldSeparator = SeparatorForName(cbFieldSeparator->currentText());
    m_conf.CHasHeader = ckHasHeader->isChecked();
    RereadPreview();
}

// One combo box per entry of `MappingRows()`, in the same order, so `m_columnLists[i]` always
// belongs to `MappingRows()[i]`.
QWidget* TfmCSVMapper::BuildRows()
{
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("ScrollBox1"));
    scroll->setWidgetResizable(true);
    auto* rows = new QWidget(scroll);
    auto* form = new QFormLayout(rows);
    form->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    for (const TMappingRow& row : MappingRows()) {
        auto* list = new QComboBox(rows);
        list->setObjectName(QStringLiteral("cb") + QString::fromUtf16(MappingRowField(row).key));
        list->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        list->setMinimumContentsLength(12);
        // Connected before the list has items; `FillColumnLists` blocks this signal while
        // refilling.
        connect(list, &QComboBox::currentIndexChanged, this, &TfmCSVMapper::ChoicesChanged);
        m_columnLists.push_back(list);
        form->addRow(MappingRowCaption(row), list);
    }
    AccountName = new QLineEdit(m_conf.OutputAccountName, rows);
    AccountName->setObjectName(QStringLiteral("AccountName"));
    form->addRow(QStringLiteral("Output Account Name:"), AccountName);
    scroll->setWidget(rows);
    // Sized so the splitter cannot squeeze the form below its natural width plus 24 px.
    scroll->setMinimumWidth(rows->sizeHint().width() + 24);
    return scroll;
}

void TfmCSVMapper::RereadPreview()
{
    // `m_names` is kept because it is the key that turns a combo index into a column name and
    // back.
    TAcceptedRows accepted = AcceptedRows(m_lines, m_conf);
    m_names = accepted.names;
    m_preview->Show(m_names, std::move(accepted.lines));
    FillColumnLists();
    m_preview->SetColumnRoles(ColumnRoles(m_conf));
    laColumnRoles->setText(ColumnRolesText(m_conf));
    CSVView->resizeColumnsToContents();
}

// Each list gets `kDoNotUse` at 0, then `m_names[k]` at k+1, and selects the stored column. For
// example, names {"Date","Amount"} and a stored "Amount" select index 2. An empty column, or one
// not among the new names, selects 0; the next `TakeChoices` then writes an empty column.
void TfmCSVMapper::FillColumnLists()
{
    const std::vector<TMappingRow>& rows = MappingRows();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        QComboBox* list = m_columnLists[i];
        // Without the blocker, `clear` and `setCurrentIndex` would run `ChoicesChanged`, which
        // calls `RereadPreview` and so this method again.
        const QSignalBlocker blocker(list);
        list->clear();
        list->addItem(kDoNotUse);
        list->addItems(m_names);
        const QString& column = m_conf.*(MappingRowField(rows[i]).field);
        const qsizetype index = column.isEmpty() ? -1 : m_names.indexOf(column);
        list->setCurrentIndex(index < 0 ? 0 : static_cast<int>(index) + 1);
    }
}

void TfmCSVMapper::ProfileChanged()
{
    const QString name = edProfile->text().trimmed();
    // Save is offered only for a non-empty trimmed name that is not the placeholder text itself.
    btOk->setEnabled(!name.isEmpty() && name != kProfilePlaceholder);
}

void TfmCSVMapper::TakeChoices()
{
    const std::vector<TMappingRow>& rows = MappingRows();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const int selected = m_columnLists[i]->currentIndex();
        // The inverse of `FillColumnLists`: index 0 gives an empty column and index k gives
        // `m_names[k-1]`; `value` yields an empty string for an index past the end.
        m_conf.*(MappingRowField(rows[i]).field) = selected > 0 ? m_names.value(selected - 1) : QString();
    }
    m_conf.OutputAccountName = AccountName->text();
}

} // namespace ledrook
