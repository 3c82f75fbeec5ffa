/*
 * Checks InstallFiles, which puts each UpdateFile either in the program's place or in the library
 * folder of an InstallLocation. It keeps each replaced file under its BackupPath name and gives
 * new files the program's permissions. When a rename, sync or backup fails, it leaves the old
 * program whole. detail::InstallFiles takes the rename and fsync calls as PlacingCalls, so a test
 * can make any one of them fail. HoldsFiles tells whether the installed files hold the given
 * bytes. Each test runs on a fresh test::TestInstall holding an old program and three libraries.
 */
#include "services/ProgramInstall.h"

#include "common/EngineLocation.h"
#include "support/TestSupport.h"
#include "support/UpdateFixtures.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <unistd.h>

namespace ledrook {
namespace {

using test::ReadFile;

/// The files an update of "new program" brings, with the library folder's as UpdateEntries has them.
QList<UpdateFile> NewFiles(const QList<test::ZipEntry>& extra = {})
{
    QList<UpdateFile> files;
    for (const test::ZipEntry& entry : test::UpdateEntries("new program") + extra) {
        // An entry under lib/ becomes a Library file with the four-character prefix cut off, so
        // lib/libadded.so is placed as libadded.so in the library folder; any other entry is a
        // Program file under its own name.
        const bool library = entry.name.startsWith(u"lib/");
        files.append(UpdateFile { library ? UpdateFile::Place::Library : UpdateFile::Place::Program,
            library ? entry.name.mid(4) : entry.name, entry.content });
    }
    return files;
}

QList<QByteArray> Contents(const QList<UpdateFile>& files)
{
    // The bytes in list order, to compare with TestInstall::Contents, which lists the program
    // first and the libraries after it.
    QList<QByteArray> contents;
    for (const UpdateFile& file : files)
        contents.append(file.bytes);
    return contents;
}

class ProgramInstallTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A distinct mode (owner rwx, group r-x) that the tests can check is carried over to the
        // new program and given to a new library.
        QFile::setPermissions(Program(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
            | QFileDevice::ReadGroup | QFileDevice::ExeGroup);
    }
    const QString& Program() const { return m_install.Location().program; }
    QString Library(const char* name) const { return m_install.Location().libraryFolder + u'/' + QLatin1String(name); }
    void ExpectOldProgramWhole() const
    {
        EXPECT_EQ(m_install.Contents(), test::TestInstall::OldContents());
        for (const QString& file : m_install.Files())
            EXPECT_FALSE(file.startsWith(u".ledrook-install")) << file.toStdString();
    }

