#include "store/staged_file.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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

bool writeAll(int fd, const QByteArray &bytes)
{
    const char *p = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, size_t(std::min<qsizetype>(left, 1 << 30)));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            if (n == 0)
                errno = ENOSPC;
            return false;
        }
        p += n;
        left -= n;
    }
    return true;
}

} // namespace

StagedFile::StagedFile(const QString &path, const QByteArray &bytes) : m_path(path)
{
    QByteArray name = native(path) + ".XXXXXX";
    m_fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (m_fd < 0) {
        m_error = QStringLiteral("%1 (%2)").arg(systemReason(errno), path);
        return;
    }
    m_staged = QFile::decodeName(name);
    if (::fchmod(m_fd, modeFor(path)) != 0 || !writeAll(m_fd, bytes) || ::fsync(m_fd) != 0)
        m_error = QStringLiteral("%1 (%2)").arg(systemReason(errno), path);
}

StagedFile::~StagedFile()
{
    if (!m_committed && !m_staged.isEmpty())
        ::unlink(native(m_staged).constData());
    if (m_fd >= 0)
        ::close(m_fd);
}

bool StagedFile::linkAs(const QString &path) const
{
    if (m_error || m_staged.isEmpty())
        return false;
    // link() never replaces a name, so the link gets a fresh name first and
    // then takes the real one.
    const QString fresh = QStringLiteral("%1.%2").arg(path).arg(QRandomGenerator::global()->generate64(), 0, 36);
    if (::link(native(m_staged).constData(), native(fresh).constData()) != 0)
        return false;
    if (::rename(native(fresh).constData(), native(path).constData()) != 0) {
        ::unlink(native(fresh).constData());
        return false;
    }
    return true;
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

} // namespace ink
