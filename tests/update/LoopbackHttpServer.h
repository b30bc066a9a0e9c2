#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QMap>
#include <QStringList>
#include <QTcpServer>
#include <QTcpSocket>

// A small HTTP server on the loopback interface, run by the test's own event loop. Each request
// gets the answer the test chose: a status and a body, no answer at all, or a closed connection.
class LoopbackHttpServer : public QObject
{
public:
    enum class Behaviour
    {
        Answer,
        NeverAnswer,
        Close
    };

    LoopbackHttpServer()
    {
        server.listen(QHostAddress::LocalHost);
        connect(&server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *socket = server.nextPendingConnection())
                Serve(socket);
        });
    }

    QString Url() const { return QStringLiteral("http://127.0.0.1:%1").arg(server.serverPort()); }

    // A port on which nothing listens: a request is refused.
    static QString RefusingUrl()
    {
        QTcpServer closed;
        closed.listen(QHostAddress::LocalHost);
        return QStringLiteral("http://127.0.0.1:%1").arg(closed.serverPort());
    }

    Behaviour behaviour = Behaviour::Answer;
    int status = 200;
    QByteArray body;

    // Requests for these paths and queries are sent on to the address given.
    QMap<QString, QByteArray> Moved;

    QStringList Requests; // the path and query of each request, in order
    QStringList Hosts;    // the Host header of each request, in order
    int Abandoned = 0;    // connections the client dropped while waiting for an answer

private:
    void Serve(QTcpSocket *socket)
    {
        auto *request = new QByteArray;
        connect(socket, &QTcpSocket::disconnected, socket, [socket, request, this] {
            if (behaviour == Behaviour::NeverAnswer && request->contains("\r\n\r\n"))
                ++Abandoned;
            delete request;
            socket->deleteLater();
        });
        connect(socket, &QTcpSocket::readyRead, socket, [socket, request, this] {
            const bool complete = request->contains("\r\n\r\n");
            *request += socket->readAll();
            if (complete || !request->contains("\r\n\r\n"))
                return;
            const QString path = QString::fromLatin1(request->split(' ').value(1));
            Requests.append(path);
            Hosts.append(Header(*request, "Host"));
            if (Moved.contains(path))
                Answer(socket, 301, {}, "Location: " + Moved[path] + "\r\n");
            else if (behaviour == Behaviour::Close)
                socket->close();
            else if (behaviour == Behaviour::Answer)
                Answer(socket, status, body);
        });
    }

    // The value of a header line of the request; empty when it has none.
    static QString Header(const QByteArray &request, const QByteArray &name)
    {
        for (const QByteArray &line : request.split('\n'))
            if (line.startsWith(name + ": "))
                return QString::fromLatin1(line.mid(name.size() + 2).trimmed());
        return QString();
    }

    static void Answer(QTcpSocket *socket, int status, const QByteArray &body, const QByteArray &headers = {})
    {
        socket->write(QByteArrayLiteral("HTTP/1.1 ") + QByteArray::number(status) + " Status\r\n" + headers +
                      "Content-Type: text/plain\r\nContent-Length: " + QByteArray::number(body.size()) +
                      "\r\nConnection: close\r\n\r\n" + body);
        socket->disconnectFromHost();
    }

    QTcpServer server;
};
