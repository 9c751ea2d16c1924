#include "platform/regular_file.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace ink {

namespace {

class Descriptor
{
public:
    explicit Descriptor(int fd) : m_fd(fd) {}
    ~Descriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;
    int get() const { return m_fd; }
    // Hands the open file on, to be closed by its new keeper.
    int release() { return std::exchange(m_fd, -1); }

private:
    int m_fd;
};

QString systemError(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

QString tooLargeText(const QString &name, qint64 limit)
{
    return QStringLiteral("%1 is larger than %2").arg(name, RegularFile::sizeText(limit));
}

// Opens `path` when it is a regular file of at most `limit` bytes, lets
// `look` at it and gives its size; otherwise says why in `result` and gives -1.
int openRegular(const QString &path, qint64 limit, const std::function<void(int)> &look, RegularFile::Read &result,
                qint64 &size)
{
    const QString name = QFileInfo(path).fileName();
    // Without O_NONBLOCK, opening a FIFO waits for a writer that may never come.
    const int descriptor = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (descriptor < 0) {
        const int error = errno;
        result.exists = error != ENOENT && error != ENOTDIR;
        result.error = QStringLiteral("%1 could not be opened: %2").arg(name, systemError(error));
        return -1;
    }
    Descriptor file(descriptor);
    result.exists = true;
    struct stat info = {};
    if (::fstat(file.get(), &info) != 0) {
        result.error = QStringLiteral("%1 could not be read: %2").arg(name, systemError(errno));
        return -1;
    }
    if (!S_ISREG(info.st_mode)) {
        result.error = QStringLiteral("%1 is not a regular file").arg(name);
        return -1;
    }
    if (info.st_size > limit) {
        result.error = tooLargeText(name, limit);
        return -1;
    }
    if (look)
        look(file.get());
    size = info.st_size;
    return file.release();
}

// Reads what is left of the file, at most `room` bytes at a time; -1 and why
// in `result` when it fails.
ssize_t readSome(int descriptor, char *into, size_t room, const QString &path, RegularFile::Read &result)
{
    for (;;) {
        const ssize_t got = ::read(descriptor, into, room);
        if (got >= 0 || errno != EINTR) {
            if (got < 0)
                result.error = QStringLiteral("%1 could not be read: %2").arg(QFileInfo(path).fileName(),
                                                                             systemError(errno));
            return got;
        }
    }
}

} // namespace

RegularFile::Read RegularFile::read(const QString &path, qint64 limit, const std::function<void(int)> &look)
{
    Read result;
    qint64 size = 0;
    const Descriptor file(openRegular(path, limit, look, result, size));
    if (file.get() < 0)
        return result;
    QByteArray bytes(qsizetype(size), Qt::Uninitialized);
    qint64 filled = 0;
    char more[4096];
    for (;;) {
        // Past the size fstat gave, a little at a time: a file that grew
        // since is read to its end, up to the limit.
        const bool full = filled == bytes.size();
        char *into = full ? more : bytes.data() + filled;
        const size_t room = full ? sizeof more : size_t(bytes.size() - filled);
        const ssize_t got = readSome(file.get(), into, room, path, result);
        if (got < 0)
            return result;
        if (got == 0)
            break;
        if (full)
            bytes.append(more, got);
        filled += got;
        if (filled > limit) {
            result.error = tooLargeText(QFileInfo(path).fileName(), limit);
            return result;
        }
    }
    bytes.truncate(qsizetype(filled));
    result.bytes = std::move(bytes);
    return result;
}

bool RegularFile::readInPieces(const QString &path, qint64 limit, const std::function<void(int)> &look,
                               const std::function<void(QByteArrayView)> &take)
{
    Read result;
    qint64 size = 0;
    const Descriptor file(openRegular(path, limit, look, result, size));
    if (file.get() < 0)
        return false;
    // A piece small enough to stay in the processor's cache while it is
    // taken, and allocated once: the file's size in memory would cost a page
    // fault every few kilobytes, and the time to give it back.
    std::vector<char> piece(std::size_t(64) * 1024);
    qint64 filled = 0;
    for (;;) {
        const ssize_t got = readSome(file.get(), piece.data(), piece.size(), path, result);
        if (got < 0)
            return false;
        if (got == 0)
            return true;
        filled += got;
        if (filled > limit)
            return false;
        take(QByteArrayView(piece.data(), got));
    }
}

QString RegularFile::sizeText(qint64 bytes)
{
    constexpr qint64 megabyte = 1000 * 1000;
    if (bytes % (1000 * megabyte) == 0)
        return QStringLiteral("%1 GB").arg(bytes / (1000 * megabyte));
    return QStringLiteral("%1 MB").arg(bytes / megabyte);
}

} // namespace ink
