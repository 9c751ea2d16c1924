/*
 * Chooses the store that shared returns: the one set through an atomic pointer, or else a keyring
 * store built on first use.
 */
#include "platform/secret_store.h"

#include "platform/keyring_secret_store.h"

#include <atomic>

namespace ink {

namespace {

std::atomic<SecretStore *> override{nullptr};

} // namespace

SecretStore &SecretStore::shared()
{
    if (SecretStore *store = override.load())
        return *store;
    static KeyringSecretStore keyring;
    return keyring;
}

void SecretStore::setShared(SecretStore *store)
{
    override.store(store);
}

} // namespace ink
