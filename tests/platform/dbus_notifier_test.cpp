/*
 * These tests run the notifier against a fake notification service over a private message bus,
 * with a dbus-daemon started for each test. The service and the notifier have separate connections
 * to it, so calls, replies and signals really cross the bus, while both ends live in the test's
 * thread and progress only when its event loop runs. That is why results are waited for with
 * qWaitFor or a signal spy. SetUp does not put the service on the bus; a test calls runService()
 * when it wants one.
 */
#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusMessage>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include "platform/dbus_notifier.h"

namespace ink::test {
namespace {

const QString serviceName = QStringLiteral("org.freedesktop.Notifications");
const QString servicePath = QStringLiteral("/org/freedesktop/Notifications");

// What a desktop's notification server does, as far as the application uses it.
class FakeNotificationService : public QObject, protected QDBusContext
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")
public:
    // What one Notify call carried, as far as the tests look at it.
    struct Shown
    {
        QString app, summary, body;
        QStringList actions;
        QVariantMap hints;
    };
    QStringList capabilities{QStringLiteral("body")};
    bool silent = false;
    QList<Shown> shown;

public slots:
    // With a delayed reply Qt does not send the returned list, so the caller hears nothing until
    // its own timeout ends the wait.
    QStringList GetCapabilities()
    {
        if (silent)
            setDelayedReply(true); // and never reply
        return capabilities;
    }
    // The unnamed parameters are unused but must stay, since D-Bus matches a call to a slot by its
    // argument types.
    uint Notify(const QString &app, uint, const QString &, const QString &summary, const QString &body,
                const QStringList &actions, const QVariantMap &hints, int)
    {
        shown.append({app, summary, body, actions, hints});
        // The notification's id is its position counted from one, so the first after an empty list
        // is 1. The click test relies on that.
        return uint(shown.size());
    }
};

// A message bus of the test's own, so nothing reaches the writer's desktop:
// the service and the application each get a connection to it.
class DBusNotifierTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        QFile config(dir_.filePath(QStringLiteral("bus.conf")));
        ASSERT_TRUE(config.open(QIODevice::WriteOnly));
        // The bus listens on a socket inside the temporary directory, so its address is different
        // for each test.
        config.write(QStringLiteral("<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\""
                                    " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">"
                                    "<busconfig><type>session</type><listen>unix:dir=%1</listen>"
                                    "<auth>EXTERNAL</auth><policy context=\"default\">"
                                    "<allow send_destination=\"*\" eavesdrop=\"true\"/><allow eavesdrop=\"true\"/>"
                                    "<allow own=\"*\"/></policy></busconfig>")
                         .arg(dir_.path())
                         .toUtf8());
        config.close();
        // Without forking, the daemon remains this QProcess's child and can be terminated in
        // TearDown. The daemon picks the socket's name itself and prints the address as a line,
        // which is read below.
        daemon_.start(QStringLiteral("dbus-daemon"),
                      {QStringLiteral("--config-file=") + config.fileName(), QStringLiteral("--nofork"),
                       QStringLiteral("--print-address")});
        ASSERT_TRUE(daemon_.waitForStarted(5000)) << "dbus-daemon is missing: scripts/setup.sh installs it";
        ASSERT_TRUE(daemon_.waitForReadyRead(5000));
        const QString address = QString::fromUtf8(daemon_.readLine()).trimmed();
        // Different connection names make Qt open two connections; the same name twice would
        // return the first one again.
        serviceBus_ = std::make_unique<QDBusConnection>(QDBusConnection::connectToBus(address, serviceBusName));
        appBus_ = std::make_unique<QDBusConnection>(QDBusConnection::connectToBus(address, appBusName));
        ASSERT_TRUE(serviceBus_->isConnected() && appBus_->isConnected());
    }
    void TearDown() override
    {
        // Qt closes a named connection once no QDBusConnection object refers to it, so the fixture
        // lets go of its own before disconnecting by name. The daemon stops last.
        serviceBus_.reset();
        appBus_.reset();
        QDBusConnection::disconnectFromBus(serviceBusName);
        QDBusConnection::disconnectFromBus(appBusName);
        daemon_.terminate();
        daemon_.waitForFinished(3000);
    }
    // Kept apart from SetUp so that a test can first see a bus on which nobody owns the service's
    // name. A failed ASSERT leaves only this function, not the calling test.
    void runService()
    {
        ASSERT_TRUE(serviceBus_->registerService(serviceName));
        ASSERT_TRUE(serviceBus_->registerObject(servicePath, &service_, QDBusConnection::ExportAllSlots));
    }
    // The answer to one permission question, waited for.
    std::optional<bool> ask(DBusNotifier &notifier)
    {
        // Stays empty until the callback runs, so no answer within five seconds is distinct from a
        // refusal, which is false.
        std::optional<bool> granted;
        notifier.requestAuthorization([&](bool answer) { granted = answer; });
        EXPECT_TRUE(QTest::qWaitFor([&] { return granted.has_value(); }, 5000));
        return granted;
    }

    static inline const QString serviceBusName = QStringLiteral("inkvale-test-service");
    static inline const QString appBusName = QStringLiteral("inkvale-test-app");
    QTemporaryDir dir_;
    QProcess daemon_;
    std::unique_ptr<QDBusConnection> serviceBus_;
    std::unique_ptr<QDBusConnection> appBus_;
    FakeNotificationService service_;
};

