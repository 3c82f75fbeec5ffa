#pragma once

// The program's few HTTP requests, each made blocking on the calling thread: the update check,
// the update download and the submission of a language file. Only https addresses are fetched,
// and plain http only on this machine's loopback addresses; redirects obey the same rule.
// Every call needs a running QCoreApplication.

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <functional>

class QHttpMultiPart;

namespace ledrook {

/// https anywhere, http only to 127.0.0.0/8 or ::1 written as numbers.
bool IsAllowedUrl(const QUrl& url);

struct HttpResponse {
    /// A success status and the whole body received.
    bool ok = false;
    /// The HTTP status; 0 when none arrived.
    int status = 0;
    QByteArray body;
    /// Why it failed, for the user; empty on success.
    QString error;
};

/// GET into memory; the request fails after `readTimeoutMs` without data, or beyond `maxBytes`.
HttpResponse HttpGet(const QUrl& url, int readTimeoutMs, qint64 maxBytes);

enum class DownloadOutcome { Completed, Failed, Cancelled };

struct DownloadCallbacks {
    /// Percent received, 0 to 100: 100 when the response announces no length.
    std::function<void(int percent)> progress;
    /// Asked after each block; true stops the download.
    std::function<bool()> cancel;
};

/// GET into `body`, which is emptied on failure or cancel and beyond `maxBytes`.
DownloadOutcome HttpDownload(const QUrl& url, QByteArray& body, const DownloadCallbacks& callbacks,
    int readTimeoutMs, qint64 maxBytes);

/// POSTs the form (whose ownership passes to the call).
HttpResponse HttpPostForm(const QUrl& url, QHttpMultiPart* form, int readTimeoutMs, qint64 maxBytes);

} // namespace ledrook
