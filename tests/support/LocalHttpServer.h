#pragma once

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QStringList>
#include <QTcpServer>

class QTcpSocket;

namespace testsupport {

// An HTTP server on 127.0.0.1 with a port the system chose, serving fixed answers by path and
// counting the requests. An answer can come slowly (in small pieces) or break off halfway.
class LocalHttpServer : public QObject
{
public:
    struct Answer
    {
        QByteArray body;
        int status = 200;
        // Sends the first half (Content-Length announcing the whole) and closes the connection.
        bool breakOff = false;
        // Sends 1 KiB every 50 ms.
        bool slow = false;
        // Sent as the "Location" header (with a 3xx status: a redirect).
        QByteArray location;
    };

    LocalHttpServer();
    // "http://127.0.0.1:<port>" + path.
    QString address(const QString &path = QString()) const;
    void serve(const QString &path, const QByteArray &body) { answers[path] = Answer{body}; }

    QHash<QString, Answer> answers;
    // Every body answers this when no path matches (the exchange-rate tests serve one file).
    QByteArray fallback;
    bool useFallback = false;
    int requests = 0;
    QStringList paths;

private:
    void answer(QTcpSocket *s, const QString &path);

    QTcpServer m_server;
    QHash<QTcpSocket *, QByteArray> m_buffers;
};

} // namespace testsupport
