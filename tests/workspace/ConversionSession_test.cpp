/*
 * Checks ConversionSession end to end through its listener. Each test writes a small statement
 * into a temporary folder, loads it, and compares what the session reports with fixed
 * expectations: preview rows, check marks, derived payees, hints and messages. A RecordingListener
 * collects every message and hint. It can also cancel a load after a set number of rows, so tests
 * read the session's reports back from its lists. Before each test the fixture installs US
 * regional settings, initializes the date helper and points the profiles folder at the temporary
 * folder, so profiles written there are listed. Several tests repeat the same work with one large
 * block and with small blocks and compare the results, so that sharing rows out between threads is
 * shown to change nothing.
 */
#include "workspace/ConversionSession.h"

#include "iif/IIFWriter.h"
#include "common/DateUtils.h"
#include "iif/ParsedTransactionView.h"
#include "model/ParsedTransaction.h"
#include "reading/DateHelper.h"
#include "services/MainSectionTexts.h"
#include "services/Translator.h"
#include "support/TestSupport.h"
#include "support/TextGenerator.h"
#include "workspace/DoubtReport.h"
#include "workspace/SessionListener.h"
#include "workspace/SessionTexts.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <array>
#include <memory>

namespace ledrook {
namespace {

// Keeps what the session reports instead of showing it, so assertions can read messages, hints and
// counters back once a load has finished.
class RecordingListener : public SessionListener {
public:
    // The message kind is dropped: tests compare message texts only.
    void ShowMessage(MessageKind, const QString& text) override { messages.append(text); }
    void ShowHint(const QString& text) override { hints.append(text); }
    void ProfileSelectionCleared() override { ++profileClears; }
    void SourceRowLoaded(int) override { ++rowsLoaded; }
    // Cancels once rowsLoaded reaches cancelAfterRows. With the default -1 the first test fails,
    // so loads run to the end. Example: with cancelAfterRows 5, the fifth SourceRowLoaded call
    // makes rowsLoaded 5, 5 >= 5 holds, and the cancel test then expects exactly 5 rows counted.
    bool LoadCancelled() const override { return cancelAfterRows >= 0 && rowsLoaded >= cancelAfterRows; }

    QStringList messages;
    QStringList hints;
    int profileClears = 0;
    int rowsLoaded = 0;
    // A negative value means no cancelling; a test sets a count to stop a load after that many
    // loaded rows.
    int cancelAfterRows = -1;
};

// Each test gets a fresh session, listener and temporary folder, so rows, hints and profiles never
// carry over from one test to the next.
class ConversionSessionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Date reading must be initialized before any statement is loaded, since every test reads
        // dates.
        TDateHelper::Initialize();
        // The session lists profiles from the same temporary folder the tests write .csvmap files
        // into; the path is passed with a trailing '/'.
        m_session.SetProfilesFolder(m_folder.path() + u'/');
    }

