// Runs the ledrook program as a user would, on small statement files, and compares the IIF
// bytes it writes with golden files (regenerate with LEDROOK_UPDATE_GOLDEN=1).

#include "app/MemoryPolicy.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStringEncoder>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

#include <link.h>

namespace ledrook {
namespace {

// exitCode stays -1 when the process crashed or was killed, so that case is never taken for a real
// status. errors holds everything written to standard error.
struct RunResult {
    int exitCode = -1;
    QString errors;
};

class EndToEndTest : public ::testing::Test {
protected:
    // Sends the program's settings to a temporary home through HOME and XDG_CONFIG_HOME and fixes
    // its locale through LC_ALL and LANG, so the user's machine cannot change the results.
    QProcessEnvironment Environment(const QString& locale = QStringLiteral("en_US.UTF-8")) const
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), m_home.path());
        environment.insert(QStringLiteral("HOME"), m_home.path());
        environment.insert(QStringLiteral("LC_ALL"), locale);
        environment.insert(QStringLiteral("LANG"), locale);
        // A conversion without window needs no display; a start that would open one says so.
        for (const char* display : { "DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM" })
            environment.remove(QString::fromLatin1(display));
        return environment;
    }
    /// Runs the program with `arguments`; with a `launcher`, runs the launcher with its arguments
    /// and the program's path before them.
    RunResult Ledrook(const QStringList& arguments, const QString& locale = QStringLiteral("en_US.UTF-8"),
        const QProcessEnvironment& extra = {}, const QStringList& launcher = {})
    {
        QProcess process;
        QProcessEnvironment environment = Environment(locale);
        // Entries in extra override those of the base environment with the same name.
        for (const QString& name : extra.keys())
            environment.insert(name, extra.value(name));
        process.setProcessEnvironment(environment);
        const QString program = QStringLiteral(LEDROOK_BINARY_DIR "/ledrook");
        if (launcher.isEmpty())
            process.start(program, arguments);
        else
            process.start(launcher.first(), launcher.mid(1) + QStringList { program } + arguments);
        // Closing the write channel means a program that reads standard input sees its end at once
        // instead of waiting.
        process.closeWriteChannel();
        // Waits up to 60 seconds. A run that is still going counts as a failure, and the result
        // that follows is whatever was read by then.
        EXPECT_TRUE(process.waitForFinished(60000)) << "ledrook did not finish";
        return { process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardError()) };
    }

    static QString Input(const QString& name)
    {
        return test::FixturePath(QStringLiteral("app/data/") + name);
    }
    QString Output(const QString& name) const { return m_work.filePath(name); }
    // Lies under the temporary home, so WriteSettings and WriteProfile reach the program without
    // touching any real settings.
    QString SettingsFolder() const { return m_home.path() + QStringLiteral("/Quorvane"); }

    void WriteFile(const QString& path, const QByteArray& bytes)
    {
        // Creates missing parent folders first, such as the profiles subfolder, so that
        // WriteProfile works on a fresh home.
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        // A failing ASSERT here leaves only this helper. The calling test goes on and fails later
        // on what it expected the file to hold.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    void WriteSettings(const QByteArray& ini)
    {
        WriteFile(SettingsFolder() + QStringLiteral("/Ledrook.ini"), ini);
    }
    void WriteProfile(const QString& name, const QByteArray& lines)
    {
        WriteFile(
            SettingsFolder() + QStringLiteral("/CSV Mappings/") + name + QStringLiteral(".csvmap"), lines);
    }

    QByteArray OutputBytes(const QString& name) const
    {
        QFile file(Output(name));
        // A missing output reads as empty bytes, so a test can check a part's absence without
        // first testing whether the file exists.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir m_home;
    QTemporaryDir m_work;
};

// Covers a comma CSV, a semicolon CSV with decimal commas under a German locale, a text file and
// both workbook formats. Each output must match its golden file byte for byte.
TEST_F(EndToEndTest, ConvertsEachKindOfStatementFile)
{
    struct Case {
        const char* input;
        const char* golden;
        const char* locale;
    };
    constexpr std::array cases {
        Case { "preamble-us.csv", "preamble-us.iif", "en_US.UTF-8" },
        Case { "girokonto-de.csv", "girokonto-de.iif", "de_DE.UTF-8" }, // ";" and decimal commas
        Case { "card.txt", "card.iif", "en_US.UTF-8" },
        Case { "statement.xls", "statement-xls.iif", "en_US.UTF-8" },
        Case { "statement.xlsx", "statement-xlsx.iif", "en_US.UTF-8" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        const QString out = Output(QString::fromLatin1(c.golden));
        const RunResult run
            = Ledrook({ Input(QString::fromLatin1(c.input)), out }, QString::fromLatin1(c.locale));
        EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
        EXPECT_TRUE(test::MatchesGolden(OutputBytes(QString::fromLatin1(c.golden)),
            QStringLiteral("app/golden/") + QString::fromLatin1(c.golden)));
    }
}

TEST_F(EndToEndTest, AccumulatesInputsInOrderAndNamesTheUnreadOnes)
{
    // As a copy with a missing source: the others are converted, and the status says not all were.
    const QString damaged = Output(QStringLiteral("damaged.xlsx"));
    WriteFile(damaged, "not a workbook");
    // The last argument is the output and every argument before it is an input. The two readable
    // statements are written in argument order even though two inputs fail, and the status is 1.
    const RunResult run = Ledrook({ Input(QStringLiteral("preamble-us.csv")), Output(QStringLiteral("missing.csv")),
        damaged, Input(QStringLiteral("second-month.csv")), Output(QStringLiteral("two.iif")) });
    EXPECT_EQ(run.exitCode, 1) << run.errors.toStdString();
    EXPECT_TRUE(test::MatchesGolden(
        OutputBytes(QStringLiteral("two.iif")), QStringLiteral("app/golden/two-files.iif")));
    EXPECT_TRUE(run.errors.contains(Output(QStringLiteral("missing.csv")) + QStringLiteral(" does not exist.")))
        << run.errors.toStdString();
    EXPECT_TRUE(run.errors.contains(damaged + QStringLiteral(" was not read: "))) << run.errors.toStdString();
    // The file errors must not send the user to the clipboard.
    EXPECT_FALSE(run.errors.contains(QStringLiteral("clipboard"))) << run.errors.toStdString();
}

TEST_F(EndToEndTest, ManyRowsNotReadCompletelyAreCountedAfterTheFirstFew)
{
    QByteArray statement = "Date,Description,Amount\n01/13/2024,SHOP,-4.00\n";
    for (int i = 0; i < 25; ++i)
        statement += "soon,PENDING,-3.00\n";
    const QString input = Output(QStringLiteral("many.csv"));
    WriteFile(input, statement);
    const RunResult run = Ledrook({ input, Output(QStringLiteral("many.iif")) });
    EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
    EXPECT_TRUE(run.errors.contains(input + QStringLiteral(", line 22: no readable date"))) << run.errors.toStdString();
    EXPECT_FALSE(run.errors.contains(input + QStringLiteral(", line 23:"))) << run.errors.toStdString();
    EXPECT_TRUE(run.errors.contains(input + QStringLiteral(": 5 more rows are not converted for the same reasons.")))
        << run.errors.toStdString();
}

TEST_F(EndToEndTest, BlankLinesAboveTheTableCountInTheLineNumbers)
{
    const QString input = Output(QStringLiteral("blanks.csv"));
    WriteFile(input, "\n \nDate,Description,Amount\n01/13/2024,SHOP,-4.00\nsoon,PENDING,-3.00\n");
    const RunResult run = Ledrook({ input, Output(QStringLiteral("blanks.iif")) });
    EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
    EXPECT_TRUE(run.errors.contains(input + QStringLiteral(", line 5: no readable date"))) << run.errors.toStdString();
}

TEST_F(EndToEndTest, RowsNotReadCompletelyAreNamedWithTheirFileLines)
{
    // A memo broken over two lines comes first, so the line of a row is not its position.
    const QString input = Output(QStringLiteral("rows.csv"));
    WriteFile(input,
        "Date,Description,Amount\n01/13/2024,\"FIRST\nHALF\",12.50\nsoon,PENDING,-3.00\n"
        "01/15/2024,CAFE,n/a\n01/16/2024,SHOP,-4.00\n");
    const RunResult run = Ledrook({ input, Output(QStringLiteral("rows.iif")) });
    EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
    EXPECT_TRUE(run.errors.contains(input + QStringLiteral(", line 4: no readable date"))) << run.errors.toStdString();
    EXPECT_TRUE(run.errors.contains(input + QStringLiteral(", line 5: a money cell holds no amount")))
        << run.errors.toStdString();
    const QByteArray iif = OutputBytes(QStringLiteral("rows.iif"));
    EXPECT_TRUE(iif.contains("SHOP"));
    EXPECT_FALSE(iif.contains("CAFE"));
    EXPECT_FALSE(iif.contains("PENDING"));
}

// A row with a stray quote looked short beside rows that quote their commas, and swallowed the
// complete record after it, which vanished without a word.
TEST_F(EndToEndTest, AStrayQuoteSwallowsNoRecordAndEveryJoinedLineIsNamed)
{
    const QString input = Output(QStringLiteral("quotes.csv"));
    WriteFile(input,
        "Date,Description,Amount\n01/05/2024,\"AMAZON, INC\",-45.00\n01/06/2024,TV 55\" LED,-499.00\n"
        "01/07/2024,PAYROLL,1200.00\n01/08/2024,\"SHOP, LTD\nLONDON\",-12.00\n01/09/2024,\"CAFE, BAR\",-3.00\n");
    const RunResult run = Ledrook({ input, Output(QStringLiteral("quotes.iif")) });
    EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
    const QByteArray iif = OutputBytes(QStringLiteral("quotes.iif"));
    // The leading tab anchors each amount to the start of an IIF field, so "-45.00" cannot match
    // inside a longer number.
    for (const char* amount : { "\t-45.00", "\t-499.00", "\t1200.00", "\t-12.00", "\t-3.00" })
        EXPECT_TRUE(iif.contains(amount)) << amount;
    EXPECT_TRUE(run.errors.contains(input + QStringLiteral(", line 5: lines 5 to 6 joined into one row by a quote that spans them.")))
        << run.errors.toStdString();
    EXPECT_FALSE(run.errors.contains(input + QStringLiteral(", line 3:"))) << run.errors.toStdString();
}

TEST_F(EndToEndTest, TheStoredCurrentProfileIsNamedWhenUsed)
{
    // Profile lines are written as KEY=value pairs ending in CRLF, in the file name.csvmap under
    // the profiles folder.
    WriteProfile(QStringLiteral("Utility Bank"),
        "DATE=Date\r\nNAME=Description\r\nAMOUNT=Amount\r\nHASHEADER=1\r\n"
        "STARTLINE=1\r\nFIELDSEPARATOR=,\r\n");
    // Makes "Utility Bank" the stored current profile, so a run with no profile argument uses it
    // and says so.
    WriteSettings("[main]\r\nCurrentProfile=Utility Bank\r\n");
    const RunResult run = Ledrook({ Input(QStringLiteral("second-month.csv")), Output(QStringLiteral("p.iif")) });
    EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
    EXPECT_TRUE(run.errors.contains(QStringLiteral("current profile \"Utility Bank\""))) << run.errors.toStdString();
    EXPECT_TRUE(
        test::MatchesGolden(OutputBytes(QStringLiteral("p.iif")), QStringLiteral("app/golden/profile.iif")));

    // Named as the first argument, it needs no word.
    const RunResult named = Ledrook({ QStringLiteral("Utility Bank"), Input(QStringLiteral("second-month.csv")),
        Output(QStringLiteral("q.iif")) });
    EXPECT_EQ(named.exitCode, 0);
    EXPECT_FALSE(named.errors.contains(QStringLiteral("current profile"))) << named.errors.toStdString();
}

TEST_F(EndToEndTest, ProfileNamedFirstReadsTheStatement)
{
    // The profile takes the description as the payee and leaves the memo empty.
    WriteProfile(QStringLiteral("Utility Bank"),
        "DATE=Date\r\nNAME=Description\r\nAMOUNT=Amount\r\nHASHEADER=1\r\n"
        "STARTLINE=1\r\nFIELDSEPARATOR=,\r\n");
    const RunResult run = Ledrook({ QStringLiteral("Utility Bank"), Input(QStringLiteral("second-month.csv")),
        Output(QStringLiteral("p.iif")) });
    EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
    EXPECT_TRUE(
        test::MatchesGolden(OutputBytes(QStringLiteral("p.iif")), QStringLiteral("app/golden/profile.iif")));
}

TEST_F(EndToEndTest, ProfileAndOutputWithNothingBetweenWritesNothing)
{
    WriteProfile(QStringLiteral("Utility Bank"), "DATE=Date\r\nHASHEADER=1\r\n");
    // A profile and an output with no statement between them must fail with status 1 and must
    // create no file.
    const RunResult run = Ledrook({ QStringLiteral("Utility Bank"), Output(QStringLiteral("none.iif")) });
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_FALSE(QFile::exists(Output(QStringLiteral("none.iif"))));
    EXPECT_TRUE(run.errors.contains(QStringLiteral("No statement file"))) << run.errors.toStdString();
}

TEST_F(EndToEndTest, FileTypeAndRulesComeFromTheSettings)
{
    struct Case {
        const char* fileType;
        const char* golden;
    };
    constexpr std::array cases { Case { "Donations", "donations.iif" }, Case { "Bills", "bills.iif" } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fileType);
        // Rewrites the whole settings file for each case, so nothing from the Donations case
        // remains in the Bills run.
        WriteSettings(QByteArray("[main]\r\niiftarget=") + c.fileType
            + "\r\npayeemapping=1\r\npayeecategorymapping=1\r\ncategorymapping=0\r\n"
              "[main_payeemapping]\r\n0=*BAKERY*=Maple Bakery\r\n"
              "[main_payeecategorymapping]\r\n0=*UTIL*=Utilities\r\n");
        const QString out = Output(QString::fromLatin1(c.golden));
        const RunResult run = Ledrook({ Input(QStringLiteral("second-month.csv")), out });
        EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
        EXPECT_TRUE(test::MatchesGolden(OutputBytes(QString::fromLatin1(c.golden)),
            QStringLiteral("app/golden/") + QString::fromLatin1(c.golden)));
    }
}

TEST_F(EndToEndTest, FailuresLeaveNoFileAndSayWhy)
{
    // The folder does not exist, so the write has to fail.
    const QString unwritable = Output(QStringLiteral("no-such-folder/out.iif"));
    const RunResult write = Ledrook({ Input(QStringLiteral("second-month.csv")), unwritable });
    EXPECT_EQ(write.exitCode, 1);
    EXPECT_TRUE(write.errors.contains(QStringLiteral("Cannot save to this file")))
        << write.errors.toStdString();
    // The command line also names the file and the reason.
    EXPECT_TRUE(write.errors.contains(QStringLiteral("Cannot write ") + unwritable))
        << write.errors.toStdString();
    EXPECT_FALSE(QFile::exists(unwritable));

    const QString empty = Output(QStringLiteral("empty.csv"));
    // A header with no rows gives the "could not find any transactions" error and status 1, and no
    // file is created.
    WriteFile(empty, "Date,Description,Amount\r\n");
    const RunResult nothing = Ledrook({ empty, Output(QStringLiteral("nothing.iif")) });
    EXPECT_EQ(nothing.exitCode, 1);
    EXPECT_TRUE(nothing.errors.contains(QStringLiteral("could not find any transactions")))
        << nothing.errors.toStdString();
    EXPECT_FALSE(QFile::exists(Output(QStringLiteral("nothing.iif"))));
}

/// Whether every TRNS line and its SPL lines add up to zero to the cent.
bool EveryBlockBalances(const QByteArray& iif)
{
    qsizetype trnsAmount = -1;
    qsizetype splAmount = -1;
    qint64 sum = 0;
    for (const QByteArray& line : iif.split('\n')) {
        // Trimming removes the carriage return of CRLF lines, so "ENDTRNS" compares equal.
        const QList<QByteArray> fields = line.trimmed().split('\t');
        if (fields.first() == "!TRNS" || fields.first() == "!SPL") {
            (fields.first() == "!TRNS" ? trnsAmount : splAmount) = fields.indexOf("AMOUNT");
        } else if (fields.first() == "TRNS") {
            // Before any header the index is -1. value() then returns an empty field, which reads
            // as 0.
            sum = qRound64(fields.value(trnsAmount).toDouble() * 100);
        } else if (fields.first() == "SPL") {
            sum += qRound64(fields.value(splAmount).toDouble() * 100);
        } else if (fields.first() == "ENDTRNS" && sum != 0) {
            return false;
        }
    }
    return true;
}

// Flags any byte below 0x20 other than tab, carriage return and line feed, and the byte 0x7F. IIF
// text may keep only tabs and line ends.
bool HoldsControlBytes(const QByteArray& bytes)
{
    return std::any_of(bytes.begin(), bytes.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return (u < 0x20 && u != '\t' && u != '\r' && u != '\n') || u == 0x7F;
    });
}

