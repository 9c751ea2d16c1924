/*
 * Watches key presses through an event filter on the application object, which must exist before
 * this is constructed and still exist when it is destroyed.
 */
#include "app/updater.h"

#include <QCoreApplication>

namespace ink {

Updater &Updater::shared()
{
    // Made on first use and not deleted, so no destructor runs for it at exit.
    static Updater *instance = new Updater;
    return *instance;
}

QString Updater::shortVersion()
{
    return QStringLiteral(INKVALE_VERSION);
}

QString Updater::version()
{
    const QString build = QStringLiteral(INKVALE_BUILD_NUMBER);
    return build.isEmpty() ? shortVersion() : shortVersion() + QStringLiteral(" (") + build + QStringLiteral(")");
}

QString Updater::checkMessage()
{
    return QCoreApplication::translate("Updater",
        "Inkvale is kept up to date by your system's package manager. "
        "Use it to check for a newer version.");
}

} // namespace ink
