#pragma once

#include "platform/secret_store.h"

namespace ink {

// The Secret Service keyring through qtkeychain. It never falls back to a
// plain file: with no keyring running nothing is stored and the caller is
// told. Each call waits at most a few seconds for the keyring.
class KeyringSecretStore : public SecretStore
{
public:
    static constexpr const char *service = "org.inkvale.Inkvale";
    static constexpr int timeoutMs = 5000;

    Read read(const QString &account) override;
    Status write(const QString &account, const QByteArray &data) override;
    Status remove(const QString &account) override;
};

} // namespace ink
