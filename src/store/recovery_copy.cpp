/*
 * Writes a library's bytes to a dated file and leaves a one-line note with its path, which
 * takeUntold reads and deletes on a later call. The copy is committed before the note is written,
 * so the note never names a copy that failed.
 */
#include "store/recovery_copy.h"

#include "platform/clock.h"
#include "store/staged_file.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QStandardPaths>

namespace ink::RecoveryCopy {

namespace {

QString notePath()
{
    return QDir(folder()).filePath(QStringLiteral("untold.txt"));
}

} // namespace

QString folder()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
        .filePath(QStringLiteral("Inkvale/Recovered"));
}

std::optional<QString> write(const QByteArray &bytes)
{
    if (!QDir().mkpath(folder()))
        return std::nullopt;
    const QString stamp = QDateTime::fromMSecsSinceEpoch(Clock::nowMs()).toString(QStringLiteral("yyyy-MM-dd-HHmmss"));
    const QString path = QDir(folder()).filePath(QStringLiteral("library-%1.json").arg(stamp));
    // commit returns the error's message, so a value here means failure.
    if (StagedFile(path, bytes).commit())
        return std::nullopt;
    // The note only saves a look in the folder; the copy is what must last.
    QFile note(notePath());
    if (note.open(QIODevice::WriteOnly | QIODevice::Truncate))
        note.write(path.toUtf8());
    return path;
}

std::optional<QString> takeUntold()
{
    QFile note(notePath());
    if (!note.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QString path = QString::fromUtf8(note.readAll()).trimmed();
    note.close();
    // Removed before the path is checked, so a note whose copy has since gone is dropped as well.
    QFile::remove(notePath());
    if (path.isEmpty() || !QFile::exists(path))
        return std::nullopt;
    return path;
}

} // namespace ink::RecoveryCopy
