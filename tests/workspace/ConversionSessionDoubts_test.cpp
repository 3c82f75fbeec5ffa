/*
 * Tests the conversion session's doubt report. It checks which loaded rows carry doubts, each
 * named with its file and the file line where its record starts, in load order. It also checks the
 * counts per doubt kind, and the assumptions each load records together with its file, until
 * ClearListView empties the report. Each test loads CSV text written into a temporary profiles
 * folder, or a workbook fixture, under US regional settings. Its listener discards every message.
 */
#include "workspace/ConversionSession.h"

#include "model/ParsedTransaction.h"
#include "reading/DateHelper.h"
#include "support/TestSupport.h"
#include "support/UpdateFixtures.h"
#include "workspace/SessionListener.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <array>

namespace ledrook {
namespace {

class SilentListener : public SessionListener {
public:
    // Every message is dropped, so loads run without output.
    void ShowMessage(MessageKind, const QString&) override { }
};

class ConversionSessionDoubtsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Runs before each test.
        TDateHelper::Initialize();
        m_session.SetProfilesFolder(m_folder.path() + u'/');
    }

    QString WriteFile(const QString& name, const QByteArray& bytes)
    {
        const QString path = m_folder.filePath(name);
        // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a helper that
        // returns a value.
        EXPECT_TRUE(test::WriteFile(path, bytes));
        return path;
    }

    /// Adds a doubt to the loaded row whose payee is `payee`.
    void Doubt(const QString& payee, TDoubtKind kind)
    {
        // Every loaded row with that payee gets the doubt, with detail "seen".
        for (TParsedTransaction* t : m_session.Transactions().Items()) {
            if (t->Payee() == payee)
                t->AddDoubt(kind, QStringLiteral("seen"));
        }
    }

    // m_listener is declared before m_session, so it is built before the session that refers to it
    // and destroyed after it.
    ScopedRegionalSettings m_regional { test::UsRegional() };
    QTemporaryDir m_folder;
    SilentListener m_listener;
    ConversionSession m_session { m_listener };
};

TEST_F(ConversionSessionDoubtsTest, DoubtfulRowsNameTheirFileAndFileLineInLoadOrder)
{
    // Blank leading lines and a memo over two lines make the file's lines differ from the rows'.
    const QString first = WriteFile(QStringLiteral("first.csv"),
        "\n\nDate,Description,Amount,Memo\n01/15/2024,ACME,-1.00,\"two\nlines\"\n01/16/2024,CAFE,-2.00,x\n"
        "01/17/2024,BOOKS,-3.00,y\n");
    const QString second
        = WriteFile(QStringLiteral("second.csv"), "Date,Description,Amount\n01/18/2024,TAXI,-4.00\n");
    ASSERT_TRUE(m_session.LoadStatementFile(first));
    ASSERT_TRUE(m_session.LoadStatementFile(second));
    Doubt(QStringLiteral("TAXI"), TDoubtKind::NotReconciled);
    Doubt(QStringLiteral("BOOKS"), TDoubtKind::NotReconciled);
    Doubt(QStringLiteral("BOOKS"), TDoubtKind::RowRealigned);

    // The memo over two lines is a record of two lines of the file: the reader names it too.
    const TDoubtReport report = m_session.DoubtReport();
    // Three rows: ACME, whose RowsJoined doubt comes from the reader, then BOOKS, then TAXI. CAFE
    // has no doubt and is absent.
    ASSERT_EQ(report.Rows().size(), 3u);
    EXPECT_EQ(report.Rows()[0].file, first);
    EXPECT_EQ(report.Rows()[0].line, 4);
    EXPECT_EQ(report.Rows()[0].transaction->Payee(), QStringLiteral("ACME"));
    EXPECT_EQ(report.Rows()[1].file, first);
    EXPECT_EQ(report.Rows()[1].line, 7);
    EXPECT_EQ(report.Rows()[1].transaction->Payee(), QStringLiteral("BOOKS"));
    EXPECT_EQ(report.Rows()[2].file, second);
    EXPECT_EQ(report.Rows()[2].line, 2);
    EXPECT_EQ(report.Count(TDoubtKind::NotReconciled), 2);
    EXPECT_EQ(report.Count(TDoubtKind::RowRealigned), 1);
    // The single RowsJoined count is ACME's two-line record.
    EXPECT_EQ(report.Count(TDoubtKind::RowsJoined), 1);
    EXPECT_EQ(report.Count(TDoubtKind::Pending), 0);
    // The doubts of a row are joined in the order they were added, as "kind: detail" separated by
    // "; ".
    EXPECT_EQ(DoubtsText(*report.Rows()[1].transaction), QStringLiteral("not reconciled: seen; row realigned: seen"));

    m_session.ClearListView();
    EXPECT_TRUE(m_session.DoubtReport().IsEmpty());
}