    // Writes raw bytes under the temporary folder and returns the full path. An open failure is
    // recorded as a test failure but the path is still returned, so the load that follows fails on
    // its own terms. The QFile closes when it goes out of scope, before the caller loads the file.
    QString WriteFile(const QString& name, const QByteArray& bytes)
    {
        const QString path = m_folder.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    /// The hint that ended the last load.
    QString LoadHint() const
    {
        // Walks the hints from newest to oldest so that the latest load's hint wins over those
        // left by earlier loads in the same test.
        for (auto hint = m_listener.hints.crbegin(); hint != m_listener.hints.crend(); ++hint) {
            if (hint->startsWith(QStringLiteral("The file is loaded")))
                return *hint;
        }
        // No load hint gives an empty string, so startsWith and contains checks on it fail rather
        // than crash.
        return QString();
    }

    // Amounts in preview order, which follows sorting, restored orders and sign changes made
    // through the session.
    QList<double> Amounts() const
    {
        QList<double> amounts;
        for (const auto& row : m_session.PreviewRows())
            amounts.append(row.transaction->Amount());
        return amounts;
    }

    // Members are built in declaration order: the regional settings are in place first, and the
    // listener exists before the session that keeps a reference to it. The session is destroyed
    // first.
    ScopedRegionalSettings m_regional { test::UsRegional() };
    QTemporaryDir m_folder;
    RecordingListener m_listener;
    ConversionSession m_session { m_listener };
};

// Charges positive means each load negates its own rows: 12.50 becomes -12.5 and 4.00 becomes
// -4.0. If the second load negated every row, the first row would read 12.5 again.
TEST_F(ConversionSessionTest, PositiveChargesFlipOnlyTheRowsOfEachLoad)
{
    // Several files loaded while "Charges/Withdrawals" is "Positive": each load flips its own
    // rows once, so the first file's rows are not flipped back by the second.
    m_session.Options().chargesPositive = true;
    // Successive loads add rows to the session rather than replacing them, so two loads give two
    // amounts in load order.
    m_session.LoadStatementFile(
        WriteFile(QStringLiteral("a.csv"), "Date,Description,Amount\n01/02/2024,ACME,12.50\n"));
    m_session.LoadStatementFile(
        WriteFile(QStringLiteral("b.csv"), "Date,Description,Amount\n01/03/2024,CAFE,4.00\n"));
    EXPECT_EQ(Amounts(), (QList<double> { -12.5, -4.0 }));
}

// Derived payees must follow a rule change and an option change once UpdateTransactionsView
// rebuilds the preview.
TEST_F(ConversionSessionTest, RebuildsDeriveTextsAgainOnlyWhenRulesOrOptionsChanged)
{
    // Two files: the preview holds three rows, two of them with ACME in their text.
    m_session.LoadStatementFile(WriteFile(QStringLiteral("r.csv"),
        "Date,Description,Amount\n01/02/2024,POS PURCHASE ACME STORE,-12.50\n01/03/2024,CAFE LUNA,-4.00\n"));
    m_session.LoadStatementFile(
        WriteFile(QStringLiteral("s.csv"), "Date,Description,Amount\n01/04/2024,ACME ONLINE,-1.00\n"));
    // Collects the mapped payee of each row in preview order.
    const auto payees = [this] {
        QStringList texts;
        for (const auto& row : m_session.PreviewRows())
            texts.append(row.transaction->MappedPayee());
        return texts;
    };
    // Without rules the payee is the cleaned description: "POS PURCHASE ACME STORE" is expected as
    // "ACME STORE".
    EXPECT_EQ(payees(), (QStringList { "ACME STORE", "CAFE LUNA", "ACME ONLINE" }));

    // The wildcard rule matches both ACME rows; CAFE LUNA matches nothing and keeps its cleaned
    // text.
    m_session.Mapping().SetTable(TMappingTable::Payee, { QStringLiteral("*ACME*=Acme") });
    m_session.UpdateTransactionsView();
    EXPECT_EQ(payees(), (QStringList { "Acme", "CAFE LUNA", "Acme" }));

    // Options are copied out, changed in one field and set back whole.
    TPayeeMemoOptions options = m_session.Mapping().Options();
    options.duplicateNameAsMemo = false;
    m_session.Mapping().SetOptions(options);
    m_session.UpdateTransactionsView();
    // With duplicateNameAsMemo off, every mapped payee is expected empty, the rule-matched ones
    // included.
    EXPECT_EQ(payees(), (QStringList { "", "", "" }));
}

// The same rules and file are derived once in one block and once in 64-row blocks. Every derived
// field of every row, and the rule tables, must come out identical.
TEST_F(ConversionSessionTest, DerivingOnTwoThreadsGivesTheRowsAndTablesOfOneThread)
{
    // Payee cleanup reads dates with the session's regional settings (a description loses the
    // date that starts it, here "15Zorb2018" only where "Zorb" names a month) and rules map
    // payees and categories: enough rows for many blocks, derived in blocks on two threads and
    // on one.
    RegionalSettings zorb = test::UsRegional();
    // Renames the first short month so that only these settings read "15Zorb2018" as a date.
    zorb.shortMonthNames[0] = QStringLiteral("Zorb");
    // Replaces the fixture's settings for this test; both sessions below read with them.
    const ScopedRegionalSettings regional(zorb);
    // A fixed seed makes the generated descriptions the same on every run.
    test::TextGenerator gen(5);
    constexpr std::array<const char16_t*, 11> words = { u"POS PURCHASE ", u"ACME SHOP", u" 12/31 10:30A AT ",
        u"CAFE LUNA", u" 4412", u"ACH DEBIT ", u"Caf\u00e9 \u00b7 Bar", u" #77", u"BILL PAYMENT TO ",
        u"ZELLE PAYMENT FROM T ROSSI", u" REF NO 55" };
    // Row number modulo 3 chooses the date form: 0 puts a date before the text, 1 puts one after
    // it, 2 has none.
    const std::array<QString, 3> before = { QStringLiteral("15Zorb2018 "), QString(), QString() };
    const std::array<QString, 3> after = { QString(), QStringLiteral(" 01/15/2018"), QString() };
    QByteArray text = "Date,Description,Category,Amount\n";
    // Each row cycles its day through 1..28, has Shop as its category every fifth row, and an
    // amount of minus the row number. Example: row 5 is "01/6/2024,<text>,Shop,-5.00", with no
    // date in its text because 5 % 3 is 2.
    for (int row = 0; row < 3000; ++row) {
        text += QStringLiteral("01/%1/2024,%2,%3,-%4.00\n")
                    .arg(1 + row % 28)
                    .arg(before[row % 3] + gen.Join(words, 4) + after[row % 3],
                        row % 5 == 0 ? QStringLiteral("Shop") : QString())
                    .arg(row)
                    .toUtf8();
    }
    const QString file = WriteFile(QStringLiteral("many.csv"), text);
    // Both sessions get the same rules and file; only the block size differs.
    const auto load = [this, &file](ConversionSession& session, qsizetype blockRows) {
        session.SetProfilesFolder(m_folder.path() + u'/');
        // 1'000'000 exceeds the 3000 rows, so everything is one block. 64 gives 47 blocks: 46 full
        // ones and a last one of 56 rows.
        session.SetDerivationBlockRowsForTesting(blockRows);
        session.Mapping().SetTable(TMappingTable::Payee, { QStringLiteral("*ACME*=Acme") });
        session.Mapping().SetTable(TMappingTable::PayeeCategory, { QStringLiteral("CAFE=Food") });
        session.Mapping().SetTable(TMappingTable::Category, { QStringLiteral("Shop=Shopping") });
        session.LoadStatementFile(file);
    };
    // One line per row, joining the row number, raw memo, memo, payee, mapped payee and mapped
    // category with '|'. The three rule tables are appended after the rows.
    const auto derived = [](ConversionSession& session) {
        QStringList rows;
        for (const PreviewRow& row : session.PreviewRows()) {
            const TParsedTransaction& t = *row.transaction;
            rows.append(QStringList { QString::number(t.Row()), t.RawMemo(), t.Memo(), t.Payee(),
                t.MappedPayee(), t.MappedCategory() }
                    .join(u'|'));
        }
        // The tables are compared as well, so entries that derivation adds to them must match
        // between the two runs.
        for (const TMappingTable table :
            { TMappingTable::Payee, TMappingTable::PayeeCategory, TMappingTable::Category })
            rows.append(session.Mapping().Table(table));
        return rows;
    };
    RecordingListener oneThreadListener;
    ConversionSession oneThread(oneThreadListener);
    load(oneThread, 1'000'000);
    RecordingListener twoThreadsListener;
    ConversionSession twoThreads(twoThreadsListener);
    load(twoThreads, 64);
    const QStringList expected = derived(oneThread);
    // More than 3000 lines means at least one table entry was added after the 3000 row lines.
    ASSERT_GT(expected.size(), 3000);
    const QString all = expected.join(u'\n');
    // A date before the text stays in the raw memo but leaves memo and payee, and the payee rule
    // then maps ACME SHOP to Acme.
    EXPECT_TRUE(all.contains(QStringLiteral("|15Zorb2018 ACME SHOP|ACME SHOP|Acme|")));
    // A date written after the text is dropped from the memo in the same way.
    EXPECT_TRUE(all.contains(QStringLiteral("|ACME SHOP 01/15/2018|ACME SHOP|Acme|")));
    EXPECT_EQ(derived(twoThreads), expected);

    // A rebuild after a rule edit derives every row again, on two threads as well.
    for (ConversionSession* session : { &oneThread, &twoThreads }) {
        // The new Payee rule replaces the ACME one in both sessions before they rebuild.
        session->Mapping().SetTable(TMappingTable::Payee, { QStringLiteral("CAFE*=Cafe") });
        // RepopulateItems derives every row again with the edited table.
        session->RepopulateItems();
    }
    const QStringList edited = derived(oneThread);
    EXPECT_TRUE(edited.join(u'\n').contains(QStringLiteral("|CAFE LUNA|Cafe|")));
    EXPECT_EQ(derived(twoThreads), edited);
}

// A row whose date cell cannot be read stays in the preview but unchecked.
TEST_F(ConversionSessionTest, RowsWithoutDateAreShownEmptyAndLeftUnchecked)
{
    // Without a readable date a kept row would be converted as 12/30/1899.
    m_session.LoadStatementFile(WriteFile(QStringLiteral("d.csv"),
        "Date,Description,Amount\n01/02/2024,ACME,12.50\nsoon,PENDING CHARGE,-3.00\n"));
    // Both rows are kept; only the first has a readable date.
    ASSERT_EQ(m_session.PreviewRows().size(), 2u);
    EXPECT_TRUE(m_session.PreviewRows()[0].checked);
    EXPECT_FALSE(m_session.PreviewRows()[1].checked);
    // PrepareTransactionList takes checked rows only, so the undated row is left out.
    EXPECT_EQ(m_session.PrepareTransactionList().size(), 1);
    // The hint counts found rows and incomplete rows and explains why some are unchecked.
    EXPECT_TRUE(LoadHint().startsWith(
        QStringLiteral("The file is loaded and 2 bank or credit card transactions are found. 1 of them could not "
                       "be read completely (no readable date, or a money cell that holds no amount): "
                       "they are left unchecked and are not converted unless you check them.")))
        << LoadHint().toStdString();
}

// The fixture's pending row is dated from its own text and marked with a Pending doubt, yet stays
// checked.
TEST_F(ConversionSessionTest, APendingRowTakesTheDateInItsOwnTextAndIsDoubtful)
{
    // The booking date cell says "offen"; the card payment's timestamp is in the text.
    ASSERT_TRUE(m_session.LoadStatementFile(test::FixturePath(QStringLiteral("workspace/data/pending-dated-by-text.csv"))));
    const std::vector<PreviewRow>& rows = m_session.PreviewRows();
    ASSERT_EQ(rows.size(), 2u);
    const TParsedTransaction& pending = *rows[0].transaction;
    EXPECT_EQ(ToQDate(pending.Date()), QDate(2023, 10, 6));
    EXPECT_DOUBLE_EQ(pending.Amount(), -23.86);
    EXPECT_TRUE(rows[0].checked);
    ASSERT_TRUE(pending.HasDoubt(TDoubtKind::Pending));
    // A count of exactly 1 shows the Pending doubt is recorded once for the row, not repeated.
    EXPECT_EQ(DoubtsText(pending).count(QStringLiteral("pending: the date cell says \"offen\": dated 2023-10-06 from the row's text")), 1)
        << DoubtsText(pending).toStdString();
    // A booked row keeps its booking date, whatever date its text holds; the date from the text
    // does not stop the dots from deciding the order of the booking dates.
    EXPECT_EQ(ToQDate(rows[1].transaction->Date()), QDate(2023, 10, 5));
    EXPECT_FALSE(rows[1].transaction->HasDoubt(TDoubtKind::Pending));
    // The date written with dots still decides the day-first order of the booking dates, as the
    // hint says.
    EXPECT_TRUE(LoadHint().contains(QStringLiteral("The dates are written with dots"))) << LoadHint().toStdString();
}

// Pending rows with no date anywhere are dropped. The command-line result names each one by file
// and line, and the hint lists their lines.
TEST_F(ConversionSessionTest, PendingRowsThatNothingDatesAreLeftOutAndNamed)
{
    // Dated today or undated, they would be imported as something the bank has not booked.
    const QString file = test::FixturePath(QStringLiteral("workspace/data/pending-undated.csv"));
    // The command-line load returns its incomplete rows as texts, one per dropped line.
    const ConversionSession::CommandLineResult result = m_session.LoadFromCommandLine({ file });
    QStringList payees;
    for (const PreviewRow& row : m_session.PreviewRows())
        payees.append(row.transaction->RawMemo());
    // Only the booked rows remain, in file order.
    EXPECT_EQ(payees, QStringList({ QStringLiteral("WOOLWORTHS MELBOURNE"), QStringLiteral("REFUND") }));
    EXPECT_EQ(result.incompleteRows,
        QStringList({ file + QStringLiteral(", line 3: a pending row without a date; the row is not converted."),
            file + QStringLiteral(", line 5: a pending row without a date; the row is not converted.") }));
    EXPECT_TRUE(LoadHint().endsWith(QStringLiteral(" 2 pending rows are not booked yet and their text holds no date: they "
                                                   "are left out (lines 3, 5). Load the statement again once the bank "
                                                   "has booked them.")))
        << LoadHint().toStdString();

    // A statement of pending rows only still says why it holds no transaction.
    m_session.ClearListView();
    m_listener.hints.clear();
    m_session.LoadStatementFile(WriteFile(QStringLiteral("p.csv"),
        "Date,Status,Description,Credit,Debit\nPending,Pending,COLES,,45.63\nPending,Pending,CAFE,,3.00\n"));
    EXPECT_TRUE(m_session.PreviewRows().empty());
    EXPECT_EQ(LoadHint(),
        QStringLiteral("The file is loaded, but no bank or credit card transactions are found. 2 pending rows are not "
                       "booked yet and their text holds no date: they are left out (lines 2, 3). Load the statement "
                       "again once the bank has booked them."));
}

// A money cell such as "n/a" leaves the row unchecked and flagged as unread, rather than read as
// 0.00.
TEST_F(ConversionSessionTest, RowsWhoseMoneyCellHoldsNoAmountAreLeftUncheckedAndCounted)
{
    // Written as 0.00 they would be a silent misread.
    m_session.LoadStatementFile(WriteFile(QStringLiteral("n.csv"),
        "Date,Description,Amount\n01/13/2024,ACME,12.50\n01/14/2024,PENDING,n/a\n"));
    ASSERT_EQ(m_session.PreviewRows().size(), 2u);
    EXPECT_TRUE(m_session.PreviewRows()[0].checked);
    EXPECT_FALSE(m_session.PreviewRows()[1].checked);
    // AmountUnread tells a cell that held no amount apart from a real zero.
    EXPECT_TRUE(m_session.PreviewRows()[1].transaction->AmountUnread());
    EXPECT_EQ(m_session.PrepareTransactionList().size(), 1);
    EXPECT_TRUE(LoadHint().contains(QStringLiteral(" 1 of them could not be read completely"))) << LoadHint().toStdString();
}

// After the language is set to German, the session's hints come out in German.
TEST_F(ConversionSessionTest, HintsFollowTheChosenLanguage)
{
    TMainSectionTexts texts;
    TTarvellTranslator translator(QStringLiteral("Ledrook"));
    // The texts are handed to the translator before the language is chosen.
    translator.Translate(texts);
    translator.SetLanguage(QStringLiteral("de"));
    m_session.LoadStatementFile(WriteFile(QStringLiteral("n.csv"),
        "Date,Description,Amount\n01/13/2024,ACME,12.50\n01/14/2024,PENDING,n/a\n"));
    // The space the language file cannot hold is put back after "Geladene Zeile:".
    const QString hints = m_listener.hints.join(u'|');
    EXPECT_TRUE(m_listener.hints.contains(QStringLiteral("Geladene Zeile: 1"))) << hints.toStdString();
    // The loaded-row hint is still recognised in its German form.
    EXPECT_TRUE(IsLoadedRowHint(QStringLiteral("Geladene Zeile: 1")));
    EXPECT_TRUE(hints.contains(QStringLiteral(" 1 davon konnten nicht vollständig gelesen werden"))) << hints.toStdString();
}

// With no order chosen, ambiguous dates follow the regional settings and are marked doubtful. A
// chosen order overrides the settings and adds no doubt.
TEST_F(ConversionSessionTest, DayAndMonthOrderDefaultsToTheRegionalOneUntilChosen)
{
    struct Case {
        const char* name;
        bool german;
        const char* chosen; // "": never chosen
        int month;
        int day;
    };
    // "02/01/2024" is read as February 1 with US settings, January 2 with German settings, and
    // February 1 again when M/D/Y is chosen under German settings.
    const std::array cases {
        Case { "United States settings", false, "", 2, 1 },
        Case { "German settings", true, "", 1, 2 },
        Case { "German settings, month first chosen", true, "M/D/Y", 2, 1 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case replaces the reading context and clears the preview and hints, so no state
        // carries over from the previous case.
        m_session.Reading() = TReadingContext(c.german ? test::GermanRegional() : test::UsRegional());
        // An empty string leaves the order unchosen.
        m_session.Options().inputDateFormat = QString::fromLatin1(c.chosen);
        m_session.ClearListView();
        m_listener.hints.clear();
        // Every day is 12 or less, and neither the amounts nor the span of the dates tells the
        // order.
        m_session.LoadStatementFile(WriteFile(QStringLiteral("a.csv"),
            "Date;Description;Amount\n02/01/2024;ACME;-12.50\n03/01/2024;CAFE;-4.00\n"));
        ASSERT_EQ(m_session.PreviewRows().size(), 2u);
        int year = 0;
        int month = 0;
        int day = 0;
        DecodeDate(m_session.PreviewRows()[0].transaction->Date(), year, month, day);
        EXPECT_EQ(month, c.month);
        EXPECT_EQ(day, c.day);
        // A month of 1 means the dates were read day first, so the hint must name D/M/Y; otherwise
        // it names M/D/Y.
        const QString order = c.month == 1 ? QStringLiteral("D/M/Y") : QStringLiteral("M/D/Y");
        EXPECT_TRUE(LoadHint().contains(QStringLiteral("they were read as ") + order)) << LoadHint().toStdString();
        // "!*c.chosen" is true only for the empty string, so the doubt and the closing sentence
        // are expected only when no order was chosen.
        EXPECT_EQ(m_session.PreviewRows()[0].transaction->HasDoubt(TDoubtKind::DateOrderAssumed), !*c.chosen);
        EXPECT_EQ(LoadHint().endsWith(QStringLiteral("Nothing in the file decides it: the regional settings did, "
                                                     "and every row is marked as doubtful.")),
            !*c.chosen)
            << LoadHint().toStdString();
    }

    // Dates written with dots are day first whatever the settings, and the hint says why.
    m_session.Reading() = TReadingContext(test::UsRegional());
    // The previous case's chosen order is cleared, so the dots alone must decide.
    m_session.Options().inputDateFormat.clear();
    m_session.ClearListView();
    m_session.LoadStatementFile(WriteFile(
        QStringLiteral("dots.csv"), "Date;Description;Amount\n02.01.2024;ACME;-12.50\n03.01.2024;CAFE;-4.00\n"));
    ASSERT_EQ(m_session.PreviewRows().size(), 2u);
    // "02.01.2024" is read as January 2 even with US settings.
    EXPECT_EQ(m_session.PreviewRows()[0].transaction->Date(), EncodeDate(2024, 1, 2) + 13.0 / 24);
    // Dots settle the order, so the row carries no doubt of any kind.
    EXPECT_FALSE(m_session.PreviewRows()[0].transaction->HasDoubt());
    EXPECT_TRUE(LoadHint().endsWith(QStringLiteral(
        "they were read as D/M/Y. If that is wrong, choose the order under Input Dates. The dates are written "
        "with dots, as day-first dates are.")))
        << LoadHint().toStdString();

    // A date that tells the order overturns the default, and no order was assumed.
    m_session.Reading() = TReadingContext(test::GermanRegional());
    m_session.Options().inputDateFormat.clear();
    m_session.ClearListView();
    // "01/13/2024" can only be month first, since 13 is no month. That decides the whole file, so
    // "02/01/2024" is read with month 2 even under German settings.
    m_session.LoadStatementFile(WriteFile(
        QStringLiteral("b.csv"), "Date;Description;Amount\n02/01/2024;ACME;-12,50\n01/13/2024;CAFE;-4,00\n"));
    int year = 0;
    int month = 0;
    int day = 0;
    DecodeDate(m_session.PreviewRows()[0].transaction->Date(), year, month, day);
    EXPECT_EQ(month, 2);
    // An order the data proved is not reported as an assumed one.
    EXPECT_FALSE(LoadHint().contains(QStringLiteral("they were read as"))) << LoadHint().toStdString();
}

// In each statement the order is ambiguous, and with US settings the first date is expected as May
// 1.
TEST_F(ConversionSessionTest, OnlyTheDateColumnTellsTheDayAndMonthOrder)
{
    // Every date is ambiguous; a balance "13.04" or a date in a description reads day first
    // and must not turn the statement's dates day first.
    const char* statements[] = {
        "05/01/2023,DOLLARAMA,1.96,,13.04\n05/01/2023,SUPERMARKET,12.10,,15.00\n05/03/2023,DEVELOPM,,332.22,332.22\n",
        "Date,Description,Debit,Credit,Balance\n05/01/2023,DOLLARAMA,1.96,,13.04\n05/03/2023,DEVELOPM,,332.22,332.22\n",
        "Date,Description,Amount\n05/01/2023,REFUND OF 13/02/2023,1.96\n05/03/2023,CAFE,-4.00\n",
    };
    // The preview is cleared before each load so that the checked first row comes from this
    // statement.
    for (const char* statement : statements) {
        SCOPED_TRACE(statement);
        m_session.ClearListView();
        m_session.LoadStatementFile(WriteFile(QStringLiteral("o.csv"), statement));
        ASSERT_FALSE(m_session.PreviewRows().empty());
        EXPECT_EQ(ToQDate(m_session.PreviewRows()[0].transaction->Date()), QDate(2023, 5, 1));
    }
}

// Amounts follow the decimal style their own column proves, and the regional settings decide only
// when nothing in the column does.
TEST_F(ConversionSessionTest, AmountsAreReadInTheStyleTheirTableWrites)
{
    struct Case {
        bool german;
        const char* statement;
        std::array<double, 2> amounts;
    };
    // In the last case both amounts fit either style, so German settings read the full stops as
    // thousands separators.
    const std::array cases {
        // "-3,50" proves comma decimals: the full stops group thousands, whatever the settings.
        Case { false, "Buchungstag;Verwendungszweck;Betrag\n15.01.2024;ACME;-1.234\n16.01.2024;GEHALT;-3,50\n",
            { -1234.0, -3.5 } },
        Case { true, "Buchungstag;Verwendungszweck;Betrag\n15.01.2024;ACME;-1.234\n16.01.2024;GEHALT;-3,50\n",
            { -1234.0, -3.5 } },
        // "12.50" proves full-stop decimals.
        Case { true, "Date,Description,Amount\n01/15/2024,ACME,1.234\n01/16/2024,CAFE,12.50\n", { 1.234, 12.5 } },
        // Nothing proves either: the settings decide.
        Case { true, "Buchungstag;Verwendungszweck;Betrag\n15.01.2024;ACME;-1.234\n16.01.2024;GEHALT;2.500\n",
            { -1234.0, 2500.0 } },
    };
    // The fixed file name is rewritten each time; clearing the preview keeps each case's two rows
    // apart.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.german ? "German: " : "US: ") + c.statement);
        m_session.Reading() = TReadingContext(c.german ? test::GermanRegional() : test::UsRegional());
        m_session.ClearListView();
        m_session.LoadStatementFile(WriteFile(QStringLiteral("d.csv"), c.statement));
        ASSERT_EQ(m_session.PreviewRows().size(), 2u);
        for (size_t i = 0; i < 2; ++i)
            EXPECT_DOUBLE_EQ(m_session.PreviewRows()[i].transaction->Amount(), c.amounts[i]);
    }
}

// A statement whose charges are mostly positive, with a negative payment, gets a hint to choose
// Positive. The hint is absent once Positive is chosen, and a checking account's positive income
// does not trigger it.
TEST_F(ConversionSessionTest, ACardStatementWithPositiveChargesIsPointedOut)
{
    const char* card = "Date,Description,Amount\n01/15/2024,ACME STORE,12.50\n01/16/2024,CAFE,3.00\n"
                       "01/17/2024,BOOKS,9.99\n01/20/2024,AUTOPAY PAYMENT - THANK YOU,-500.00\n";
    const char* checking = "Date,Description,Amount\n01/15/2024,ACME STORE,-12.50\n01/16/2024,PAYROLL,900.00\n"
                           "01/17/2024,INTEREST,0.10\n01/18/2024,DIVIDEND,3.00\n";
    const struct {
        const char* statement;
        bool chargesPositive;
        bool pointedOut;
    } cases[] = { { card, false, true }, { card, true, false }, { checking, false, false } };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.statement) + (c.chargesPositive ? " (Positive chosen)" : ""));
        // Charges positive carries over between cases unless set again, so each case sets it.
        m_session.Options().chargesPositive = c.chargesPositive;
        m_session.ClearListView();
        m_session.LoadStatementFile(WriteFile(QStringLiteral("c.csv"), c.statement));
        EXPECT_EQ(LoadHint().contains(QStringLiteral("choose \"Positive\" under Charges/Withdrawals")), c.pointedOut)
            << LoadHint().toStdString();
    }
}

