#include "app/updater.h"

#include <QCoreApplication>
#include <QSettings>

namespace ink {

namespace {
const QString automaticKey = QStringLiteral("updates/automaticallyChecks");
}

Updater &Updater::shared()
{
    static Updater *instance = new Updater;
    return *instance;
}

bool Updater::automaticallyChecks() const
{
    return QSettings().value(automaticKey, true).toBool();
}

void Updater::setAutomaticallyChecks(bool on)
{
    QSettings().setValue(automaticKey, on);
}

QString Updater::version()
{
    const QString shortVersion = QCoreApplication::applicationVersion();
    return (shortVersion.isEmpty() ? QStringLiteral("?") : shortVersion) + QStringLiteral(" (?)");
}

QString Updater::checkMessage()
{
    return QCoreApplication::translate("Updater",
        "Inkvale is kept up to date by your system's package manager. "
        "Use it to check for a newer version.");
}

} // namespace ink
