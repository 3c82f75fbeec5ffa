// The translation editor opened from the main window's Language menu, driven as a translator
// would: choosing languages, typing translations, saving and submitting.

#include "GuiTestSupport.h"

#include "services/MyApp.h"
#include "services/Storage.h"
#include "services/Translator.h"
#include "services/settings_helper.h"
#include "support/LoopbackHttpServer.h"
#include "support/UpdateFixtures.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>

#include <array>

namespace ledrook::test {
namespace {

// Fixture for the translation editor: each test starts with the translator started under the
// application's name and set to English, and tear-down returns to English so a language chosen by
// one test does not carry into the next.
class SelfTranslateDialogTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        StartTranslator(MyApp().Name);
        // English is set explicitly so the English texts the tests compare hold unless a test
        // picks another language.
        Translator().SetLanguage(QStringLiteral("en"));
    }
    void TearDown() override
    {
        Translator().SetLanguage(QStringLiteral("en"));
        WindowTest::TearDown();
    }

    /// The shared data folder, where the editor saves.
    static QString SharedFile(const QString& name) { return CompanyStorage().StorageFolder() + name; }

    /// Opens the editor from the menu; `drive` acts on it; the dialog's result is returned to
    /// the window as its closing would.
    void Edit(const std::function<void(QDialog&)>& drive)
    {
        // The dialog recorder runs this in place of a modal loop: it shows the dialog, processes
        // pending events so the dialog is on screen, lets drive act on it, and returns whatever
        // result drive left, which the window then receives as the dialog's exit code.
        m_dialogs.execHandler = [&](QDialog& dialog) {
            dialog.show();
            QCoreApplication::processEvents();
            drive(dialog);
            return dialog.result();
        };
        // Triggering the menu action makes the window open the editor, which reaches the handler
        // above.
        Find<QAction>("mnAddEditTranslation")->trigger();
    }

    // Selects by item data, the language code, not by the shown text, so it works whatever
    // language the list is displayed in; a code the list lacks fails the test and leaves the
    // selection unchanged.
    static void Choose(QDialog& dialog, const char* list, const char* code)
    {
        auto* box = ChildNamed<QComboBox>(dialog, list);
        const int index = box->findData(QString::fromLatin1(code));
        ASSERT_GE(index, 0) << code;
        box->setCurrentIndex(index);
    }
    /// The grid's row of id `id`; -1 when it has none.
    static int RowOf(QDialog& dialog, const QString& id, const QString& translation)
    {
        // Matches on the text of column 1 only, and the first matching row wins; `id` is used only
        // in the failure message, so two rows with the same translation resolve to the upper one.
        const QAbstractItemModel* model = ChildNamed<QTableView>(dialog, "listTranslation")->model();
        for (int row = 0; row < model->rowCount(); ++row) {
            if (model->index(row, 1).data().toString() == translation)
                return row;
        }
        ADD_FAILURE() << "no row " << id.toStdString() << " = " << translation.toStdString();
        return -1;
    }
    static QString Cell(QDialog& dialog, int row, int column)
    {
        // Column 0 holds the reference text and column 1 the translation, as the tests below read
        // them.
        return ChildNamed<QTableView>(dialog, "listTranslation")
            ->model()
            ->index(row, column)
            .data()
            .toString();
    }
    /// Types `text` into the translation cell of `row` and presses Enter.
    static void Type(QDialog& dialog, int row, const QString& text)
    {
        auto* view = ChildNamed<QTableView>(dialog, "listTranslation");
        const QModelIndex cell = view->model()->index(row, 1);
        // The cell is made current before edit() so the editor opens on it; processing events then
        // lets the editor take focus, which is how it is found below.
        view->setCurrentIndex(cell);
        view->edit(cell);
        QCoreApplication::processEvents();
        // A null editor means the cell did not open for editing, such as a read-only header row;
        // the assertion then ends this helper only.
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_NE(editor, nullptr);
        // Selecting all makes the typed text replace the cell's value instead of being inserted
        // into it.
        editor->selectAll();
        // Key by key with the typed text, as a keyboard sends letters that have no key code.
        for (const QChar letter : text)
            QTest::sendKeyEvent(QTest::Click, editor, Qt::Key_unknown, QString(letter), Qt::NoModifier);
        // Return commits the editor's text to the model; processing events lets the commit and any
        // checks it starts finish before the caller reads the cell.
        QTest::keyClick(editor, Qt::Key_Return);
        QCoreApplication::processEvents();
    }
};