// 1.234 and -0.125 have three decimals, giving a count of 2; 12.50 has two. The second file's
// amounts, large or small, have at most two, so the hint says nothing of decimals.
TEST_F(ConversionSessionTest, AmountsFinerThanACentAreCountedInTheHint)
{
    m_session.LoadStatementFile(WriteFile(QStringLiteral("f.csv"),
        "Date,Description,Amount\n01/15/2024,ACME,1.234\n01/16/2024,CAFE,12.50\n01/17/2024,FX,-0.125\n"));
    EXPECT_TRUE(LoadHint().contains(QStringLiteral(" 2 amounts have more than two decimals"))) << LoadHint().toStdString();
    m_session.ClearListView();
    m_session.LoadStatementFile(
        WriteFile(QStringLiteral("g.csv"), "Date,Description,Amount\n01/15/2024,ACME,0.29\n01/16/2024,CAFE,1234567.89\n"));
    EXPECT_FALSE(LoadHint().contains(QStringLiteral("decimals"))) << LoadHint().toStdString();
}

// A workbook's rows are read as three transactions with the expected amounts, even though their
// descriptions hold more semicolons than a row has cells.
TEST_F(ConversionSessionTest, WorkbookLinesAreSplitWithTheSeparatorThatWroteThem)
{
    // The descriptions hold more ";" than a row has cells.
    m_session.LoadStatementFile(test::FixturePath(QStringLiteral("reading/workbook/data/semicolon-memos.xlsx")));
    ASSERT_EQ(m_session.PreviewRows().size(), 3u);
    EXPECT_EQ(Amounts(), (QList<double> { -4.5, 2500.0, -900.25 }));
    EXPECT_EQ(m_session.PreviewRows()[2].transaction->Date(), EncodeDate(2024, 1, 17) + 13.0 / 24);
}

