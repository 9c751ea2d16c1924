/*
 * Sends one question over HTTP and passes the answer on as it arrives. Reply signals lead to
 * read() or finished(), which split the body into lines; CoachEvents gives each line its meaning
 * and apply() turns that into callbacks. Success, refusal, timeout, excess data and stop() all
 * meet in end(), which reports once and lets the object delete itself. Callbacks and steps can end
 * the question midway, so the code tests m_ended or a returned false before it goes on.
 */
#include "coach/coach_request.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTimer>

namespace ink {

QNetworkAccessManager &CoachRequest::network()
{
    // The manager is a child of the application and dies with it. QPointer then turns null, so a
    // later application gets a new manager instead of a dangling one.
    static QPointer<QNetworkAccessManager> manager;
    if (!manager)
        manager = new QNetworkAccessManager(QCoreApplication::instance());
    return *manager;
}

CoachRequest::CoachRequest(std::unique_ptr<CoachEvents> events, OnText onText, OnRemaining onRemaining,
                           OnFinish onFinish)
    : m_events(std::move(events)), m_onText(std::move(onText)), m_onRemaining(std::move(onRemaining)),
      m_onFinish(std::move(onFinish))
{
}

// The object frees itself after finishing, so the caller must not delete it or rely on the pointer
// after onFinish. onText and onRemaining may be empty; onFinish must be callable.
CoachRequest *CoachRequest::post(QNetworkRequest request, const QByteArray &body, int timeoutMs, int wholeLimitMs,
                                 std::unique_ptr<CoachEvents> events, OnText onText, OnRemaining onRemaining,
                                 OnFinish onFinish)
{
    auto *question = new CoachRequest(std::move(events), std::move(onText), std::move(onRemaining),
                                      std::move(onFinish));
    question->start(std::move(request), body, timeoutMs, wholeLimitMs);
    return question;
}

void CoachRequest::fail(const CoachError &failure, const OnFinish &onFinish)
{
    // Waits for the event loop, so the caller gets its failure after its own call has returned, as
    // with a posted question.
    QTimer::singleShot(0, QCoreApplication::instance(), [failure, onFinish] { onFinish(QString(), failure); });
}

void CoachRequest::start(QNetworkRequest request, const QByteArray &body, int timeoutMs, int wholeLimitMs)
{
    // A redirect is a refusal: the key never follows it to another address.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    m_reply = network().post(request, body);
    // A bounded buffer makes Qt hold back the download until read() has caught up.
    m_reply->setReadBufferSize(4 * sliceBytes);
    // TLS errors are never ignored: nothing answers sslErrors.
    connect(m_reply, &QNetworkReply::readyRead, this, &CoachRequest::read);
    connect(m_reply, &QNetworkReply::finished, this, &CoachRequest::finished);
    // This timer starts again at each sign of life; m_whole below runs once from the start.
    m_idle.setSingleShot(true);
    m_idle.setInterval(timeoutMs);
    const auto stalled = [this] { end(CoachError{QStringLiteral("stalled"), std::nullopt}); };
    connect(&m_idle, &QTimer::timeout, this, stalled);
    // A service that sends a byte or an event now and then is never silent
    // for long; the question still ends.
    m_whole.setSingleShot(true);
    m_whole.setInterval(wholeLimitMs);
    connect(&m_whole, &QTimer::timeout, this, stalled);
    m_whole.start();
    // Sending a long prompt over a slow line is not silence.
    connect(m_reply, &QNetworkReply::uploadProgress, &m_idle, qOverload<>(&QTimer::start));
    connect(m_reply, &QNetworkReply::metaDataChanged, &m_idle, qOverload<>(&QTimer::start));
    m_idle.start();
}

int CoachRequest::status() const
{
    return m_reply ? m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() : 0;
}

void CoachRequest::read()
{
    // Cleared first so that this run can queue the next one.
    m_readQueued = false;
    if (m_ended || !m_reply)
        return;
    if (status() != 200) {
        readRefusal();
        return;
    }
    // One slice is handled per turn, which lets the interface and timers run in between. Bytes
    // already buffered may bring no further readyRead, so the rest needs this queued call; the
    // flag keeps it to one at a time.
    if (readSlice() && m_reply->bytesAvailable() > 0 && !m_readQueued) {
        m_readQueued = true;
        QMetaObject::invokeMethod(this, &CoachRequest::read, Qt::QueuedConnection);
    }
}

bool CoachRequest::readSlice()
{
    const QByteArray piece = m_reply->read(sliceBytes);
    if (piece.isEmpty())
        return true;
    m_idle.start();
    m_received += piece.size();
    if (m_received > CoachEvents::maxReply) {
        end(CoachEvents::tooMuch());
        return false;
    }
    QByteArrayList lines;
    const bool fits = m_lines.feed(piece, lines);
    // Lines completed before the splitter overflowed are still delivered, and only then is the
    // overflow reported.
    for (const QByteArray &line : std::as_const(lines)) {
        if (!handle(line))
            return false;
    }
    if (!fits)
        end(CoachEvents::tooMuch());
    return !m_ended;
}

void CoachRequest::readRefusal()
{
    // Reading one byte past the limit tells a full body from an oversized one. With a limit of
    // 100, the 101st byte settles the refusal at once; a shorter body waits for finished().
    const qsizetype room = m_events->refusalLimit() + 1 - m_refusal.size();
    if (room > 0)
        m_refusal += m_reply->read(room);
    if (m_refusal.size() > m_events->refusalLimit())
        apply(m_events->refusal(status(), m_refusal));
}

bool CoachRequest::handle(const QByteArray &line)
{
    if (m_stopped)
        return false;
    return apply(m_events->line(line));
}

bool CoachRequest::apply(const CoachEvents::Step &step)
{
    // Reported before the error test, so the remaining amount reaches the caller even from a
    // failing step.
    if (step.remaining && m_onRemaining)
        m_onRemaining(*step.remaining);
    if (step.error) {
        end(step.error);
        return false;
    }
    if (step.grew && m_onText)
        m_onText(m_events->answer());
    return !m_ended;
}

void CoachRequest::finished()
{
    if (m_ended)
        return;
    // Tested first because an aborted reply also carries an error, which would otherwise be
    // reported as a network failure.
    if (m_stopped) {
        end(CoachAPI::map({CoachAPI::Failure::Kind::stopped, {}}));
        return;
    }
    const int code = status();
    // Status 0 with an error means no HTTP answer came; that case goes on to the network branch
    // below.
    if (code != 200 && (code != 0 || m_reply->error() == QNetworkReply::NoError)) {
        // A refusal's body ends as it may; what was read decides.
        readRefusal();
        if (!m_ended)
            apply(m_events->refusal(code, m_refusal));
        return;
    }
    // What arrived before a failure is kept. The unread rest is at most the
    // reply's read buffer.
    while (m_reply->bytesAvailable() > 0) {
        if (!readSlice())
            return;
    }
    if (m_reply->error() != QNetworkReply::NoError) {
        end(CoachAPI::map({CoachAPI::Failure::Kind::network, m_reply->errorString()}));
        return;
    }
    // The last line may arrive without a line break and would otherwise be lost.
    const QByteArray last = m_lines.finish();
    if (!last.isEmpty() && !handle(last))
        return;
    end(m_events->end());
}

void CoachRequest::stop()
{
    if (m_ended)
        return;
    // Set before abort(), which can emit finished() before it returns.
    m_stopped = true;
    if (m_reply)
        m_reply->abort(); // finished() follows and ends the question
    else
        end(CoachAPI::map({CoachAPI::Failure::Kind::stopped, {}}));
}

void CoachRequest::end(const std::optional<CoachError> &failure)
{
    if (m_ended)
        return;
    // Set before anything else, so a call that comes back in here returns at once.
    m_ended = true;
    m_idle.stop();
    m_whole.stop();
    if (m_reply) {
        // Disconnected before the abort, whose finished signal would otherwise call back into this
        // object.
        m_reply->disconnect(this);
        m_reply->abort();
        m_reply->deleteLater();
    }
    // The callback and answer are copied so that the last call touches no member, even if the
    // callback destroys this object.
    const OnFinish onFinish = m_onFinish;
    const QString answer = m_events->answer();
    deleteLater();
    onFinish(answer, failure);
}

} // namespace ink
