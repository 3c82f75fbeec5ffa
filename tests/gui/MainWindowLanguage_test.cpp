// The main window in the user's language: the Language menu, every visible text, the keys
// that reach each control.

#include "GuiTestSupport.h"

#include "services/LanguageFile.h"
#include "services/MyApp.h"
#include "services/Translator.h"
#include "services/settings_helper.h"

#include <QAbstractButton>
#include <QAction>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QTabWidget>
#include <QTableView>

namespace ledrook::test {
namespace {

class MainWindowLanguageTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        StartTranslator(MyApp().Name);
        ChooseLanguage(QStringLiteral("en"));
    }
    void TearDown() override
    {
        ChooseLanguage(QStringLiteral("en"));
        WindowTest::TearDown();
    }

    /// Every caption the window shows, labelled with where it is, in a fixed order.
    QList<std::pair<QString, QString>> VisibleTexts() const
    {
        QList<std::pair<QString, QString>> texts;
        const auto add = [&texts](const QString& where, const QString& text) {
            if (!text.trimmed().isEmpty())
                texts.append({ where, text });
        };
        for (const QAbstractButton* button : m_window->findChildren<QAbstractButton*>()) {
            if (!button->objectName().isEmpty())
                add(button->objectName(), button->text());
        }
        for (const QLabel* label : m_window->findChildren<QLabel*>()) {
            if (!label->objectName().isEmpty())
                add(label->objectName(), label->text());
        }
        for (const QGroupBox* group : m_window->findChildren<QGroupBox*>()) {
            // Account boxes are captioned with the statement's own account names.
            if (!group->objectName().isEmpty() && !group->objectName().startsWith(QStringLiteral("AccountMapping")))
                add(group->objectName(), group->title());
        }
        for (const QTabWidget* tabs : m_window->findChildren<QTabWidget*>()) {
            for (int tab = 0; tab < tabs->count(); ++tab)
                add(tabs->objectName(), tabs->tabText(tab));
        }
        for (const QAction* menu : m_window->menuBar()->actions()) {
            add(QStringLiteral("menu"), menu->text());
            for (const QAction* entry : menu->menu()->actions()) {
                if (!entry->property("languageCode").isValid())
                    add(menu->text(), entry->text());
            }
        }
        // The source table is captioned with the statement's own column names.
        for (const QTableView* view : m_window->findChildren<QTableView*>()) {
            if (view->objectName() == QLatin1String("CSVView"))
                continue;
            const QAbstractItemModel* model = view->model();
            for (int column = 0; column < model->columnCount(); ++column) {
                if (!view->isColumnHidden(column))
                    add(view->objectName(), model->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString());
            }
        }
        return texts;
    }
};

TEST_F(MainWindowLanguageTest, LanguageMenuListsEachTranslatedLanguageOnceByItsOwnName)
{
    // Regression: about 130 entries, "-" and "- Aghem" among them, came before the languages.
    OpenWindow();
    auto* menu = Find<QMenu>("mnLanguage");
    emit menu->aboutToShow();
    QStringList captions;
    QString checked;
    for (const QAction* action : menu->actions()) {
        if (!action->property("languageCode").isValid())
            continue;
        captions.append(action->text());
        if (action->isChecked())
            checked += action->text();
    }
    EXPECT_EQ(captions,
        QStringList({ "Deutsch (de)", "English (Canada) (en-ca)", "English (en)", "Español (es)", "Français (fr)",
            "Italiano (it)", "Polski (pl)", "Português (pt)", "Русский (ru)", "Українська (uk)" }));
    EXPECT_EQ(checked, QStringLiteral("English (en)"));
    // Shown again, the menu is made anew, not added to.
    emit menu->aboutToShow();
    EXPECT_EQ(menu->actions().size(), 3 + captions.size());
}

TEST_F(MainWindowLanguageTest, ALanguageFileTooLargeToReadIsSaidWhenItsLanguageIsChosen)
{
    // Regression: a 53 MB user file was read whole, and parsed again for every window.
    const QString path = CompanyStorage().StorageFolder() + QStringLiteral("de.lng");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_TRUE(file.resize(kMaxLanguageFileBytes + 1));
    file.close();
    OpenWindow();
    auto* menu = Find<QMenu>("mnLanguage");
    emit menu->aboutToShow();
    for (QAction* action : menu->actions()) {
        if (action->property("languageCode").toString() == u"de")
            action->trigger();
    }
    EXPECT_EQ(m_dialogs.messages,
        QStringList { QStringLiteral("The language file %1 is larger than 4 MB and was not read.").arg(path) });
    // The built-in German serves.
    EXPECT_EQ(Find<QMenu>("mnFile")->title(), QStringLiteral("&Datei"));
    QFile::remove(path);
}

TEST_F(MainWindowLanguageTest, EveryVisibleTextIsTranslatedIntoGerman)
{
    // Regression: "Input encoding", "Switch Payee and Memo", "Show Dates", "TransType", the
    // right column and the status bar's counts stayed English.
    OpenWithStatement();
    const QList<std::pair<QString, QString>> english = VisibleTexts();
    ChooseLanguage(QStringLiteral("de"));
    const QList<std::pair<QString, QString>> german = VisibleTexts();
    ASSERT_EQ(german.size(), english.size());
    // Words that German writes as English does.
    const QStringList same { "Memo", "Tab", "IIF" };
    QStringList untranslated;
    for (qsizetype i = 0; i < english.size(); ++i) {
        if (english[i].second == german[i].second && !same.contains(QString(english[i].second).remove(u'&')))
            untranslated.append(english[i].first + QStringLiteral(": ") + english[i].second);
    }
    EXPECT_EQ(untranslated, QStringList());
    EXPECT_EQ(Find<QLabel>("laCounts")->text(), QStringLiteral("Gefunden: 5   Ausgewählt: 4   Unlesbar: 1"));
}

TEST_F(MainWindowLanguageTest, EveryButtonAndMenuEntryHasAnAccessKeyInEachLanguage)
{
    OpenWindow();
    for (const char* language : { "en", "de", "ru" }) {
        ChooseLanguage(QString::fromLatin1(language));
        QStringList without;
        for (const QAbstractButton* button : m_window->findChildren<QAbstractButton*>()) {
            // Radio buttons are reached through their group with the arrow keys; arrows without
            // a caption have no letter to press.
            if (!button->inherits("QRadioButton") && !button->text().isEmpty() && !button->text().contains(u'&'))
                without.append(button->objectName());
        }
        for (const QAction* menu : m_window->menuBar()->actions()) {
            if (!menu->text().contains(u'&'))
                without.append(menu->text());
            for (const QAction* entry : menu->menu()->actions()) {
                if (!entry->isSeparator() && !entry->property("languageCode").isValid() && !entry->text().contains(u'&'))
                    without.append(entry->text());
            }
        }
        EXPECT_EQ(without, QStringList()) << language;
    }
}

} // namespace
} // namespace ledrook::test
