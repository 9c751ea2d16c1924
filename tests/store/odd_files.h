#pragma once

#include <QDir>
#include <QFile>
#include <QString>
#include <sys/stat.h>

namespace ink::test {

// A FIFO at the path: reading it the usual way waits for a writer forever.
inline bool makeFifo(const QString &path)
{
    return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
}

// A file of that many bytes that takes no room on the disk.
inline bool makeSparseFile(const QString &path, qint64 size)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.resize(size);
}

// What the file system may hand over where a file is expected, in `folder`:
// "fifo", "zero" (a link to /dev/zero, which never ends) and "huge" (sparse,
// `hugeSize` bytes), each with the suffix.
struct OddFiles {
    QString fifo, device, huge;
    bool made = false;

    OddFiles(const QString &folder, const QString &suffix, qint64 hugeSize)
        : fifo(QDir(folder).filePath("fifo" + suffix))
        , device(QDir(folder).filePath("zero" + suffix))
        , huge(QDir(folder).filePath("huge" + suffix))
    {
        made = makeFifo(fifo) && QFile::link("/dev/zero", device) && makeSparseFile(huge, hugeSize);
    }
};

} // namespace ink::test