    test::TestInstall m_install;
};

TEST_F(ProgramInstallTest, ReplacesEveryFileKeepingTheOldOnesAndTheirPermissions)
{
    const QFileDevice::Permissions before = QFile::permissions(Program());
    ASSERT_TRUE(test::WriteFile(BackupPath(Program()), "older backup"));
    const QList<UpdateFile> files = NewFiles({ { "lib/libadded.so", "added" } });
    const Status installed = InstallFiles(m_install.Location(), files);
    ASSERT_TRUE(installed.ok()) << installed.message().toStdString();
    // The program and its three libraries in the order Contents lists them; the added library is
    // not in that list and is checked by its path.
    EXPECT_EQ(m_install.Contents(), Contents(files).mid(0, 4));
    EXPECT_EQ(ReadFile(Library("libadded.so")), QByteArray("added"));
    // The older backup written above is overwritten by the file just replaced.
    EXPECT_EQ(ReadFile(BackupPath(Program())), QByteArray("old program"));
    EXPECT_EQ(ReadFile(BackupPath(Library("ledrook-window.so"))), QByteArray("old ledrook-window.so"));
    EXPECT_EQ(QFile::permissions(Program()), before);
    EXPECT_EQ(QFile::permissions(Library("libadded.so")), before); // a new file takes the program's
    EXPECT_TRUE(HoldsFiles(m_install.Location(), files));
    // HoldsFiles compares bytes: a single library with other content makes it false.
    EXPECT_FALSE(HoldsFiles(m_install.Location(), NewFiles({ { "lib/libadded.so", "other" } })));
    // Each replaced file left a _previous copy; libadded.so has none because nothing was there
    // before.
    EXPECT_EQ(m_install.Files(),
        (QStringList { "ledrook", "ledrook_previous", "ledrook-window.so", "ledrook-window_previous.so",
            "libadded.so", "libledrook_engine.so", "libledrook_engine_previous.so", "libledrook_online.so",
            "libledrook_online_previous.so" }));
}

TEST_F(ProgramInstallTest, ARenameOrSyncThatFailsPutsTheOldFilesBack)
{
    // The libraries go first, the executable last, then both folders are synced: a failure at
    // any of these steps leaves the old program whole.
    const QList<UpdateFile> files = NewFiles({ { "lib/libadded.so", "added" } });
    // The order in which the installer is expected to call rename and fsync: one rename per
    // library (skipping files[0], the program), then the program, then a sync of each folder.
    QStringList steps;
    for (const UpdateFile& file : files.mid(1))
        steps.append(m_install.Location().PathOf(file));
    steps += { Program(), m_install.Location().libraryFolder, QFileInfo(Program()).absolutePath() };
    for (int failing = 0; failing < steps.size(); ++failing) {
        SCOPED_TRACE(failing);
        int calls = 0;
        // Counts rename and fsync calls together and fails only the call numbered failing, with
        // EIO; failing 0 breaks the first library's rename, and failing steps.size()-1 breaks the
        // sync of the program's folder.
        const auto fails = [&calls, failing] {
            if (calls++ != failing)
                return false;
            errno = EIO;
            return true;
        };
        const Status installed = detail::InstallFiles(m_install.Location(), files,
            detail::PlacingCalls {
                [&fails](const char* from, const char* to) { return fails() ? -1 : std::rename(from, to); },
                [&fails](int fd) { return fails() ? -1 : ::fsync(fd); },
            });
        // No rename or fsync goes through the injected calls after the one that failed.
        EXPECT_EQ(calls, failing + 1);
        EXPECT_EQ(installed.message(), steps[failing] + QStringLiteral(" could not be written: Input/output error"));
        ExpectOldProgramWhole();
        EXPECT_FALSE(QFileInfo::exists(Library("libadded.so")));
    }
}

TEST_F(ProgramInstallTest, ABackupThatCannotBeWrittenInstallsNothing)
{
    // A folder where a backup goes: the rename over it fails.
    const QString backup = BackupPath(Library("libledrook_online.so"));
    ASSERT_TRUE(QDir().mkpath(backup + QStringLiteral("/kept")));
    const Status installed = InstallFiles(m_install.Location(), NewFiles());
    // The failure names the backup path rather than the library, and the program stays as it was.
    EXPECT_EQ(installed.message(), backup + QStringLiteral(" could not be written: Is a directory"));
    ExpectOldProgramWhole();
}

TEST_F(ProgramInstallTest, OnlyExistingRegularFilesAreReplaced)
{
    const QString link = m_install.Location().libraryFolder + QStringLiteral("/link");
    ASSERT_TRUE(QFile::link(Program(), link));
    const QString folder = m_install.Location().libraryFolder;
    struct Case {
        InstallLocation location;
        QList<UpdateFile> files;
        QString message;
    };
    // Refused in turn: a missing program, a folder as the program, a link as the program, a
    // library that is a link (even one pointing to the program), no library folder, and an update
    // without its program entry.
    const std::array cases {
        Case { { folder + QStringLiteral("/missing"), folder }, NewFiles(), folder + QStringLiteral("/missing is no installed program") },
        Case { { folder, folder }, NewFiles(), folder + QStringLiteral(" is no installed program") },
        Case { { link, folder }, NewFiles(), link + QStringLiteral(" is no installed program") },
        Case { m_install.Location(), NewFiles({ { "lib/link", "x" } }), link + QStringLiteral(" is no file of the installed program") },
        Case { { Program(), QString() }, NewFiles(), QStringLiteral("the program's files cannot be told") },
        Case { m_install.Location(), NewFiles().mid(1), QStringLiteral("the program's files cannot be told") },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        EXPECT_EQ(InstallFiles(c.location, c.files).message(), c.message);
        ExpectOldProgramWhole();
        EXPECT_FALSE(QFileInfo::exists(BackupPath(Program())));
    }
}

TEST(BackupPathTest, TheOldFilesNameGainsPrevious)
{
    // _previous goes before the last extension, so .bin and .so stay at the end; a name without an
    // extension gets it appended.
    EXPECT_EQ(BackupPath(QStringLiteral("/opt/ledrook")), QStringLiteral("/opt/ledrook_previous"));
    EXPECT_EQ(BackupPath(QStringLiteral("/opt/Ledrook.bin")), QStringLiteral("/opt/Ledrook_previous.bin"));
    EXPECT_EQ(BackupPath(QStringLiteral("/usr/lib/ledrook/ledrook-window.so")),
        QStringLiteral("/usr/lib/ledrook/ledrook-window_previous.so"));
}

TEST(InstallLocationTest, EveryLibraryAnUpdateCarriesIsBesideTheEngine)
{
    // A library renamed in the build and not here would leave the old one beside a new program.
    const QString folder = EngineLibraryFolder();
    // The names are checked in the folder of the built engine library, so each name must match a
    // file the build leaves there.
    ASSERT_FALSE(folder.isEmpty());
    for (const char16_t* name : kUpdateLibraryNames) {
        const QString library = folder + u'/' + QString::fromUtf16(name);
        EXPECT_TRUE(QFileInfo(library).isFile()) << library.toStdString();
    }
}

} // namespace
} // namespace ledrook