TEST_F(SelfTranslateDialogTest, TheGridShowsTheReferenceBesideEachEntry)
{
    struct Case {
        const char* name;
        const char* mode;
        const char* target;
        const char* reference;
        QString original;
        QString translation;
    };
    // Each case gives the mode button, the language to produce (null when editing an existing one,
    // where the target list is hidden), the reference language, and the texts expected in the
    // reference and translation columns of the Browse entry's row.
    const std::array cases {
        // German against itself: both columns German.
        Case { "edit German", "rbEditExistingTranslation", nullptr, "de", "Durchsuchen", "Durchsuchen" },
        // A language without a file starts with the reference's texts.
        Case { "new Dutch based on English", "rbCreateNewTranslation", "nl", "en", "Browse", "Browse" },
        Case {
            "new Dutch based on German", "rbCreateNewTranslation", "nl", "de", "Durchsuchen", "Durchsuchen" },
        // An existing language against another reference: the reference's text, the own value.
        Case {
            "new German based on French", "rbCreateNewTranslation", "de", "fr", "Parcourir", "Durchsuchen" },
    };
    OpenWindow();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case opens a fresh editor; Load fills the grid for the chosen reference and target
        // before it is inspected.
        Edit([&](QDialog& dialog) {
            ClickNamed(dialog, c.mode);
            Choose(dialog, "cbExistingLanguageLocale", c.reference);
            if (c.target)
                Choose(dialog, "cbLanguageLocale", c.target);
            ClickNamed(dialog, "btLoad");
            EXPECT_EQ(ChildNamed<QComboBox>(dialog, "cbLanguageLocale")->isVisible(), c.target != nullptr);
            const int row = RowOf(dialog, QStringLiteral("10003"), c.translation);
            EXPECT_EQ(Cell(dialog, row, 0), c.original);
            // A section header is read-only.
            const QAbstractItemModel* model = ChildNamed<QTableView>(dialog, "listTranslation")->model();
            // Row 0 is a section header, so its translation cell must not be editable, while the
            // entry row found above must be.
            EXPECT_EQ(model->index(0, 1).flags() & Qt::ItemIsEditable, Qt::NoItemFlags);
            EXPECT_NE(model->index(row, 1).flags() & Qt::ItemIsEditable, Qt::NoItemFlags);
        });
    }
    // No case may raise a message, so loading never reports an error.
    EXPECT_TRUE(m_dialogs.messages.isEmpty());
}

TEST_F(SelfTranslateDialogTest, AfterAnEditOnlyLoadReplacesTheGrid)
{
    OpenWindow();
    // Choosing languages alone fills the grid, since the row is found without Load. After a cell
    // is typed into, changing the reference leaves the grid as it is; only Load replaces it, here
    // with the German reference texts.
    Edit([&](QDialog& dialog) {
        ClickNamed(dialog, "rbCreateNewTranslation");
        Choose(dialog, "cbExistingLanguageLocale", "en");
        Choose(dialog, "cbLanguageLocale", "nl");
        const int row = RowOf(dialog, QStringLiteral("10003"), QStringLiteral("Browse"));
        Type(dialog, row, QStringLiteral("Bladeren"));
        EXPECT_EQ(Cell(dialog, row, 1), QStringLiteral("Bladeren"));
        // Another reference would reload a clean grid; an edited one stays.
        Choose(dialog, "cbExistingLanguageLocale", "de");
        EXPECT_EQ(Cell(dialog, row, 1), QStringLiteral("Bladeren"));
        ClickNamed(dialog, "btLoad");
        EXPECT_EQ(Cell(dialog, row, 1), QStringLiteral("Durchsuchen"));
    });
}