// Sorting is done by the session on its preview: amounts by value, text without letter case, dates
// by date, and ties keep their order.
TEST_F(ConversionSessionTest, PreviewIsReadAndSortedByRowPosition)
{
    m_session.LoadStatementFile(WriteFile(QStringLiteral("p.csv"),
        "Date,Description,Amount\n01/03/2024,cafe,-4.00\n01/02/2024,ACME,12.50\n01/04/2024,Bakery,-4.00\n"));
    TParsedTransactionView::Header(); // the columns exist once a preview shows them
    // Column positions are looked up only after Header has been called.
    const int amount = TParsedTransactionView::PositionOf(ViewColumn::Amount);
    const int payee = TParsedTransactionView::PositionOf(ViewColumn::Payee);
    // Reads the displayed text of one column down every preview row.
    const auto column = [this](int position) {
        QStringList texts;
        for (qsizetype row = 0; row < m_session.PreviewRowCount(); ++row)
            texts.append(m_session.PreviewText(row, position));
        return texts;
    };
    // By value, not by text ("12.50" sorts before "-4.00" as text); equal amounts keep their order.
    m_session.SortPreview(amount, false);
    EXPECT_EQ(column(payee), (QStringList { "ACME", "cafe", "Bakery" }));
    m_session.SortPreview(amount, true);
    // Sorting with true puts the smallest first, and the two -4.00 rows still keep their order.
    EXPECT_EQ(column(payee), (QStringList { "cafe", "Bakery", "ACME" }));
    // Text columns ignore letter case.
    m_session.SortPreview(payee, true);
    EXPECT_EQ(column(payee), (QStringList { "ACME", "Bakery", "cafe" }));
    // Dates 01/02, 01/03 and 01/04 give ACME, cafe, Bakery.
    m_session.SortPreview(TParsedTransactionView::PositionOf(ViewColumn::Date), true);
    EXPECT_EQ(column(payee), (QStringList { "ACME", "cafe", "Bakery" }));

    // Row 0 in the current order is ACME, so ACME is the row unchecked, leaving 2 of 3 checked.
    m_session.SetChecked(0, false);
    EXPECT_FALSE(m_session.IsChecked(0));
    EXPECT_EQ(m_session.CheckedCount(), 2);
    // Row 1 is cafe at -4.00; its sign change shows "4.00".
    m_session.ChangeSign({ 1 });
    EXPECT_EQ(m_session.PreviewText(1, amount), QStringLiteral("4.00"));
}

