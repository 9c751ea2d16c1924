#include "editor/keys_ahead.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWindow>

// QtGui's own way into the shortcuts for a key press, as the window system's
// keys take it: the object with the keyboard may claim the key first (a
// ShortcutOverride event), else the shortcut map is tried; true when a
// shortcut took the key. Exported for QtTest, whose public header declares it
// and whose inline key functions call it, so it stays while Qt 6 does.
QT_BEGIN_NAMESPACE
Q_GUI_EXPORT bool qt_sendShortcutOverrideEvent(QObject *o, ulong timestamp, int k, Qt::KeyboardModifiers mods,
                                               const QString &text, bool autorep, ushort count);
QT_END_NAMESPACE

namespace ink {

namespace {

void handOn(QWindow *window, QKeyEvent *key)
{
    // The window hands the offer on to what has the keyboard, as it does the
    // window system's.
    if (key->type() == QEvent::KeyPress
        && qt_sendShortcutOverrideEvent(window, key->timestamp(), key->key(), key->modifiers(), key->text(),
                                        key->isAutoRepeat(), key->count()))
        return;
    QCoreApplication::sendEvent(window, key);
}

} // namespace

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
    // A key handed on may ask for the keyboard again and hold what follows,
    // and what waited for the keys then waits on.
    auto held = std::exchange(m_held, {});
    for (auto &[window, key] : held) {
        if (window)
            handOn(window, key.get());
    }
    if (m_held.empty()) {
        for (const auto &[context, then] : std::exchange(m_afterRelease, {})) {
            if (context)
                then();
        }
    }
}

bool KeysAhead::afterRelease(QObject *context, std::function<void()> then)
{
    if (m_held.empty())
        return false;
    m_afterRelease.emplace_back(context, std::move(then));
    return true;
}

bool KeysAhead::eventFilter(QObject *watched, QEvent *event)
{
    // Every key from the window system reaches its window first, which hands
    // it to what has the keyboard: held there, it is held once.
    if (!watched->isWindowType())
        return false;
    // So does the offer of a key press to the shortcuts, before the press: a
    // shortcut waits its turn among the keys, its key claimed for the
    // keyboard and held as any other.
    if (event->type() == QEvent::ShortcutOverride) {
        event->accept();
        return true;
    }
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
        return false;
    m_held.emplace_back(static_cast<QWindow *>(watched),
                        std::unique_ptr<QKeyEvent>(static_cast<QKeyEvent *>(event)->clone()));
    return true;
}

} // namespace ink
