/*
 * Checks ExtractUpdateFiles, which takes the bytes of an update archive and returns the program
 * and the library files as UpdateFile values, or a failure message. Archives are built with
 * MakeZip from the entry set of UpdateEntries: the program followed by three libraries, each
 * library holding new plus its own name. One test varies how the archive's paths were written,
 * another lists archives that must be refused, and a third damages stored data.
 */
#include "services/UpdateArchive.h"

#include "support/TestSupport.h"
#include "support/UpdateFixtures.h"

#include <gtest/gtest.h>

#include <array>

namespace ledrook {
namespace {

using test::MakeZip;
using test::UpdateEntries;
using test::ZipEntry;

/// The names and bytes of `files`, the library folder's marked "lib/".
QStringList Describe(const QList<UpdateFile>& files)
{
    QStringList described;
    for (const UpdateFile& file : files) {
        // Library files get a lib/ prefix, so the expected lists show where each file goes.
        described.append((file.place == UpdateFile::Place::Library ? QStringLiteral("lib/") : QString()) + file.name
            + u'=' + QString::fromUtf8(file.bytes));
    }
    return described;
}

TEST(UpdateArchiveTest, TheProgramsFilesAreFoundByTheirNamesWhereverTheArchiveWasMade)
{
    // Each case writes the program and library folder as another system might: another case, a
    // leading slash, backslashes or a drive letter, stored or compressed.
    struct Case {
        const char* program;
        const char* libraryFolder;
        bool stored;
    };
    const std::array cases {
        Case { "ledrook", "lib/", false },
        Case { "Ledrook", "LIB/", true },
        Case { "/ledrook", "/lib/", false },
        Case { "\\LEDROOK", "\\lib\\", false },
        Case { "C:\\ledrook", "C:\\Lib\\", true },
        Case { "c:/ledrook", "c:/lib/", false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.program);
        // notes.txt and the bare lib/ folder entry are extra and must not show up in the result.
        QList<ZipEntry> entries { { "notes.txt", "x" }, { "lib/", {} } };
        for (const ZipEntry& entry : UpdateEntries("program")) {
            const bool library = entry.name.startsWith(u"lib/");
            // Library entries keep their file name after the four characters of lib/ and move into
            // the case's folder; the program entry takes the case's name.
            entries.append({ library ? QString::fromLatin1(c.libraryFolder) + entry.name.mid(4) : QString::fromLatin1(c.program),
                entry.content, c.stored });
        }
        // A library outside the standard set is still taken, as any file in the library folder is.
        entries.append({ QString::fromLatin1(c.libraryFolder) + QStringLiteral("libnew.so"), "added" });
        const Result<QList<UpdateFile>> extracted = ExtractUpdateFiles(MakeZip(entries));
        ASSERT_TRUE(extracted.ok()) << extracted.message().toStdString();
        // Names come out normalised: ledrook, and lib/ followed by the library's own name.
        EXPECT_EQ(Describe(extracted.value()),
            (QStringList { "ledrook=program", "lib/libledrook_engine.so=new libledrook_engine.so",
                "lib/libledrook_online.so=new libledrook_online.so", "lib/ledrook-window.so=new ledrook-window.so",
                "lib/libnew.so=added" }));
    }
}

TEST(UpdateArchiveTest, RefusesArchivesThatDoNotHoldTheWholeProgram)
{
    // A 5000-byte program makes the size cases below easy to count.
    const QList<ZipEntry> whole = UpdateEntries(QByteArray(5000, 'p'));
    const QByteArray good = MakeZip(whole);
    // whole.mid(1) drops the program, and whole.mid(0, 3) drops the last library,
    // ledrook-window.so. A second copy is caught whatever its case or separators.
    struct Case {
        const char* what;
        QByteArray bytes;
        qint64 cap;
        const char* message;
    };
    const std::array cases {
        Case { "no program", MakeZip(whole.mid(1)), kMaxUpdateFilesBytes, "the update archive does not hold ledrook" },
        Case { "the program in a folder", MakeZip(QList<ZipEntry> { { "bin/ledrook", "x" } } + whole.mid(1)),
            kMaxUpdateFilesBytes, "the update archive does not hold ledrook" },
        Case { "a library missing", MakeZip(whole.mid(0, 3)), kMaxUpdateFilesBytes,
            "the update archive does not hold lib/ledrook-window.so" },
        Case { "the program twice", MakeZip(whole + QList<ZipEntry> { { "LEDROOK", "y" } }), kMaxUpdateFilesBytes,
            "the update archive holds ledrook twice" },
        Case { "a library twice", MakeZip(whole + QList<ZipEntry> { { "\\lib\\libledrook_engine.so", "y" } }),
            kMaxUpdateFilesBytes, "the update archive holds lib/libledrook_engine.so twice" },
        Case { "a name out of the library folder", MakeZip(whole + QList<ZipEntry> { { "lib/../../etc/x", "y" } }),
            kMaxUpdateFilesBytes, "the update archive holds an unusable name: lib/../../etc/x" },
        Case { "a hidden name", MakeZip(whole + QList<ZipEntry> { { "lib/.ledrook-install-AAAAAA", "y" } }),
            kMaxUpdateFilesBytes, "the update archive holds an unusable name: lib/.ledrook-install-AAAAAA" },
        Case { "not an archive", QByteArray("PK\x03\x04 not really"), kMaxUpdateFilesBytes,
            "the update archive cannot be read" },
        Case { "empty", QByteArray(), kMaxUpdateFilesBytes, "the update archive does not hold ledrook" },
        Case { "cut short", good.left(good.size() / 2), kMaxUpdateFilesBytes, "the update archive cannot be read" },
        Case { "over the cap, all files together", good, 5050, "the update archive's files are too large" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Result<QList<UpdateFile>> extracted = ExtractUpdateFiles(c.bytes, c.cap);
        EXPECT_FALSE(extracted.ok());
        EXPECT_EQ(extracted.message(), QString::fromLatin1(c.message));
    }
    // The cap covers all extracted files together. The 5000-byte program plus new
    // libledrook_engine.so (24), new libledrook_online.so (24) and new ledrook-window.so (21) make
    // 5069, so 5069 passes and 5068 fails.
    const qint64 exact = 5000 + 3 * 4 + 20 + 20 + 17; // "new " and each name
    EXPECT_TRUE(ExtractUpdateFiles(good, exact).ok());
    EXPECT_FALSE(ExtractUpdateFiles(good, exact - 1).ok());
}

TEST(UpdateArchiveTest, ADamagedEntryGivesNoProgram)
{
    QList<ZipEntry> entries = UpdateEntries(QByteArray(20000, 'q'));
    // Stored, so the content lies in the archive as plain bytes and can be found and altered.
    entries.front().stored = true;
    QByteArray bytes = MakeZip(entries);
    // Finds a run of the program's bytes inside the stored data.
    const qsizetype data = bytes.indexOf(QByteArray(100, 'q'));
    ASSERT_GT(data, 0);
    bytes[data + 50] = 'X'; // the stored content no longer matches its checksum
    // The mismatch shows up on extraction as damage, not as an unreadable archive.
    const Result<QList<UpdateFile>> extracted = ExtractUpdateFiles(bytes);
    EXPECT_FALSE(extracted.ok());
    EXPECT_EQ(extracted.message(), QStringLiteral("the update archive is damaged"));
}

} // namespace
} // namespace ledrook
