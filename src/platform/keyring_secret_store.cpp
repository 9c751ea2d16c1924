#include "platform/keyring_secret_store.h"

#include <QEventLoop>
#include <QTimer>
#include <memory>
#include <qt6keychain/keychain.h>

namespace ink {

namespace {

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

// Runs a job and waits for it. A job that outlives the wait deletes itself
// when it ends; what it reports then goes nowhere.
std::shared_ptr<Outcome> runJob(QKeychain::Job *job, const QString &account)
{
    auto outcome = std::make_shared<Outcome>();
    job->setAutoDelete(true);
    job->setInsecureFallback(false);
    job->setKey(account);
    QEventLoop loop;
    QObject::connect(job, &QKeychain::Job::finished, &loop, [outcome, &loop](QKeychain::Job *done) {
        outcome->finished = true;
        outcome->error = done->error();
        if (auto *read = qobject_cast<QKeychain::ReadPasswordJob *>(done))
            outcome->data = read->binaryData();
        loop.quit();
    });
    QTimer::singleShot(KeyringSecretStore::timeoutMs, &loop, &QEventLoop::quit);
    job->start();
    if (!outcome->finished)
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    QObject::disconnect(job, nullptr, &loop, nullptr);
    return outcome;
}

SecretStore::Status finishedStatus(const Outcome &outcome)
{
    return outcome.finished ? statusOf(outcome.error) : SecretStore::Status::failed;
}

} // namespace

SecretStore::Read KeyringSecretStore::read(const QString &account)
{
    const auto outcome = runJob(new QKeychain::ReadPasswordJob(QString::fromLatin1(service)), account);
    return {finishedStatus(*outcome), outcome->data};
}

SecretStore::Status KeyringSecretStore::write(const QString &account, const QByteArray &data)
{
    auto *job = new QKeychain::WritePasswordJob(QString::fromLatin1(service));
    job->setBinaryData(data);
    return finishedStatus(*runJob(job, account));
}

SecretStore::Status KeyringSecretStore::remove(const QString &account)
{
    return finishedStatus(*runJob(new QKeychain::DeletePasswordJob(QString::fromLatin1(service)), account));
}

} // namespace ink
