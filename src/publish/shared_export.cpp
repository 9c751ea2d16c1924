/*
 * Writes bytes made at the moment of sharing into a new folder of their own, inside one temporary
 * folder that lasts as long as the process, and returns the path or the reason it failed.
 */
#include "publish/shared_export.h"

#include "publish/export_document.h"

#include <QDir>
#include <QTemporaryDir>
#include <QUuid>

namespace ink {

QString SharedExport::sessionFolder()
{
    // QTemporaryDir makes its folder 0700 and removes it, with everything
    // shared in it, when the process ends.
    static QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/inkvale-shared-XXXXXX"));
    return folder.isValid() ? folder.path() : QString();
}

std::optional<QString> SharedExport::write(QString *error) const
{
    const auto fail = [error](const QString &why) -> std::optional<QString> {
        if (error)
            *error = why;
        return std::nullopt;
    };
    const QString root = sessionFolder();
    if (root.isEmpty())
        return fail(QStringLiteral("the temporary folder could not be made"));
    // A new folder for each call lets two shares with the same filename stand side by side.
    const QString name = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
    const QFile::Permissions owner = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
    if (!QDir().mkdir(root + QLatin1Char('/') + name, owner))
        return fail(QStringLiteral("the temporary folder could not be made"));
    const QString path = root + QLatin1Char('/') + name + QLatin1Char('/') + filename;
    QString why;
    // Calling an empty std::function would throw, so a share without `make` passes on empty bytes
    // instead.
    if (!ExportDocument{make ? make() : QByteArray()}.write(path, &why))
        return fail(why);
    return path;
}

} // namespace ink