// The listener cancels after 5 of the 20 rows. The session must end empty and silent, and a reload
// must still find the file.
TEST_F(ConversionSessionTest, ACancelledLoadLeavesTheSessionEmpty)
{
    QByteArray text = "Date,Description,Amount\n";
    for (int day = 1; day <= 20; ++day)
        text += QByteArray("01/") + QByteArray::number(day) + "/2024,SHOP,-1.00\n";
    m_listener.cancelAfterRows = 5;
    m_session.LoadStatementFile(WriteFile(QStringLiteral("c.csv"), text));
    // After a cancel, no preview rows or transactions remain and no message is shown.
    EXPECT_TRUE(m_session.LoadWasCancelled());
    EXPECT_EQ(m_session.PreviewRowCount(), 0);
    EXPECT_EQ(m_session.Transactions().Count(), 0);
    EXPECT_EQ(m_listener.rowsLoaded, 5);
    EXPECT_TRUE(m_listener.messages.isEmpty());

    m_listener.cancelAfterRows = -1;
    // With cancelling off, the reload reads all 20 rows of the same file.
    m_session.ReloadCSVFile();
    EXPECT_FALSE(m_session.LoadWasCancelled());
    EXPECT_EQ(m_session.PreviewRowCount(), 20);
}

// A separator chosen in the options wins over the one detection would pick.
TEST_F(ConversionSessionTest, AChosenFieldSeparatorOverridesDetection)
{
    // Semicolons split more fields, but the user chose the comma.
    const QString file = WriteFile(QStringLiteral("f.csv"), "Date,Description;Shop;Town,Amount\n01/02/2024,A;B;C;D;E,12.50\n");
    TParsedTransactionView::Header();
    // The comma is chosen before the load, so it is the separator the config must report
    // afterwards.
    m_session.Options().fieldSeparator = u',';
    m_session.LoadStatementFile(file);
    EXPECT_EQ(m_session.Config().CFieldSeparator, u',');
    ASSERT_EQ(m_session.PreviewRowCount(), 1);
    // Split by commas, the amount is the third field and reads "12.50".
    EXPECT_EQ(m_session.PreviewText(0, TParsedTransactionView::PositionOf(ViewColumn::Amount)), QStringLiteral("12.50"));
}

// Profiles are listed after the "[auto]" entry, sorted by name without letter case: Alpha, beta,
// zeta.
TEST_F(ConversionSessionTest, ProfilesAreListedInNameOrderAfterAuto)
{
    WriteFile(QStringLiteral("zeta.csvmap"), "DATE=Date\r\n");
    WriteFile(QStringLiteral("Alpha.csvmap"), "DATE=Date\r\n");
    WriteFile(QStringLiteral("beta.csvmap"), "DATE=Date\r\n");
    m_session.UpdateProfileList();
    EXPECT_EQ(m_session.ProfileEntries(), (QStringList { "[auto]", "Alpha", "beta", "zeta" }));
    // At first no profile is selected, so the name is empty.
    EXPECT_EQ(m_session.SelectedProfileName(), QString());
    // Index 2 is beta, since index 0 is the "[auto]" entry.
    m_session.SelectProfile(2);
    EXPECT_EQ(m_session.SelectedProfileName(), QStringLiteral("beta"));
}

// The profile names columns and a ';' separator that this comma file lacks, so detection reads the
// row instead, and the selection is cleared and reported once.
TEST_F(ConversionSessionTest, AProfileThatFindsNothingGivesWayToDetection)
{
    WriteFile(
        QStringLiteral("wrong.csvmap"), "DATE=Posted\r\nAMOUNT=Value\r\nHASHEADER=1\r\nFIELDSEPARATOR=;\r\n");
    m_session.UpdateProfileList();
    // Index 1 is the only profile written.
    m_session.SelectProfile(1);
    m_session.LoadStatementFile(
        WriteFile(QStringLiteral("s.csv"), "Date,Description,Amount\n01/02/2024,ACME,12.50\n"));
    EXPECT_EQ(m_session.PreviewRows().size(), 1u);
    EXPECT_EQ(m_listener.profileClears, 1);
    EXPECT_EQ(m_session.SelectedProfileName(), QString());
}

// Derivation run again after a payee option change must keep unchecked rows, changed signs and the
// user's order; a second file's rows are added after them, checked.
TEST_F(ConversionSessionTest, DerivingAgainKeepsTheUsersCheckMarksSignsAndOrder)
{
    // Regression: switching payee options or editing a rule rebuilt the preview in load order
    // with every row checked again, so rows the user had excluded were converted.
    m_session.LoadStatementFile(WriteFile(QStringLiteral("k.csv"),
        "Date,Description,Amount\n01/03/2024,CAFE,-4.00\n01/02/2024,ACME,12.50\n01/04/2024,BAKERY,-2.00\n"));
    TParsedTransactionView::Header();
    // Ascending by amount: CAFE -4.00, BAKERY -2.00, ACME 12.50, which is load order 0, 2, 1.
    m_session.SortPreview(TParsedTransactionView::PositionOf(ViewColumn::Amount), true);
    m_session.SetChecked(0, false);
    // Row 2 is ACME, so its 12.50 becomes -12.5.
    m_session.ChangeSign({ 2 });
    EXPECT_EQ(Amounts(), (QList<double> { -4.0, -2.0, -12.5 }));
    EXPECT_EQ(m_session.PreviewOrder(), (std::vector<qsizetype> { 0, 2, 1 }));

    // A different payee option set makes UpdateTransactionsView derive again.
    m_session.Mapping().SetOptions({ true, true });
    m_session.UpdateTransactionsView();
    EXPECT_EQ(Amounts(), (QList<double> { -4.0, -2.0, -12.5 }));
    EXPECT_EQ(m_session.CheckedCount(), 2);
    EXPECT_FALSE(m_session.IsChecked(0));
    // Row 0 was unchecked and row 2 had its sign changed, so both count as changed by the user;
    // row 1 was never touched.
    EXPECT_EQ((std::array { m_session.IsChangedByUser(0), m_session.IsChangedByUser(1), m_session.IsChangedByUser(2) }),
        (std::array { true, false, true }));

    // A second file's rows follow, checked; the first file's rows stay as the user left them.
    m_session.LoadStatementFile(WriteFile(QStringLiteral("l.csv"), "Date,Description,Amount\n01/05/2024,DELI,-1.00\n"));
    EXPECT_EQ(Amounts(), (QList<double> { -4.0, -2.0, -12.5, -1.0 }));
    EXPECT_EQ(m_session.CheckedCount(), 3);
    EXPECT_FALSE(m_session.IsChangedByUser(3));

    // Undoing the sort puts the rows back in load order with their marks.
    EXPECT_TRUE(m_session.RestorePreviewOrder({ 0, 1, 2, 3 }));
    EXPECT_EQ(Amounts(), (QList<double> { -4.0, -12.5, -2.0, -1.0 }));
    EXPECT_FALSE(m_session.IsChecked(0));
    EXPECT_TRUE(m_session.HasUserChanges());

    // Reading the file again makes new rows: they start afresh.
    m_session.ReloadCSVFile();
    EXPECT_FALSE(m_session.HasUserChanges());
}