// Each input once gave a wrong file with exit status 0.
TEST_F(EndToEndTest, HostileStatementsAreReadRightOrRefused)
{
    // A refused input has exit status 1 and must leave no file.
    struct Case {
        const char* input;
        int exitCode;
        const char* stderrPart;
        std::vector<const char*> written; // parts of the IIF file
        std::vector<const char*> notWritten;
    };
    const std::array cases {
        Case { "unicode-minus.csv", 0, "", { "\t-123.45\t", "\t-50.00\t", "\t25000.00\t", "\t-12.30\t" }, {} },
        Case { "old-years.csv", 0, "", { "\"02/23/1999\"", "\"02/12/1999\"", "\"03/14/1999\"" }, { "\"12/02/1999\"" } },
        Case { "beyond-limit.csv", 0, "2 of them could not be read completely", { "\t-42.10\t" },
            { "TOO BIG", "\t0.00\t" } },
        Case { "contacts.csv", 1, "could not find any transactions", {}, {} },
        Case { "workbook-renamed.csv", 1, "could not find any transactions", {}, {} },
        Case { "control-characters.csv", 0, "", { "BELL  ESC  FF  VT  DEL  END" }, {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        const QString out = Output(QStringLiteral("hostile.iif"));
        // Removing the output first means the file from the previous case cannot pass this case's
        // checks.
        QFile::remove(out);
        const RunResult run = Ledrook({ Input(QStringLiteral("hostile/") + QString::fromLatin1(c.input)), out });
        EXPECT_EQ(run.exitCode, c.exitCode) << run.errors.toStdString();
        // An empty stderrPart is contained in any text, so it checks nothing.
        EXPECT_TRUE(run.errors.contains(QString::fromLatin1(c.stderrPart))) << run.errors.toStdString();
        // A file must exist exactly when the run succeeded.
        EXPECT_EQ(QFile::exists(out), c.exitCode == 0);
        const QByteArray iif = OutputBytes(QStringLiteral("hostile.iif"));
        for (const char* part : c.written)
            EXPECT_TRUE(iif.contains(part)) << part << "\n" << iif.toStdString();
        for (const char* part : c.notWritten)
            EXPECT_FALSE(iif.contains(part)) << part << "\n" << iif.toStdString();
        // Also runs for refused inputs, whose bytes are empty and so pass both checks.
        EXPECT_FALSE(HoldsControlBytes(iif));
        EXPECT_TRUE(EveryBlockBalances(iif));
    }
}

TEST_F(EndToEndTest, SplitColumnsBalanceEachTransaction)
{
    // SPLIT1 and SPLIT2 name extra columns whose amounts become separate SPL lines of the same
    // transaction.
    WriteProfile(QStringLiteral("Splits"),
        "DATE=Date\r\nNAME=Description\r\nAMOUNT=Amount\r\nSPLIT1=Split Food\r\nSPLIT2=Split Fuel\r\n"
        "HASHEADER=1\r\nSTARTLINE=1\r\nFIELDSEPARATOR=,\r\n");
    const RunResult run = Ledrook(
        { QStringLiteral("Splits"), Input(QStringLiteral("hostile/splits.csv")), Output(QStringLiteral("s.iif")) });
    EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
    const QByteArray iif = OutputBytes(QStringLiteral("s.iif"));
    EXPECT_TRUE(EveryBlockBalances(iif)) << iif.toStdString();
    // The 20.00 that the splits leave uncovered goes to the default expense account.
    EXPECT_TRUE(iif.contains("\"Expenses\"\t\"\"\t\"\"\t20.00")) << iif.toStdString();
}

TEST_F(EndToEndTest, NeitherAStatementNorAProfileOutsideItsFolderIsReplaced)
{
    const QString statement = Output(QStringLiteral("statement.csv"));
    QFile::copy(Input(QStringLiteral("second-month.csv")), statement);
    const QByteArray before = OutputBytes(QStringLiteral("statement.csv"));
    const QString link = Output(QStringLiteral("link.iif"));
    // The output is a symbolic link to the statement itself, so writing through it would replace
    // the statement. The run must refuse with status 1 and leave the statement's bytes unchanged.
    ASSERT_TRUE(QFile::link(statement, link));
    const RunResult linked = Ledrook({ statement, link });
    EXPECT_EQ(linked.exitCode, 1);
    EXPECT_TRUE(linked.errors.contains(QStringLiteral("is the statement"))) << linked.errors.toStdString();
    EXPECT_EQ(OutputBytes(QStringLiteral("statement.csv")), before);

    WriteProfile(QStringLiteral("Inside"), "DATE=Date\r\nHASHEADER=1\r\n");
    WriteFile(m_home.path() + QStringLiteral("/outside.csvmap"), "DATE=Date\r\nHASHEADER=1\r\n");
    // "../../outside" resolves from the profiles folder to outside.csvmap in the home folder,
    // which is outside that folder. The run must stop with status 2 before converting anything.
    const RunResult outside = Ledrook({ QStringLiteral("../../outside"), statement, Output(QStringLiteral("o.iif")) });
    EXPECT_EQ(outside.exitCode, 2);
    EXPECT_TRUE(outside.errors.contains(QStringLiteral("is not in the profiles folder"))) << outside.errors.toStdString();
    EXPECT_FALSE(QFile::exists(Output(QStringLiteral("o.iif"))));
}

TEST_F(EndToEndTest, ArgumentsAndExitStatus)
{
    struct Case {
        QStringList arguments;
        int exitCode;
        const char* stderrPart;
    };
    // Across these cases and the other tests: 0 is success, 1 is a conversion that could not be
    // completed, 2 is a usage error and 3 is a --strict run that found doubts.
    const std::array cases {
        Case { { QStringLiteral("--version") }, 0, "" },
        Case { { QStringLiteral("--help") }, 0, "" },
        Case { { QStringLiteral("--bogus") }, 2, "unknown option --bogus" },
        Case { {}, 2, "no display to open the window on" },
        Case { { QStringLiteral("statement.csv") }, 2, "no display to open the window on" },
        Case {
            { QStringLiteral("missing.csv"), QStringLiteral("out.iif") }, 1, "No statement file was found" },
        // "setup" is a statement file like any other; the installing side of an update is an
        // option, needs the update on its input, and installs nowhere but over itself.
        Case { { QStringLiteral("setup"), QStringLiteral("out.iif") }, 1,
            "ledrook: error: setup does not exist." },
        Case { { QStringLiteral("--install-update") }, 1,
            "ledrook: nothing was installed: no verified update was handed over\n" },
        Case { { QStringLiteral("--install-update"), QStringLiteral("/usr/bin/ledrook") }, 2,
            "--install-update takes no other argument" },
        Case { { QStringLiteral("--"), QStringLiteral("--install-update"), QStringLiteral("out.iif") }, 1,
            "No statement file was found" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.join(u' ').toStdString());
        const RunResult run = Ledrook(c.arguments);
        EXPECT_EQ(run.exitCode, c.exitCode);
        EXPECT_TRUE(run.errors.contains(QString::fromLatin1(c.stderrPart))) << run.errors.toStdString();
    }
}

// Loading libraries is most of a start: a conversion of a text statement loads neither the
// widget libraries nor the online services, and a window start loads the window plugin beside
// the engine library, which the program and the plugin share.
TEST_F(EndToEndTest, LibrariesLoadOnlyWhenNeeded)
{
    QProcessEnvironment traced;
    // LD_DEBUG=libs makes the glibc dynamic loader trace on standard error each library it loads.
    traced.insert(QStringLiteral("LD_DEBUG"), QStringLiteral("libs"));
    const RunResult conversion = Ledrook({ Input(QStringLiteral("preamble-us.csv")), Output(QStringLiteral("o.iif")) },
        QStringLiteral("en_US.UTF-8"), traced);
    EXPECT_EQ(conversion.exitCode, 0);
    // Makes sure the trace ran, so the absences checked below mean something.
    EXPECT_TRUE(conversion.errors.contains(QStringLiteral("libQt6Core"))) << "the loader did not trace";
    EXPECT_FALSE(conversion.errors.contains(QStringLiteral("libQt6Widgets")));
    EXPECT_FALSE(conversion.errors.contains(QStringLiteral("libQt6Gui")));
    EXPECT_FALSE(conversion.errors.contains(QStringLiteral("libQt6Network")));
    EXPECT_FALSE(conversion.errors.contains(QStringLiteral("ledrook-window")));

    QProcess window;
    QProcessEnvironment environment = Environment();
    // The offscreen platform lets the window open without a display.
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    window.setProcessEnvironment(environment);
    window.start(QStringLiteral(LEDROOK_BINARY_DIR "/ledrook"), { Input(QStringLiteral("preamble-us.csv")) });
    ASSERT_TRUE(window.waitForStarted(10000));
    QByteArray maps;
    // Checks the process's memory map up to 200 times with a 100 ms wait each, about 20 seconds,
    // until the widget library is mapped.
    for (int attempt = 0; attempt < 200 && !maps.contains("libQt6Widgets"); ++attempt) {
        // waitForFinished returns true only when the process has ended, which here means the
        // window closed before it loaded.
        ASSERT_FALSE(window.waitForFinished(100))
            << "the window ended: " << window.readAllStandardError().toStdString();
        QFile mapped(QStringLiteral("/proc/%1/maps").arg(window.processId()));
        maps = mapped.open(QIODevice::ReadOnly) ? mapped.readAll() : QByteArray();
    }
    EXPECT_TRUE(maps.contains("libQt6Widgets"));
    EXPECT_TRUE(maps.contains(LEDROOK_BINARY_DIR "/ledrook-window.so"));
    EXPECT_TRUE(maps.contains(LEDROOK_BINARY_DIR "/libledrook_engine.so"));
    // The window never ends on its own, so it is killed once the maps have been read.
    window.kill();
    window.waitForFinished(10000);
}

/// The dynamic loader named by this test program, which the program under test shares.
QString DynamicLoader()
{
    QString loader;
    // dl_iterate_phdr reports the main program first. Its PT_INTERP segment holds the path of its
    // interpreter, at the object's load address plus the segment's virtual address.
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* found) {
            for (int i = 0; i < info->dlpi_phnum; ++i) {
                if (info->dlpi_phdr[i].p_type == PT_INTERP)
                    *static_cast<QString*>(found) = QString::fromLocal8Bit(
                        reinterpret_cast<const char*>(info->dlpi_addr + info->dlpi_phdr[i].p_vaddr));
            }
            return 1; // the first object is the program itself
        },
        &loader);
    return loader;
}

