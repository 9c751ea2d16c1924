#include "store/background_lane.h"

#include <QMetaObject>

namespace ink {

BackgroundLane::BackgroundLane(QObject *parent) : QObject(parent) {}

BackgroundLane::~BackgroundLane()
{
    if (m_running.valid())
        m_running.wait();
}

void BackgroundLane::run(std::function<void()> work, std::function<void()> then)
{
    Q_ASSERT(!busy());
    const quint64 piece = ++m_piece;
    m_then = std::move(then);
    m_running = std::async(std::launch::async, [this, piece, work = std::move(work)] {
        work();
        QMetaObject::invokeMethod(this, [this, piece] { finish(piece); }, Qt::QueuedConnection);
    });
}

void BackgroundLane::wait()
{
    if (busy())
        finish(m_piece);
}

void BackgroundLane::finish(quint64 piece)
{
    // A piece the main thread already waited for reports once more; the
    // report finds it done.
    if (piece != m_piece || !m_running.valid())
        return;
    m_running.get();
    std::function<void()> then = std::exchange(m_then, {});
    then();
}

} // namespace ink
