/*
 * Answers an HTTP request over a real loopback socket with bytes a test chose beforehand. Incoming
 * bytes gather in m_in until the headers and the announced body are complete, then the request is
 * stored in the public members and the first step starts. Each step sent sets off the following
 * one, and the connection is closed after the last. The steps have to be set before the request
 * completes, because next() returns at once on an empty list and nothing calls it again.
 */
#include "coach/fake_coach_server.h"

namespace ink::test {

FakeCoachServer::FakeCoachServer()
{
    // No port is given, so the system picks a free one, which url() reads back.
    m_server.listen(QHostAddress::LocalHost);
    connect(&m_server, &QTcpServer::newConnection, this, [this] {
        ++m_connections;
        m_socket = m_server.nextPendingConnection();
        // One-byte writes go out at once instead of waiting for acknowledgements.
        m_socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
        connect(m_socket, &QTcpSocket::readyRead, this, &FakeCoachServer::readRequest);
    });
}

QUrl FakeCoachServer::url() const
{
    return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(m_server.serverPort()));
}

QByteArray FakeCoachServer::head(int status, const QByteArray &extra)
{
    // The blank line follows extra directly, so each header in extra must bring its own \r\n.
    return "HTTP/1.1 " + QByteArray::number(status) + " Status\r\nContent-Type: text/event-stream\r\n"
           + "Connection: close\r\n" + extra + "\r\n";
}

QByteArray FakeCoachServer::chunk(const QByteArray &bytes)
{
    // The size is in hex: 16 bytes are announced as "10". Empty input gives "0\r\n\r\n", which
    // ends a chunked body.
    return QByteArray::number(bytes.size(), 16) + "\r\n" + bytes + "\r\n";
}

void FakeCoachServer::playBytewise(const QByteArray &head, const QByteArray &body, qsizetype piece)
{
    QList<Step> steps{{head}};
    // piece must be above zero or the loop never advances. Five bytes in pieces of 2 go out as 2,
    // 2 and 1.
    for (qsizetype at = 0; at < body.size(); at += piece)
        steps.append({body.mid(at, piece)});
    play(steps);
}

void FakeCoachServer::readRequest()
{
    m_in += m_socket->readAll();
    const qsizetype end = m_in.indexOf("\r\n\r\n");
    // Bytes that come after the request must not start the steps a second time.
    if (end < 0 || m_gotRequest)
        return;
    const QList<QByteArray> lines = m_in.left(end).split('\n');
    qsizetype length = 0;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines[i].trimmed();
        const qsizetype colon = line.indexOf(':');
        const QByteArray name = line.left(colon).trimmed().toLower();
        headers.insert(name, line.mid(colon + 1).trimmed());
        if (name == "content-length")
            length = line.mid(colon + 1).trimmed().toLongLong();
    }
    // The 4 is the blank line's "\r\n\r\n". A body still on its way is waited for, and the headers
    // are parsed again on the next read.
    if (m_in.size() < end + 4 + length)
        return;
    const QList<QByteArray> first = lines[0].trimmed().split(' ');
    method = first.value(0);
    path = first.value(1);
    body = m_in.mid(end + 4, length);
    m_gotRequest = true;
    next();
}

void FakeCoachServer::next()
{
    if (!m_socket || m_steps.isEmpty())
        return;
    const Step step = m_steps.takeFirst();
    QTimer::singleShot(step.delayMs, this, [this, step] {
        // The socket may have gone while the timer ran.
        if (!m_socket)
            return;
        if (step.close) {
            m_socket->abort();
            return;
        }
        m_socket->write(step.bytes);
        m_socket->flush();
        if (m_steps.isEmpty())
            m_socket->disconnectFromHost();
        else
            next();
    });
}

} // namespace ink::test
