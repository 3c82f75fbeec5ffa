// The settings of the main window: read when it is made, written when it closes.

#include "common/AnsiCodePage.h"
#include "common/DateUtils.h"
#include "common/StringLists.h"
#include "gui/MainWindow.h"
#include "gui/ModalDialogs.h"
#include "gui/RuleTableModel.h"
#include "iif/ParsedTransactionView.h"
#include "reading/DateHelper.h"
#include "services/Storage.h"
#include "services/settings_helper.h"
#include "workspace/SessionOptions.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLineEdit>
#include <QScreen>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QSplitter>
#include <QTableView>

#include <cmath>

namespace ledrook {

namespace {

// These are the settings keys for the splitter heights of the outer mapping tables, at index 0 and
// index 2.
const QString kPayeeHeight = QStringLiteral("PayeeMapping.height");
const QString kCategoryHeight = QStringLiteral("CategoryMapping.height");
const QString kGeometry = QStringLiteral("formgeometry");
// This height is the default for the outer tables. The middle table is given three times this
// height, 360, when the sizes are read.
constexpr int kDesignedTableHeight = 120;

/// Selects the entry with the stored text; the first entry when there is none.
void SelectStored(QComboBox* box, const QString& text)
{
    // The lookup uses the "entries" snapshot that ReadSettings stores on the box, not the box's
    // current items. A text that is not found gives index 0.
    const qsizetype index = IndexOfText(box->property("entries").toStringList(), text);
    box->setCurrentIndex(index < 0 ? 0 : static_cast<int>(index));
}

QStringList Entries(const QComboBox* box)
{
    QStringList entries;
    for (int i = 0; i < box->count(); ++i)
        entries.append(box->itemText(i));
    return entries;
}

void Check(QButtonGroup* buttons, int id)
{
    // An id with no button, such as a stored value that is out of range, is ignored, and the
    // current check stays as it is.
    if (QAbstractButton* button = buttons->button(id))
        button->setChecked(true);
}

} // namespace

void TfmMain::ReadSettings()
{
    // The listed controls emit no signals while the settings are applied. The blockers release
    // them when the function returns.
    const QSignalBlocker blockers[] { QSignalBlocker(cbInputDateFormat), QSignalBlocker(InputEncoding),
        QSignalBlocker(ShowDates), QSignalBlocker(edYear), QSignalBlocker(cbProfiles) };
    // The entry snapshot must be taken before any SelectStored call below, because SelectStored
    // looks texts up in it.
    for (QComboBox* box : { cbInputDateFormat, InputEncoding, ShowDates })
        box->setProperty("entries", Entries(box));

    const QFileInfo loadPath(m_settings.ReadString(QStringLiteral("loadpath"), QString()));
    // A stored path is used only if the file still exists, and only its folder is kept.
    if (loadPath.isFile())
        m_openFolder = loadPath.absolutePath();
    const QFileInfo savePath(m_settings.ReadString(QStringLiteral("savepath"), QString()));
    if (savePath.isFile()) {
        m_saveFolder = savePath.absolutePath();
        m_saveFileName = savePath.filePath();
    }

    TPayeeCategoryMapping& mapping = m_session.Mapping();
    mapping.ReadSettings(m_settings);
    for (int table = 0; table < 3; ++table)
        m_ruleModels[table]->SetLines(mapping.Table(RuleTableKind(table)));
    const int payeeHeight = m_settings.ReadInteger(kPayeeHeight, kDesignedTableHeight);
    const int categoryHeight = m_settings.ReadInteger(kCategoryHeight, kDesignedTableHeight);
    // The splitter is given three sizes; the middle table always starts at 360.
    mappingSplitter->setSizes({ payeeHeight, 3 * kDesignedTableHeight, categoryHeight });
    DuplicatePayeeMemo->setChecked(mapping.Options().duplicateNameAsMemo);

    const SessionOptions options = ReadSessionOptions(m_settings);
    m_session.Options() = options;
    ckNoBodyDetection->setChecked(options.parseAsIs);
    Check(creditCardButtons, options.chargesPositive ? 1 : 0);
    Check(fieldSeparatorButtons, 0);
    // This records whether a date format was stored, as opposed to falling back to the regional
    // one.
    m_inputDatesChosen = !options.inputDateFormat.isEmpty();
    SelectStored(cbInputDateFormat, InputDateFormatOrRegional(options));
    Check(iifTargetButtons, options.fileType);
    SelectStored(InputEncoding, options.inputEncoding);
    SelectStored(ShowDates, m_settings.ReadString(QStringLiteral("showdates"), QString()));
    // A code page set by hand in the settings file is offered too.
    if (cbIIFCodePage->findText(AnsiCodePage()) < 0)
        cbIIFCodePage->addItem(AnsiCodePage());
    cbIIFCodePage->setCurrentIndex(cbIIFCodePage->findText(AnsiCodePage()));
    // This is called directly because ShowDates' signals are blocked.
    ShowDatesChanged();

    const int year = QDate::currentDate().year();
    // The year box allows 1900 to 100 years after the current year, and starts at the current
    // year.
    edYear->setRange(1900, year + 100);
    edYear->setValue(year);
    m_session.SetDefaultYear(year);
    if (m_settings.ReadString(QStringLiteral("installed"), QString()).isEmpty()) {
        m_firstTimeRun = true;
        try {
            // The whole-number part of Today() is stored as the first-run mark.
            m_settings.WriteInteger(QStringLiteral("installed"), static_cast<int>(std::floor(Today())));
        } catch (const StorageWriteError& error) {
            // The next start shows the notice again; nothing else depends on it.
            SetHelpText(error.message(), QString());
        }
    }
    ckOpenAfterSave->setChecked(m_settings.ReadBoolean(QStringLiteral("OpenAfterSave"), false));

    m_session.SetProfilesFolder(GetDataFolder(QStringLiteral("CSV Mappings"), CompanyStorage().StorageFolder()));
    UpdateProfileList();
    const QString current = m_settings.ReadString(QStringLiteral("CurrentProfile"), QString());
    // A missing name or missing profile file gives 0, and a name not in the list gives -1. The
    // checks below turn anything that is not above 0 into entry 0.
    const qsizetype profile = current.isEmpty() || !QFileInfo::exists(m_session.ProfileFileName(current))
        ? 0
        : m_session.ProfileEntries().indexOf(current);
    m_session.SelectProfile(profile > 0 ? static_cast<int>(profile) : 0);
    cbProfiles->setCurrentIndex(profile > 0 ? static_cast<int>(profile) : 0);
}

void TfmMain::RestoreGeometry()
{
    // The frame's place as the window system keeps it: a place taken from the inside of the
    // frame moved the window down by its title bar at every start.
    const QString saved = m_settings.ReadString(kGeometry, QString());
    // A stored Qt geometry wins. The four separate integers are used only when it is missing or
    // cannot be restored.
    if (!saved.isEmpty() && restoreGeometry(QByteArray::fromBase64(saved.toLatin1())))
        return;
    const QRect stored(m_settings.ReadInteger(QStringLiteral("formleft"), x()),
        m_settings.ReadInteger(QStringLiteral("formtop"), y()), m_settings.ReadInteger(QStringLiteral("formwidth"), width()),
        m_settings.ReadInteger(QStringLiteral("formheight"), height()));
    // A place saved on a screen that is gone is not restored.
    const QScreen* screen = QGuiApplication::screenAt(stored.center());
    // The fallback is used only when a width was stored and the stored rectangle's centre lies on
    // an existing screen.
    if (!m_settings.ValueStored(QStringLiteral("formwidth")) || !screen)
        return;
    // The size is raised to the minimum size and capped at the screen's free area. A stored
    // 300x200 with a 756x491 minimum becomes 756x491.
    resize(stored.size().expandedTo(minimumSize()).boundedTo(screen->availableSize()));
    move(stored.topLeft());
}

void TfmMain::WriteSettings()
{
    // The session options must reflect the controls before they are written.
    TakeOptionsFromControls();
    // The first failed write skips all later writes. One warning is shown for all of them.
    try {
        const QString loadPath = edFileName->text().trimmed();
        if (!loadPath.isEmpty())
            m_settings.WriteString(QStringLiteral("loadpath"), loadPath);
        if (!m_saveFileName.isEmpty())
            m_settings.WriteString(QStringLiteral("savepath"), m_saveFileName);
        m_settings.WriteBoolean(QStringLiteral("OpenAfterSave"), ckOpenAfterSave->isChecked());
        WriteSessionOptions(m_session.Options(), m_settings);
        m_settings.WriteString(QStringLiteral("showdates"), ShowDates->currentText());
        const QString profile = m_session.SelectedProfileName();
        if (profile.isEmpty())
            m_settings.DeleteValue(QStringLiteral("CurrentProfile"));
        else
            m_settings.WriteString(QStringLiteral("CurrentProfile"), profile);
        // normalGeometry gives the unmaximized place, so a maximized window still saves a usable
        // size.
        const QRect place = normalGeometry();
        m_settings.WriteInteger(QStringLiteral("formtop"), place.top());
        m_settings.WriteInteger(QStringLiteral("formleft"), place.left());
        m_settings.WriteInteger(QStringLiteral("formwidth"), place.width());
        m_settings.WriteInteger(QStringLiteral("formheight"), place.height());
        m_settings.WriteString(kGeometry, QString::fromLatin1(saveGeometry().toBase64()));

        // The edited rule tables are copied back into the mapping before the mapping is written.
        for (int table = 0; table < 3; ++table)
            m_session.Mapping().SetTable(RuleTableKind(table), m_ruleModels[table]->Lines());
        m_session.Mapping().WriteSettings(m_settings);
        const QList<int> heights = mappingSplitter->sizes();
        // heights.value returns 0 if the splitter has fewer sections.
        m_settings.WriteInteger(kPayeeHeight, heights.value(0));
        m_settings.WriteInteger(kCategoryHeight, heights.value(2));
        m_session.AccountMapping().WriteSettings(m_settings);
    } catch (const StorageWriteError& error) {
        m_dialogs.ShowMessage(this, QMessageBox::Warning, error.message());
    }
}

} // namespace ledrook
