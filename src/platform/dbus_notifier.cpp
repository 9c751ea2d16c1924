/*
 * Sends desktop notifications over D-Bus without blocking, and reports a click on the latest one
 * through activated(). The service's capabilities are asked for first, because they decide whether
 * the body is escaped and whether a sound hint is added. Once the service has answered, later
 * posts go straight to notify(); until then each post asks again.
 */
#include "platform/dbus_notifier.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QTimer>

namespace ink {

namespace {

const QString service = QStringLiteral("org.freedesktop.Notifications");
const QString objectPath = QStringLiteral("/org/freedesktop/Notifications");
const QString interface = QStringLiteral("org.freedesktop.Notifications");
const QString defaultAction = QStringLiteral("default");

} // namespace

DBusNotifier::DBusNotifier(const QDBusConnection &bus, QObject *parent)
    : Notifier(parent), bus_(bus)
{
    if (bus_.isConnected())
        bus_.connect(service, objectPath, interface, QStringLiteral("ActionInvoked"), this,
                     SLOT(onActionInvoked(uint, QString)));
}

void DBusNotifier::requestAuthorization(std::function<void(bool granted)> answer)
{
    queryCapabilities(std::move(answer));
}

void DBusNotifier::post(const QString &title, const QString &body)
{
    // The query's result is ignored on purpose: the notification is attempted even when the
    // service did not answer, then with no capabilities assumed.
    if (answered_) {
        notify(title, body);
        return;
    }
    // Whether the body may carry markup depends on the service: ask first.
    queryCapabilities([this, title, body](bool) { notify(title, body); });
}

void DBusNotifier::queryCapabilities(std::function<void(bool answered)> done)
{
    if (!bus_.isConnected()) {
        // Answers from the event loop, as the D-Bus path does, so `done` does not run before the
        // caller has returned.
        QTimer::singleShot(0, this, [done = std::move(done)] { done(false); });
        return;
    }
    const QDBusMessage call =
        QDBusMessage::createMethodCall(service, objectPath, interface, QStringLiteral("GetCapabilities"));
    // The notifier owns the watcher and is the context of its callback, so `done` is dropped if
    // the notifier goes first.
    auto *watcher = new QDBusPendingCallWatcher(bus_.asyncCall(call, timeoutMs_), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, done = std::move(done)](QDBusPendingCallWatcher *w) {
        w->deleteLater();
        const QDBusPendingReply<QStringList> reply = *w;
        // An error or a timeout also clears what an earlier answer had listed.
        answered_ = !reply.isError();
        capabilities_ = answered_ ? reply.value() : QStringList();
        done(answered_);
    });
}

void DBusNotifier::notify(const QString &title, const QString &body)
{
    if (!bus_.isConnected())
        return;
    QVariantMap hints{{QStringLiteral("desktop-entry"), QStringLiteral("inkvale")}};
    if (capabilities_.contains(QStringLiteral("sound")))
        hints.insert(QStringLiteral("sound-name"), QStringLiteral("message-new-instant"));
    // A service that reads markup would take a name like "Tom & Jerry" apart.
    const QString shownBody = capabilities_.contains(QStringLiteral("body-markup")) ? body.toHtmlEscaped() : body;
    QDBusMessage call = QDBusMessage::createMethodCall(service, objectPath, interface, QStringLiteral("Notify"));
    // The 0 asks for a new notification rather than replacing one, and -1 leaves the display time
    // to the service. The action list pairs a key with its label; that key comes back in
    // ActionInvoked.
    call << QStringLiteral("Inkvale") << uint(0) << QStringLiteral("inkvale") << title << shownBody
         << QStringList{defaultAction, tr("Open Inkvale")} << hints << int(-1);
    auto *watcher = new QDBusPendingCallWatcher(bus_.asyncCall(call, timeoutMs_), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher *w) {
        w->deleteLater();
        const QDBusPendingReply<uint> reply = *w;
        if (!reply.isError())
            shownId_ = reply.value();
    });
}

void DBusNotifier::onActionInvoked(uint id, const QString &action)
{
    // The signal reaches every client on the bus, so the id must match our own. Only the newest id
    // is kept, and 0 means none has been shown yet.
    if (id != 0 && id == shownId_ && action == defaultAction)
        emit activated();
}

} // namespace ink
