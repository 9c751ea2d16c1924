#include "store/library_file.h"

#include "platform/clock.h"
#include "platform/file_coordinator.h"
#include "platform/folder_lock.h"
#include "platform/regular_file.h"
#include "platform/user_folders.h"
#include "model/day_key.h"
#include "store/content_hash.h"
#include "store/json_check.h"
#include "store/staged_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <future>

namespace ink {

namespace {

constexpr int kDailyCopiesKept = 30;

std::function<void()> dayCopyMadeForTests;
std::function<void()> aboutToRenameForTests;

// A day's copy in Backups, as saves name it: its day, and its number after
// the first, "-2" and up without a leading zero. A "-1" or "-0042" beside
// them is a file of the writer's, never pruned.
const QRegularExpression &dayCopyName()
{
    static const QRegularExpression name(
        QStringLiteral("^library-(\\d{4}-\\d\\d-\\d\\d)(?:-([2-9]|[1-9]\\d{1,3}))?\\.json$"));
    return name;
}

// The number of a day's copy; the first carries none.
int dayCopyNumber(const QRegularExpressionMatch &match)
{
    return match.hasCaptured(2) ? match.captured(2).toInt() : 1;
}

QString inFolder(const QString &folder, const QString &name)
{
    return QDir(folder).filePath(name);
}

std::optional<QString> writeAtomically(const QString &path, const QList<QByteArray> &pieces)
{
    return StagedFile(path, pieces).commit();
}

// Compares by Unicode code point, not UTF-16 unit and not by locale.
bool codePointLess(const QString &a, const QString &b)
{
    const auto ua = a.toUcs4();
    const auto ub = b.toUcs4();
    return std::lexicographical_compare(ua.begin(), ua.end(), ub.begin(), ub.end());
}

// A name as it sorts among the copies: a day's copies by day and then by
// number, so that the first comes before "-2" and "-9" before "-10"; any
// other name by its characters.
QString sortKey(const QString &name)
{
    const QRegularExpressionMatch match = dayCopyName().match(name);
    if (!match.hasMatch())
        return name;
    return QStringLiteral("library-%1-%2.json")
        .arg(match.captured(1))
        .arg(dayCopyNumber(match), 4, 10, QLatin1Char('0'));
}

bool copyNameLess(const QString &a, const QString &b)
{
    const QString keyA = sortKey(a);
    const QString keyB = sortKey(b);
    if (keyA != keyB)
        return codePointLess(keyA, keyB);
    return codePointLess(a, b);
}

// Whether this run has yet to count the day's copies in a Backups folder:
// after its first save there, only a new day's copy adds to them.
bool firstSaveInto(const QString &backups)
{
    static QMutex mutex;
    static QSet<QString> counted;
    const QMutexLocker lock(&mutex);
    if (counted.contains(backups))
        return false;
    counted.insert(backups);
    return true;
}

void pruneDailyCopies(const QString &backups)
{
    QStringList daily = LibraryFile::namesIn(backups);
    daily.removeIf([](const QString &name) { return !LibraryFile::isDailyCopyName(name); });
    if (daily.size() <= kDailyCopiesKept)
        return;
    std::sort(daily.begin(), daily.end(), copyNameLess);
    for (qsizetype i = 0; i < daily.size() - kDailyCopiesKept; ++i)
        QFile::remove(inFolder(backups, daily[i]));
}

// The stamp of the file, its content hashed a piece at a time as it is read;
// not hashed when it could not be read whole.
FileStamp hashedStamp(const QString &path)
{
    FileStamp stamp;
    FileCoordinator::read(path, [&](const QString &coordinated) {
        ContentHash hash;
        const bool whole = RegularFile::readInPieces(
            coordinated, RegularFile::libraryLimit, [&stamp](int descriptor) { stamp = FileStamp::stat(descriptor); },
            [&hash](QByteArrayView piece) { hash.add(piece); });
        if (whole)
            stamp = stamp.withHash(hash);
    });
    return stamp;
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
    std::optional<QByteArray> bytes = readStamped(path).bytes;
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

LibraryFile::FileRead LibraryFile::readStamped(const QString &path)
{
    FileRead result;
    FileCoordinator::read(path, [&](const QString &coordinated) {
        // The stamp of the file that was opened, whatever takes its name meanwhile.
        FileStamp opened;
        RegularFile::Read read = RegularFile::read(coordinated, RegularFile::libraryLimit,
                                                   [&opened](int descriptor) { opened = FileStamp::stat(descriptor); });
        if (!read.bytes) {
            if (read.exists)
                result.stamp = opened.exists() ? opened : FileStamp::stat(coordinated);
            result.error = read.error;
            return;
        }
        result.stamp = opened.withHash(*read.bytes);
        result.bytes = std::move(read.bytes);
    });
    return result;
}

std::optional<FileStamp> LibraryFile::stampIfSameContent(const QString &path, const FileStamp &seen)
{
    // A file of another size holds other bytes without a byte read.
    if (!seen.hashed || FileStamp::stat(path).size != seen.size)
        return std::nullopt;
    const FileStamp now = hashedStamp(path);
    if (!now.sameContent(seen))
        return std::nullopt;
    return now;
}

void LibraryFile::write(const QByteArray &bytes)
{
    write(saveTarget(), JSONPieces(bytes), std::nullopt);
    noteFolderWritten();
}

LibraryFile::SaveTarget LibraryFile::saveTarget()
{
    SaveTarget target;
    target.folder = dir();
    target.library = libraryPath();
    target.backups = backupsDir();
    target.today = DayKey::today();
    if (isSandboxed() && !isDefault())
        target.mirror = mirror();
    target.goneMessage = goneFolderMessage();
    return target;
}

namespace {

// What library.json is now, when it is no longer what the Store last saw.
std::optional<LibraryFile::FileRead> changedSince(const QString &path, const FileStamp &expected)
{
    const FileStamp now = FileStamp::stat(path);
    if (!now.exists() || now.sameMetadata(expected))
        return std::nullopt; // a file that went away holds nothing to lose
    if (LibraryFile::stampIfSameContent(path, expected))
        return std::nullopt; // only its date changed
    LibraryFile::FileRead found = LibraryFile::readStamped(path);
    if (!found.stamp.exists() || found.stamp.sameContent(expected))
        return std::nullopt; // put back as it was meanwhile
    return found;
}

// The day's copy with the greatest number ("library-<day>.json" is the
// first), and the number.
std::pair<QString, int> latestDayCopy(const QString &backups, const QString &day)
{
    std::pair<QString, int> latest{QStringLiteral("library-%1.json").arg(day), 0};
    for (const QString &name : LibraryFile::namesIn(backups)) {
        const QRegularExpressionMatch match = dayCopyName().match(name);
        if (!match.hasMatch() || match.captured(1) != day)
            continue;
        const int number = dayCopyNumber(match);
        if (number > latest.second)
            latest = {name, number};
    }
    return latest;
}

// The day's copies this run made, as they were when made: one still so
// holds a library without being read again.
class CopiesMade
{
public:
    void note(const QString &path)
    {
        const QMutexLocker lock(&m_mutex);
        m_made.insert(path, FileStamp::stat(path));
    }
    bool unchanged(const QString &path)
    {
        const QMutexLocker lock(&m_mutex);
        const auto made = m_made.constFind(path);
        return made != m_made.cend() && made->sameMetadata(FileStamp::stat(path));
    }

private:
    QMutex m_mutex;
    QHash<QString, FileStamp> m_made;
};

CopiesMade &copiesMade()
{
    static CopiesMade made;
    return made;
}

// Where the save's copy of the day goes: the day's latest copy, renewed by
// each save, unless it has to be kept; then the day's next copy. A copy is
// kept when the clock went back into a day that already has one, when a
// damaged start restored another copy while it was readable, and when it
// holds bytes that are no library: cut short, it may still hold the start of
// the newest work.
QString dayCopyPath(const LibraryFile::SaveTarget &target)
{
    const auto [latest, number] = latestDayCopy(target.backups, target.today);
    const QString path = inFolder(target.backups, latest);
    if (number == 0)
        return path;
    const bool readable = copiesMade().unchanged(path) || LibraryFile::read(path);
    const QFileInfo copy(path);
    const bool damaged = !readable && copy.isFile() && copy.size() > 0;
    const bool otherThanRestored = target.restoredFrom && *target.restoredFrom != latest && readable;
    if (!target.clockWentBack && !otherThanRestored && !damaged)
        return path;
    return inFolder(target.backups, QStringLiteral("library-%1-%2.json").arg(target.today).arg(number + 1));
}

} // namespace

std::variant<LibraryFile::Written, LibraryFile::FileRead> LibraryFile::write(const SaveTarget &target,
                                                                            const JSONPieces &json,
                                                                            const std::optional<FileStamp> &expected)
{
    // The check of a large library takes as long as writing it, so it runs
    // on the whole text, put together apart, while the pieces go to disk
    // under a temporary name; nothing takes its real name before the check
    // passed. The hash the stamp keeps is taken beside the check and waited
    // for only once library.json has its name.
    const std::shared_future<QByteArray> whole = std::async(std::launch::async, [&json] { return json.joined(); });
    std::future<std::optional<QString>> check =
        std::async(std::launch::async, [whole] { return JSONCheck::documentError(whole.get()); });
    std::future<quint64> hash = std::async(std::launch::async, [whole] { return FileStamp::hashOf(whole.get()); });
    const auto requireValid = [&] {
        if (!check.valid())
            return;
        if (const std::optional<QString> error = check.get())
            throw LibraryWriteError(QStringLiteral("The library is not valid JSON: %1").arg(*error));
    };

    // Backups holds only the day's copy of a save: a save that cannot make
    // the folder (a file in its way, a link to a drive that is not there)
    // still writes library.json, and says that the copy could not be made.
    std::optional<QString> noBackups;
    if (!QFileInfo(target.backups).isDir()) {
        requireValid(); // nothing is made for bytes that are not a library
        if (!QFileInfo(target.folder).isDir()) {
            if (target.goneMessage)
                throw LibraryWriteError(*target.goneMessage);
            if (!QDir().mkpath(target.folder))
                throw LibraryWriteError(QStringLiteral("Could not create the folder %1").arg(target.folder));
        }
        if (!QDir().mkpath(target.backups))
            noBackups = QStringLiteral("Could not create the folder %1").arg(target.backups);
    }

    std::variant<Written, FileRead> result;
    bool newDailyCopy = false;
    // A library.json that is a link stays one: the save goes to what it points at.
    QStringList files{StagedFile::linkTarget(target.library)};
    if (!noBackups)
        files.append(dayCopyPath(target));
    FileCoordinator::write(files, [&](const QStringList &paths) {
        StagedFile library(paths[0], json.pieces());
        requireValid();
        if (library.error())
            throw LibraryWriteError(*library.error());
        // Someone else may write library.json during any slow step of the
        // save, so it is looked at after each, the last time just before the
        // rename; nothing is written over what the Store has not seen.
        const auto foundOutside = [&] {
            if (!expected)
                return false;
            auto found = changedSince(paths[0], *expected);
            if (found)
                result = std::move(*found);
            return found.has_value();
        };
        if (foundOutside())
            return;
        // The day's copy is a file of its own, so that a program that cuts
        // library.json in place leaves the copy whole. One that cannot be
        // made holds no save back; the next save tries it again.
        Written written;
        written.dayCopyError = noBackups;
        if (!noBackups) {
            newDailyCopy = !QFileInfo::exists(paths[1]);
            if (!library.copyAs(paths[1]))
                written.dayCopyError = writeAtomically(paths[1], json.pieces());
            if (!written.dayCopyError)
                copiesMade().note(paths[1]);
            if (dayCopyMadeForTests)
                dayCopyMadeForTests();
        }
        // Another window saving at this moment looks and renames under the
        // same lock: it looks once ours has its name, and so keeps ours in
        // Backups before it writes over it, as ours kept what it saw.
        const FolderLock oneSaveAtATime(QFileInfo(paths[0]).path());
        if (foundOutside())
            return;
        if (aboutToRenameForTests)
            aboutToRenameForTests();
        if (auto error = library.commit())
            throw LibraryWriteError(*error);
        written.stamp = library.stamp();
        written.stamp.hash = hash.get();
        written.stamp.hashed = true;
        result = written;
    });
    if (std::holds_alternative<FileRead>(result))
        return result;

    if (!target.mirror.isEmpty()) {
        QDir().mkpath(QFileInfo(target.mirror).path());
        writeAtomically(target.mirror, json.pieces());
    }
    if (!noBackups && (firstSaveInto(target.backups) || newDailyCopy))
        pruneDailyCopies(target.backups);
    return result;
}

void LibraryFile::setDayCopyMadeForTests(std::function<void()> then)
{
    dayCopyMadeForTests = std::move(then);
}

void LibraryFile::setAboutToRenameForTests(std::function<void()> then)
{
    aboutToRenameForTests = std::move(then);
}

void LibraryFile::removeStagedLeftovers(const QDateTime &startedAt)
{
    const QFileInfo library(StagedFile::linkTarget(libraryPath()));
    StagedFile::removeLeftovers(
        library.path(), [name = library.fileName()](const QString &target) { return target == name; }, startedAt);
    StagedFile::removeLeftovers(
        backupsDir(),
        [](const QString &target) {
            return target.startsWith(QLatin1String("library-")) && target.endsWith(QLatin1String(".json"));
        },
        startedAt);
}

std::optional<QString> LibraryFile::keepCopy(const QByteArray &bytes, const QString &label)
{
    if (unavailableFolderMessage())
        return std::nullopt;
    const QString backups = backupsDir();
    QDir().mkpath(backups);
    const QString path =
        inFolder(backups, QStringLiteral("library-%1-%2.json").arg(cleanLabel(label)).arg(Clock::nowMs()));
    if (StagedFile(path, bytes).commit())
        return std::nullopt;
    return path;
}

QStringList LibraryFile::listBackups()
{
    const QString backups = backupsDir();
    QStringList names = LibraryFile::namesIn(backups);
    names.removeIf([](const QString &name) { return QFileInfo(name).suffix() != QLatin1String("json"); });
    std::sort(names.begin(), names.end(), [](const QString &a, const QString &b) { return copyNameLess(b, a); });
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
    return dayOfCopy(fileName).has_value();
}

std::optional<QString> LibraryFile::dayOfCopy(const QString &fileName)
{
    const QRegularExpressionMatch match = dayCopyName().match(fileName);
    if (!match.hasMatch())
        return std::nullopt;
    return match.captured(1);
}

} // namespace ink