// Large inputs start the program again with the heap on huge pages; never when that setting is
// the user's, and never when the running file is the dynamic loader, which would then take the
// first statement for the program to run.
TEST_F(EndToEndTest, StartsAgainForTheHugePageHeapOnlyWhenSafeAndNotDecidedByTheUser)
{
    // A large file that is not a statement makes the inputs large without a long conversion.
    const QString padding = Output(QStringLiteral("padding.bin"));
    {
        QFile file(padding);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // A file of exactly kHugePageHeapInputBytes is enough for the "large inputs" cases below
        // to expect a second start.
        ASSERT_TRUE(file.resize(kHugePageHeapInputBytes));
    }
    const QString loader = DynamicLoader();
    ASSERT_TRUE(QFileInfo(loader).isExecutable()) << loader.toStdString();
    struct Case {
        const char* name;
        bool large;
        const char* tunables;
        bool throughLoader;
        int starts;
    };
    // A glibc.malloc.hugetlb tunable set by the user, or a start through the loader, must keep the
    // count at 1.
    for (const Case c : {
             Case { "small inputs", false, "", false, 1 },
             Case { "large inputs", true, "", false, 2 },
             Case { "large inputs, the user's setting", true, "glibc.malloc.hugetlb=0", false, 1 },
             Case { "large inputs, through the loader", true, "", true, 1 },
         }) {
        SCOPED_TRACE(c.name);
        QProcessEnvironment traced;
        traced.insert(QStringLiteral("LD_DEBUG"), QStringLiteral("libs"));
        // An empty tunables string leaves GLIBC_TUNABLES as the environment already has it.
        if (*c.tunables)
            traced.insert(QStringLiteral("GLIBC_TUNABLES"), QString::fromLatin1(c.tunables));
        QStringList arguments { Input(QStringLiteral("preamble-us.csv")) };
        if (c.large)
            arguments.append(padding);
        const QString iif = Output(QStringLiteral("large.iif"));
        QFile::remove(iif);
        arguments.append(iif);
        const RunResult run = Ledrook(arguments, QStringLiteral("en_US.UTF-8"), traced,
            c.throughLoader ? QStringList { loader } : QStringList());
        EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
        EXPECT_TRUE(QFileInfo(iif).size() > 0);
        // The loader trace prints one "initialize program: " line for each start, so 2 means the
        // program started itself again.
        EXPECT_EQ(run.errors.count(QStringLiteral("initialize program: ")), c.starts);
    }
}

} // namespace
} // namespace ledrook

