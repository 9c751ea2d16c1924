#include "publish/shared_export.h"

#include <QDir>
#include <QSaveFile>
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
    const QString name = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
    const QFile::Permissions owner = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
    if (!QDir().mkdir(root + QLatin1Char('/') + name, owner))
        return fail(QStringLiteral("the temporary folder could not be made"));
    const QString path = root + QLatin1Char('/') + name + QLatin1Char('/') + filename;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return fail(file.errorString());
    file.write(make ? make() : QByteArray());
    if (!file.commit())
        return fail(file.errorString());
    return path;
}

} // namespace ink
