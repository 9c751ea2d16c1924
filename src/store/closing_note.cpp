#include "store/closing_note.h"

#include "store/recovery_copy.h"
#include "store/staged_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUuid>

namespace ink::ClosingNote {

namespace {

const QString suffix = QStringLiteral(".closed");

QString folder()
{
    return QDir(RecoveryCopy::folder()).filePath(QStringLiteral("Closed runs"));
}

std::optional<Note> read(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
    if (lines.size() < 3)
        return std::nullopt;
    Note note{lines[0], {}};
    bool sized = false;
    bool hashed = false;
    note.lastSave.size = lines[1].toLongLong(&sized);
    note.lastSave.hash = lines[2].toULongLong(&hashed);
    note.lastSave.hashed = true;
    if (!sized || !hashed)
        return std::nullopt;
    return note;
}

} // namespace

void write(const Note &note, const QUuid &run)
{
    if (!QDir().mkpath(folder()))
        return;
    const QString text = QStringLiteral("%1\n%2\n%3\n").arg(note.library).arg(note.lastSave.size).arg(note.lastSave.hash);
    const QString name = run.toString(QUuid::WithoutBraces) + suffix;
    StagedFile(QDir(folder()).filePath(name), text.toUtf8()).commit();
}

QList<Note> takeFor(const QString &library)
{
    QList<Note> notes;
    const QDir dir(folder());
    for (const QString &name : dir.entryList({u'*' + suffix}, QDir::Files)) {
        const QString path = dir.filePath(name);
        const std::optional<Note> note = read(path);
        if (note && note->library == library)
            notes.append(*note);
        if (!note || note->library == library || !QFileInfo(QFileInfo(note->library).path()).isDir())
            QFile::remove(path);
    }
    return notes;
}

} // namespace ink::ClosingNote
