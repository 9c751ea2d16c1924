#pragma once

#include "store/file_stamp.h"
#include "store/json_pieces.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <stdexcept>
#include <variant>

namespace ink {

// Why a save failed, in words for the save label.
class LibraryWriteError : public std::runtime_error
{
public:
    explicit LibraryWriteError(const QString &message)
        : std::runtime_error(message.toStdString()), m_message(message)
    {
    }
    QString message() const { return m_message; }

private:
    QString m_message;
};

// The only code that touches library.json, the Backups folder beside it and
// the Documents mirror, and the keeper of where the library folder is.
// Everything is static and runs on the main thread, except the save of a
// resolved SaveTarget, which may run on any one thread at a time.
//
// The folder is resolved when the library is loaded (readForLaunch) and when
// the writer moves it (setDir, usePickedFolder, forgetPickedFolder), never
// anew at a save: a folder that goes away (an unplugged drive, an unmounted
// share) makes the save fail instead of landing somewhere else.
class LibraryFile
{
public:
    // A cloud-storage place on this computer the library can move into.
    struct Place
    {
        QString id;      // "icloud", "google", "dropbox", "onedrive"
        QString label;   // "iCloud Drive", "Google Drive", "Dropbox", "OneDrive"
        QString account; // empty for the home Dropbox folder and iCloud Drive
        QString path;    // the library folder inside the place
        friend bool operator==(const Place &, const Place &) = default;
    };

    // --- Where the library folder is

    // True for the life of the process when APP_SANDBOX_CONTAINER_ID is set.
    static bool isSandboxed();
    // INKVALE_LIBRARY_DIR, else CLAVORA_LIBRARY_DIR; empty means none.
    static std::optional<QString> testDir();
    // The library folder, as last resolved (resolved on first use).
    static QString dir();
    // Resolves the library folder anew from the environment and the stored
    // choice, remembers it and returns it.
    static QString resolveDir();
    static bool isDefault();
    static QString defaultDir();
    static QString libraryFolder(const QString &parent);
    static std::optional<QString> usePickedFolder(const QString &picked, const QString &placeName);
    static std::optional<QString> placeName();
    static void setDir(const std::optional<QString> &folder);
    static void forgetPickedFolder();
    static void migrateLegacyFolder();
    static QList<Place> cloudPlaces();

    // --- The files

    // Where a save goes, resolved on the main thread.
    struct SaveTarget {
        QString folder;
        QString library;
        QString backups;
        QString today;  // the day whose copy in Backups the save renews
        // The library was last saved on a later day than today: the clock
        // went back, and a copy already made for today is another day's.
        bool clockWentBack = false;
        // The day's copy a damaged start restored, until the first save.
        std::optional<QString> restoredFrom;
        QString mirror; // empty when no mirror is kept
        std::optional<QString> goneMessage; // why a missing folder fails the save
    };
    // A file's bytes with the stamp of what was read.
    struct FileRead {
        FileStamp stamp;
        std::optional<QByteArray> bytes; // none when it could not be read
        QString error;                   // why it could not be read
    };

    static QString libraryPath(); // library.json in dir()
    static QString backupsDir();  // Backups in dir()
    static QString mirror();      // library.json in the Documents folder's Inkvale

    static std::optional<QByteArray> readForLaunch();
    // The file's bytes when they are a JSON object or array.
    static std::optional<QByteArray> read(const QString &path);
    // Always false: no cloud client on Linux reports files that are not yet
    // downloaded, and a file whose state cannot be asked needs no download.
    static bool needsDownload(const QString &path);
    static std::optional<QDateTime> modified(const QString &path);
    // Any bytes, JSON or not, of a regular file up to RegularFile::libraryLimit;
    // a missing file reads as no file.
    static FileRead readStamped(const QString &path);
    // The file's stamp now when it holds the content `seen` hashed: the same
    // size, and the same hash of its bytes, taken a piece at a time as they
    // are read and none of them held. None when it holds other bytes
    // (readStamped then reads them) or could not be read whole.
    static std::optional<FileStamp> stampIfSameContent(const QString &path, const FileStamp &seen);
    // Saves the encoded library; throws LibraryWriteError when the bytes are
    // not JSON, the library folder cannot be made or library.json cannot be
    // written. library.json then keeps its previous content whole. A Backups
    // folder that cannot be made costs the day's copy alone.
    static void write(const QByteArray &bytes);
    static SaveTarget saveTarget();
    // What a save wrote.
    struct Written {
        FileStamp stamp;                     // library.json's
        std::optional<QString> dayCopyError; // why the day's copy could not be made
    };
    // The same save to a resolved target. When library.json is no longer what
    // `expected` describes (someone else wrote it), nothing is written and
    // what is there now comes back instead of what was written.
    static std::variant<Written, FileRead> write(const SaveTarget &target, const JSONPieces &json,
                                                 const std::optional<FileStamp> &expected);
    // Tests stand in for a slow day's copy: `then` runs on the save's thread
    // once the copy is made, before library.json takes its new name.
    static void setDayCopyMadeForTests(std::function<void()> then);
    // Tests stand in for a save held up after its last look at library.json:
    // `then` runs on the save's thread just before library.json takes its
    // new name.
    static void setAboutToRenameForTests(std::function<void()> then);
    // Removes the staged files of saves that a kill cut short, ours alone:
    // named as the save stages library.json and its copies, and last written
    // before this run started.
    static void removeStagedLeftovers(const QDateTime &startedAt);
    // Remembers that the resolved folder exists, after a save there.
    static void noteFolderWritten();
    static std::optional<QString> keepCopy(const QByteArray &bytes, const QString &label);
    // Copies in Backups, greatest name first; a day's copies newest day first,
    // and within a day the last made first.
    static QStringList listBackups();

    // A label with everything but word characters, spaces and hyphens removed.
    static QString cleanLabel(const QString &label);
    // "library-2026-03-10.json", or "library-2026-03-10-2.json" and on for
    // the copies a day gets beside one that had to be kept.
    static bool isDailyCopyName(const QString &fileName);
    // The day key of such a copy ("2026-03-10" for both); none for any other name.
    static std::optional<QString> dayOfCopy(const QString &fileName);
    // Names in a folder in the order the file system lists them, hidden ones
    // included; none when it cannot be listed.
    static QStringList namesIn(const QString &folder);

    // Forgets the process-wide state (sandbox flag, resolved and picked folder).
    static void resetForTesting();

private:
    // Why the resolved folder cannot take a save now, when it went away.
    static std::optional<QString> unavailableFolderMessage();
    // The same, should the folder be missing.
    static std::optional<QString> goneFolderMessage();
};

} // namespace ink