// An order must name each of the current rows exactly once; anything else is refused and the
// preview is left as it was.
TEST_F(ConversionSessionTest, AnOrderThatIsNotOfTheseRowsIsRefused)
{
    m_session.LoadStatementFile(WriteFile(QStringLiteral("o.csv"),
        "Date,Description,Amount\n01/03/2024,CAFE,-4.00\n01/02/2024,ACME,12.50\n"));
    // Refused in turn: too short, a repeated row, a row out of range for two rows, and an order
    // that is too long.
    const std::array<std::vector<qsizetype>, 4> refused { { { 0 }, { 0, 0 }, { 0, 2 }, { 1, 0, 2 } } };
    for (const std::vector<qsizetype>& order : refused) {
        SCOPED_TRACE(order.size());
        EXPECT_FALSE(m_session.RestorePreviewOrder(order));
        EXPECT_EQ(Amounts(), (QList<double> { -4.0, 12.5 }));
    }
    // A valid permutation is accepted and applied: ACME moves before CAFE.
    EXPECT_TRUE(m_session.RestorePreviewOrder({ 1, 0 }));
    EXPECT_EQ(Amounts(), (QList<double> { 12.5, -4.0 }));
}

// A profile whose money column is missing is dropped with a message naming that column, and
// detection reads the file instead.
TEST_F(ConversionSessionTest, AProfileThatDoesNotFitSaysWhichColumnIsMissing)
{
    // Applied as it was, every amount would have read 0.00.
    WriteFile(QStringLiteral("giro.csvmap"),
        "DATE=Buchungstag\r\nAMOUNT=Betrag\r\nMEMO=Text\r\nHASHEADER=1\r\nFIELDSEPARATOR=;\r\n");
    m_session.UpdateProfileList();
    m_session.SelectProfile(1);
    m_session.LoadStatementFile(
        WriteFile(QStringLiteral("s.csv"), "Buchungstag;Text;Umsatz\n01/02/2024;ACME;-12.50\n"));
    EXPECT_EQ(m_listener.messages,
        QStringList { "The profile giro does not fit this file: column Betrag is missing. The columns were "
                      "recognised without it." });
    // Detection finds the amount in Umsatz, giving -12.5 rather than 0.00.
    EXPECT_EQ(Amounts(), QList<double> { -12.5 });
    EXPECT_EQ(m_session.SelectedProfileName(), QString());
}

// A table with no date column, or one whose amounts all read 0.00, yields no rows and one message
// giving the reason.
TEST_F(ConversionSessionTest, TablesWithoutADateOrAmountAreRefusedWithTheReason)
{
    // Converted, they were rows dated today or amounts of 0.00, exit status 0.
    struct Case {
        const char* file;
        const char* message;
    };
    const std::array cases {
        Case { "Description,Amount\nACME,-12.50\nCAFE,-4.00\n",
            "No column of this table was recognised as the date: its rows are not read as transactions rather "
            "than dated today. Choose the date column in the mapping dialog." },
        Case { "Date,Description,Amount\n01/02/2024,ACME,0.00\n01/03/2024,CAFE,0.00\n",
            "Every amount of this table reads 0.00, so the money column was not recognised: its rows are not "
            "read as transactions. Choose the money columns in the mapping dialog." },
    };
    // Messages and the preview are cleared per case, so each case's single message is compared on
    // its own.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        m_listener.messages.clear();
        m_session.ClearListView();
        m_session.LoadStatementFile(WriteFile(QStringLiteral("t.csv"), c.file));
        EXPECT_EQ(m_listener.messages, QStringList { QString::fromUtf8(c.message) });
        EXPECT_EQ(m_session.PreviewRows().size(), 0u);
    }
}

// Without headers, two money columns are assigned by position: the third column is read as money
// out, so 45.00 becomes -45, and the fourth as money in. Every row is then doubted.
TEST_F(ConversionSessionTest, MoneyColumnsToldApartByPositionAreSaidAndDoubted)
{
    m_session.LoadStatementFile(WriteFile(QStringLiteral("card.csv"),
        "01/05/2024,AMAZON MKTPLACE,45.00,,545.00\n01/06/2024,ONLINE TRANSFER FROM CHK 0042,,200.00,345.00\n"
        "01/07/2024,SHELL OIL 5521,30.00,,375.00\n"));
    EXPECT_EQ(Amounts(), (QList<double> { -45.0, 200.0, -30.0 }));
    EXPECT_TRUE(LoadHint().endsWith(
        QStringLiteral(" No header names money out and money in: Field3 was read as money out and Field4 as "
                       "money in by their position. If that is wrong, swap them in the mapping dialog.")))
        << LoadHint().toStdString();
    for (const auto& row : m_session.PreviewRows())
        EXPECT_TRUE(row.transaction->HasDoubt(TDoubtKind::SignByPosition));
}

// A reload parses the lines again, so the user's sign change is lost, and it does not count as a
// further load.
TEST_F(ConversionSessionTest, ReloadParsesTheSourceLinesAgainFromScratch)
{
    m_session.LoadStatementFile(
        WriteFile(QStringLiteral("s.csv"), "Date,Description,Amount\n01/02/2024,ACME,12.50\n"));
    m_session.ChangeSign({ 0 });
    EXPECT_EQ(Amounts(), QList<double> { -12.5 });
    m_session.ReloadCSVFile();
    EXPECT_EQ(Amounts(), QList<double> { 12.5 });
    EXPECT_EQ(m_session.LoadCount(), 1);
}

// The source lines are kept for a reload by default: here a header and one row, 2 lines.
TEST_F(ConversionSessionTest, LinesOfAFileAreKeptForAReloadUnlessNotWanted)
{
    const QString file
        = WriteFile(QStringLiteral("s.csv"), "Date,Description,Amount\n01/02/2024,ACME,12.50\n");
    m_session.LoadStatementFile(file);
    EXPECT_EQ(m_session.SourceLines().size(), 2);

    // With keeping off, the next load stores no lines, but its rows still read correctly.
    m_session.SetKeepSourceLines(false);
    m_session.ClearListView();
    m_session.LoadStatementFile(file);
    EXPECT_TRUE(m_session.SourceLines().isEmpty());
    // The rows keep their texts without the lines they were read from.
    ASSERT_EQ(m_session.PreviewRows().size(), 1u);
    EXPECT_EQ(m_session.PreviewRows()[0].transaction->Memo(), QStringLiteral("ACME"));
    EXPECT_EQ(Amounts(), QList<double> { 12.5 });
}

// A failed text or workbook load shows its message and leaves the row already loaded in place.
TEST_F(ConversionSessionTest, UnreadableFilesGiveTheirMessageAndChangeNothing)
{
    m_session.LoadStatementFile(
        WriteFile(QStringLiteral("s.csv"), "Date,Description,Amount\n01/02/2024,ACME,12.50\n"));
    // A folder in place of the file cannot be read, whoever runs the test.
    const QString unreadable = m_folder.filePath(QStringLiteral("folder.csv"));
    // A directory created at a .csv path makes opening it as a file fail.
    ASSERT_TRUE(QDir().mkpath(unreadable));
    m_session.LoadTextStatement(unreadable);
    EXPECT_EQ(m_listener.messages.last(),
        QStringLiteral("Cannot open the file. If you have it opened in Excel, please close it first."));
    EXPECT_EQ(m_session.PreviewRows().size(), 1u);

    // Bytes that are no workbook give the workbook message rather than a text-file one.
    m_session.LoadWorkbookStatement(WriteFile(QStringLiteral("bad.xlsx"), "not a workbook"));
    EXPECT_TRUE(m_listener.messages.last().startsWith(
        QStringLiteral("It looks like I cannot open this excel file.")));
    EXPECT_EQ(m_session.PreviewRows().size(), 1u);
}

