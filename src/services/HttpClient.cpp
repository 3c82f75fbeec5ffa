/*
 * Blocking HTTP helpers on Qt Network: each call creates its own QNetworkAccessManager, starts one
 * request and runs a local event loop until the reply finishes. Only https addresses, or http to a
 * loopback IP literal, are allowed, both for the first URL and for each redirect, since requests
 * use the user-verified redirect policy and GuardRedirects approves each hop. Bodies are gathered
 * block by block and the reply is aborted once they pass maxBytes; Finish turns the reply's status
 * and error into an HttpResponse. HttpDownload adds progress reports and a cancel check for each
 * block.
 */
#include "services/HttpClient.h"

#include <QEventLoop>
#include <QHostAddress>
#include <QHttpMultiPart>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

#include <memory>

namespace ledrook {

namespace {

QNetworkRequest MakeRequest(const QUrl& url, int readTimeoutMs)
{
    QNetworkRequest request(url);
    // The transfer timeout aborts the reply when no data moves for readTimeoutMs, not after a
    // fixed total time.
    request.setTransferTimeout(readTimeoutMs);
    // With this policy the reply stops at each redirect until redirectAllowed is emitted, which
    // GuardRedirects decides.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::UserVerifiedRedirectPolicy);
    return request;
}

/// Follows a redirect only to an address this client may fetch.
void GuardRedirects(QNetworkReply* reply)
{
    // The reply is the context object, so the connection goes away with the reply.
    QObject::connect(reply, &QNetworkReply::redirected, reply, [reply](const QUrl& next) {
        if (IsAllowedUrl(next))
            emit reply->redirectAllowed();
        else
            reply->abort();
    });
}

/// Runs the reply to its end; `onData` sees each block and may abort the reply.
void Wait(QNetworkReply* reply, const std::function<void()>& onData = {})
{
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    if (onData)
        QObject::connect(reply, &QNetworkReply::readyRead, &loop, onData);
    // A reply already finished needs no loop; ExcludeUserInputEvents keeps user input from being
    // processed while the call blocks.
    if (!reply->isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);
}

// The first error wins: size, then a network error, then a status outside 2xx, so a 404 gives "The
// server answered 404". Status is 0 when the reply carries no HTTP status.
HttpResponse Finish(QNetworkReply* reply, QByteArray body, bool tooLarge)
{
    HttpResponse response;
    response.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    response.body = std::move(body);
    if (tooLarge)
        response.error = QStringLiteral("The answer is too large");
    else if (reply->error() != QNetworkReply::NoError)
        response.error = reply->errorString();
    else if (response.status < 200 || response.status > 299)
        response.error = QStringLiteral("The server answered %1").arg(response.status);
    response.ok = response.error.isEmpty();
    return response;
}

HttpResponse Collect(QNetworkReply* reply, qint64 maxBytes)
{
    GuardRedirects(reply);
    QByteArray body;
    bool tooLarge = false;
    Wait(reply, [&] {
        body += reply->readAll();
        if (body.size() > maxBytes) {
            tooLarge = true;
            reply->abort();
        }
    });
    // Picks up what arrived with the finished signal; after an abort for size the body is already
    // refused.
    if (!tooLarge)
        body += reply->readAll();
    // Checked again because that last read can also carry the body past maxBytes.
    return Finish(reply, std::move(body), tooLarge || body.size() > maxBytes);
}

bool IsLoopback(const QString& host)
{
    QHostAddress address;
    // Only IP literals pass; a host name such as "localhost" fails setAddress and counts as not
    // loopback.
    return address.setAddress(host) && address.isLoopback();
}

} // namespace

bool IsAllowedUrl(const QUrl& url)
{
    if (!url.isValid() || url.host().isEmpty())
        return false;
    const QString scheme = url.scheme().toLower();
    if (scheme == u"https")
        return true;
    return scheme == u"http" && IsLoopback(url.host());
}

HttpResponse HttpGet(const QUrl& url, int readTimeoutMs, qint64 maxBytes)
{
    if (!IsAllowedUrl(url))
        return HttpResponse { false, 0, {}, QStringLiteral("The address is not allowed: ") + url.toString() };
    QNetworkAccessManager manager;
    // The reply is declared after the manager, so it is deleted before the manager.
    std::unique_ptr<QNetworkReply> reply(manager.get(MakeRequest(url, readTimeoutMs)));
    return Collect(reply.get(), maxBytes);
}

HttpResponse HttpPostForm(const QUrl& url, QHttpMultiPart* form, int readTimeoutMs, qint64 maxBytes)
{
    // The form is owned from the start so it is freed on a refused address too, and it is declared
    // before the reply so it outlives the post.
    std::unique_ptr<QHttpMultiPart> owned(form);
    if (!IsAllowedUrl(url))
        return HttpResponse { false, 0, {}, QStringLiteral("The address is not allowed: ") + url.toString() };
    QNetworkAccessManager manager;
    std::unique_ptr<QNetworkReply> reply(manager.post(MakeRequest(url, readTimeoutMs), owned.get()));
    return Collect(reply.get(), maxBytes);
}

DownloadOutcome HttpDownload(const QUrl& url, QByteArray& body, const DownloadCallbacks& callbacks,
    int readTimeoutMs, qint64 maxBytes)
{
    // The body starts empty and is cleared again on any failure, so callers only ever see a
    // complete download.
    body.clear();
    if (!IsAllowedUrl(url))
        return DownloadOutcome::Failed;
    QNetworkAccessManager manager;
    std::unique_ptr<QNetworkReply> reply(manager.get(MakeRequest(url, readTimeoutMs)));
    GuardRedirects(reply.get());
    bool cancelled = false;
    bool failed = false;
    int lastPercent = -1;
    Wait(reply.get(), [&] {
        body += reply->readAll();
        if (body.size() > maxBytes) {
            failed = true;
            reply->abort();
            return;
        }
        const qint64 received = body.size();
        const qint64 announced = reply->header(QNetworkRequest::ContentLengthHeader).toLongLong();
        // Rounds to the nearest percent: 2 of 3 announced bytes gives (200 + 1) / 3 = 67. With no
        // length or more bytes than announced it reports 100.
        const int percent = announced <= 0 || announced < received
            ? 100
            : static_cast<int>((received * 100 + announced / 2) / announced);
        // Progress is reported only when the percent changes.
        if (callbacks.progress && percent != lastPercent)
            callbacks.progress(percent);
        lastPercent = percent;
        // Cancel is polled once per block, after the progress report.
        if (callbacks.cancel && callbacks.cancel()) {
            cancelled = true;
            reply->abort();
        }
    });
    if (!failed && !cancelled)
        body += reply->readAll();
    // Finish is used only for the status and error; the body stays in `body`.
    const HttpResponse status = Finish(reply.get(), {}, false);
    if (cancelled || failed || body.size() > maxBytes || !status.ok) {
        body.clear();
        return cancelled ? DownloadOutcome::Cancelled : DownloadOutcome::Failed;
    }
    return DownloadOutcome::Completed;
}

} // namespace ledrook
