/*
 * Checks how a finished language file is sent. SendLanguageFile posts a multipart form to the
 * script under a base address and reports the server's answer. When no address is given, the
 * server cannot be reached or the address is refused, it reports a message asking for the file to
 * be e-mailed, naming the file's path. A loopback HTTP server records each request, and ParseForm
 * splits the recorded body back into its fields for checking.
 */
#include "services/LanguageSubmission.h"

#include "support/LoopbackHttpServer.h"
#include "support/TestSupport.h"
#include "support/UpdateFixtures.h"

#include <QMap>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace ledrook {
namespace {

struct FormPart {
    QByteArray disposition;
    QByteArray contentType;
    QByteArray body;
};

/// The parts of a multipart/form-data body, by the name in their disposition.
QMap<QByteArray, FormPart> ParseForm(const QByteArray& headers, const QByteArray& body)
{
    // The boundary is read from the headers, after the 9 characters of "boundary=", up to the line
    // end, with surrounding quotes removed. For boundary=abc, each part starts after "--abc" plus
    // CR LF, and the list ends at "--abc--". Each part's headers run up to the first blank line
    // and its body follows. The key is the quoted text after name=". A later part with the same
    // name replaces an earlier one.
    QMap<QByteArray, FormPart> parts;
    const qsizetype at = headers.indexOf("boundary=");
    if (at < 0)
        return parts;
    QByteArray boundary = headers.mid(at + 9);
    boundary = boundary.left(boundary.indexOf("\r\n")).trimmed();
    if (boundary.startsWith('"'))
        boundary = boundary.mid(1, boundary.size() - 2);
    const QByteArray delimiter = "--" + boundary;
    qsizetype start = body.indexOf(delimiter);
    while (start >= 0) {
        start += delimiter.size();
        if (body.mid(start, 2) == "--")
            break;
        const qsizetype next = body.indexOf(delimiter, start);
        if (next < 0)
            break;
        const QByteArray part = body.mid(start + 2, next - start - 4); // drop CR LF at both ends
        const qsizetype split = part.indexOf("\r\n\r\n");
        FormPart parsed;
        for (const QByteArray& line : part.left(split).split('\n')) {
            const QByteArray trimmed = line.trimmed();
            // 20 and 13 are the lengths of "content-disposition:" and "content-type:", which are
            // matched ignoring case.
            if (trimmed.toLower().startsWith("content-disposition:"))
                parsed.disposition = trimmed.mid(20).trimmed();
            else if (trimmed.toLower().startsWith("content-type:"))
                parsed.contentType = trimmed.mid(13).trimmed();
        }
        parsed.body = part.mid(split + 4);
        const qsizetype nameAt = parsed.disposition.indexOf("name=\"");
        const QByteArray name = parsed.disposition.mid(nameAt + 6, parsed.disposition.indexOf('"', nameAt + 6) - nameAt - 6);
        parts.insert(name, parsed);
        start = next;
    }
    return parts;
}

class LanguageSubmissionTest : public ::testing::Test {
protected:
    // Each test gets a fresh folder holding a de.lng with a byte order mark and CRLF lines. The
    // file body the server receives is compared with this file.
    void SetUp() override
    {
        test::TestApplication();
        ASSERT_TRUE(m_dir.isValid());
        m_file = m_dir.filePath(QStringLiteral("de.lng"));
        ASSERT_TRUE(test::WriteFile(m_file, "\xEF\xBB\xBF[TfmMain]\r\n10029 = &Datei\r\n"));
    }
    LanguageSubmission Submission() const
    {
        return LanguageSubmission { QStringLiteral("Ledrook"), QStringLiteral("3.4.3.0"), QStringLiteral("de"), m_file };
    }

    QTemporaryDir m_dir;
    QString m_file;
    test::LoopbackHttpServer m_server;
};

TEST_F(LanguageSubmissionTest, PostsTheFieldsAndTheFileAndShowsTheAnswer)
{
    // The script path is appended to the "/site/" base, so only "/site/lib/translate.php" answers.
    // The answer's body becomes the message, prefixed with "Received response:".
    m_server.Route("/site/lib/translate.php", { 200, "Thank you, we got de.lng" });
    const SubmissionResult result = SendLanguageFile(Submission(), m_server.Url("/site/").toString());
    EXPECT_TRUE(result.ok);
    EXPECT_EQ(result.message, QStringLiteral("Received response:\nThank you, we got de.lng"));

    ASSERT_EQ(m_server.Requests().size(), 1);
    const test::LoopbackHttpServer::Request& request = m_server.Requests()[0];
    EXPECT_EQ(request.method, QByteArray("POST"));
    EXPECT_TRUE(request.headers.toLower().contains("content-type: multipart/form-data; boundary="));
    const QMap<QByteArray, FormPart> parts = ParseForm(request.headers, request.body);
    // QMap keeps its keys sorted, so this compares the four field names regardless of the order
    // they were sent in.
    ASSERT_EQ(parts.keys(), (QList<QByteArray> { "file", "language", "type", "version" }));
    EXPECT_EQ(parts["type"].body, QByteArray("Ledrook"));
    EXPECT_EQ(parts["version"].body, QByteArray("3.4.3.0"));
    EXPECT_EQ(parts["language"].body, QByteArray("de"));
    EXPECT_EQ(parts["file"].disposition, QByteArray("form-data; name=\"file\"; filename=\"de.lng\""));
    EXPECT_EQ(parts["file"].contentType, QByteArray("text/plain; charset=utf-8"));
    EXPECT_EQ(parts["file"].body, test::ReadFile(m_file));
}

TEST_F(LanguageSubmissionTest, WithoutAnAddressOrAnAnswerItAsksForAnEmailNamingTheFile)
{
    const QString expected = QStringLiteral("Unable to send the file.\nPlease send the file ") + m_file
        + QStringLiteral(" by e-mail to support@ledrook.example so that we can include it.");
    // An empty base address fails without any request being made.
    const SubmissionResult none = SendLanguageFile(Submission(), QString());
    EXPECT_FALSE(none.ok);
    EXPECT_EQ(none.message, expected);

    // Here the request does reach the server, which has no route for it, so the count becomes one
    // and the same message is returned.
    const SubmissionResult missing = SendLanguageFile(Submission(), m_server.Url("/nothing/").toString());
    EXPECT_FALSE(missing.ok);
    EXPECT_EQ(missing.message, expected);
    EXPECT_EQ(m_server.Requests().size(), 1);

    // A plain http address is refused before any request is made, so the count stays at one.
    const SubmissionResult plainHttp = SendLanguageFile(Submission(), QStringLiteral("http://example.org/"));
    EXPECT_FALSE(plainHttp.ok);
    EXPECT_EQ(m_server.Requests().size(), 1);
}

} // namespace
} // namespace ledrook
