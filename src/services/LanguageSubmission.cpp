/*
 * Sends a language file to the web site as a multipart form and turns every outcome into a message
 * for the user. SendLanguageFile finds the base address, builds the form with
 * BuildLanguageFileForm and hands it to HttpPostForm, which takes ownership of it. Every failure
 * gives the same translated message, which asks for the file by e-mail.
 */
#include "services/LanguageSubmission.h"

#include "common/TextLookup.h"
#include "services/HttpClient.h"
#include "services/Translator.h"
#include "services/settings_helper.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHttpMultiPart>
#include <QMimeDatabase>
#include <QUrl>

namespace ledrook {

namespace {

// Passed to HttpPostForm: the request fails after 30 s without data, or when the answer exceeds 64
// KiB.
constexpr int kReadTimeoutMs = 30000;
constexpr qint64 kMaxAnswerBytes = 64 * 1024;
const QString kSection = QStringLiteral("TfmSelfTranslate");

QHttpPart TextField(const QString& name, const QString& value)
{
    QHttpPart part;
    part.setHeader(QNetworkRequest::ContentDispositionHeader,
        QStringLiteral("form-data; name=\"%1\"").arg(name));
    part.setBody(value.toUtf8());
    return part;
}

QString ContentType(const QString& fileName)
{
    // A language file is always sent as UTF-8 text. Other files get a type from their extension
    // alone, not from their content.
    if (QFileInfo(fileName).suffix().compare(QStringLiteral("lng"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("text/plain; charset=utf-8");
    return QMimeDatabase().mimeTypeForFile(fileName, QMimeDatabase::MatchExtension).name();
}

/// A quoted-string value: quotes and line breaks cannot end the header early.
QString QuotedFileName(const QString& fileName)
{
    // Only the file's own name is sent, without its folder.
    QString name = QFileInfo(fileName).fileName();
    name.remove(u'"').remove(u'\r').remove(u'\n').remove(u'\\');
    return name;
}

SubmissionResult Failure(const QString& fileName)
{
    const QString request = Translator().Text(kSection, 32015,
        QStringLiteral("Please send the file %s by e-mail to %s so that we can include it."));
    // Fills the two %s in order: first the file in the platform's separators, then the support
    // address.
    const QString filled = FillPlaceholders(request, { QDir::toNativeSeparators(fileName), SupportAddress() });
    return SubmissionResult { false,
        Translator().Text(kSection, 32013, QStringLiteral("Unable to send the file.")) + u'\n' + filled };
}

} // namespace

QHttpMultiPart* BuildLanguageFileForm(const LanguageSubmission& submission)
{
    // The file is opened first, so nothing is allocated when it cannot be read. The caller owns
    // the returned form.
    QFile file(submission.fileName);
    if (!file.open(QIODevice::ReadOnly))
        return nullptr;
    auto* form = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    form->append(TextField(QStringLiteral("type"), submission.appName));
    form->append(TextField(QStringLiteral("version"), submission.appVersion));
    form->append(TextField(QStringLiteral("language"), submission.language));
    QHttpPart filePart;
    filePart.setHeader(QNetworkRequest::ContentDispositionHeader,
        QStringLiteral("form-data; name=\"file\"; filename=\"%1\"").arg(QuotedFileName(submission.fileName)));
    filePart.setHeader(QNetworkRequest::ContentTypeHeader, ContentType(submission.fileName));
    filePart.setBody(file.readAll());
    form->append(filePart);
    return form;
}

SubmissionResult SendLanguageFile(const LanguageSubmission& submission, QString urlHome)
{
    if (urlHome.isEmpty())
        urlHome = AppStorage().ReadSectionString(QStringLiteral("web"), QStringLiteral("urlhome"), QString());
    if (urlHome.isEmpty())
        return Failure(submission.fileName);
    // Example: a base ending in "site" and one ending in "site/" both give
    // "site/lib/translate.php".
    if (!urlHome.endsWith(u'/'))
        urlHome += u'/';
    QHttpMultiPart* form = BuildLanguageFileForm(submission);
    if (!form)
        return Failure(submission.fileName);
    const HttpResponse answer = HttpPostForm(QUrl(urlHome + QStringLiteral("lib/translate.php")), form,
        kReadTimeoutMs, kMaxAnswerBytes);
    // HttpPostForm refuses addresses other than https and loopback http, so a setting with such an
    // address also ends here.
    if (!answer.ok)
        return Failure(submission.fileName);
    // The answer body is shown as UTF-8 text, unchanged.
    return SubmissionResult { true,
        Translator().Text(kSection, 32012, QStringLiteral("Received response:")) + u'\n'
            + QString::fromUtf8(answer.body) };
}

QString SupportAddress()
{
    return AppStorage().ReadSectionString(
        QStringLiteral("web"), QStringLiteral("supportemail"), QStringLiteral("support@ledrook.example"));
}

} // namespace ledrook
