#pragma once

// An HTTP proxy on 127.0.0.1 as a firm sets one up: it records each request line and the
// Proxy-Authorization it was given, asks for Basic credentials with 407 when they are missing or
// wrong, forwards plain-HTTP requests (absolute URI) to the server they name and answers a
// CONNECT with 502.

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>

namespace testsupport {

class LocalProxy : public QObject
{
public:
    LocalProxy()
    {
        m_server.listen(QHostAddress(QStringLiteral("127.0.0.1")), 0);
        QObject::connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *s = m_server.nextPendingConnection()) {
                QObject::connect(s, &QTcpSocket::readyRead, this, [this, s] { lesen(s); });
                QObject::connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
            }
        });
    }
    quint16 port() const { return m_server.serverPort(); }

    // "user:password" the proxy accepts; empty: it accepts no one.
    QByteArray zugang;
    QList<QByteArray> anfragezeilen;
    QList<QByteArray> anmeldungen;

private:
    void lesen(QTcpSocket *s)
    {
        QByteArray &puffer = m_puffer[s];
        puffer += s->readAll();
        const qsizetype ende = puffer.indexOf("\r\n\r\n");
        if (ende < 0)
            return;
        const QList<QByteArray> zeilen = puffer.left(ende).split('\n');
        puffer.clear();
        const QByteArray zeile = zeilen.value(0).trimmed();
        QByteArray anmeldung;
        for (const QByteArray &z : zeilen)
            if (z.toLower().startsWith("proxy-authorization:"))
                anmeldung = z.mid(z.indexOf(':') + 1).trimmed();
        anfragezeilen << zeile;
        anmeldungen << anmeldung;
        if (zugang.isEmpty() || anmeldung != "Basic " + zugang.toBase64()) {
            s->write("HTTP/1.1 407 Proxy Authentication Required\r\nProxy-Authenticate: Basic realm=\"Firma\"\r\n"
                     "Content-Length: 0\r\n\r\n");
            return;
        }
        if (zeile.startsWith("CONNECT ")) {
            // The tunnel itself is not needed: the request line and credentials are what counts.
            s->write("HTTP/1.1 502 Bad Gateway\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
            s->disconnectFromHost();
            return;
        }
        const QUrl ziel(QString::fromLatin1(zeile.split(' ').value(1)));
        auto *weiter = new QTcpSocket(s);
        QObject::connect(weiter, &QTcpSocket::connected, weiter, [weiter, ziel] {
            weiter->write("GET " + ziel.path(QUrl::FullyEncoded).toLatin1() + " HTTP/1.1\r\nHost: " + ziel.authority().toLatin1()
                          + "\r\nConnection: close\r\n\r\n");
        });
        QObject::connect(weiter, &QTcpSocket::readyRead, s, [weiter, s] { s->write(weiter->readAll()); });
        QObject::connect(weiter, &QTcpSocket::disconnected, s, [weiter, s] {
            s->write(weiter->readAll());
            s->disconnectFromHost();
        });
        weiter->connectToHost(ziel.host(), quint16(ziel.port()));
    }

    QTcpServer m_server;
    QHash<QTcpSocket *, QByteArray> m_puffer;
};

} // namespace testsupport
