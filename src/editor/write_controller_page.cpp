/*
 * Keeps the passing view state of the writing page. The value setters store and notify only on a
 * real change, so setting the same value twice is silent. Activity enters through poke(), which
 * clears the idle flag and, in zen, restarts a one-shot timer that raises it again. The dock's
 * cover is kept as a callback rather than a rectangle.
 */
#include "editor/write_controller.h"

#include "store/store.h"

namespace ink {

namespace {

// Assigns and says whether the value changed: observed fields notify only then.
template <typename T>
bool assign(T &field, const T &value)
{
    if (field == value)
        return false;
    field = value;
    return true;
}

} // namespace

void WriteController::escape()
{
    if (m_store && m_store->zen())
        setZen(false);
}

void WriteController::poke()
{
    // Comes before the zen check, so a poke outside zen still ends idleness and leaves the timer
    // stopped.
    setIdle(false);
    m_idleTimer.stop();
    if (!m_store || !m_store->zen())
        return;
    // The single-shot mode doubles as the mark of a finished setup: without it each poke would
    // connect the timeout once more.
    if (!m_idleTimer.isSingleShot()) {
        m_idleTimer.setSingleShot(true);
        m_idleTimer.setInterval(idleMs);
        connect(&m_idleTimer, &QTimer::timeout, this, [this] {
            // Zen may have ended while the timer was running.
            if (m_store && m_store->zen())
                setIdle(true);
        });
    }
    m_idleTimer.start();
}

void WriteController::setIdle(bool idle)
{
    if (assign(m_idle, idle))
        emit idleChanged();
}

void WriteController::setLastColor(const QString &color)
{
    if (assign(m_lastColor, color))
        emit lastColorChanged();
}

void WriteController::setShowCounterSettings(bool show)
{
    if (assign(m_showCounterSettings, show))
        emit showCounterSettingsChanged();
}

void WriteController::setShowSensory(bool show)
{
    if (assign(m_showSensory, show))
        emit showSensoryChanged();
}

void WriteController::setShowModels(bool show)
{
    if (assign(m_showModels, show))
        emit showModelsChanged();
}

void WriteController::setConfettiAt(const std::optional<QDateTime> &at)
{
    if (assign(m_confettiAt, at))
        emit confettiAtChanged();
}

void WriteController::setOverlayBinder(bool on)
{
    if (assign(m_overlayBinder, on))
        emit overlayBinderChanged();
}

void WriteController::setOverlayInspector(bool on)
{
    if (assign(m_overlayInspector, on))
        emit overlayInspectorChanged();
}

void WriteController::setDockCover(QObject *dock, std::function<QRectF()> cover)
{
    m_dock = dock;
    m_dockCover = std::move(cover);
}

QRectF WriteController::dockCover() const
{
    // Asks the callback on each call; an empty rectangle means there is no dock or no callback.
    return m_dock && m_dockCover ? m_dockCover() : QRectF();
}

void WriteController::say(const QString &text, double seconds)
{
    // Seconds become whole milliseconds, the rest cut off: 2.5 goes out as 2500.
    emit companionSays(text, int(seconds * 1000));
}

} // namespace ink
