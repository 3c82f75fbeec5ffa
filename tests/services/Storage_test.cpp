/*
 * Checks TStorage, a store of named values kept in one INI file. AssignFile binds the file and
 * reads it into memory, Reload rereads it, and reads come from that copy. Each write rewrites the
 * whole file; when that fails it throws StorageWriteError naming the path and leaves both the old
 * file and the values in memory as they were. Plain keys sit in [main]. A list is stored as its
 * count in [main] and its lines, keyed by index, in [main_<key>]. Names match without regard to
 * letter case, and floats and dates use the regional format.
 */
#include "services/Storage.h"

#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <array>
#include <csignal>
#include <functional>
#include <sys/resource.h>
#include <unistd.h>

namespace ledrook {
namespace {

/// The file's bytes as a std::string, so that a mismatch prints as text.
std::string FileBytes(const QString& path)
{
    QFile file(path);
    // An empty string when the file cannot be opened, so a missing file and an empty one compare
    // the same.
    return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string();
}

void WriteFileBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // A failed ASSERT in a void helper ends only this helper, not the test that called it.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

/// The message of the StorageWriteError that `write` throws; empty when it throws none.
QString WriteErrorOf(const std::function<void()>& write)
{
    // Exceptions of other types pass through to the test.
    try {
        write();
    } catch (const StorageWriteError& error) {
        return error.message();
    }
    return QString();
}

/// Files cannot grow beyond `bytes` while it lives, as on a full disk; root is no exception.
class ScopedFileSizeLimit {
public:
    // The old limit and SIGXFSZ handler are saved first. The signal is ignored because a write
    // past the limit would otherwise end the process; with it ignored, the write fails instead.
    // Only the soft limit changes.
    explicit ScopedFileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &m_saved);
        m_savedHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_saved;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~ScopedFileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_saved);
        std::signal(SIGXFSZ, m_savedHandler);
    }
    // Not copyable, since each copy would restore the saved limit and handler again when
    // destroyed.
    ScopedFileSizeLimit(const ScopedFileSizeLimit&) = delete;
    ScopedFileSizeLimit& operator=(const ScopedFileSizeLimit&) = delete;

private:
    rlimit m_saved {};
    void (*m_savedHandler)(int) = nullptr;
};

class StorageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        // Each test gets its own temporary folder, so the file starts out absent.
        m_path = m_dir.filePath(QStringLiteral("Ledrook.ini"));
    }
    /// A store on a file that already holds `bytes`.
    void AssignWithContent(const QByteArray& bytes)
    {
        WriteFileBytes(m_path, bytes);
        m_storage.AssignFile(m_path);
    }

    QTemporaryDir m_dir;
    QString m_path;
    TStorage m_storage;
};

TEST_F(StorageTest, WithoutFileReadsDefaultsAndWritesNothing)
{
    // Without AssignFile, writes go nowhere; nothing is kept in memory either, as the reads below
    // show.
    m_storage.WriteString(QStringLiteral("language"), QStringLiteral("de"));
    m_storage.WriteStringList(QStringLiteral("payeemapping"), { QStringLiteral("a") });
    EXPECT_EQ(m_storage.ReadString(QStringLiteral("language"), QStringLiteral("en")), QStringLiteral("en"));
    EXPECT_FALSE(m_storage.ValueStored(QStringLiteral("language")));
    QStringList lines { QStringLiteral("kept") };
    // Without a file, a list read leaves the list untouched; with a file, a missing list empties
    // it, as the list tests show.
    m_storage.ReadStringList(QStringLiteral("payeemapping"), lines);
    EXPECT_EQ(lines, QStringList { QStringLiteral("kept") });
    // No file was created in the folder.
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files), QStringList());
    EXPECT_EQ(m_storage.StorageFolder(), QString());
}

