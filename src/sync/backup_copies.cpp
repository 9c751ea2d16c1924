/*
 * Lists the library's backup copies, words each one for display, and swaps the current library for
 * a chosen copy. The file list is empty until reload() has run, and shown() and toggleText() both
 * answer from that one list, so the rows and the button agree. describe() fills a cache that lasts
 * until the next reload. Restoring uses none of this state, only a path and the Store.
 */
#include "sync/backup_copies.h"

#include "model/day_key.h"
#include "model/library.h"
#include "sync/novel_count.h"
#include "store/library_file.h"
#include "store/store.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace ink {

BackupCopies::BackupCopies(const QLocale &locale)
    : format_(locale), locale_(locale)
{
}

void BackupCopies::reload()
{
    files_ = LibraryFile::listBackups();
    // A file may keep its name and change its size or date, so old wording goes with the old list.
    described_.clear();
}

QStringList BackupCopies::shown(bool showAll) const
{
    if (showAll || files_.size() <= shortListSize)
        return files_;
    return files_.first(shortListSize);
}

std::optional<QString> BackupCopies::toggleText(bool showAll) const
{
    if (files_.size() <= shortListSize)
        return std::nullopt;
    if (showAll)
        return QStringLiteral("Show fewer");
    return QStringLiteral("Show all %1 backups").arg(files_.size());
}

const BackupCopies::Description &BackupCopies::describe(const QString &file)
{
    auto it = described_.find(file);
    if (it == described_.end())
        it = described_.insert(file, describeAnew(file));
    // The reference points into the hash, so it holds only until another file is described or the
    // list is reloaded.
    return *it;
}

QString BackupCopies::labelWords(const QString &name)
{
    // Ten digits or more are needed, so the 2 of "Book-2" stays while "-1772000000000" goes. The
    // pattern needs its hyphen, so it must run before hyphens become spaces.
    static const QRegularExpression stamp(QStringLiteral("-\\d{10,}$"), QRegularExpression::UseUnicodePropertiesOption);
    QString words = name;
    if (words.startsWith(QLatin1String("library-")))
        words.remove(0, 8);
    words.remove(stamp);
    words.replace('-', ' ');
    if (!words.isEmpty()) {
        // A first character stored as a surrogate pair takes two units, and half a pair has no
        // upper case.
        const qsizetype first = words.at(0).isHighSurrogate() && words.size() > 1 ? 2 : 1;
        words.replace(0, first, words.left(first).toUpper());
    }
    return words;
}

BackupCopies::Description BackupCopies::describeAnew(const QString &file) const
{
    const QFileInfo info(file);
    const QString name = info.completeBaseName();
    const QString size = locale_.formattedDataSize(info.exists() ? info.size() : 0, 0,
                                                   QLocale::DataSizeSIFormat);
    // A file that has vanished since the listing still gets a row, with size 0 and the present
    // time.
    const QDateTime saved = info.exists() ? info.lastModified() : QDateTime::currentDateTime();
    // A day's copy, the first or one numbered beside a copy that was kept,
    // reads as that day's daily copy.
    if (const std::optional<QString> dayKey = LibraryFile::dayOfCopy(info.fileName())) {
        if (const std::optional<QDateTime> day = DayKey::date(*dayKey))
            return {QStringLiteral("Copy from ") + format_.date(day->date()),
                    QStringLiteral("Daily copy · last saved ") + format_.time(saved.toLocalTime().time())
                        + QStringLiteral(" · ") + size};
    }
    return {QStringLiteral("Copy from ") + format_.dateTime(saved), labelWords(name) + QStringLiteral(" · ") + size};
}

bool BackupCopies::restore(Store &store, const QString &file)
{
    const std::optional<QByteArray> bytes = LibraryFile::read(file);
    // Unreadable and unparsable files both end here, before the Store's library is touched.
    const std::optional<Library> library = bytes ? Library::parse(*bytes) : std::nullopt;
    if (!library) {
        store.say(QStringLiteral("That file isn't an Inkvale backup."));
        return false;
    }
    // The Store says why when it could not keep the current library first.
    if (!store.replaceLibrary(*library, QStringLiteral("before-restoring")))
        return false;
    store.say(QStringLiteral("Restored your library (") + novelCount(library->projects.size())
              + QLatin1Char(')'));
    return true;
}

} // namespace ink
