/*
 * Reads, replaces and removes one key in the keyring, with an environment variable as the second
 * source for reading. Nothing is cached, so each call asks the store anew. save() and remove()
 * share outcomeOf() but each first treats one status in its own way.
 */
#include "coach/coach_key.h"

#include "platform/secret_store.h"

namespace ink::CoachKey {

namespace {

Outcome outcomeOf(SecretStore::Status status)
{
    switch (status) {
    case SecretStore::Status::ok:
    case SecretStore::Status::notFound: return Outcome::done;
    case SecretStore::Status::noKeyring: return Outcome::noKeyring;
    case SecretStore::Status::failed: break;
    }
    return Outcome::failed;
}

} // namespace

std::optional<QString> saved()
{
    const SecretStore::Read read = SecretStore::shared().read(QString::fromLatin1(account));
    if (read.status != SecretStore::Status::ok || read.data.isEmpty())
        return std::nullopt;
    return QString::fromUtf8(read.data);
}

Outcome save(const QString &key)
{
    SecretStore &store = SecretStore::shared();
    // The status of this removal is dropped; the write alone decides the outcome.
    store.remove(QString::fromLatin1(account));
    const SecretStore::Status status = store.write(QString::fromLatin1(account), key.toUtf8());
    // outcomeOf() counts notFound as done, which suits a removal but not a write.
    return status == SecretStore::Status::notFound ? Outcome::failed : outcomeOf(status);
}

Outcome remove()
{
    // Where no keyring runs, no key can be stored: there is nothing to remove.
    const SecretStore::Status status = SecretStore::shared().remove(QString::fromLatin1(account));
    return status == SecretStore::Status::noKeyring ? Outcome::done : outcomeOf(status);
}

std::optional<QString> current()
{
    // A stored key wins even when the environment variable is set.
    if (std::optional<QString> key = saved())
        return key;
    const QString fromEnvironment = qEnvironmentVariable(environmentVariable);
    if (fromEnvironment.isEmpty())
        return std::nullopt;
    return fromEnvironment;
}

} // namespace ink::CoachKey
