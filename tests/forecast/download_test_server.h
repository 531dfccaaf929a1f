// A small HTTP/1.1 server on 127.0.0.1 for the forecast download tests. It
// answers HEAD and GET from a scripted table and records every request line.
#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <memory>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

class DownloadTestServer : public QObject {
public:
    // Drip: the headers, then one byte of the body every dripIntervalMs.
    // RedirectLoop: every GET is sent to the same address again.
    enum class GetMode { Body, Status, Stall, OversizeWithLength, OversizeStreamed, Drip, RedirectLoop };

    int headStatus = 200;
    bool headStalls = false;
    bool headRedirectLoop = false;  // every HEAD is sent to the same address again
    int dripIntervalMs = 2000;
    GetMode getMode = GetMode::Body;
    int getStatus = 200;
    QByteArray body;
    QStringList requests;  // "HEAD /", "GET /text/3-day-forecast.txt", ...

    DownloadTestServer()
    {
        QObject::connect(&server_, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* s = server_.nextPendingConnection()) {
                sockets_ << s;
                QObject::connect(s, &QTcpSocket::readyRead, this, [this, s] { Serve(s); });
                QObject::connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
            }
        });
        server_.listen(QHostAddress::LocalHost, 0);
    }
    ~DownloadTestServer() override
    {
        for (const QPointer<QTcpSocket>& s : sockets_)
            if (s)
                s->abort();
    }

    bool Listening() const { return server_.isListening(); }
    QString BaseUrl() const { return QStringLiteral("http://127.0.0.1:%1").arg(server_.serverPort()); }

    // A base address on which nothing listens (the connection is refused).
    // The port stays bound, without listening, for the life of the process,
    // so that no other server of the parallel test programs can take it.
    static QString RefusingBaseUrl()
    {
        static const quint16 port = [] {
            const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
            sockaddr_in a{};
            a.sin_family = AF_INET;
            a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            a.sin_port = 0;
            socklen_t len = sizeof a;
            if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 ||
                ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len) != 0)
                return quint16(9);  // the discard port, which no test machine serves
            return quint16(ntohs(a.sin_port));
        }();
        return QStringLiteral("http://127.0.0.1:%1").arg(port);
    }

private:
    void Serve(QTcpSocket* s)
    {
        QByteArray& buf = buffers_[s];
        buf += s->readAll();
        for (;;) {
            const qsizetype end = buf.indexOf("\r\n\r\n");
            if (end < 0)
                return;
            const QByteArray head = buf.left(end);
            buf.remove(0, end + 4);
            const QList<QByteArray> first = head.split('\r').value(0).split(' ');
            const QByteArray method = first.value(0), path = first.value(1);
            requests << QString::fromLatin1(method + ' ' + path);
            if (method == "HEAD" && headStalls)
                return;  // never answers
            if (method == "HEAD" && headRedirectLoop)
                Redirect(s, path);
            else if (method == "HEAD")
                Reply(s, headStatus, QByteArray::number(body.size()), {});
            else if (getMode == GetMode::Body)
                Reply(s, getStatus, QByteArray::number(body.size()), body);
            else if (getMode == GetMode::Status)
                Reply(s, getStatus, "5", "error");
            else if (getMode == GetMode::Stall)
                return;  // never answers
            else if (getMode == GetMode::OversizeWithLength)
                Reply(s, 200, QByteArray::number(1024 * 1024 + 1), QByteArray(1024 * 1024 + 1, 'x'));
            else if (getMode == GetMode::RedirectLoop)
                Redirect(s, path);
            else if (getMode == GetMode::Drip) {
                s->write("HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nContent-Length: " +
                         QByteArray::number(body.size()) + "\r\n\r\n");
                Drip(s, 0);
                return;
            } else if (getMode == GetMode::OversizeStreamed) {
                s->write("HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nConnection: close\r\n\r\n");
                s->write(QByteArray(1024 * 1024 + 4096, 'x'));
                s->disconnectFromHost();
                return;
            }
        }
    }

    void Drip(QTcpSocket* s, qsizetype at)
    {
        if (at >= body.size())
            return;
        s->write(body.mid(at, 1));
        QPointer<QTcpSocket> guard(s);
        QTimer::singleShot(dripIntervalMs, this, [this, guard, at] {
            if (guard && guard->state() == QAbstractSocket::ConnectedState)
                Drip(guard, at + 1);
        });
    }

    static void Redirect(QTcpSocket* s, const QByteArray& path)
    {
        s->write("HTTP/1.1 302 Found\r\nLocation: " + path + "\r\nContent-Length: 0\r\n\r\n");
    }

    static void Reply(QTcpSocket* s, int status, const QByteArray& length, const QByteArray& content)
    {
        QByteArray r = "HTTP/1.1 " + QByteArray::number(status) + (status < 400 ? " OK" : " Error") +
                       "\r\nContent-Type: text/plain\r\nContent-Length: " + length + "\r\n\r\n";
        s->write(r + content);
    }

    QTcpServer server_;
    QList<QPointer<QTcpSocket>> sockets_;
    QHash<QTcpSocket*, QByteArray> buffers_;
};
