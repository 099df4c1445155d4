/*
 * Collects what each socket sends until the header's blank line has come, takes the path from the
 * request line and hands it to answer(). There an entry in answers wins over the fallback, and
 * without either the reply is 404. The connection is closed after each reply, as the header
 * announces.
 */
#include "LocalHttpServer.h"

#include <QPointer>
#include <QTcpSocket>
#include <QTimer>
#include <gtest/gtest.h>

namespace testsupport {

LocalHttpServer::LocalHttpServer()
{
    EXPECT_TRUE(m_server.listen(QHostAddress(QStringLiteral("127.0.0.1")), 0));
    connect(&m_server, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket *s = m_server.nextPendingConnection()) {
            connect(s, &QTcpSocket::readyRead, this, [this, s] {
                QByteArray &b = m_buffers[s];
                b += s->readAll();
                // A request may arrive in several pieces; until the blank line is there the buffer
                // just grows.
                if (!b.contains("\r\n\r\n"))
                    return;
                // "GET /a%20b HTTP/1.1" gives the path "/a b", so answers is keyed by decoded
                // paths.
                const QList<QByteArray> first = b.left(b.indexOf("\r\n")).split(' ');
                m_buffers.remove(s);
                answer(s, first.size() > 1 ? QString::fromUtf8(QByteArray::fromPercentEncoding(first[1])) : QString());
            });
            connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
        }
    });
}

QString LocalHttpServer::address(const QString &path) const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(m_server.serverPort()) + path;
}

void LocalHttpServer::answer(QTcpSocket *s, const QString &path)
{
    ++requests;
    paths << path;
    Answer a;
    if (answers.contains(path))
        a = answers.value(path);
    else if (useFallback)
        a.body = fallback;
    else
        a = Answer{QByteArrayLiteral("not found"), 404};
    const QByteArray head = "HTTP/1.1 " + QByteArray::number(a.status) + (a.status == 200 ? " OK" : " Not Found")
        + (a.location.isEmpty() ? QByteArray() : "\r\nLocation: " + a.location)
        + "\r\nContent-Type: application/octet-stream\r\nConnection: close\r\nContent-Length: " + QByteArray::number(a.body.size()) + "\r\n\r\n";
    s->write(head);
    if (a.breakOff) {
        s->write(a.body.left(a.body.size() / 2));
        s->flush();
        s->disconnectFromHost();
        return;
    }
    if (!a.slow) {
        s->write(a.body);
        s->disconnectFromHost();
        return;
    }
    auto *timer = new QTimer(s);
    auto rest = std::make_shared<QByteArray>(a.body);
    // A body of 2500 bytes goes out as 1024, 1024 and 452; the fourth tick finds nothing left and
    // closes.
    connect(timer, &QTimer::timeout, s, [s, timer, rest] {
        if (rest->isEmpty()) {
            timer->stop();
            s->disconnectFromHost();
            return;
        }
        s->write(rest->left(1024));
        rest->remove(0, 1024);
    });
    timer->start(50);
}

} // namespace testsupport