TEST_F(StorageTest, FirstWriteCreatesTheFileInItsLayout)
{
    // Assigning a file that does not exist creates nothing until the first write.
    m_storage.AssignFile(m_path);
    EXPECT_FALSE(QFile::exists(m_path));
    EXPECT_EQ(m_storage.StorageFolder(), m_dir.path() + u'/');

    m_storage.WriteString(QStringLiteral("language"), QStringLiteral("de"));
    m_storage.WriteStringList(
        QStringLiteral("payeemapping"), { QStringLiteral("ACME=Acme Inc"), QStringLiteral("Z\u00fcrich") });
    m_storage.WriteInteger(QStringLiteral("formtop"), -5);
    m_storage.WriteBoolean(QStringLiteral("OpenAfterSave"), true);
    // Keys keep their write order and the list's count sits among them. A boolean is written as 1,
    // the list's section follows after two empty lines, and text is written as UTF-8.
    EXPECT_EQ(FileBytes(m_path),
        std::string("[main]\n"
                    "language=de\n"
                    "payeemapping=2\n"
                    "formtop=-5\n"
                    "OpenAfterSave=1\n"
                    "\n\n"
                    "[main_payeemapping]\n"
                    "0=ACME=Acme Inc\n"
                    "1=Z\xc3\xbcrich\n"));
    // Only the settings file is in the folder, with nothing left beside it.
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files), QStringList { QStringLiteral("Ledrook.ini") });
}

TEST_F(StorageTest, KeysAndSectionsIgnoreLetterCase)
{
    AssignWithContent("[MAIN]\nLanguage=de\n");
    EXPECT_EQ(m_storage.ReadString(QStringLiteral("LANGUAGE"), QString()), QStringLiteral("de"));
    m_storage.WriteString(QStringLiteral("language"), QStringLiteral("fr"));
    // The write finds the existing key and keeps the file's spelling of both section and key.
    EXPECT_EQ(FileBytes(m_path), std::string("[MAIN]\nLanguage=fr\n"));
}

// A value must read the same before and after the file is reread, as after a restart.
TEST_F(StorageTest, ValuesReadAsTheFileGivesThemBack)
{
    struct Case {
        const char16_t* written;
        const char16_t* read;
    };
    constexpr std::array cases {
        Case { u"  padded \t", u"padded" }, Case { u"\"quoted\"", u"quoted" },
        Case { u"'single'", u"single" }, Case { u" \" inner blanks \" ", u" inner blanks " },
        Case { u"\"mixed'", u"\"mixed'" }, Case { u"\"", u"\"" }, Case { u"a \"b\"", u"a \"b\"" },
        Case { u"first\nsecond=2", u"first" }, // a line break must not start a key of its own
        Case { u"first\r\n[main_x]", u"first" }, Case { u"Z\u00fcrich \u20ac", u"Z\u00fcrich \u20ac" },
        Case { u"", u"" }, Case { u"x=y;z # not a comment", u"x=y;z # not a comment" },
        Case { u";starts like a comment", u";starts like a comment" }, Case { u"<<<END", u"<<<END" },
        Case { u" \uFEFFmark", u"\uFEFFmark" }, // a value may begin with a byte-order mark
    };
    m_storage.AssignFile(m_path);
    // Blanks around a value are dropped, and one pair of matching quotes is taken off while what
    // is inside stays. Mismatched or single quotes stay, and a value stops at its first line
    // break. Semicolons, #, = and <<< have no special meaning inside a value.
    for (const Case& c : cases) {
        const QString written = QStringView(c.written).toString();
        SCOPED_TRACE(written.toStdString());
        m_storage.WriteString(QStringLiteral("value"), written);
        // Read back straight after the write, the value already equals what the file gives back,
        // so memory never holds a value the file could not reproduce.
        EXPECT_EQ(m_storage.ReadString(QStringLiteral("value"), QStringLiteral("none")),
            QStringView(c.read).toString());
        m_storage.Reload();
        EXPECT_EQ(m_storage.ReadString(QStringLiteral("value"), QStringLiteral("none")),
            QStringView(c.read).toString());
        // The text after a line break did not become a key of its own.
        EXPECT_FALSE(m_storage.ValueStored(QStringLiteral("second")));
    }
}

