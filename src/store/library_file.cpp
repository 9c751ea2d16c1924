#include "store/library_file.h"

#include "model/json_value.h"
#include "platform/clock.h"
#include "platform/file_coordinator.h"
#include "platform/user_folders.h"
#include "store/day_key.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <algorithm>
#include <cerrno>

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

// The error message when the bytes are not a JSON object or array.
std::optional<QString> jsonDocumentError(const QByteArray &bytes)
{
    QString error;
    const auto value = JSONValue::parse(bytes, &error);
    if (!value)
        return error;
    if (!value->isObject() && !value->isArray())
        return QStringLiteral("the top level is neither an object nor an array");
    return std::nullopt;
}

// Temporary file, fsync, rename: the target is never seen half written, and
// a failure leaves the previous file whole. Unbuffered, because a buffered
// QSaveFile commits a short write (a full disk, a size limit) as success.
// The error message on failure.
std::optional<QString> writeAtomically(const QString &path, const QByteArray &bytes)
{
    QSaveFile file(path);
    QString reason;
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        reason = file.errorString();
    } else if (file.write(bytes) != bytes.size()) {
        reason = qt_error_string(errno);
        file.cancelWriting();
    } else if (!file.commit()) {
        reason = file.errorString();
    } else {
        return std::nullopt;
    }
    return QStringLiteral("%1 (%2)").arg(reason, path);
}

QStringList folderNames(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                  QDir::Unsorted);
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
    QStringList daily = folderNames(backups);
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
    if (!bytes || bytes->isEmpty() || jsonDocumentError(*bytes))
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
    if (auto error = jsonDocumentError(bytes))
        throw LibraryWriteError(QStringLiteral("The library is not valid JSON: %1").arg(*error));
    if (auto unavailable = unavailableFolderMessage())
        throw LibraryWriteError(*unavailable);
    const QString backups = backupsDir();
    if (!QDir().mkpath(backups))
        throw LibraryWriteError(QStringLiteral("Could not create the folder %1").arg(backups));

    std::optional<QString> pending;
    FileCoordinator::write(libraryPath(),
                           [&](const QString &coordinated) { pending = writeAtomically(coordinated, bytes); });
    if (pending)
        throw LibraryWriteError(*pending);
    noteFolderWritten();

    if (isSandboxed() && !isDefault()) {
        QDir().mkpath(QFileInfo(mirror()).path());
        writeAtomically(mirror(), bytes);
    }
    const QString daily = inFolder(backups, QStringLiteral("library-%1.json").arg(DayKey::key(Clock::now())));
    FileCoordinator::write(daily, [&](const QString &coordinated) { writeAtomically(coordinated, bytes); });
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
    QStringList names = folderNames(backups);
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