TEST_F(SelfTranslateDialogTest, ATranslationWhosePlaceholdersDifferIsMarkedAndSavedOnlyWhenConfirmed)
{
    OpenWindow();
    // The No answer means the question about mismatched place-holders declines the save.
    m_dialogs.answerYes = false;
    QString tip;
    bool marked = false;
    Edit([&](QDialog& dialog) {
        ClickNamed(dialog, "rbCreateNewTranslation");
        Choose(dialog, "cbExistingLanguageLocale", "en");
        Choose(dialog, "cbLanguageLocale", "nl");
        // The English text has a %d place-holder and the typed Dutch text has none, which the grid
        // marks with a tooltip quoting the English text and a background.
        const int row = RowOf(dialog, QStringLiteral("10028"),
            QStringLiteral("The file is loaded and %d bank or credit card transactions are found."));
        Type(dialog, row, QStringLiteral("Het bestand is geladen."));
        const QModelIndex cell = ChildNamed<QTableView>(dialog, "listTranslation")->model()->index(row, 1);
        tip = cell.data(Qt::ToolTipRole).toString();
        marked = cell.data(Qt::BackgroundRole).isValid();
        // Save counts the mismatched entries, one here, and asks before writing; declining means
        // nl.lng must not appear in the shared folder.
        ClickNamed(dialog, "btSave");
    });
    EXPECT_EQ(tip,
        QStringLiteral("The place-holders of this translation differ from those of the English text: The file is "
                       "loaded and %d bank or credit card transactions are found."));
    EXPECT_TRUE(marked);
    EXPECT_EQ(m_dialogs.questions,
        QStringList { QStringLiteral("Translations whose place-holders differ from those of the English text: 1. The "
                                     "program would show them wrongly. Save anyway?") });
    EXPECT_FALSE(QFileInfo::exists(SharedFile(QStringLiteral("nl.lng"))));
}

TEST_F(SelfTranslateDialogTest, SavedGermanReplacesTheBuiltInTextsAtOnce)
{
    // German is set before the window opens, so its texts are German from the start.
    Translator().SetLanguage(QStringLiteral("de"));
    OpenWindow();
    // With only the built-in German texts and no German file read yet, Submit is off.
    EXPECT_FALSE(Find<QAction>("Submitselectedtranslation1")->isEnabled());
    // The No answer declines sending the saved file, so only the question is recorded.
    m_dialogs.answerYes = false;
    Edit([&](QDialog& dialog) {
        ClickNamed(dialog, "rbEditExistingTranslation");
        Choose(dialog, "cbExistingLanguageLocale", "de");
        Type(dialog, RowOf(dialog, QStringLiteral("10003"), QStringLiteral("Durchsuchen")),
            QString::fromUtf8("Öffnen…"));
        ClickNamed(dialog, "btSave");
    });
    // The saved file must start with three marker bytes and the credits section, use CRLF line
    // ends, and write each entry as id = text.
    const QByteArray saved = ReadFile(SharedFile(QStringLiteral("de.lng")));
    EXPECT_TRUE(saved.startsWith("\xEF\xBB\xBF[credits]\r\n")) << saved.left(40).toStdString();
    EXPECT_TRUE(saved.contains(QString::fromUtf8("\r\n10003 = Öffnen…\r\n").toUtf8()));
    // Written through a temporary file that is gone.
    EXPECT_EQ(QDir(CompanyStorage().StorageFolder()).entryList({ QStringLiteral("de.lng*") }, QDir::Files),
        QStringList { QStringLiteral("de.lng") });
    EXPECT_EQ(m_dialogs.questions,
        QStringList { QString::fromUtf8("Möchten Sie uns die Sprachdatei senden, damit sie in die offizielle "
                                        "Version aufgenommen wird?") });
    // The window gives the button its access key.
    EXPECT_EQ(Find<QPushButton>("btReadFile")->text(), QString::fromUtf8("&Öffnen…"));
    // Saving takes effect at once: the button above shows the new text with an ampersand added for
    // its access key, and Submit becomes available because German now comes from a file.
    EXPECT_TRUE(Find<QAction>("Submitselectedtranslation1")->isEnabled());
    EXPECT_TRUE(m_dialogs.messages.isEmpty());
}