TEST_F(ConversionSessionDoubtsTest, RowsAWorkbookHidesAreLeftOutAndSaid)
{
    // The hidden row is a subtotal the bank's sheet keeps out of sight.
    const QString file = test::FixturePath(QStringLiteral("workspace/data/hidden-row-statement.xlsx"));
    ASSERT_TRUE(m_session.LoadStatementFile(file));
    QStringList payees;
    for (const TParsedTransaction* t : m_session.Transactions().Items())
        payees.append(t->Payee());
    EXPECT_EQ(payees, QStringList({ QStringLiteral("ACME STORE"), QStringLiteral("PAYROLL") }));
    const TDoubtReport report = m_session.DoubtReport();
    // The one hidden row yields one HiddenRows assumption, whose text ends with the count.
    ASSERT_EQ(report.Assumptions().size(), 1);
    EXPECT_EQ(report.Assumptions()[0].kind, TAssumptionKind::HiddenRows);
    EXPECT_EQ(report.Assumptions()[0].text, QStringLiteral("rows that the workbook hides were left out: 1"));
}

TEST_F(ConversionSessionDoubtsTest, AssumptionsOfEachLoadAreListedWithTheirFileUntilTheSessionIsCleared)
{
    struct Case {
        const char* statement;
        QList<TAssumptionKind> kinds;
    };
    // First case: every day is 12 or less, which leaves the order undecided. Second: the purchases
    // are positive and one payment is negative, which calls for an assumption about the sign of
    // charges. Third: day 15 settles the order and the signs are ordinary, so nothing is assumed.
    const std::array cases {
        // Every day is 12 or less: nothing in the rows tells the order.
        Case { "Date,Description,Amount\n02/01/2024,ACME,-12.50\n03/01/2024,CAFE,-4.00\n", { TAssumptionKind::DateOrder } },
        Case { "Date,Description,Amount\n01/15/2024,ACME STORE,12.50\n01/16/2024,CAFE,3.00\n01/17/2024,BOOKS,9.99\n"
               "01/20/2024,AUTOPAY PAYMENT - THANK YOU,-500.00\n",
            { TAssumptionKind::ChargesSign } },
        Case { "Date,Description,Amount\n01/15/2024,ACME,-12.50\n01/16/2024,PAYROLL,900.00\n", {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.statement);
        // Clearing before each load leaves only this case's assumptions, even though s.csv is
        // overwritten each time.
        m_session.ClearListView();
        const QString file = WriteFile(QStringLiteral("s.csv"), c.statement);
        m_session.LoadStatementFile(file);
        QList<TAssumptionKind> kinds;
        const TDoubtReport report = m_session.DoubtReport();
        for (const TAssumption& assumption : report.Assumptions()) {
            kinds.append(assumption.kind);
            EXPECT_EQ(assumption.file, file);
        }
        EXPECT_EQ(kinds, c.kinds);
        // No row has a doubt here, so the report is empty exactly when no assumption was made.
        EXPECT_EQ(report.IsEmpty(), c.kinds.isEmpty());
    }
    // The assumption names the evidence that decided the order.
    const std::array<std::pair<const char*, const char*>, 2> orders { {
        { "Date,Description,Amount\n02/01/2024,ACME,-12.50\n03/01/2024,CAFE,-4.00\n",
            "every date reads either day first or month first; read as M/D/Y, as the regional settings say; "
            "nothing in the file decides it" },
        { "Date,Description,Amount\n02.01.2024,ACME,-12.50\n03.01.2024,CAFE,-4.00\n",
            "every date reads either day first or month first; read as D/M/Y, as dates written with dots are" },
    } };
    // The text names what settled the order: slashed dates follow the US regional M/D/Y, and
    // dotted dates are read as D/M/Y.
    for (const auto& [statement, text] : orders) {
        m_session.ClearListView();
        m_session.LoadStatementFile(WriteFile(QStringLiteral("a.csv"), statement));
        const TDoubtReport report = m_session.DoubtReport();
        ASSERT_EQ(report.Assumptions().size(), 1);
        EXPECT_EQ(report.Assumptions()[0].text, QString::fromUtf8(text));
    }
}

} // namespace
} // namespace ledrook
