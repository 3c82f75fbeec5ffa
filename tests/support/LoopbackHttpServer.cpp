/*
 * A small HTTP server on the loopback interface for tests. Each connection's bytes are gathered
 * until the headers and the announced body have arrived. The request is then recorded in
 * m_requests, and the response routed for its path, or a 404, is sent before the connection is
 * closed. Responses can go out in delayed blocks and may leave out Content-Length. After a minute
 * the server stops listening, and it refuses connections past a fixed count and requests past a
 * size limit.
 */
#include "support/LoopbackHttpServer.h"

#include <QCoreApplication>
#include <QHostAddress>
#include <QPointer>
#include <QTcpSocket>

namespace ledrook::test {

namespace {

constexpr int kMaxConnections = 100;
constexpr int kLifetimeMs = 60000;
constexpr qsizetype kMaxRequestBytes = 4 * 1024 * 1024;

QByteArray ReasonPhrase(int status)
{
    switch (status) {
    case 200:
        return "OK";
    case 404:
        return "Not Found";
    default:
        return "Status";
    }
}

} // namespace

LoopbackHttpServer::LoopbackHttpServer()
{
    // Sockets and timers need an application object, so one is made if none exists.
    TestApplication();
    // Port 0 lets the system pick a free port, which Url reads back.
    m_server.listen(QHostAddress::LocalHost, 0);
    connect(&m_server, &QTcpServer::newConnection, this, &LoopbackHttpServer::Accept);
    m_deadline.setSingleShot(true);
    // When the lifetime ends, only listening stops; open connections carry on.
    connect(&m_deadline, &QTimer::timeout, &m_server, &QTcpServer::close);
    m_deadline.start(kLifetimeMs);
}

LoopbackHttpServer::~LoopbackHttpServer() { m_server.close(); }

QUrl LoopbackHttpServer::Url(const QByteArray& path) const
{
    return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(m_server.serverPort()) + QString::fromLatin1(path));
}

void LoopbackHttpServer::Accept()
{
    while (QTcpSocket* socket = m_server.nextPendingConnection()) {
        // Parented to the server object, so sockets still open are deleted with it.
        socket->setParent(this);
        // This counts every connection over the server's life, not only the open ones.
        if (++m_connections > kMaxConnections) {
            socket->abort();
            continue;
        }
        auto* buffer = new QByteArray;
        // Tied to the socket alone: a connection through the server would be cut before the
        // server's children go, and the buffer of a socket still open then would leak.
        connect(socket, &QObject::destroyed, [buffer] { delete buffer; });
        connect(socket, &QTcpSocket::readyRead, this, [this, socket, buffer] { Serve(socket, buffer); });
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }
}

void LoopbackHttpServer::Serve(QTcpSocket* socket, QByteArray* buffer)
{
    *buffer += socket->readAll();
    // The limit is checked before parsing, so a request with no header end is cut off here.
    if (buffer->size() > kMaxRequestBytes) {
        socket->abort();
        return;
    }
    const qsizetype headerEnd = buffer->indexOf("\r\n\r\n");
    if (headerEnd < 0)
        return;
    Request request;
    request.headers = buffer->left(headerEnd);
    // The request line splits on spaces into method and path; value() gives empty arrays when a
    // part is missing.
    const QList<QByteArray> first = request.headers.left(request.headers.indexOf("\r\n")).split(' ');
    request.method = first.value(0);
    request.path = first.value(1);
    qsizetype length = 0;
    for (const QByteArray& line : request.headers.split('\n')) {
        // Header names match regardless of case; a missing or unreadable length counts as 0.
        if (line.toLower().startsWith("content-length:"))
            length = line.mid(15).trimmed().toLongLong();
    }
    // Waits for more data until the whole body named by Content-Length has arrived.
    if (buffer->size() < headerEnd + 4 + length)
        return;
    request.body = buffer->mid(headerEnd + 4, length);
    buffer->clear();
    m_requests.append(request);
    // Only one request is served per connection; later data is ignored.
    disconnect(socket, &QTcpSocket::readyRead, this, nullptr);

    // Unknown paths get a 404 with a short body and its length.
    const Response response = m_routes.value(request.path, Response { 404, "not here", true, 0, 0 });
    QByteArray head = "HTTP/1.1 " + QByteArray::number(response.status) + ' ' + ReasonPhrase(response.status)
        + "\r\nConnection: close\r\nContent-Type: application/octet-stream\r\n";
    if (response.announceLength)
        head += "Content-Length: " + QByteArray::number(response.body.size()) + "\r\n";
    socket->write(head + "\r\n");
    if (response.blockSize > 0)
        SendBlocks(socket, response.body, response.blockSize, response.blockDelayMs);
    else
        SendBlocks(socket, response.body, static_cast<int>(response.body.size()) + 1, 0);
}

void LoopbackHttpServer::SendBlocks(QTcpSocket* socket, QByteArray rest, int blockSize, int delayMs)
{
    socket->write(rest.left(blockSize));
    // rest is held by value, so each timer lambda carries its own copy of what remains.
    rest.remove(0, blockSize);
    if (rest.isEmpty()) {
        socket->disconnectFromHost();
        return;
    }
    // The socket can be deleted after the peer disconnects while a block waits; the QPointer then
    // turns null and sending stops.
    QPointer<QTcpSocket> alive(socket);
    QTimer::singleShot(delayMs, this, [this, alive, rest, blockSize, delayMs] {
        if (alive && alive->state() == QAbstractSocket::ConnectedState)
            SendBlocks(alive, rest, blockSize, delayMs);
    });
}

void TestApplication()
{
    // An application made by the test runner or by an earlier call is reused.
    if (QCoreApplication::instance())
        return;
    // These are static because QCoreApplication needs argc and argv to stay valid for its whole
    // life.
    static int argc = 1;
    static char name[] = "ledrook_tests";
    static char* argv[] = { name, nullptr };
    static QCoreApplication application(argc, argv);
}

} // namespace ledrook::test
