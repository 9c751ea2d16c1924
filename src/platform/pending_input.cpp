#include "platform/pending_input.h"

#include <QAbstractNativeEventFilter>
#include <QEventLoop>
#include <QGuiApplication>
#include <QTimer>
#include <QWindow>
#include <cstdlib>
#include <xcb/xcb.h>

namespace ink {

namespace {

// The mark sent to ourselves behind what the X server has sent so far: the
// server keeps the order of what it sends, so once the mark arrives all that
// came before it has too. The windows never see it.
class MarkWatch : public QAbstractNativeEventFilter
{
public:
    MarkWatch(xcb_window_t window, xcb_atom_t type, QEventLoop &loop) : window_(window), type_(type), loop_(loop) {}

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *) override
    {
        if (eventType != "xcb_generic_event_t")
            return false;
        const auto *event = static_cast<const xcb_generic_event_t *>(message);
        if ((event->response_type & 0x7f) != XCB_CLIENT_MESSAGE)
            return false;
        const auto *mark = static_cast<const xcb_client_message_event_t *>(message);
        if (mark->window != window_ || mark->type != type_)
            return false;
        loop_.quit();
        return true;
    }

private:
    xcb_window_t window_;
    xcb_atom_t type_;
    QEventLoop &loop_;
};

xcb_atom_t markType(xcb_connection_t *connection)
{
    static constexpr char name[] = "_INKVALE_INPUT_MARK";
    xcb_intern_atom_reply_t *reply =
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, false, sizeof name - 1, name), nullptr);
    const xcb_atom_t type = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return type;
}

// A window of ours the server knows, to send the mark to.
QWindow *markWindow()
{
    for (QWindow *window : QGuiApplication::topLevelWindows()) {
        if (window->handle())
            return window;
    }
    return nullptr;
}

} // namespace

void PendingInput::takeIn(int patienceMs)
{
    auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    QWindow *window = markWindow();
    xcb_connection_t *connection = x11 ? x11->connection() : nullptr;
    const xcb_atom_t type = connection ? markType(connection) : xcb_atom_t(XCB_ATOM_NONE);
    if (!window || type == XCB_ATOM_NONE) {
        // Elsewhere the platform's own round trip is the best there is.
        QGuiApplication::sync();
        return;
    }
    QEventLoop loop;
    const auto target = xcb_window_t(window->winId());
    MarkWatch watch(target, type, loop);
    qGuiApp->installNativeEventFilter(&watch);
    xcb_client_message_event_t mark = {};
    mark.response_type = XCB_CLIENT_MESSAGE;
    mark.format = 32;
    mark.window = target;
    mark.type = type;
    // With no mask the server sends the event to the window's own client.
    xcb_send_event(connection, false, target, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char *>(&mark));
    xcb_flush(connection);
    QTimer::singleShot(patienceMs, &loop, &QEventLoop::quit);
    loop.exec();
    qGuiApp->removeNativeEventFilter(&watch);
    // What came before the mark may still wait in Qt's own queue.
    QCoreApplication::processEvents();
}

} // namespace ink
