#pragma once

#include <QByteArrayView>
#include <QString>
#include <QtGlobal>

namespace ink {

class ContentHash;

// What library.json was when the Store last read or wrote it: enough to tell
// whether anyone else wrote it since. The file's size and times are compared
// first; when they differ, the content's hash decides, so a tool that only
// touches the file's date changes nothing.
struct FileStamp {
    qint64 size = -1; // -1: there was no file
    qint64 modifiedNs = 0;
    qint64 changedNs = 0; // status change: any write, rename or link
    quint64 device = 0;
    quint64 inode = 0;
    quint64 hash = 0;
    bool hashed = false;

    bool exists() const { return size >= 0; }
    // The file's size and times now; no hash, no file read.
    static FileStamp stat(const QString &path);
    // The stamp of an open file descriptor.
    static FileStamp stat(int fd);
    static quint64 hashOf(QByteArrayView bytes);
    FileStamp withHash(QByteArrayView bytes) const;
    FileStamp withHash(const ContentHash &hash) const;

    // Same size, times and file: nobody wrote it since.
    bool sameMetadata(const FileStamp &other) const;
    // Both hashed, same content.
    bool sameContent(const FileStamp &other) const;

    bool operator==(const FileStamp &) const = default;
};

} // namespace ink
