#include "store/library_file.h"

#include "platform/clock.h"
#include "platform/file_coordinator.h"
#include "platform/user_folders.h"
#include "model/day_key.h"
#include "store/json_check.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <algorithm>
#include <cerrno>
#include <future>

namespace ink {

namespace {

constexpr int kDailyCopiesKept = 30;

QString inFolder(const QString &folder, const QString &name)
{
    return QDir(folder).filePath(name);
}

std::optional<QByteArray> readWhole(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}

// A file written under a temporary name that is synced and takes its real
// name only at commit: the target is never seen half written, and a failure leaves
// the previous file whole. Unbuffered, because a buffered QSaveFile commits a
// short write (a full disk, a size limit) as success.
class StagedFile
{
public:
    StagedFile(const QString &path, const QByteArray &bytes) : m_file(path)
    {
        if (!m_file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
            m_error = m_file.errorString();
        } else if (m_file.write(bytes) != bytes.size()) {
            m_error = qt_error_string(errno);
            m_file.cancelWriting();
        }
    }

    // The error message on failure.
    std::optional<QString> commit()
    {
        if (!m_error && !m_file.commit())
            m_error = m_file.errorString();
        if (m_error)
            return QStringLiteral("%1 (%2)").arg(*m_error, m_file.fileName());
        return std::nullopt;
    }

private:
    QSaveFile m_file;
    std::optional<QString> m_error;
};

std::optional<QString> writeAtomically(const QString &path, const QByteArray &bytes)
{
    return StagedFile(path, bytes).commit();
}

// Compares by Unicode code point, not UTF-16 unit and not by locale.
bool codePointLess(const QString &a, const QString &b)
{
    const auto ua = a.toUcs4();
    const auto ub = b.toUcs4();
    return std::lexicographical_compare(ua.begin(), ua.end(), ub.begin(), ub.end());
}

void pruneDailyCopies(const QString &backups)
{
    QStringList daily = LibraryFile::namesIn(backups);
    daily.removeIf([](const QString &name) { return !LibraryFile::isDailyCopyName(name); });
    if (daily.size() <= kDailyCopiesKept)
        return;
    std::sort(daily.begin(), daily.end(), codePointLess);
    for (qsizetype i = 0; i < daily.size() - kDailyCopiesKept; ++i)
        QFile::remove(inFolder(backups, daily[i]));
}

} // namespace

QString LibraryFile::libraryPath()
{
    return inFolder(dir(), QStringLiteral("library.json"));
}

QString LibraryFile::backupsDir()
{
    return inFolder(dir(), QStringLiteral("Backups"));
}

QString LibraryFile::mirror()
{
    return inFolder(UserFolders::documents(), QStringLiteral("Inkvale/library.json"));
}

std::optional<QByteArray> LibraryFile::readForLaunch()
{
    resolveDir();
    const QString file = libraryPath();
    if (isSandboxed() && !isDefault()) {
        if (needsDownload(file)) {
            if (auto mirrored = read(mirror()))
                return mirrored;
        }
        if (auto bytes = read(file))
            return bytes;
        return read(mirror());
    }
    return read(file);
}

std::optional<QByteArray> LibraryFile::read(const QString &path)
{
    std::optional<QByteArray> bytes;
    FileCoordinator::read(path, [&](const QString &coordinated) { bytes = readWhole(coordinated); });
    if (!bytes || bytes->isEmpty() || JSONCheck::documentError(*bytes))
        return std::nullopt;
    return bytes;
}

bool LibraryFile::needsDownload(const QString &)
{
    return false;
}

std::optional<QDateTime> LibraryFile::modified(const QString &path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return std::nullopt;
    const QDateTime date = info.lastModified();
    if (!date.isValid())
        return std::nullopt;
    return date;
}

void LibraryFile::write(const QByteArray &bytes)
{
    // The check of a large library takes as long as writing it, so it runs
    // while the bytes go to disk under temporary names; nothing takes its real
    // name before the check passed.
    std::future<std::optional<QString>> check =
        std::async(std::launch::async, [&bytes] { return JSONCheck::documentError(bytes); });
    const auto requireValid = [&check] {
        if (!check.valid())
            return;
        if (auto error = check.get())
            throw LibraryWriteError(QStringLiteral("The library is not valid JSON: %1").arg(*error));
    };

    const QString backups = backupsDir();
    if (!QFileInfo(backups).isDir()) {
        requireValid(); // nothing is made for bytes that are not a library
        if (auto unavailable = unavailableFolderMessage())
            throw LibraryWriteError(*unavailable);
        if (!QDir().mkpath(backups))
            throw LibraryWriteError(QStringLiteral("Could not create the folder %1").arg(backups));
    }

    const QString daily = inFolder(backups, QStringLiteral("library-%1.json").arg(DayKey::today()));
    FileCoordinator::write({libraryPath(), daily}, [&](const QStringList &paths) {
        StagedFile library(paths[0], bytes);
        StagedFile dailyCopy(paths[1], bytes);
        requireValid();
        if (auto error = library.commit())
            throw LibraryWriteError(*error);
        dailyCopy.commit();
    });
    noteFolderWritten();

    if (isSandboxed() && !isDefault()) {
        QDir().mkpath(QFileInfo(mirror()).path());
        writeAtomically(mirror(), bytes);
    }
    pruneDailyCopies(backups);
}

std::optional<QString> LibraryFile::keepCopy(const QByteArray &bytes, const QString &label)
{
    if (unavailableFolderMessage())
        return std::nullopt;
    const QString backups = backupsDir();
    QDir().mkpath(backups);
    const QString path =
        inFolder(backups, QStringLiteral("library-%1-%2.json").arg(cleanLabel(label)).arg(Clock::nowMs()));
    if (writeAtomically(path, bytes))
        return std::nullopt;
    return path;
}

QStringList LibraryFile::listBackups()
{
    const QString backups = backupsDir();
    QStringList names = LibraryFile::namesIn(backups);
    names.removeIf([](const QString &name) { return QFileInfo(name).suffix() != QLatin1String("json"); });
    std::sort(names.begin(), names.end(), [](const QString &a, const QString &b) { return codePointLess(b, a); });
    QStringList paths;
    paths.reserve(names.size());
    for (const QString &name : names)
        paths.append(inFolder(backups, name));
    return paths;
}

QString LibraryFile::cleanLabel(const QString &label)
{
    // Word characters: letters, marks, decimal digits, connector punctuation.
    static const QRegularExpression notKept(QStringLiteral("[^\\p{L}\\p{M}\\p{Nd}\\p{Pc} -]"),
                                            QRegularExpression::UseUnicodePropertiesOption);
    return QString(label).remove(notKept);
}

bool LibraryFile::isDailyCopyName(const QString &fileName)
{
    static const QRegularExpression daily(QStringLiteral("^library-\\d{4}-\\d\\d-\\d\\d\\.json$"),
                                          QRegularExpression::UseUnicodePropertiesOption);
    return daily.match(fileName).hasMatch();
}

} // namespace ink
