#include "platform/file_manager.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDesktopServices>
#include <QFileInfo>
#include <QPointer>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace ink::FileManager {

namespace {

using Unshown = std::function<void()>;

// Says, once `context` is known to be alive, that nothing showed the file.
Unshown tellUnlessGone(QObject *context, Unshown unshown)
{
    return [context = QPointer<QObject>(context), hasContext = context != nullptr, unshown = std::move(unshown)] {
        if (unshown && (!hasContext || context))
            unshown();
    };
}

// The folder through xdg-open, whose exit status says whether anything opened
// it (Qt's openUrl answers true as soon as the opener starts). A desktop
// without it leaves the choice to Qt. The opener runs on its own: it may
// stay for as long as the file manager it started, and the window goes on.
void openFolder(const QString &path, const Unshown &unshown)
{
    const QUrl folder = QUrl::fromLocalFile(QFileInfo(path).absolutePath());
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (opener.isEmpty()) {
        if (!QDesktopServices::openUrl(folder))
            unshown();
        return;
    }
    auto *process = new QProcess;
    process->setProgram(opener);
    process->setArguments({folder.toString()});
    process->setStandardInputFile(QProcess::nullDevice());
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    QObject::connect(process, &QProcess::finished, process, [process, unshown](int code, QProcess::ExitStatus status) {
        process->deleteLater();
        if (status != QProcess::NormalExit || code != 0)
            unshown();
    });
    QObject::connect(process, &QProcess::errorOccurred, process, [process, unshown](QProcess::ProcessError error) {
        if (error != QProcess::FailedToStart)
            return; // a crash or a timeout ends in finished
        process->deleteLater();
        unshown();
    });
    process->start();
}

} // namespace

void showItem(const QString &path, QObject *context, std::function<void()> unshown)
{
    const Unshown tell = tellUnlessGone(context, std::move(unshown));
    const QString service = QStringLiteral("org.freedesktop.FileManager1");
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected() || !bus.interface() || !bus.interface()->isServiceRegistered(service).value()) {
        openFolder(path, tell);
        return;
    }
    QDBusMessage call = QDBusMessage::createMethodCall(service, QStringLiteral("/org/freedesktop/FileManager1"), service,
                                                       QStringLiteral("ShowItems"));
    call << QStringList{QUrl::fromLocalFile(path).toString()} << QString();
    auto *answer = new QDBusPendingCallWatcher(bus.asyncCall(call));
    QObject::connect(answer, &QDBusPendingCallWatcher::finished, answer, [answer, path, tell] {
        answer->deleteLater();
        if (answer->isError())
            openFolder(path, tell);
    });
}

} // namespace ink::FileManager