TEST_F(StorageTest, ValuesLongerThan2047CharactersAreKept)
{
    // 5003 characters, which take 10003 bytes in UTF-8.
    const QString value = QString(5000, u'\u00e9') + QStringLiteral("end");
    m_storage.AssignFile(m_path);
    m_storage.WriteString(QStringLiteral("long"), value);
    m_storage.Reload();
    EXPECT_EQ(m_storage.ReadString(QStringLiteral("long"), QString()), value);
}

TEST_F(StorageTest, IntegersAndBooleansFromHandEditedText)
{
    struct Case {
        const char* stored;
        int integer; // read with default 7
        bool boolean; // read with default true
    };
    // An integer is decimal or 0x/0X hex, with blanks around it allowed; anything else, an empty
    // value or a number beyond int gives the default 7. A boolean is false only for a value that
    // reads as 0, and it takes the default true wherever no integer reads.
    constexpr std::array cases {
        Case { "2", 2, true },
        Case { "0", 0, false },
        Case { "-1", -1, true },
        Case { " 42 ", 42, true },
        Case { "0x1F", 31, true },
        Case { "0X1f", 31, true },
        Case { "0x0", 0, false },
        Case { "0x", 7, true },
        Case { "abc", 7, true },
        Case { "1.5", 7, true },
        Case { "", 7, true },
        Case { "99999999999", 7, true },
    };
    QByteArray file("[main]\n");
    // Keys are written as k0, k1 and so on but read as K0, K1, so every read here also depends on
    // letter case not mattering.
    for (size_t i = 0; i < cases.size(); ++i)
        file += "k" + QByteArray::number(i) + "=" + cases[i].stored + "\n";
    AssignWithContent(file);
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].stored);
        const QString key = QStringLiteral("K%1").arg(i);
        EXPECT_EQ(m_storage.ReadInteger(key, 7), cases[i].integer);
        EXPECT_EQ(m_storage.ReadBoolean(key, true), cases[i].boolean);
    }
    EXPECT_EQ(m_storage.ReadInteger(QStringLiteral("missing"), 7), 7);
    EXPECT_TRUE(m_storage.ReadBoolean(QStringLiteral("missing"), true));
}

TEST_F(StorageTest, FloatsAndDatesFollowTheRegionalSettings)
{
    // German settings use a comma as the decimal point and day.month.year dates.
    ScopedRegionalSettings regional(test::GermanRegional());
    m_storage.AssignFile(m_path);
    m_storage.WriteFloat(QStringLiteral("rate"), -1234.5);
    // The 0.75 of a day is dropped: only the date is written and read back.
    m_storage.WriteDate(QStringLiteral("day"), EncodeDate(2024, 3, 9) + 0.75);
    EXPECT_EQ(m_storage.ReadString(QStringLiteral("rate"), QString()), QStringLiteral("-1234,5"));
    EXPECT_EQ(m_storage.ReadString(QStringLiteral("day"), QString()), QStringLiteral("09.03.2024"));
    m_storage.Reload();
    EXPECT_EQ(m_storage.ReadFloat(QStringLiteral("rate"), 0.0), -1234.5);
    EXPECT_EQ(m_storage.ReadDate(QStringLiteral("day"), kNoDate), EncodeDate(2024, 3, 9));

    // Under German settings, text, a point as the decimal separator, 31 February and an empty
    // value are all refused, and each read gives its default.
    for (const char16_t* stored : { u"abc", u"1.5", u"31.02.2024", u"" }) {
        SCOPED_TRACE(QString::fromUtf16(stored).toStdString());
        m_storage.WriteString(QStringLiteral("bad"), QString::fromUtf16(stored));
        EXPECT_EQ(m_storage.ReadFloat(QStringLiteral("bad"), 2.5), 2.5);
        EXPECT_EQ(m_storage.ReadDate(QStringLiteral("bad"), 3.0), 3.0);
    }
}

TEST_F(StorageTest, DatesKeepTheirCenturyUnderATwoDigitYearFormat)
{
    RegionalSettings us = test::UsRegional();
    us.shortDateFormat = QStringLiteral("M/d/yy");
    ScopedRegionalSettings regional(us);
    m_storage.AssignFile(m_path);
    // Four-digit years are written even though the format has two digits, so 1901 and 2199 come
    // back in their own century.
    for (const TDate day : { EncodeDate(1901, 7, 4), EncodeDate(2024, 12, 31), EncodeDate(2199, 1, 1) }) {
        m_storage.WriteDate(QStringLiteral("day"), day);
        EXPECT_EQ(m_storage.ReadDate(QStringLiteral("day"), kNoDate), day);
    }
    // The last date written, 1 January 2199.
    EXPECT_EQ(m_storage.ReadString(QStringLiteral("day"), QString()), QStringLiteral("1/1/2199"));
}

