#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>

namespace ink::test {

// A coach service on 127.0.0.1 that a test scripts: it takes one request,
// keeps its headers and body, then plays its steps one event-loop turn (or a
// few milliseconds) apart, so an answer arrives in as many pieces as the test
// cut it into.
class FakeCoachServer : public QObject
{
    Q_OBJECT
public:
    struct Step {
        QByteArray bytes;
        int delayMs = 0;
        bool close = false; // drop the connection here
    };

    FakeCoachServer();

    QUrl url() const;
    void play(const QList<Step> &steps) { m_steps = steps; }
    // Headers then the body in writes of `piece` bytes (one by default).
    void playBytewise(const QByteArray &head, const QByteArray &body, qsizetype piece = 1);
    // A status line, headers, and an unchunked body that ends with the connection.
    static QByteArray head(int status, const QByteArray &extra = {});
    static QByteArray chunk(const QByteArray &bytes);

    int connections() const { return m_connections; }
    bool gotRequest() const { return m_gotRequest; }
    QByteArray method, path, body;
    QMap<QByteArray, QByteArray> headers; // lower-cased names

private:
    void readRequest();
    void next();

    QTcpServer m_server;
    QPointer<QTcpSocket> m_socket;
    QByteArray m_in;
    QList<Step> m_steps;
    int m_connections = 0;
    bool m_gotRequest = false;
};

} // namespace ink::test