// Binary data is refused from its first block: a sparse file of 64 GB read whole would end
// in a memory message, or not at all.
TEST_F(ConversionSessionTest, AHugeFileOfZeroBytesIsRefusedFromItsFirstBlock)
{
    // resize sets the size without writing any data, making a file of 64 << 30 = 68,719,476,736
    // bytes of zeros.
    const QString path = m_folder.filePath(QStringLiteral("image.csv"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_TRUE(file.resize(qint64(64) << 30));
    file.close();
    m_session.LoadTextStatement(path);
    // Exactly one message is expected: the file is refused once.
    ASSERT_EQ(m_listener.messages.size(), 1);
    EXPECT_EQ(m_listener.messages.last(),
        QStringLiteral("I could not find any transactions in this file. Please check the source tab."));
    EXPECT_TRUE(m_session.PreviewRows().empty());
}

// Only checked rows are written, and in preview order; with every row unchecked, Convert returns
// false, writes no file and shows no message.
TEST_F(ConversionSessionTest, ConvertWritesCheckedRowsInPreviewOrder)
{
    m_session.LoadStatementFile(WriteFile(QStringLiteral("s.csv"),
        "Date,Description,Amount\n01/02/2024,ACME,12.50\n01/03/2024,CAFE,-4.00\n01/04/2024,SHOP,-1.00\n"));
    // Row 1 is CAFE, so its payee must be absent from the output.
    m_session.SetChecked(1, false);
    const QString out = m_folder.filePath(QStringLiteral("out.iif"));
    ASSERT_TRUE(m_session.Convert(out));
    QFile file(out);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_TRUE(bytes.contains("\"ACME\""));
    EXPECT_FALSE(bytes.contains("\"CAFE\""));
    EXPECT_TRUE(bytes.contains("\"SHOP\""));

    // Unchecks all three rows before converting again.
    for (qsizetype row = 0; row < 3; ++row)
        m_session.SetChecked(row, false);
    EXPECT_FALSE(m_session.Convert(m_folder.filePath(QStringLiteral("none.iif"))));
    EXPECT_FALSE(QFile::exists(m_folder.filePath(QStringLiteral("none.iif"))));
    EXPECT_TRUE(m_listener.messages.isEmpty());
}

// The target's parent folder does not exist, so saving fails with a message and no file is left
// behind.
TEST_F(ConversionSessionTest, FailedWriteSaysSoAndLeavesNoFile)
{
    m_session.LoadStatementFile(
        WriteFile(QStringLiteral("s.csv"), "Date,Description,Amount\n01/02/2024,ACME,12.50\n"));
    const QString out = m_folder.filePath(QStringLiteral("missing-folder/out.iif"));
    EXPECT_FALSE(m_session.SaveIIFFile(out));
    EXPECT_EQ(m_listener.messages, QStringList { "Cannot save to this file" });
    EXPECT_FALSE(QFile::exists(out));
}

// The IIF output written in 7-row blocks must equal the one-block bytes for each file type, with
// some rows unchecked and a non-ASCII character in the text.
TEST_F(ConversionSessionTest, WritingInBlocksOnTwoThreadsGivesTheBytesOfOneBlock)
{
    // Many blocks of 7 rows, some rows unchecked, text beyond ASCII ("é"), in each file type.
    QByteArray text = "Date,Description,Category,Amount\n";
    for (int row = 0; row < 300; ++row) {
        // Row text: day 1 + row % 28; "Café N" every fourth row and "SHOP N" otherwise; Food every
        // third row; a minus sign on even rows; amount row.(row % 100 as two digits). Example: row
        // 12 gives "01/13/2024,Café 12,Food,-12.12".
        text += QStringLiteral("01/%1/2024,%2 %3,%4,%5%6.%7\n")
                    .arg(1 + row % 28)
                    .arg(row % 4 == 0 ? QStringLiteral("Caf\u00e9") : QStringLiteral("SHOP"))
                    .arg(row)
                    .arg(row % 3 == 0 ? QStringLiteral("Food") : QString())
                    .arg(row % 2 == 0 ? QStringLiteral("-") : QString())
                    .arg(row)
                    .arg(row % 100, 2, 10, QChar(u'0'))
                    .toUtf8();
    }
    m_session.LoadStatementFile(WriteFile(QStringLiteral("many.csv"), text));
    ASSERT_EQ(m_session.PreviewRowCount(), 300);
    // Unchecks rows 5, 16, 27 and so on up to 291: 27 rows in all.
    for (qsizetype row = 5; row < 300; row += 11)
        m_session.SetChecked(row, false);
    // Sets the block size and converts to the same file, returning its bytes.
    const auto written = [this](qsizetype blockRows) {
        m_session.SetIIFBlockRowsForTesting(blockRows);
        const QString out = m_folder.filePath(QStringLiteral("out.iif"));
        EXPECT_TRUE(m_session.Convert(out));
        QFile file(out);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return file.readAll();
    };
    // Options persist between loop passes, so each pass sets its file type before writing.
    for (const int fileType : { kIIFTransactionsFileType, kIIFDonationsFileType, kIIFBillsFileType }) {
        SCOPED_TRACE(fileType);
        m_session.Options().fileType = fileType;
        const QByteArray oneBlock = written(1'000'000);
        // Shows the non-ASCII row was written in the byte form the test expects.
        ASSERT_TRUE(oneBlock.contains("\"Caf\xe9 0\""));
        ASSERT_TRUE(oneBlock.contains("\"SHOP 1\""));
        // Row 5 is unchecked, so it must not appear.
        ASSERT_FALSE(oneBlock.contains("\"SHOP 5\""));
        // 300 rows in blocks of 7 make 43 blocks: 42 full ones and a last one of 6 rows.
        EXPECT_EQ(written(7), oneBlock);
    }
}

// Rows 150 and 190 have undated text and are checked by hand. Whatever the block size, the save
// must name the first of them and write no file.
TEST_F(ConversionSessionTest, AFaultInALateBlockIsReportedWithItsRowAsByOneBlock)
{
    // Rows without a date, checked by the user, would be written as 12/30/1899: the first of
    // them in row order is named, however the blocks were shared between the threads.
    QByteArray text = "Date,Description,Amount\n";
    for (int row = 0; row < 200; ++row)
        text += (row == 150 || row == 190 ? QByteArray("soon") : "01/02/2024") + ",ACME,-" + QByteArray::number(row) + "\n";
    m_session.LoadStatementFile(WriteFile(QStringLiteral("late.csv"), text));
    ASSERT_EQ(m_session.PreviewRowCount(), 200);
    // Loading leaves undated rows unchecked, so they are checked here to reach the write.
    m_session.SetChecked(150, true);
    m_session.SetChecked(190, true);
    const QString out = m_folder.filePath(QStringLiteral("late.iif"));
    // One block, 9-row blocks and 1-row blocks must all report the same row.
    for (const qsizetype blockRows : { 1'000'000, 9, 1 }) {
        SCOPED_TRACE(blockRows);
        m_session.SetIIFBlockRowsForTesting(blockRows);
        EXPECT_FALSE(m_session.SaveIIFFile(out));
        // Row index 150 is reported as Row 151; row 190 is not named because 150 comes first.
        EXPECT_EQ(m_session.LastSaveFailure(), QStringLiteral("Row 151 has no valid date. Nothing was written."));
        EXPECT_FALSE(QFile::exists(out));
    }
}

// A paste is split on tabs even when the German list separator is ';', and the separator is
// restored afterwards.
TEST_F(ConversionSessionTest, PasteReadsTabSeparatedCellsWhateverTheListSeparator)
{
    m_session.Reading() = TReadingContext(test::GermanRegional());
    // The German context reads "12,50" as 12.5 and "01.02.2024" day first.
    m_session.PasteStatement(QStringLiteral("Date\tDescription\tAmount\r\n01.02.2024\tACME\t12,50\r\n"));
    ASSERT_EQ(m_session.PreviewRows().size(), 1u);
    EXPECT_EQ(m_session.Config().CFieldSeparator, QChar(u'\t'));
    EXPECT_EQ(Amounts(), QList<double> { 12.5 });
    EXPECT_EQ(m_session.Reading().regional.listSeparator, QChar(u';')); // put back after the paste

    // An empty paste gives the clipboard message.
    m_session.PasteStatement(QString());
    EXPECT_EQ(m_listener.messages.last(),
        QStringLiteral("Clipboard appears to be empty. Please copy your data to the clipboard first"));
}

// What a row reads as: date, amount and payee.
QStringList RowTexts(const ConversionSession& session)
{
    // One line per preview row: the ISO date, the amount as QString::number writes it (2500.5,
    // -750) and the mapped payee.
    QStringList texts;
    for (const auto& row : session.PreviewRows()) {
        const TParsedTransaction& t = *row.transaction;
        texts.append(ToQDate(t.Date()).toString(Qt::ISODate) + u' ' + QString::number(t.Amount()) + u' '
            + t.MappedPayee());
    }
    return texts;
}

// "03/15" has no year, so the year set on this session, 2019, is used.
TEST_F(ConversionSessionTest, DefaultYearIsTheSessionsOwn)
{
    m_session.SetDefaultYear(2019);
    m_session.LoadStatementFile(
        WriteFile(QStringLiteral("y.csv"), "Date,Description,Amount\n03/15,ACME,12.50\n"));
    EXPECT_EQ(RowTexts(m_session), QStringList { "2019-03-15 12.5 ACME" });
}

// Previewing an edited layout reads with its own date state and must leave the session's config,
// date state and rows as they were.
TEST_F(ConversionSessionTest, CancelledPreviewLeavesTheSessionAsItWas)
{
    // The session's dates are written with dots; the preview takes a column of dates written
    // with "/" for the date column, which stops dots separating dates in its reading.
    m_session.LoadStatementFile(WriteFile(QStringLiteral("p.csv"),
        "Date;Other;Description;Amount\n01.02.2024;02/01/2024;ACME;12.50\n01.03.2024;03/01/2024;CAFE;-4.00\n"));
    // After loading, the session reads dots as date separators; that state is saved for
    // comparison.
    const TDateHelper::TReadingState before = TDateHelper::ReadingState(m_session.Reading().dates);
    ASSERT_TRUE(before.dotIsSeparator);
    const QStringList rows = RowTexts(m_session);
    const TCSVConfig conf = m_session.Config();
    ASSERT_EQ(conf.DateField, QStringLiteral("Date"));

    // A copy with the "Other" column, written with '/', as the date column.
    TCSVConfig edited = conf;
    edited.DateField = QStringLiteral("Other");
    QStringList shown;
    TDateHelper::TReadingState previewed;
    // Records each previewed row's cells joined with '|' and the date reading state current while
    // the preview runs.
    const auto onRow = [&](int, const QStringList&, const QStringList& row, const TCSVConfig&, const QString&) {
        shown.append(row.join(u'|'));
        previewed = TDateHelper::ReadingState();
        return true;
    };
    // Both data rows are previewed.
    EXPECT_EQ(m_session.PreviewLayout(edited, onRow, nullptr), 2);
    EXPECT_EQ(shown, (QStringList { "01.02.2024|02/01/2024|ACME|12.50", "01.03.2024|03/01/2024|CAFE|-4.00" }));
    // During the preview, the '/' dates of the chosen column mean dots are not taken as
    // separators.
    EXPECT_FALSE(previewed.dotIsSeparator);

    // Afterwards the session's date state and config must equal the saved ones.
    EXPECT_EQ(TDateHelper::ReadingState(m_session.Reading().dates), before);
    EXPECT_EQ(m_session.Config(), conf);
    // Deriving again must give the same rows as before the preview.
    m_session.RepopulateItems();
    EXPECT_EQ(RowTexts(m_session), rows);
}

// German and US sessions loading in turn must read exactly as each does when loading alone, so no
// reading state may pass from one session to another.
TEST_F(ConversionSessionTest, SessionsLoadingInTurnReadAsEachAlone)
{
    const QString german1 = WriteFile(QStringLiteral("g1.csv"),
        "Datum;Buchungstext;Betrag\n31.01.2024;MIETE 05.02.2024;-750,00\n02.02.2024;GEHALT;2500,50\n");
    const QString german2 = WriteFile(QStringLiteral("g2.csv"), "Datum;Buchungstext;Betrag\n03.04.2024;BAECKER;-3,20\n");
    const QString us1 = WriteFile(QStringLiteral("u1.csv"),
        "Date,Description,Amount\n01/02/2024,ACME STORE 01/13/2024,\"1,250.00\"\n01/03/2024,CAFE,-4.00\n");
    const QString us2 = WriteFile(QStringLiteral("u2.csv"), "Date,Description,Amount\n02/03/2024,BOOKS,-9.99\n");
    // Each session gets its own regional settings and chosen order; they share one listener, which
    // only records.
    const auto makeSession = [](RecordingListener& listener, const RegionalSettings& regional, const char* order) {
        auto session = std::make_unique<ConversionSession>(listener);
        session->Reading() = TReadingContext(regional);
        session->Options().inputDateFormat = QString::fromLatin1(order);
        return session;
    };

    RecordingListener listener;
    // Baselines: each session loads both of its files with no other session loading in between.
    auto germanAlone = makeSession(listener, test::GermanRegional(), "D/M/Y");
    germanAlone->LoadStatementFile(german1);
    germanAlone->LoadStatementFile(german2);
    auto usAlone = makeSession(listener, test::UsRegional(), "M/D/Y");
    usAlone->LoadStatementFile(us1);
    usAlone->LoadStatementFile(us2);
    ASSERT_EQ(RowTexts(*germanAlone),
        (QStringList { "2024-01-31 -750 MIETE", "2024-02-02 2500.5 GEHALT", "2024-04-03 -3.2 BAECKER" }));
    ASSERT_EQ(RowTexts(*usAlone),
        (QStringList { "2024-01-02 1250 ACME STORE", "2024-01-03 -4 CAFE", "2024-02-03 -9.99 BOOKS" }));

    // The same loads interleaved across the two sessions.
    auto german = makeSession(listener, test::GermanRegional(), "D/M/Y");
    auto us = makeSession(listener, test::UsRegional(), "M/D/Y");
    german->LoadStatementFile(german1);
    us->LoadStatementFile(us1);
    german->LoadStatementFile(german2);
    us->LoadStatementFile(us2);
    EXPECT_EQ(RowTexts(*german), RowTexts(*germanAlone));
    EXPECT_EQ(RowTexts(*us), RowTexts(*usAlone));
    // Beyond the rows, each session's date reading state must match its baseline.
    EXPECT_EQ(TDateHelper::ReadingState(german->Reading().dates),
        TDateHelper::ReadingState(germanAlone->Reading().dates));
    EXPECT_EQ(TDateHelper::ReadingState(us->Reading().dates), TDateHelper::ReadingState(usAlone->Reading().dates));
}

// The command line adds unmapped payees to the Payee and PayeeCategory tables; clearing the
// preview afterwards leaves those entries in place.
TEST_F(ConversionSessionTest, RuleTablesListTheRowsOfACommandLineLoadEvenAfterAClear)
{
    // The command line adds the unmapped payees to the rule tables only when they are read;
    // rows cleared before that still leave their payees there, as when they were added at once.
    const QString first = WriteFile(QStringLiteral("a.csv"),
        "Date,Description,Amount\n01/02/2024,ZEBRA CAFE,-1.00\n01/03/2024,ACME,-2.00\n");
    const QString second = WriteFile(QStringLiteral("b.csv"), "Date,Description,Amount\n01/04/2024,MANGO,-3.00\n");
    m_session.LoadFromCommandLine({ first, second });
    m_session.ClearListView();
    // The expected entries are sorted by name, each with an empty right side.
    const QStringList expected { "ACME=", "MANGO=", "ZEBRA CAFE=" };
    EXPECT_EQ(m_session.Mapping().Table(TMappingTable::Payee), expected);
    EXPECT_EQ(m_session.Mapping().Table(TMappingTable::PayeeCategory), expected);
}

// Quiet only when there are at least two arguments and the last ends in .iif, letter case ignored;
// a lone output file is not quiet.
TEST_F(ConversionSessionTest, CommandLineIsQuietWhenTheLastArgumentIsAnIifFile)
{
    EXPECT_TRUE(ConversionSession::isCommandLineQuiet({ "a.csv", "out.IIF" }));
    EXPECT_FALSE(ConversionSession::isCommandLineQuiet({ "out.iif" }));
    EXPECT_FALSE(ConversionSession::isCommandLineQuiet({ "a.csv", "b.csv" }));
}

} // namespace
} // namespace ledrook