TEST_F(StorageTest, ListsDropHolesEmptyLinesAndStrayKeys)
{
    AssignWithContent("[main]\n"
                      "rules=3\n"
                      "huge=2000000000\n"
                      "[main_rules]\n"
                      "2=third\n"
                      "0=first\n"
                      "01=not a line index\n"
                      "-1=negative\n"
                      "3=beyond the count\n"
                      "[main_huge]\n"
                      "0=\n"
                      "1=  \n"
                      "5=five\n");
    QStringList lines;
    m_storage.ReadStringList(QStringLiteral("rules"), lines);
    EXPECT_EQ(lines, (QStringList { QStringLiteral("first"), QStringLiteral("third") }));
    m_storage.ReadStringList(QStringLiteral("huge"), lines);
    EXPECT_EQ(lines, QStringList { QStringLiteral("five") });
    // A list with no count in the file empties the list passed in.
    m_storage.ReadStringList(QStringLiteral("missing"), lines);
    EXPECT_EQ(lines, QStringList());
}

TEST_F(StorageTest, StoringAListReplacesItWhole)
{
    m_storage.AssignFile(m_path);
    m_storage.WriteString(QStringLiteral("language"), QStringLiteral("de"));
    m_storage.WriteStringList(
        QStringLiteral("rules"), { QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c") });
    m_storage.WriteStringList(QStringLiteral("rules"), { QStringLiteral("x") });
    EXPECT_EQ(FileBytes(m_path), std::string("[main]\nlanguage=de\nrules=1\n\n\n[main_rules]\n0=x\n"));

    // An empty list removes both the count and its section.
    m_storage.WriteStringList(QStringLiteral("rules"), {});
    EXPECT_EQ(FileBytes(m_path), std::string("[main]\nlanguage=de\n"));
    EXPECT_FALSE(m_storage.ValueStored(QStringLiteral("rules")));
    QStringList lines { QStringLiteral("old") };
    m_storage.ReadStringList(QStringLiteral("rules"), lines);
    EXPECT_EQ(lines, QStringList());
}

TEST_F(StorageTest, DeleteValueRemovesTheKey)
{
    m_storage.AssignFile(m_path);
    // Deleting a key that is not there writes nothing.
    m_storage.DeleteValue(QStringLiteral("CurrentProfile"));
    EXPECT_FALSE(QFile::exists(m_path)); // nothing to delete: the file is not created

    m_storage.WriteString(QStringLiteral("CurrentProfile"), QStringLiteral("Bank"));
    m_storage.WriteString(QStringLiteral("language"), QStringLiteral("de"));
    EXPECT_TRUE(m_storage.ValueStored(QStringLiteral("currentprofile")));
    // The key is found in any letter case and removed from the file.
    m_storage.DeleteValue(QStringLiteral("CURRENTPROFILE"));
    EXPECT_FALSE(m_storage.ValueStored(QStringLiteral("CurrentProfile")));
    EXPECT_EQ(FileBytes(m_path), std::string("[main]\nlanguage=de\n"));
}

TEST_F(StorageTest, ReloadAndAssignFileReadTheFileAnew)
{
    AssignWithContent("[main]\nlanguage=de\n");
    WriteFileBytes(m_path, "[main]\nlanguage=fr\n");
    // Reads come from the copy taken at AssignFile, so the change on disk shows only after Reload.
    EXPECT_EQ(m_storage.ReadString(QStringLiteral("language"), QString()), QStringLiteral("de"));
    m_storage.Reload();
    EXPECT_EQ(m_storage.ReadString(QStringLiteral("language"), QString()), QStringLiteral("fr"));

    const QString other = m_dir.filePath(QStringLiteral("other.ini"));
    m_storage.AssignFile(other);
    EXPECT_EQ(m_storage.FileName(), other);
    // Assigning another file drops the values of the first; the new file does not exist yet.
    EXPECT_FALSE(m_storage.ValueStored(QStringLiteral("language")));
    // An empty name detaches the store, so the write below reaches no file.
    m_storage.AssignFile(QString());
    m_storage.WriteString(QStringLiteral("language"), QStringLiteral("it"));
    EXPECT_FALSE(QFile::exists(other));
}

TEST_F(StorageTest, FailedWriteNamesTheFileAndKeepsReadsWithTheFile)
{
    ASSERT_TRUE(QDir().mkdir(m_path)); // a folder where the file should be: the rename fails
    m_storage.AssignFile(m_path);
    EXPECT_EQ(WriteErrorOf([&] { m_storage.WriteString(QStringLiteral("language"), QStringLiteral("de")); }),
        QStringLiteral("Unable to write to ") + m_path);
    // A failed write does not keep the value in memory either.
    EXPECT_FALSE(m_storage.ValueStored(QStringLiteral("language")));
    // List writes throw the same error.
    EXPECT_EQ(
        WriteErrorOf([&] { m_storage.WriteStringList(QStringLiteral("rules"), { QStringLiteral("a") }); }),
        QStringLiteral("Unable to write to ") + m_path);
}

TEST_F(StorageTest, FullDiskLeavesTheOldFileWhole)
{
    m_storage.AssignFile(m_path);
    m_storage.WriteString(QStringLiteral("language"), QStringLiteral("de"));
    const std::string before = FileBytes(m_path);
    QString error;
    {
        // 1024 bytes is less than the 4096 characters the write needs, so the new file cannot be
        // written in full.
        ScopedFileSizeLimit fullDisk(1024);
        error = WriteErrorOf([&] { m_storage.WriteString(QStringLiteral("big"), QString(4096, u'x')); });
    }
    EXPECT_EQ(error, QStringLiteral("Unable to write to ") + m_path);
    // The old file is unchanged, and no partly written file is left beside it.
    EXPECT_EQ(FileBytes(m_path), before);
    EXPECT_FALSE(m_storage.ValueStored(QStringLiteral("big")));
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files), QStringList { QStringLiteral("Ledrook.ini") });

    m_storage.WriteString(QStringLiteral("language"), QStringLiteral("fr")); // the store still works
    EXPECT_EQ(FileBytes(m_path), std::string("[main]\nlanguage=fr\n"));
}

