#pragma once

#include "coach/coach_error.h"
#include "coach/coach_events.h"
#include "coach/line_splitter.h"

#include <QByteArray>
#include <QNetworkRequest>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <functional>
#include <memory>
#include <optional>

class QNetworkAccessManager;
class QNetworkReply;

namespace ink {

// One coach question on the wire: posts the request, reads the answer as it
// arrives, one line at a time on the main thread, and ends exactly once.
// It deletes itself after it ended. A reply costs at most what the limits
// below allow, however fast or long the service sends.
class CoachRequest : public QObject
{
    Q_OBJECT
public:
    using OnText = std::function<void(const QString &answer)>;
    // The answer so far and, when the question failed, why.
    using OnFinish = std::function<void(const QString &answer, const std::optional<CoachError> &failure)>;
    using OnRemaining = std::function<void(qint64)>;

    // How long a service may stay silent before the question ends.
    static constexpr int idleLimitMs = 45 * 1000;
    // How long a whole question may take, however the service trickles: the
    // built-in coach's and the Anthropic service's.
    static constexpr int builtInLimitMs = 300 * 1000;
    static constexpr int claudeLimitMs = 600 * 1000;
    // Bytes taken from the reply per turn of the event loop, so the window and
    // Stop answer between slices; the network waits while a few slices are unread.
    static constexpr qint64 sliceBytes = 256 * 1024;

    // The request goes out at once. The time-out counts idle time without a
    // byte; the whole limit counts from the start, whatever arrives.
    static CoachRequest *post(QNetworkRequest request, const QByteArray &body, int timeoutMs, int wholeLimitMs,
                              std::unique_ptr<CoachEvents> events, OnText onText, OnRemaining onRemaining,
                              OnFinish onFinish);
    // Ends the question on the next turn of the event loop without sending.
    static void fail(const CoachError &failure, const OnFinish &onFinish);

    // Ends the question as stopped ("cancelled"): the writer's own stop, never
    // confused with a time-out.
    void stop();

    // The manager of every coach request, made on first use on the main thread.
    static QNetworkAccessManager &network();

private:
    CoachRequest(std::unique_ptr<CoachEvents> events, OnText onText, OnRemaining onRemaining, OnFinish onFinish);
    void start(QNetworkRequest request, const QByteArray &body, int timeoutMs, int wholeLimitMs);
    void read();
    // Takes one slice of the answer; false once the question ended.
    bool readSlice();
    void readRefusal();
    void finished();
    // Handles one line; false once the question ended.
    bool handle(const QByteArray &line);
    bool apply(const CoachEvents::Step &step);
    void end(const std::optional<CoachError> &failure);
    int status() const;

    std::unique_ptr<CoachEvents> m_events;
    OnText m_onText;
    OnRemaining m_onRemaining;
    OnFinish m_onFinish;
    QPointer<QNetworkReply> m_reply;
    LineSplitter m_lines{CoachEvents::maxLine};
    QByteArray m_refusal;
    QTimer m_idle;
    QTimer m_whole;
    qint64 m_received = 0;
    bool m_readQueued = false;
    bool m_stopped = false;
    bool m_ended = false;
};

} // namespace ink
