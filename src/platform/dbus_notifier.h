#pragma once

#include <QDBusConnection>
#include <QStringList>

#include "platform/notifier.h"

namespace ink {

// Notifications through the desktop's org.freedesktop.Notifications service on
// a D-Bus connection. Permission means that the service answers: a bus without
// one, an error or no answer within the timeout counts as refused.
class DBusNotifier : public Notifier
{
    Q_OBJECT
public:
    explicit DBusNotifier(const QDBusConnection &bus, QObject *parent = nullptr);

    void requestAuthorization(std::function<void(bool granted)> answer) override;
    void post(const QString &title, const QString &body) override;

    // What the service said it can do, as of its last answer.
    QStringList capabilities() const { return capabilities_; }
    static constexpr int defaultTimeoutMs = 3000;
    void setTimeoutMs(int ms) { timeoutMs_ = ms; }

private slots:
    void onActionInvoked(uint id, const QString &action);

private:
    // Asks the service for its capabilities; `done` learns whether it answered.
    void queryCapabilities(std::function<void(bool answered)> done);
    void notify(const QString &title, const QString &body);

    QDBusConnection bus_;
    QStringList capabilities_;
    bool answered_ = false;
    int timeoutMs_ = defaultTimeoutMs;
    uint shownId_ = 0;
};

} // namespace ink
