#pragma once

// A small HTTP server inside the test process, on 127.0.0.1 only, for the program's HTTP
// client. It serves fixed answers by path, records the requests, handles a bounded number of
// connections and stops with the test (or after a minute at the latest).

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QTcpServer>
#include <QTimer>
#include <QUrl>

class QTcpSocket;

namespace ledrook::test {

class LoopbackHttpServer : public QObject {
public:
    struct Response {
        int status = 200;
        QByteArray body;
        /// Without a Content-Length the answer ends when the connection closes.
        bool announceLength = true;
        /// Above 0: the body goes out in blocks of this size, `blockDelayMs` apart.
        int blockSize = 0;
        int blockDelayMs = 0;
    };
    struct Request {
        QByteArray method;
        QByteArray path;
        QByteArray headers;
        QByteArray body;
    };

    LoopbackHttpServer();
    ~LoopbackHttpServer() override;

    void Route(const QByteArray& path, const Response& response) { m_routes.insert(path, response); }
    /// "http://127.0.0.1:PORT" + path.
    QUrl Url(const QByteArray& path) const;
    const QList<Request>& Requests() const { return m_requests; }

private:
    void Accept();
    void Serve(QTcpSocket* socket, QByteArray* buffer);
    void SendBlocks(QTcpSocket* socket, QByteArray rest, int blockSize, int delayMs);

    QTcpServer m_server;
    QTimer m_deadline;
    QHash<QByteArray, Response> m_routes;
    QList<Request> m_requests;
    int m_connections = 0;
};

/// The application object the HTTP client needs, made once for the test program.
void TestApplication();

} // namespace ledrook::test