TEST_F(StorageTest, ReadOnlyFolderAndUnreadableFileRefuseWrites)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "root ignores file permissions";
    AssignWithContent("[main]\nlanguage=de\n");
    // Without write permission on the folder the file cannot be replaced; the permission is given
    // back before the checks so the temporary folder can be removed.
    QFile::setPermissions(m_dir.path(), QFile::ReadOwner | QFile::ExeOwner);
    const QString folderError
        = WriteErrorOf([&] { m_storage.WriteString(QStringLiteral("language"), QStringLiteral("fr")); });
    QFile::setPermissions(m_dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_EQ(folderError, QStringLiteral("Unable to write to ") + m_path);
    // The failed write left the old value in memory.
    EXPECT_EQ(m_storage.ReadString(QStringLiteral("language"), QString()), QStringLiteral("de"));

    QFile::setPermissions(m_path, QFile::WriteOwner); // a file we cannot read is never replaced
    // Rewriting after a failed read would replace the file with only the new key; the test expects
    // the throw and the old bytes instead.
    m_storage.Reload();
    const QString fileError
        = WriteErrorOf([&] { m_storage.WriteString(QStringLiteral("other"), QStringLiteral("x")); });
    // Read permission is given back before the file's bytes are compared.
    QFile::setPermissions(m_path, QFile::ReadOwner | QFile::WriteOwner);
    EXPECT_EQ(fileError, QStringLiteral("Unable to write to ") + m_path);
    EXPECT_EQ(FileBytes(m_path), std::string("[main]\nlanguage=de\n"));
}

} // namespace
} // namespace ledrook