TEST_F(SelfTranslateDialogTest, AFolderThatCannotBeWrittenAsksForAnotherPlace)
{
    struct Case {
        const char* name;
        QString chosen;
        bool saved;
    };
    // In the first case the save dialog is cancelled with an empty answer, so nothing is saved and
    // the editor stays open; in the second a file in the work folder is chosen and the editor
    // closes after writing it.
    const std::array cases {
        Case { "cancelled: the editor stays open", QString(), false },
        Case { "another file", Work(QStringLiteral("mine.lng")), true },
    };
    // A folder in the way makes the rename into place fail.
    ASSERT_TRUE(QDir().mkpath(SharedFile(QStringLiteral("nl.lng"))));
    OpenWindow();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The recorders are reset for each case, so each case sees exactly one failure message and
        // one save request.
        m_dialogs.messages.clear();
        m_dialogs.saveRequests.clear();
        m_dialogs.saveAnswers = QStringList { c.chosen };
        m_dialogs.answerYes = false;
        bool open = false;
        Edit([&](QDialog& dialog) {
            ClickNamed(dialog, "rbCreateNewTranslation");
            Choose(dialog, "cbExistingLanguageLocale", "en");
            Choose(dialog, "cbLanguageLocale", "nl");
            ClickNamed(dialog, "btSave");
            // Visibility is read inside the handler, while the dialog still exists, to tell
            // whether Save closed it.
            open = dialog.isVisible();
        });
        EXPECT_EQ(m_dialogs.messages,
            QStringList {
                QStringLiteral("Could not save the language file. Please select another location") });
        ASSERT_EQ(m_dialogs.saveRequests.size(), 1);
        // The save request offers the target language's file name, nl.lng, under this title.
        EXPECT_EQ(m_dialogs.saveRequests[0].title, QStringLiteral("Save the language file"));
        EXPECT_EQ(m_dialogs.saveRequests[0].fileName, QStringLiteral("nl.lng"));
        EXPECT_EQ(open, !c.saved);
        // Only a successful save leaves mine.lng, recognised by its leading marker bytes and
        // credits section.
        EXPECT_EQ(ReadFile(Work(QStringLiteral("mine.lng"))).startsWith("\xEF\xBB\xBF[credits]"), c.saved);
    }
}

TEST_F(SelfTranslateDialogTest, SubmitIsOfferedOnlyForALanguageReadFromAFile)
{
    ASSERT_TRUE(WriteFile(SharedFile(QStringLiteral("nl.lng")), "[TfmMain]\r\n10003 = Bladeren\r\n"));
    OpenWindow();
    struct Case {
        const char* language;
        bool enabled;
    };
    // Submit depends on where the current language's texts come from: only Dutch has a file in the
    // shared folder, the other codes have none there.
    for (const Case& c :
        { Case { "en", false }, Case { "nl", true }, Case { "de", false }, Case { "default", false } }) {
        SCOPED_TRACE(c.language);
        // The action is expected to update as soon as the language changes, with the window
        // already open.
        Translator().SetLanguage(QString::fromLatin1(c.language));
        EXPECT_EQ(Find<QAction>("Submitselectedtranslation1")->isEnabled(), c.enabled);
    }
}

TEST_F(SelfTranslateDialogTest, SubmittingPostsTheFileOrAsksForAnEmail)
{
    // A local HTTP server answers the upload path with status 200 and a body the window quotes
    // back.
    LoopbackHttpServer server;
    server.Route("/lib/translate.php", { 200, "Thank you" });
    const QString file = SharedFile(QStringLiteral("nl.lng"));
    ASSERT_TRUE(WriteFile(file, "[TfmMain]\r\n10003 = Bladeren\r\n"));
    struct Case {
        const char* name;
        QString urlHome;
        QString message;
    };
    // Without a home address the window does not post and asks for the file by e-mail, naming its
    // native path; with the server's address it posts and shows the reply.
    const std::array cases {
        Case { "no address", QString(),
            QStringLiteral("Unable to send the file.\nPlease send the file %1 by e-mail to "
                           "support@ledrook.example so that we can include it.")
                .arg(QDir::toNativeSeparators(file)) },
        Case {
            "loopback address", server.Url("/").toString(), QStringLiteral("Received response:\nThank you") },
    };
    OpenWindow();
    Translator().SetLanguage(QStringLiteral("nl"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The address is appended to the app's settings file as a web section and the settings are
        // reloaded so the running program sees it; the first case leaves the settings without it.
        if (!c.urlHome.isEmpty()) {
            QFile settings(AppStorage().FileName());
            ASSERT_TRUE(settings.open(QIODevice::Append));
            settings.write("\r\n[web]\r\nurlhome=" + c.urlHome.toUtf8() + "\r\n");
            settings.close();
            AppStorage().Reload();
        }
        m_dialogs.messages.clear();
        Find<QAction>("Submitselectedtranslation1")->trigger();
        EXPECT_EQ(m_dialogs.messages, QStringList { c.message });
    }
    // Only the second case reaches the server, and the body it receives holds the file's entry.
    ASSERT_EQ(server.Requests().size(), 1);
    EXPECT_TRUE(server.Requests()[0].body.contains("10003 = Bladeren"));
}

} // namespace
} // namespace ledrook::test
