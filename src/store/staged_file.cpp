#include "store/staged_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>
#include <vector>

namespace ink {

namespace {

QString systemReason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

QByteArray native(const QString &path)
{
    return QFile::encodeName(path);
}

// The permissions of the file being replaced, so a save never changes who
// may read the library; a first save gets the usual ones.
mode_t modeFor(const QString &path)
{
    struct stat info = {};
    if (::stat(native(path).constData(), &info) == 0)
        return info.st_mode & 07777;
    return 0644;
}

void syncFolder(const QString &folder)
{
    const int fd = ::open(native(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd); // some file systems cannot sync a folder; the rename stands
    ::close(fd);
}

std::atomic<qint64> roomForTests{-1}; // -1: the disk's own

// One writev, or under a test's room one short write at its edge.
ssize_t writeSome(int fd, const iovec *next, int count)
{
    const qint64 room = roomForTests.load();
    if (room < 0)
        return ::writev(fd, next, count);
    if (room == 0) {
        errno = ENOSPC;
        return -1;
    }
    const ssize_t n = ::write(fd, next->iov_base, size_t(std::min<qint64>(room, qint64(next->iov_len))));
    if (n > 0)
        roomForTests -= n;
    return n;
}

// Writes the pieces in order, as many at a time as one call takes.
bool writeAll(int fd, const QList<QByteArray> &pieces)
{
    std::vector<iovec> left;
    left.reserve(size_t(pieces.size()));
    for (const QByteArray &piece : pieces) {
        if (!piece.isEmpty())
            left.push_back({const_cast<char *>(piece.constData()), size_t(piece.size())});
    }
    const long most = std::max(1L, ::sysconf(_SC_IOV_MAX));
    iovec *next = left.data();
    iovec *const end = left.data() + left.size();
    while (next != end) {
        const ssize_t n = writeSome(fd, next, int(std::min<long>(end - next, most)));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            if (n == 0)
                errno = ENOSPC;
            return false;
        }
        // Skips what went out; a piece written in part goes on from there.
        size_t written = size_t(n);
        while (next != end && written >= next->iov_len)
            written -= (next++)->iov_len;
        if (written > 0) {
            next->iov_base = static_cast<char *>(next->iov_base) + written;
            next->iov_len -= written;
        }
    }
    return true;
}

// Copies the whole of one file into another, empty one, inside the kernel:
// a clone of its blocks where the file system shares them, else a copy.
bool copyInKernel(int from, int to)
{
    if (roomForTests.load() >= 0)
        return false; // a test's room is shared by writes alone: the copy is written
    if (::ioctl(to, FICLONE, from) == 0)
        return true;
    struct stat info = {};
    if (::fstat(from, &info) != 0)
        return false;
    loff_t in = 0;
    loff_t out = 0;
    while (in < info.st_size) {
        const ssize_t n = ::copy_file_range(from, &in, to, &out, size_t(info.st_size - in), 0);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            if (n == 0)
                errno = EIO; // the file ended early
            return false;
        }
    }
    return true;
}

// A staged file is hidden and carries a word of ours before mkostemp's six
// characters, so that no file a writer names (library.json.backup, a copy
// ending .before) is ever taken for one and removed.
const QString stagingWord = QStringLiteral(".inkvale-staged-");

QString stagedName(const QString &path)
{
    const QFileInfo target(path);
    // The word and the dot take room from the folder's longest name: a
    // target whose name leaves too little is staged under as much of it as
    // fits, so that every name the folder takes can be written.
    const long longest = ::pathconf(native(target.path()).constData(), _PC_NAME_MAX);
    const qsizetype room = (longest > 0 ? longest : NAME_MAX) - 1 - native(stagingWord).size() - 6;
    QString name = target.fileName();
    while (native(name).size() > room) {
        name.chop(1);
        if (!name.isEmpty() && name.back().isHighSurrogate())
            name.chop(1);
    }
    return QDir(target.path()).filePath(u'.' + name + stagingWord + QStringLiteral("XXXXXX"));
}

const QRegularExpression &stagedPattern()
{
    static const QRegularExpression pattern(QStringLiteral("^\\.(.+)") + QRegularExpression::escape(stagingWord)
                                            + QStringLiteral("[A-Za-z0-9]{6}$"));
    return pattern;
}

} // namespace

void StagedFile::setRoomForTests(std::optional<qint64> bytes)
{
    roomForTests = bytes.value_or(-1);
}

StagedFile::StagedFile(const QString &path, const QByteArray &bytes) : StagedFile(path, QList<QByteArray>{bytes}) {}

StagedFile::StagedFile(const QString &path, const QList<QByteArray> &pieces)
    : StagedFile(path, [&pieces](int fd) { return writeAll(fd, pieces); })
{
}

StagedFile::StagedFile(const QString &path, const std::function<bool(int fd)> &fill) : m_path(path)
{
    QByteArray name = native(stagedName(path));
    m_fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (m_fd < 0) {
        m_error = QStringLiteral("%1 (%2)").arg(systemReason(errno), path);
        return;
    }
    m_staged = QFile::decodeName(name);
    if (::fchmod(m_fd, modeFor(path)) != 0 || !fill(m_fd) || ::fsync(m_fd) != 0)
        m_error = QStringLiteral("%1 (%2)").arg(systemReason(errno), path);
}

StagedFile::~StagedFile()
{
    if (!m_committed && !m_staged.isEmpty())
        ::unlink(native(m_staged).constData());
    if (m_fd >= 0)
        ::close(m_fd);
}

bool StagedFile::copyAs(const QString &path) const
{
    if (m_error || m_fd < 0)
        return false;
    const int from = m_fd;
    return !StagedFile(path, [from](int to) { return copyInKernel(from, to); }).commit();
}

std::optional<QString> StagedFile::commit()
{
    if (!m_error && ::rename(native(m_staged).constData(), native(m_path).constData()) != 0)
        m_error = QStringLiteral("%1 (%2)").arg(systemReason(errno), m_path);
    if (m_error)
        return m_error;
    m_committed = true;
    syncFolder(QFileInfo(m_path).path());
    return std::nullopt;
}

QString StagedFile::linkTarget(const QString &path)
{
    QString file = path;
    // A loop of links ends in a failed write, not here.
    for (int hops = 0; hops < 40 && QFileInfo(file).isSymLink(); ++hops)
        file = QFileInfo(file).symLinkTarget();
    return file;
}

void StagedFile::removeLeftovers(const QString &folder, const std::function<bool(const QString &)> &isTarget,
                                 const QDateTime &before)
{
    const QDir dir(folder);
    for (const QFileInfo &file : dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::NoSymLinks)) {
        const auto match = stagedPattern().match(file.fileName());
        if (match.hasMatch() && isTarget(match.captured(1)) && file.lastModified() < before)
            QFile::remove(file.filePath());
    }
}

} // namespace ink
