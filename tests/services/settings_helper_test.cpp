/*
 * Tests where InitSettingsFiles puts the app and company settings files, how GetDataFolder and the
 * Documents, Downloads and temp lookups build their paths, and how ApplyAnsiCodePageSetting takes
 * the code page from the app settings. Before each test the fixture points XDG_CONFIG_HOME and
 * HOME into a temporary folder. Afterwards it detaches both process-wide stores, restores the
 * environment and resets the code page, so no test leaves state for the next. Each test calls
 * InitSettingsFiles before touching the stores.
 */
#include "services/settings_helper.h"

#include "common/AnsiCodePage.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <array>

namespace ledrook {
namespace {

/// Points the configuration and home folders into a temporary folder and detaches the
/// process-wide stores afterwards.
class SettingsFilesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        // Saved so TearDown can put the values of the running process back.
        m_savedConfig = qgetenv("XDG_CONFIG_HOME");
        m_savedHome = qgetenv("HOME");
        m_config = m_dir.filePath(QStringLiteral("config"));
        m_home = m_dir.filePath(QStringLiteral("home"));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_config));
        qputenv("HOME", QFile::encodeName(m_home));
    }
    void TearDown() override
    {
        // Assigning an empty file name detaches the stores from files in the temporary folder,
        // which is removed when m_dir goes.
        AppStorage().AssignFile(QString());
        CompanyStorage().AssignFile(QString());
        qputenv("XDG_CONFIG_HOME", m_savedConfig);
        qputenv("HOME", m_savedHome);
        SetAnsiCodePage(QString::fromLatin1(kDefaultAnsiCodePage));
    }
    static void CreateFile(const QString& path, const QByteArray& bytes)
    {
        // Parent folders are made first, since the config folder is removed between cases.
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    QTemporaryDir m_dir;
    QString m_config;
    QString m_home;
    QByteArray m_savedConfig;
    QByteArray m_savedHome;
};

TEST_F(SettingsFilesTest, FirstStartMakesTheSubFolderButNoFile)
{
    InitSettingsFiles(QStringLiteral("Ledrook"));
    // With no file in the base config folder, both files belong in the Quorvane subfolder. The
    // folder is made at once, but a file appears only on the first write.
    const QString folder = m_config + QStringLiteral("/Quorvane/");
    EXPECT_EQ(AppStorage().FileName(), folder + QStringLiteral("Ledrook.ini"));
    EXPECT_EQ(CompanyStorage().FileName(), folder + QStringLiteral("quorvane.ini"));
    EXPECT_EQ(CompanyStorage().StorageFolder(), folder);
    EXPECT_TRUE(QFileInfo(folder).isDir());
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList());

    AppStorage().WriteString(QStringLiteral("language"), QStringLiteral("de"));
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList { QStringLiteral("Ledrook.ini") });
}

TEST_F(SettingsFilesTest, EachFileStaysWhereItAlreadyIs)
{
    struct Case {
        bool appInBase;
        bool companyInBase;
    };
    // Each combination has at least one file already in the base folder; the case with neither is
    // the first test.
    constexpr std::array cases { Case { false, true }, Case { true, false }, Case { true, true } };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.appInBase) + std::to_string(c.companyInBase));
        // Each case starts from an empty config folder, so files left by an earlier case cannot
        // decide this one.
        QDir(m_config).removeRecursively();
        const QString base = m_config + u'/';
        const QString sub = base + QStringLiteral("Quorvane/");
        if (c.appInBase)
            CreateFile(base + QStringLiteral("Ledrook.ini"), "[main]\nlanguage=de\n");
        if (c.companyInBase)
            CreateFile(base + QStringLiteral("quorvane.ini"), "[main]\nshared=1\n");
        InitSettingsFiles(QStringLiteral("Ledrook"));
        EXPECT_EQ(AppStorage().StorageFolder(), c.appInBase ? base : sub);
        EXPECT_EQ(CompanyStorage().StorageFolder(), c.companyInBase ? base : sub);
        // A value is found only where the pre-made file was picked up; a store moved to the
        // subfolder starts empty.
        EXPECT_EQ(AppStorage().ValueStored(QStringLiteral("language")), c.appInBase);
        EXPECT_EQ(CompanyStorage().ValueStored(QStringLiteral("shared")), c.companyInBase);
        // The subfolder is made only when some file still belongs in it.
        EXPECT_EQ(QFileInfo::exists(sub), !(c.appInBase && c.companyInBase));
    }
}

TEST_F(SettingsFilesTest, DataFoldersAreMadeWithTheirParents)
{
    InitSettingsFiles(QStringLiteral("Ledrook"));
    // A name under the given folder comes back with a trailing slash, and it is created along with
    // its parents.
    const QString profiles = GetDataFolder(QStringLiteral("CSV Mappings"), CompanyStorage().StorageFolder());
    EXPECT_EQ(profiles, m_config + QStringLiteral("/Quorvane/CSV Mappings/"));
    EXPECT_TRUE(QFileInfo(profiles).isDir());

    EXPECT_EQ(DocumentsFolder(), m_home + QStringLiteral("/Documents/"));
    // An empty base falls back to the Documents folder under HOME, and nested names are made there
    // too.
    const QString inDocuments = GetDataFolder(QStringLiteral("a/b"), QString());
    EXPECT_EQ(inDocuments, m_home + QStringLiteral("/Documents/a/b/"));
    EXPECT_TRUE(QFileInfo(inDocuments).isDir());

    // With no Downloads folder under HOME, DownloadsFolder falls back to Documents; once the
    // folder exists, it is used.
    EXPECT_EQ(DownloadsFolder(), DocumentsFolder());
    QDir().mkpath(m_home + QStringLiteral("/Downloads"));
    EXPECT_EQ(DownloadsFolder(), m_home + QStringLiteral("/Downloads/"));
    EXPECT_TRUE(TempFolder().endsWith(u'/'));
}

TEST_F(SettingsFilesTest, AnsiCodePageComesFromTheSetting)
{
    struct Case {
        const char* stored; // nullptr: no setting
        bool known;
        const char* selected;
    };
    constexpr std::array cases {
        Case { nullptr, true, "windows-1252" },
        Case { "windows-1250", true, "windows-1250" },
        Case { "no-such-page", false, "windows-1252" },
    };
    InitSettingsFiles(QStringLiteral("Ledrook"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored ? c.stored : "none");
        // A different page is set before each case, so the check shows that the setting or the
        // default was applied rather than left over. The cases run in order, and a later write
        // overwrites the stored page.
        SetAnsiCodePage(QStringLiteral("windows-1255"));
        if (c.stored)
            AppStorage().WriteString(QStringLiteral("AnsiCodePage"), QString::fromLatin1(c.stored));
        EXPECT_EQ(ApplyAnsiCodePageSetting(), c.known);
        EXPECT_EQ(AnsiCodePage(), QString::fromLatin1(c.selected));
    }
}

} // namespace
} // namespace ledrook
