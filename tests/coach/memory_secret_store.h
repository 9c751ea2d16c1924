/*
 * Lets code that asks for the shared SecretStore work against a plain map. Constructing the store
 * registers it, and destroying it clears the registration. A test sets items and the two flags
 * directly to choose what later calls return.
 */
#pragma once

#include "platform/secret_store.h"

#include <QMap>

namespace ink::test {

// A keyring in memory that can be told to refuse, or to be missing.
class MemorySecretStore : public SecretStore
{
public:
    MemorySecretStore() { SecretStore::setShared(this); }
    // This clears the shared store, whichever it is, so lifetimes of two of these must not
    // overlap.
    ~MemorySecretStore() override { SecretStore::setShared(nullptr); }

    Read read(const QString &account) override
    {
        if (missing)
            return {Status::noKeyring, {}};
        // refuse has no effect on reading; only write() and remove() look at it.
        return items.contains(account) ? Read{Status::ok, items.value(account)} : Read{Status::notFound, {}};
    }
    Status write(const QString &account, const QByteArray &data) override
    {
        // With both flags set, missing wins.
        if (missing)
            return Status::noKeyring;
        if (refuse)
            return Status::failed;
        items.insert(account, data);
        return Status::ok;
    }
    Status remove(const QString &account) override
    {
        if (missing)
            return Status::noKeyring;
        if (refuse)
            return Status::failed;
        // QMap::remove() returns how many entries went, so 0 becomes notFound.
        return items.remove(account) ? Status::ok : Status::notFound;
    }

    QMap<QString, QByteArray> items;
    bool refuse = false;
    bool missing = false;
};

} // namespace ink::test
