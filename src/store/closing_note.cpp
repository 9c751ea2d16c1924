/*
 * Stores small text notes about a run's last saves, one file per run, and collects them later.
 * write() puts down the library path and then a size line and a hash line for each save; takeFor()
 * parses the notes with read(), returns those for one library and clears up files.
 */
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
    const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
    // One path line plus two per save makes an odd count of at least 3, so a note without saves is
    // rejected too.
    if (lines.size() < 3 || lines.size() % 2 == 0)
        return std::nullopt;
    Note note{lines[0], {}};
    for (qsizetype at = 1; at < lines.size(); at += 2) {
        FileStamp save;
        bool sized = false;
        bool hashed = false;
        save.size = lines[at].toLongLong(&sized);
        save.hash = lines[at + 1].toULongLong(&hashed);
        // Just size and hash are restored, enough for FileStamp::sameContent() but not for
        // sameMetadata().
        save.hashed = true;
        if (!sized || !hashed)
            return std::nullopt;
        note.saves.append(save);
    }
    return note;
}

} // namespace

void write(const Note &note, const QUuid &run)
{
    if (!QDir().mkpath(folder()))
        return;
    QString text = note.library + u'\n';
    for (const FileStamp &save : note.saves)
        text += QStringLiteral("%1\n%2\n").arg(save.size).arg(save.hash);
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
        // Unreadable notes go as well; a note for another library stays as long as that library's
        // folder exists.
        if (!note || note->library == library || !QFileInfo(QFileInfo(note->library).path()).isDir())
            QFile::remove(path);
    }
    return notes;
}

} // namespace ink::ClosingNote
