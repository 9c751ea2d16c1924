#include "store/background_lane.h"

#include <QMetaObject>

namespace ink {

BackgroundLane::BackgroundLane(QObject *parent) : QObject(parent)
{
    m_thread.setMaxThreadCount(1);
    m_thread.setExpiryTimeout(-1);
}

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
    auto done = std::make_shared<std::promise<void>>();
    m_running = done->get_future();
    m_thread.start([this, piece, done, work = std::move(work)] {
        std::exception_ptr failure;
        try {
            work();
        } catch (...) {
            failure = std::current_exception(); // thrown again on the main thread
        }
        // The report is posted before the piece counts as done: the lane
        // waits for a running piece before it goes away.
        QMetaObject::invokeMethod(this, [this, piece] { finish(piece); }, Qt::QueuedConnection);
        if (failure)
            done->set_exception(failure);
        else
            done->set_value();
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
