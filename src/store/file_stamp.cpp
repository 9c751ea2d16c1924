/*
 * Takes stamps of files from the system's metadata and compares them. stat() fills in size, times
 * and identity without a hash; withHash() returns a copy with the content's hash added, which
 * sameContent() needs on both sides.
 */
#include "store/file_stamp.h"

#include "store/content_hash.h"

#include <QFile>
#include <sys/stat.h>

namespace ink {

namespace {

FileStamp fromStat(const struct stat &info)
{
    FileStamp stamp;
    stamp.size = info.st_size;
    // Seconds and nanoseconds are joined into one number: 2 s and 5 ns give 2000000005.
    stamp.modifiedNs = qint64(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
    stamp.changedNs = qint64(info.st_ctim.tv_sec) * 1000000000 + info.st_ctim.tv_nsec;
    stamp.device = info.st_dev;
    stamp.inode = info.st_ino;
    return stamp;
}

} // namespace

FileStamp FileStamp::stat(const QString &path)
{
    struct stat info = {};
    // Any failure, not just a missing file, gives the default stamp, whose size of -1 makes
    // exists() false.
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return {};
    return fromStat(info);
}

FileStamp FileStamp::stat(int fd)
{
    struct stat info = {};
    if (::fstat(fd, &info) != 0)
        return {};
    return fromStat(info);
}

quint64 FileStamp::hashOf(QByteArrayView bytes)
{
    ContentHash hash;
    hash.add(bytes);
    return hash.value();
}

FileStamp FileStamp::withHash(QByteArrayView bytes) const
{
    ContentHash hash;
    hash.add(bytes);
    return withHash(hash);
}

FileStamp FileStamp::withHash(const ContentHash &hash) const
{
    FileStamp stamp = *this;
    stamp.hash = hash.value();
    stamp.hashed = true;
    return stamp;
}

bool FileStamp::sameMetadata(const FileStamp &other) const
{
    return size == other.size && modifiedNs == other.modifiedNs && changedNs == other.changedNs
           && device == other.device && inode == other.inode;
}

bool FileStamp::sameContent(const FileStamp &other) const
{
    // A stamp without a hash matches nothing here, not even itself.
    return hashed && other.hashed && size == other.size && hash == other.hash;
}

} // namespace ink
