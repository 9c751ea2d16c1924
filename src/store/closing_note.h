#pragma once

#include "store/file_stamp.h"

#include <QList>
#include <QString>
#include <QUuid>

namespace ink {

// What a run leaves as it closes about the library it last saved: another
// window still open, or another computer, may save over it later and keep it
// in Backups, and the next start then tells the writer where their words went.
// Kept beside the recovery copies, in the user's data folder, one note a run.
namespace ClosingNote {

struct Note {
    QString library; // the library.json it was saved as
    // The size and hash of its last save, and of any earlier one that went to
    // Backups while the toast naming the copy was still to be read.
    QList<FileStamp> saves;
};

// A run notes again whatever it saves after its first note: the later note
// takes the earlier one's place.
void write(const Note &note, const QUuid &run);
// The notes runs left for this library.json, removed as they are read. Notes
// whose library folder is gone are removed too.
QList<Note> takeFor(const QString &library);

} // namespace ClosingNote

} // namespace ink
