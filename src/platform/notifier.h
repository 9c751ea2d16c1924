#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace ink {

// Desktop notifications as the application uses them: one permission question,
// a notification shown at once, and daily requests kept on this computer until
// replaced. A request is only a record here; ReminderScheduler shows it at its
// time while the application runs. Tests put a notifier of their own in place.
class Notifier : public QObject
{
    Q_OBJECT
public:
    // A request repeating every day at a local hour and minute.
    struct Request
    {
        QString id;
        QString title;
        QString body;
        int hour = 0;
        int minute = 0;
        bool operator==(const Request &) const = default;
    };

    using QObject::QObject;

    // Whether notifications can be shown; `answer` runs once, later, on the
    // main thread.
    virtual void requestAuthorization(std::function<void(bool granted)> answer) = 0;
    // Shows a notification now; a failure is dropped.
    virtual void post(const QString &title, const QString &body) = 0;

    // The pending requests live in the user settings, one group per id, in
    // plain values, so they outlive the process.
    void add(const Request &request);
    void removePending(const QStringList &ids);
    std::optional<Request> pending(const QString &id) const;

    // The desktop's notification service, unless a test set another notifier
    // (null puts the desktop's back). A set notifier is not owned.
    static Notifier &shared();
    static void setShared(Notifier *notifier);

signals:
    // The writer clicked a notification this notifier showed.
    void activated();
};

} // namespace ink
