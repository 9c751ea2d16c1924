#include "editor/keys_ahead.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWindow>

namespace ink {

KeysAhead::KeysAhead(std::function<bool()> stillOwed, QObject *parent)
    : QObject(parent), m_stillOwed(std::move(stillOwed))
{
    m_patience.setSingleShot(true);
    m_patience.setInterval(patienceMs);
    connect(&m_patience, &QTimer::timeout, this, [this] {
        if (m_stillOwed && m_stillOwed())
            m_patience.start();
        else
            release();
    });
}

KeysAhead::~KeysAhead() = default;

void KeysAhead::hold()
{
    m_patience.start();
    if (m_holding || !QCoreApplication::instance())
        return;
    m_holding = true;
    QCoreApplication::instance()->installEventFilter(this);
}

void KeysAhead::release()
{
    m_patience.stop();
    if (!m_holding)
        return;
    m_holding = false;
    QCoreApplication::instance()->removeEventFilter(this);
    // A key handed on may ask for the keyboard again and hold what follows.
    auto held = std::exchange(m_held, {});
    for (auto &[window, key] : held) {
        if (window)
            QCoreApplication::sendEvent(window, key.get());
    }
}

bool KeysAhead::eventFilter(QObject *watched, QEvent *event)
{
    // Every key from the window system reaches its window first, which hands
    // it to what has the keyboard: held there, it is held once.
    const bool key = event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease;
    if (!key || !watched->isWindowType())
        return false;
    m_held.emplace_back(static_cast<QWindow *>(watched),
                        std::unique_ptr<QKeyEvent>(static_cast<QKeyEvent *>(event)->clone()));
    return true;
}

} // namespace ink