namespace ledrook {
namespace {

TEST_F(EndToEndTest, DoubtsAreListedAndStrictEndsWithStatusThreeAfterWriting)
{
    // The third row's balance does not follow from the second's: a row was swallowed, or an
    // amount misread.
    const QString doubtful = Output(QStringLiteral("doubtful.csv"));
    WriteFile(doubtful,
        "Date,Description,Amount,Balance\n01/13/2024,SHOP,-4.00,96.00\n01/14/2024,CAFE,-3.00,93.00\n"
        "01/15/2024,TAXI,-5.00,80.00\n01/16/2024,PAY,20.00,100.00\n");
    const QString clean = Output(QStringLiteral("clean.csv"));
    WriteFile(clean, "Date,Description,Amount,Balance\n01/13/2024,SHOP,-4.00,96.00\n01/14/2024,CAFE,-3.00,93.00\n");
    struct Case {
        QString input;
        bool strict;
        int exitCode;
    };
    // --strict changes only the status, to 3. The file is written either way, and a clean file
    // gives 0 even under --strict.
    const std::array cases {
        Case { doubtful, false, 0 },
        Case { doubtful, true, 3 },
        Case { clean, true, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input.toStdString() + (c.strict ? " --strict" : ""));
        QFile::remove(Output(QStringLiteral("out.iif")));
        QStringList arguments { c.input, Output(QStringLiteral("out.iif")) };
        if (c.strict)
            arguments.prepend(QStringLiteral("--strict"));
        const RunResult run = Ledrook(arguments);
        EXPECT_EQ(run.exitCode, c.exitCode) << run.errors.toStdString();
        EXPECT_TRUE(OutputBytes(QStringLiteral("out.iif")).contains("CAFE"));
        const bool listed = c.input == doubtful;
        // Checks the same message for every case. It must appear exactly when the doubtful file is
        // converted.
        EXPECT_EQ(run.errors.contains(doubtful + QStringLiteral(", line 4: doubtful: not reconciled: the rows before "
                                                                "it lead to a balance of 88.00, the row says 80.00\n")),
            listed)
            << run.errors.toStdString();
        EXPECT_EQ(run.errors.contains(QStringLiteral("ledrook: 1 doubtful rows: 1 not reconciled.\n")), listed)
            << run.errors.toStdString();
        // Rows after the first are checked against the balance before them. The doubtful file has
        // 3 such rows with 2 agreeing, and the clean file has 1 row that agrees.
        EXPECT_TRUE(run.errors.contains(listed ? QStringLiteral("2 of 3 rows agree with the running balance.")
                                               : QStringLiteral("1 of 1 rows agree with the running balance.")))
            << run.errors.toStdString();
    }
}

// Opening and closing balance rows were converted as transactions of 100.00 and 82.00.
TEST_F(EndToEndTest, BalanceRowsAreCountedLeftOutAndCheckTheAmounts)
{
    const QString input = Output(QStringLiteral("balances.csv"));
    WriteFile(input,
        "Date,Description,Amount\n01/13/2024,Opening balance,100.00\n01/14/2024,CAFE,-3.00\n"
        "01/15/2024,TAXI,-5.00\n01/16/2024,Closing balance,82.00\n");
    const RunResult run = Ledrook({ input, Output(QStringLiteral("balances.iif")) });
    EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
    const QByteArray iif = OutputBytes(QStringLiteral("balances.iif"));
    EXPECT_TRUE(iif.contains("TAXI"));
    // Both balance rows contain "balance" in their text, so neither may reach the IIF file.
    EXPECT_FALSE(iif.contains("balance"));
    for (const QString& said : { QStringLiteral("2 bank or credit card transactions are found"),
             QStringLiteral("2 rows state a balance or a total rather than move money"),
             QStringLiteral("0 of 1 rows agree with the running balance."),
             input + QStringLiteral(", line 4: doubtful: not reconciled: the rows up to it lead to a balance of "
                                    "92.00, the statement states 82.00 after it\n") })
        EXPECT_TRUE(run.errors.contains(said)) << said.toStdString() << "\n" << run.errors.toStdString();
}

TEST_F(EndToEndTest, TextTheCodePageCannotHoldIsNamedAndTheCodePageFollowsTheLanguage)
{
    // Written as "?" without a word before: the payees of a Russian statement. The payee is
    // also the memo: both texts lose their letters.
    const QString input = Output(QStringLiteral("ru.csv"));
    WriteFile(input, QStringLiteral("Date,Description,Amount\n01/13/2024,SHOP,-4.00\n01/14/2024,СБОЛ перевод,-3.00\n")
                         .toUtf8());
    struct Case {
        const char* locale;
        bool lost;
    };
    // Under ru_RU the IIF file uses windows-1251, which holds Cyrillic. Under en_US it uses
    // windows-1252, which does not.
    for (const Case& c : { Case { "ru_RU.UTF-8", false }, Case { "en_US.UTF-8", true } }) {
        SCOPED_TRACE(c.locale);
        const RunResult run = Ledrook({ QStringLiteral("--strict"), input, Output(QStringLiteral("ru.iif")) },
            QString::fromLatin1(c.locale));
        EXPECT_EQ(run.exitCode, c.lost ? 3 : 0) << run.errors.toStdString();
        // Encodes the expected payee the way windows-1251 writes it, to find it in the output
        // bytes.
        QStringEncoder cyrillic("windows-1251");
        const QByteArray payee = cyrillic(QStringLiteral("СБОЛ перевод"));
        EXPECT_EQ(OutputBytes(QStringLiteral("ru.iif")).contains(payee), !c.lost);
        // Each of the 4 + 7 Cyrillic letters becomes "?", and the space survives. The payee and
        // the memo both lose them, which makes the 22 characters counted below.
        EXPECT_EQ(OutputBytes(QStringLiteral("ru.iif")).contains("???? ???????"), c.lost);
        EXPECT_EQ(run.errors.contains(input
                      + QStringLiteral(", line 3: doubtful: characters lost: 22 characters are written as \"?\" in "
                                       "windows-1252: \"СБОЛ перевод\"\n")),
            c.lost)
            << run.errors.toStdString();
        EXPECT_EQ(run.errors.contains(QStringLiteral("22 characters in 1 rows cannot be written in the code page "
                                                     "windows-1252 of the IIF file")),
            c.lost)
            << run.errors.toStdString();
    }
}

} // namespace
} // namespace ledrook
