#include "platform/notifier.h"

#include <QCoreApplication>
#include <QSettings>

#include "platform/dbus_notifier.h"

namespace ink {

namespace {

Notifier *&override()
{
    static Notifier *notifier = nullptr;
    return notifier;
}

// A stored hour or minute: a whole number in range, else none.
std::optional<int> readPart(const QSettings &settings, const QString &key, int limit)
{
    bool ok = false;
    const int value = settings.value(key).toInt(&ok);
    if (!ok || value < 0 || value >= limit)
        return std::nullopt;
    return value;
}

} // namespace

void Notifier::add(const Request &request)
{
    removePending({request.id});
    QSettings settings;
    settings.beginGroup(request.id);
    settings.setValue(QStringLiteral("id"), request.id);
    settings.setValue(QStringLiteral("title"), request.title);
    settings.setValue(QStringLiteral("body"), request.body);
    settings.setValue(QStringLiteral("hour"), request.hour);
    settings.setValue(QStringLiteral("minute"), request.minute);
}

void Notifier::removePending(const QStringList &ids)
{
    QSettings settings;
    for (const QString &id : ids)
        settings.remove(id);
}

std::optional<Notifier::Request> Notifier::pending(const QString &id) const
{
    QSettings settings;
    if (!settings.childGroups().contains(id))
        return std::nullopt;
    settings.beginGroup(id);
    const std::optional<int> hour = readPart(settings, QStringLiteral("hour"), 24);
    const std::optional<int> minute = readPart(settings, QStringLiteral("minute"), 60);
    // A damaged time cannot be shown at any moment: the request counts as gone.
    if (!hour || !minute)
        return std::nullopt;
    return Request{id, settings.value(QStringLiteral("title")).toString(),
                   settings.value(QStringLiteral("body")).toString(), *hour, *minute};
}

Notifier &Notifier::shared()
{
    if (Notifier *notifier = override())
        return *notifier;
    // Owned by the application, so it goes before the bus connections do.
    static DBusNotifier *desktop = new DBusNotifier(QDBusConnection::sessionBus(), QCoreApplication::instance());
    return *desktop;
}

void Notifier::setShared(Notifier *notifier)
{
    override() = notifier;
}

} // namespace ink
