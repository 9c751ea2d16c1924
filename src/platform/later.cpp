/*
 * Schedules calls in one of two ways, chosen when after runs: a single-shot QTimer parented to the
 * owner, or an entry in a process-wide list that runDue works through against Clock. The handle
 * holds whichever was made, and cancel undoes that one. Switching modes empties the list but
 * leaves timers already started alone.
 */
#include "platform/later.h"

#include "platform/clock.h"

#include <QList>
#include <algorithm>
#include <limits>

namespace ink {

namespace {

struct ManualCall {
    qint64 due;
    quint64 id;
    QPointer<QObject> owner;
    std::function<void()> call;
};

struct ManualQueue {
    bool on = false;
    quint64 lastId = 0;
    QList<ManualCall> calls;
};

ManualQueue &manual()
{
    static ManualQueue queue;
    return queue;
}

} // namespace

void Later::Handle::cancel()
{
    if (m_timer) {
        m_timer->stop();
        m_timer->deleteLater();
        m_timer = nullptr;
    }
    if (m_manualId != 0) {
        manual().calls.removeIf([id = m_manualId](const ManualCall &c) { return c.id == id; });
        m_manualId = 0;
    }
}

Later::Handle Later::after(qint64 ms, QObject *owner, std::function<void()> call)
{
    Handle handle;
    ManualQueue &queue = manual();
    if (queue.on) {
        // Ids start at 1, which leaves 0 to mean no manual call.
        handle.m_manualId = ++queue.lastId;
        queue.calls.append({Clock::nowMs() + ms, handle.m_manualId, owner, std::move(call)});
        return handle;
    }
    auto *timer = new QTimer(owner);
    timer->setSingleShot(true);
    // QTimer takes an int; nothing here waits anywhere near that long.
    timer->setInterval(int(std::clamp<qint64>(ms, 0, std::numeric_limits<int>::max())));
    // deleteLater comes first because the call may destroy the owner, and the timer with it.
    QObject::connect(timer, &QTimer::timeout, timer, [timer, call = std::move(call)] {
        timer->deleteLater();
        call();
    });
    timer->start();
    handle.m_timer = timer;
    return handle;
}

void Later::setManualForTesting(bool manual_)
{
    manual().on = manual_;
    manual().calls.clear();
}

void Later::runDue()
{
    ManualQueue &queue = manual();
    for (;;) {
        const qint64 now = Clock::nowMs();
        auto next = queue.calls.end();
        for (auto it = queue.calls.begin(); it != queue.calls.end(); ++it) {
            // On equal due times the strict comparison keeps the call scheduled first.
            if (it->due <= now && (next == queue.calls.end() || it->due < next->due))
                next = it;
        }
        if (next == queue.calls.end())
            return;
        // Copied and erased before it runs, since the call may itself change the list; the search
        // then starts afresh.
        const ManualCall call = *next;
        queue.calls.erase(next);
        if (call.owner)
            call.call();
    }
}

} // namespace ink
