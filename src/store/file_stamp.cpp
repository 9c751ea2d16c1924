#include "store/file_stamp.h"

#include <QFile>
#include <QtEndian>
#include <bit>
#include <sys/stat.h>

namespace ink {

namespace {

FileStamp fromStat(const struct stat &info)
{
    FileStamp stamp;
    stamp.size = info.st_size;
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
    // The same in every process, unlike qHashBits, which mixes in a seed
    // drawn anew by each: a run's last save is looked for at the next start.
    // And a tenth of a digest's cost, for each save hashes the whole library
    // before it takes library.json's name: XXH64 with a seed of 0, four
    // lanes of eight-byte words, each multiplied and turned, then folded
    // together and mixed.
    constexpr quint64 prime1 = 0x9E3779B185EBCA87ULL;
    constexpr quint64 prime2 = 0xC2B2AE3D27D4EB4FULL;
    constexpr quint64 prime3 = 0x165667B19E3779F9ULL;
    constexpr quint64 prime4 = 0x85EBCA77C2B2AE63ULL;
    constexpr quint64 prime5 = 0x27D4EB2F165667C5ULL;
    const auto turn = [](quint64 lane, quint64 word) { return std::rotl(lane + word * prime2, 31) * prime1; };
    const auto fold = [&turn](quint64 hash, quint64 lane) { return (hash ^ turn(0, lane)) * prime1 + prime4; };
    const auto word = [](const char *at) { return qFromLittleEndian<quint64>(at); };

    const char *at = bytes.data();
    const char *const end = at + bytes.size();
    quint64 hash = prime5;
    if (bytes.size() >= 32) {
        quint64 lanes[4] = {prime1 + prime2, prime2, 0, 0 - prime1};
        for (; end - at >= 32; at += 32) {
            for (int i = 0; i < 4; ++i)
                lanes[i] = turn(lanes[i], word(at + 8 * i));
        }
        hash = std::rotl(lanes[0], 1) + std::rotl(lanes[1], 7) + std::rotl(lanes[2], 12) + std::rotl(lanes[3], 18);
        for (const quint64 lane : lanes)
            hash = fold(hash, lane);
    }
    hash += quint64(bytes.size());
    for (; end - at >= 8; at += 8)
        hash = std::rotl(hash ^ turn(0, word(at)), 27) * prime1 + prime4;
    if (end - at >= 4) {
        hash = std::rotl(hash ^ (quint64(qFromLittleEndian<quint32>(at)) * prime1), 23) * prime2 + prime3;
        at += 4;
    }
    for (; at != end; ++at)
        hash = std::rotl(hash ^ (quint64(uchar(*at)) * prime5), 11) * prime1;
    hash ^= hash >> 33;
    hash *= prime2;
    hash ^= hash >> 29;
    hash *= prime3;
    hash ^= hash >> 32;
    return hash;
}

FileStamp FileStamp::withHash(QByteArrayView bytes) const
{
    FileStamp stamp = *this;
    stamp.hash = hashOf(bytes);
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
    return hashed && other.hashed && size == other.size && hash == other.hash;
}

} // namespace ink
