#include "platform/regular_file.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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

private:
    int m_fd;
};

QString systemError(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

} // namespace

RegularFile::Read RegularFile::read(const QString &path, qint64 limit, const std::function<void(int)> &look)
{
    Read result;
    const QString name = QFileInfo(path).fileName();
    // Without O_NONBLOCK, opening a FIFO waits for a writer that may never come.
    const Descriptor file(::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (file.get() < 0) {
        const int error = errno;
        result.exists = error != ENOENT && error != ENOTDIR;
        result.error = QStringLiteral("%1 could not be opened: %2").arg(name, systemError(error));
        return result;
    }
    result.exists = true;
    struct stat info = {};
    if (::fstat(file.get(), &info) != 0) {
        result.error = QStringLiteral("%1 could not be read: %2").arg(name, systemError(errno));
        return result;
    }
    if (!S_ISREG(info.st_mode)) {
        result.error = QStringLiteral("%1 is not a regular file").arg(name);
        return result;
    }
    const QString tooLarge = QStringLiteral("%1 is larger than %2").arg(name, sizeText(limit));
    if (info.st_size > limit) {
        result.error = tooLarge;
        return result;
    }
    if (look)
        look(file.get());
    QByteArray bytes(qsizetype(info.st_size), Qt::Uninitialized);
    qint64 filled = 0;
    char more[4096];
    for (;;) {
        // Past the size fstat gave, a little at a time: a file that grew
        // since is read to its end, up to the limit.
        const bool full = filled == bytes.size();
        char *into = full ? more : bytes.data() + filled;
        const size_t room = full ? sizeof more : size_t(bytes.size() - filled);
        const ssize_t got = ::read(file.get(), into, room);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            result.error = QStringLiteral("%1 could not be read: %2").arg(name, systemError(errno));
            return result;
        }
        if (got == 0)
            break;
        if (full)
            bytes.append(more, got);
        filled += got;
        if (filled > limit) {
            result.error = tooLarge;
            return result;
        }
    }
    bytes.truncate(qsizetype(filled));
    result.bytes = std::move(bytes);
    return result;
}

QString RegularFile::sizeText(qint64 bytes)
{
    constexpr qint64 megabyte = 1000 * 1000;
    if (bytes % (1000 * megabyte) == 0)
        return QStringLiteral("%1 GB").arg(bytes / (1000 * megabyte));
    return QStringLiteral("%1 MB").arg(bytes / megabyte);
}

} // namespace ink
