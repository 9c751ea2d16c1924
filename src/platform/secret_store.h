#pragma once

#include <QByteArray>
#include <QString>

namespace ink {

// The desktop keyring, reduced to what the application keeps in it: a few
// secrets, each under an account name of one fixed service. Calls are
// synchronous. Tests put a store of their own in place of the keyring.
class SecretStore
{
public:
    enum class Status {
        ok,
        notFound,  // nothing stored under the account
        noKeyring, // no keyring answers on this computer
        failed,    // the keyring refused or broke
    };
    struct Read {
        Status status = Status::notFound;
        QByteArray data;
    };

    virtual ~SecretStore() = default;
    virtual Read read(const QString &account) = 0;
    virtual Status write(const QString &account, const QByteArray &data) = 0;
    virtual Status remove(const QString &account) = 0;

    // The keyring, unless a test set another store (null puts the keyring
    // back). A set store is not owned.
    static SecretStore &shared();
    static void setShared(SecretStore *store);
};

} // namespace ink