TEST_F(DBusNotifierTest, AServiceThatAnswersGrantsAndShowsTheReminder)
{
    struct Case
    {
        QStringList capabilities;
        QString body;
        bool sound;
    };
    const QString body = QStringLiteral("Tom & <Jerry> is hungry for words.");
    // A service that announces "body-markup" reads the body as markup, so &, < and > must be
    // escaped for it. One that does not would show the entities literally and gets the text
    // unchanged. The sound hint likewise depends on "sound" being announced.
    const Case cases[] = {
        {{QStringLiteral("body"), QStringLiteral("body-markup"), QStringLiteral("sound")},
         QStringLiteral("Tom &amp; &lt;Jerry&gt; is hungry for words."), true},
        {{QStringLiteral("body")}, body, false},
    };
    runService();
    for (const Case &c : cases) {
        service_.capabilities = c.capabilities;
        service_.shown.clear();
        // A new notifier for each case, so capabilities learned in the previous one cannot carry
        // over.
        DBusNotifier notifier(*appBus_);
        EXPECT_EQ(ask(notifier), true);
        EXPECT_EQ(notifier.capabilities(), c.capabilities);
        notifier.post(QStringLiteral("Your typewriter misses you"), body);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !service_.shown.isEmpty(); }, 5000));
        const FakeNotificationService::Shown &shown = service_.shown.first();
        EXPECT_EQ(shown.app, "Inkvale");
        EXPECT_EQ(shown.summary, "Your typewriter misses you");
        EXPECT_EQ(shown.body, c.body);
        // A click is reported as the action "default", so the notification has to offer it.
        EXPECT_TRUE(shown.actions.contains(QStringLiteral("default")));
        EXPECT_EQ(shown.hints.value(QStringLiteral("desktop-entry")).toString(), "inkvale");
        EXPECT_EQ(shown.hints.contains(QStringLiteral("sound-name")), c.sound);
    }
}

TEST_F(DBusNotifierTest, PostingBeforeAnyQuestionAsksForTheCapabilitiesFirst)
{
    // Nothing asks for permission here. The escaped body shows that the notifier knew of
    // "body-markup" before it sent the notification; otherwise "a < b" would arrive unchanged.
    service_.capabilities = {QStringLiteral("body-markup")};
    runService();
    DBusNotifier notifier(*appBus_);
    notifier.post(QStringLiteral("Title"), QStringLiteral("a < b"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !service_.shown.isEmpty(); }, 5000));
    EXPECT_EQ(service_.shown.first().body, "a &lt; b");
}

TEST_F(DBusNotifierTest, ClickingTheNotificationActivatesTheApplication)
{
    runService();
    DBusNotifier notifier(*appBus_);
    QSignalSpy activated(&notifier, &Notifier::activated);
    notifier.post(QStringLiteral("Title"), QStringLiteral("Body"));
    // The service answered with the notification's id before it sends the
    // signals below, on the same connection: the answer reaches us first.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !service_.shown.isEmpty(); }, 5000));
    // Sent on the service's own connection. The service name serves here as the interface name
    // too, as the two are spelled alike.
    const auto invoke = [&](uint id, const QString &action) {
        QDBusMessage signal =
            QDBusMessage::createSignal(servicePath, serviceName, QStringLiteral("ActionInvoked"));
        signal << id << action;
        serviceBus_->send(signal);
    };
    // The single notification got id 1, so 7 belongs to nobody here. The two signals to be ignored
    // go first: if either activated the application, the count below would be more than one.
    invoke(7, QStringLiteral("default"));             // another application's notification
    invoke(1, QStringLiteral("other"));               // not the click on the notification
    invoke(1, QStringLiteral("default"));
    ASSERT_TRUE(activated.wait(5000));
    // The signals sent before the click came in before it.
    EXPECT_EQ(activated.size(), 1);
}

TEST_F(DBusNotifierTest, NoServiceASilentOneOrNoBusRefuses)
{
    {
        // This case has to come before runService(), which takes the name for the rest of the
        // test.
        DBusNotifier notifier(*appBus_);
        EXPECT_EQ(ask(notifier), false) << "nobody owns the service's name";
    }
    service_.silent = true;
    runService();
    {
        DBusNotifier notifier(*appBus_);
        // Far shorter than the five seconds ask() waits, so the notifier gives up and refuses in
        // time.
        notifier.setTimeoutMs(200);
        EXPECT_EQ(ask(notifier), false) << "the service never answers";
        EXPECT_TRUE(notifier.capabilities().isEmpty());
    }
    {
        // No connection was ever opened under this name, so Qt gives an object that is not
        // connected.
        DBusNotifier notifier(QDBusConnection(QStringLiteral("inkvale-test-no-bus")));
        EXPECT_EQ(ask(notifier), false) << "no bus at all";
    }
}

} // namespace
} // namespace ink::test

#include "dbus_notifier_test.moc"
