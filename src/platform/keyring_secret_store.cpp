/*
 * Reads, writes and removes secrets through qtkeychain, making its asynchronous jobs look like
 * plain calls. Each operation first checks the session bus for a keyring, then runs one job in a
 * local event loop until it finishes or the timeout passes. The result travels in a shared
 * Outcome, which is turned into the store's own status at the end.
 */
#include "platform/keyring_secret_store.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QEventLoop>
#include <QTimer>
#include <memory>
#include <qt6keychain/keychain.h>

namespace ink {

namespace {

// Starts out as an unfinished failure, so a job that never reports is not mistaken for success.
struct Outcome {
    bool finished = false;
    QKeychain::Error error = QKeychain::OtherError;
    QByteArray data;
};

SecretStore::Status statusOf(QKeychain::Error error)
{
    switch (error) {
    case QKeychain::NoError: return SecretStore::Status::ok;
    case QKeychain::EntryNotFound: return SecretStore::Status::notFound;
    case QKeychain::NoBackendAvailable:
    case QKeychain::NotImplemented: return SecretStore::Status::noKeyring;
    default: return SecretStore::Status::failed;
    }
}

// Whether a keyring answers, or can be started, on the session bus. Without
// one qtkeychain only says "unknown error", and the writer should hear that
// no keyring runs rather than that it refused.
bool keyringReachable()
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected() || !bus.interface())
        return false;
    const QStringList names{QStringLiteral("org.freedesktop.secrets"), QStringLiteral("org.kde.kwalletd6"),
                            QStringLiteral("org.kde.kwalletd5"), QStringLiteral("org.kde.kwalletd")};
    // A keyring that is not running still counts if the bus can start it on demand.
    const QStringList running = bus.interface()->registeredServiceNames().value();
    const QStringList startable = bus.interface()->activatableServiceNames().value();
    for (const QString &name : names) {
        if (running.contains(name) || startable.contains(name))
            return true;
    }
    return false;
}

// Runs a job and waits for it. A job that outlives the wait deletes itself
// when it ends; what it reports then goes nowhere.
std::shared_ptr<Outcome> runJob(QKeychain::Job *job, const QString &account)
{
    // Shared with the callback rather than borrowed by it, so the result does not depend on this
    // function's stack.
    auto outcome = std::make_shared<Outcome>();
    job->setAutoDelete(true);
    // Without this a missing keyring must end in an error; the fallback would store the secret
    // unencrypted.
    job->setInsecureFallback(false);
    job->setKey(account);
    QEventLoop loop;
    QObject::connect(job, &QKeychain::Job::finished, &loop, [outcome, &loop](QKeychain::Job *done) {
        outcome->finished = true;
        outcome->error = done->error();
        // Only a read job carries data back; for writes and deletions the field stays empty.
        if (auto *read = qobject_cast<QKeychain::ReadPasswordJob *>(done))
            outcome->data = read->binaryData();
        loop.quit();
    });
    // Quitting here leaves `finished` false, which finishedStatus reports as failed.
    QTimer::singleShot(KeyringSecretStore::timeoutMs, &loop, &QEventLoop::quit);
    job->start();
    // If the job ended inside start(), its quit() came before exec() and would be lost, leaving
    // the loop to wait out the timeout. User input is held back during the wait, so a click or key
    // cannot re-enter the caller, but timers and D-Bus replies still run.
    if (!outcome->finished)
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    QObject::disconnect(job, nullptr, &loop, nullptr);
    return outcome;
}

// The error field means something only once the job has finished, so that is checked first.
SecretStore::Status finishedStatus(const Outcome &outcome)
{
    return outcome.finished ? statusOf(outcome.error) : SecretStore::Status::failed;
}

} // namespace

SecretStore::Read KeyringSecretStore::read(const QString &account)
{
    if (!keyringReachable())
        return {Status::noKeyring, {}};
    const auto outcome = runJob(new QKeychain::ReadPasswordJob(QString::fromLatin1(service)), account);
    return {finishedStatus(*outcome), outcome->data};
}

SecretStore::Status KeyringSecretStore::write(const QString &account, const QByteArray &data)
{
    if (!keyringReachable())
        return Status::noKeyring;
    auto *job = new QKeychain::WritePasswordJob(QString::fromLatin1(service));
    // Passed as bytes, the counterpart of binaryData() in runJob, so the secret need not be text.
    job->setBinaryData(data);
    return finishedStatus(*runJob(job, account));
}

SecretStore::Status KeyringSecretStore::remove(const QString &account)
{
    if (!keyringReachable())
        return Status::noKeyring;
    return finishedStatus(*runJob(new QKeychain::DeletePasswordJob(QString::fromLatin1(service)), account));
}

} // namespace ink
