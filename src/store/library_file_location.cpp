/*
 * Works out which folder holds the library and keeps that choice across runs. The environment
 * comes first; then, outside the sandbox, a stored path and the folder named in Clavora's
 * config.json, or, inside it, a bookmarked folder; Documents/Inkvale comes last. The answer is
 * cached in one process-wide state that dir() reads, so code that changes a stored choice must
 * write the settings first and then resolve again. The rest finds Dropbox and OneDrive folders to
 * offer, renames the older Documents folder, and words the message for a folder that has gone
 * away.
 */
#include "store/library_file.h"

#include "model/json_value.h"
#include "platform/file_coordinator.h"
#include "platform/folder_bookmark.h"
#include "platform/user_folders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSettings>

namespace ink {

namespace {

// Resolving reads this key only outside the sandbox, and the bookmark keys below only inside it.
const QString kLibraryDirKey = QStringLiteral("libraryDir");
const QString kBookmarkKey = QStringLiteral("libraryBookmark");
const QString kAddsFolderKey = QStringLiteral("libraryBookmarkAddsFolder");
const QString kPlaceNameKey = QStringLiteral("libraryPlaceName");

// An unset optional means "not worked out yet", so a freshly constructed state makes the next call
// ask the environment and the settings again.
struct LocationState
{
    std::optional<bool> sandboxed;
    std::optional<QString> resolved;
    // Set when the resolved folder was found on disk or a save there was noted. It lets
    // goneFolderMessage tell a folder that vanished from one that was never made.
    bool resolvedFolderSeen = false;
    // The folder as picked, without the library subfolder that pickedDir adds.
    std::optional<QString> scopedFolder;
};

LocationState &state()
{
    static LocationState s;
    return s;
}

QSettings userDefaults()
{
    return QSettings(QStringLiteral("Inkvale"), QStringLiteral("Inkvale"));
}

// Makes paths comparable as text: "/a/b/../c/" becomes "/a/c". Links are not followed, so a link
// and its target still compare as different.
QString standardised(const QString &path)
{
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

QString child(const QString &folder, const QString &name)
{
    return QDir(folder).filePath(name);
}

// Asks about the parent alone, so a library folder that is not made yet still counts:
// "/media/usb/Inkvale" passes while "/media/usb" is a folder. Standardising first drops a trailing
// slash, with which path() would give the folder itself instead of its parent.
bool containingFolderExists(const QString &path)
{
    return QFileInfo(QFileInfo(standardised(path)).path()).isDir();
}

// False for a link whose target is missing, unlike existsAtAll.
bool existsFollowingLinks(const QString &path)
{
    return QFileInfo::exists(path);
}

// Anything at the path, a dangling link included.
bool existsAtAll(const QString &path)
{
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

// Gives a folder only when the file opens, parses, has a text "dir" and that folder's parent
// exists; otherwise resolving goes on to the default.
std::optional<QString> electronConfiguredDir()
{
    QFile file(child(UserFolders::applicationSupport(), QStringLiteral("Clavora/config.json")));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const auto config = JSONValue::parse(file.readAll());
    const JSONValue *dir = config ? config->member(QStringLiteral("dir")) : nullptr;
    if (!dir || !dir->string() || !containingFolderExists(*dir->string()))
        return std::nullopt;
    return *dir->string();
}

// A bookmark that resolves is cached in scopedFolder; one that does not is tried again at the next
// call. The subfolder is read from the settings each time.
std::optional<QString> pickedDir()
{
    LocationState &s = state();
    QSettings defaults = userDefaults();
    if (!s.scopedFolder) {
        const QVariant bookmark = defaults.value(kBookmarkKey);
        if (!bookmark.isValid())
            return std::nullopt;
        s.scopedFolder = FolderBookmark::resolve(bookmark.toByteArray());
        if (!s.scopedFolder)
            return std::nullopt;
    }
    QString subfolder;
    // A bool true stands for "Clavora" and false for no subfolder; any other value is taken as the
    // subfolder's name. With "/x" picked, "Inkvale" gives "/x/Inkvale" and an empty name gives
    // "/x" itself.
    const QVariant adds = defaults.value(kAddsFolderKey);
    if (adds.typeId() == QMetaType::Bool)
        subfolder = adds.toBool() ? QStringLiteral("Clavora") : QString();
    else if (adds.isValid())
        subfolder = adds.toString();
    return subfolder.isEmpty() ? *s.scopedFolder : child(*s.scopedFolder, subfolder);
}

QString resolveLibraryDir()
{
    if (auto test = LibraryFile::testDir())
        return *test;
    if (!LibraryFile::isSandboxed()) {
        const QString chosen = userDefaults().value(kLibraryDirKey).toString();
        // A stored path whose parent is missing is passed over but not erased, so a later resolve
        // takes it again once the parent is back.
        if (!chosen.isEmpty() && containingFolderExists(chosen))
            return chosen;
        if (auto configured = electronConfiguredDir())
            return *configured;
        return LibraryFile::defaultDir();
    }
    if (auto picked = pickedDir())
        return *picked;
    return LibraryFile::defaultDir();
}

} // namespace

bool LibraryFile::isSandboxed()
{
    // A reference into the shared state, so the assignment below is what caches the answer.
    std::optional<bool> &sandboxed = state().sandboxed;
    if (!sandboxed)
        sandboxed = qEnvironmentVariableIsSet("APP_SANDBOX_CONTAINER_ID");
    return *sandboxed;
}

std::optional<QString> LibraryFile::testDir()
{
    for (const char *name : {"INKVALE_LIBRARY_DIR", "CLAVORA_LIBRARY_DIR"}) {
        if (!qEnvironmentVariableIsSet(name))
            continue;
        const QString value = qEnvironmentVariable(name);
        // A variable that is set but empty ends the search: the second name is then not looked at.
        if (value.isEmpty())
            return std::nullopt;
        return value;
    }
    return std::nullopt;
}

QString LibraryFile::dir()
{
    // The cached path is returned without checking that the folder still exists; that is left to
    // unavailableFolderMessage.
    const std::optional<QString> &resolved = state().resolved;
    return resolved ? *resolved : resolveDir();
}

QString LibraryFile::resolveDir()
{
    LocationState &s = state();
    s.resolved = resolveLibraryDir();
    // Overwritten at each resolve, so what was seen of a previous folder does not carry over to
    // the new one.
    s.resolvedFolderSeen = QFileInfo(*s.resolved).isDir();
    return *s.resolved;
}

bool LibraryFile::isDefault()
{
    return standardised(dir()) == standardised(defaultDir());
}

QString LibraryFile::defaultDir()
{
    return child(UserFolders::documents(), QStringLiteral("Inkvale"));
}

// Anything existing under the name Inkvale wins. Clavora is taken only when it already holds a
// library.json, so an empty leftover folder is not adopted. With neither, the result is a path
// that may not exist yet.
QString LibraryFile::libraryFolder(const QString &parent)
{
    const QString inkvale = child(parent, QStringLiteral("Inkvale"));
    if (existsFollowingLinks(inkvale))
        return inkvale;
    const QString clavora = child(parent, QStringLiteral("Clavora"));
    if (QFileInfo::exists(child(clavora, QStringLiteral("library.json"))))
        return clavora;
    return inkvale;
}

std::optional<QString> LibraryFile::usePickedFolder(const QString &picked, const QString &placeName)
{
    // Made before anything is changed, so a failure leaves the settings and the current folder as
    // they were.
    const auto bookmark = FolderBookmark::create(picked);
    if (!bookmark)
        return std::nullopt;
    state().scopedFolder = picked;

    const QString name = QFileInfo(picked).fileName();
    // A picked folder with either name is the library itself; in any other the library is a
    // subfolder. Picking "/cloud/Notes" can give "/cloud/Notes/Inkvale", while "/cloud/Inkvale"
    // stays as it is and is stored with an empty subfolder name.
    const bool pickedIsLibrary = name == QLatin1String("Inkvale") || name == QLatin1String("Clavora");
    const QString library = pickedIsLibrary ? picked : libraryFolder(picked);

    QSettings defaults = userDefaults();
    defaults.setValue(kBookmarkKey, *bookmark);
    defaults.setValue(kAddsFolderKey, pickedIsLibrary ? QString() : QFileInfo(library).fileName());
    defaults.setValue(kPlaceNameKey, placeName);
    defaults.sync();

    // mkpath makes the library folder on the way to Backups. This comes before resolveDir, which
    // records whether the resolved folder exists.
    FileCoordinator::write({library}, [](const QStringList &coordinated) {
        QDir().mkpath(child(coordinated.first(), QStringLiteral("Backups")));
    });
    resolveDir();
    return library;
}

std::optional<QString> LibraryFile::placeName()
{
    if (!pickedDir())
        return std::nullopt;
    const QString stored = userDefaults().value(kPlaceNameKey).toString();
    return stored.isEmpty() ? QStringLiteral("your cloud folder") : stored;
}

// The default folder is stored as the absence of a choice. In the sandbox a plain path is not
// stored: a folder other than the default changes no setting here, since usePickedFolder keeps
// that choice as a bookmark.
void LibraryFile::setDir(const std::optional<QString> &folder)
{
    const bool isDefaultFolder = !folder || standardised(*folder) == standardised(defaultDir());
    if (!isSandboxed()) {
        QSettings defaults = userDefaults();
        if (isDefaultFolder)
            defaults.remove(kLibraryDirKey);
        else
            defaults.setValue(kLibraryDirKey, *folder);
        defaults.sync();
    } else if (isDefaultFolder) {
        forgetPickedFolder();
    }
    resolveDir();
}

void LibraryFile::forgetPickedFolder()
{
    // The cached folder has to go along with the keys, because pickedDir looks at it before it
    // looks for a bookmark.
    state().scopedFolder.reset();
    QSettings defaults = userDefaults();
    defaults.remove(kBookmarkKey);
    defaults.remove(kAddsFolderKey);
    defaults.remove(kPlaceNameKey);
    defaults.sync();
    resolveDir();
}

void LibraryFile::migrateLegacyFolder()
{
    const QString current = defaultDir();
    const QString legacy = child(UserFolders::documents(), QStringLiteral("Clavora"));
    // Renames only when nothing holds the new name, not even a dangling link, and the old name is
    // not a link. The link made below therefore also stops a second run.
    if (existsAtAll(current) || !existsAtAll(legacy) || QFileInfo(legacy).isSymLink())
        return;
    if (!QDir().rename(legacy, current))
        return;
    // Leaves the old name as a link to the new folder, so paths that still use it keep working.
    QFile::link(current, legacy);
}

namespace {

// "Dropbox (Personal)", "Dropbox-Team" and "Dropbox" name the accounts
// "Personal", "Team" and none.
QString dropboxAccount(const QString &folder)
{
    static const QRegularExpression prefix(QStringLiteral("^Dropbox[\\s-]*"),
                                            QRegularExpression::UseUnicodePropertiesOption);
    QString account = QFileInfo(folder).fileName().remove(prefix).trimmed();
    if (account.startsWith('(') && account.endsWith(')'))
        account = account.mid(1, account.size() - 2).trimmed();
    return account;
}

// The folders the Dropbox client names in ~/.dropbox/info.json, its personal
// account first; else the folders in the home folder whose names begin
// "Dropbox", by name.
QStringList dropboxFolders(const QString &home)
{
    QStringList folders;
    QFile info(child(home, QStringLiteral(".dropbox/info.json")));
    if (info.open(QIODevice::ReadOnly)) {
        const auto accounts = JSONValue::parse(info.readAll());
        if (accounts && accounts->object()) {
            QStringList keys = accounts->object()->keys();
            if (keys.removeOne(QStringLiteral("personal")))
                keys.prepend(QStringLiteral("personal"));
            for (const QString &key : keys) {
                // An entry counts only when its path is text and names an existing folder; a
                // folder named twice is listed once.
                const JSONValue *folder = accounts->object()->value(key).member(QStringLiteral("path"));
                if (folder && folder->string() && QFileInfo(*folder->string()).isDir()
                    && !folders.contains(*folder->string()))
                    folders.append(*folder->string());
            }
        }
    }
    // The search by name also runs when info.json names nothing but missing folders.
    if (!folders.isEmpty())
        return folders;
    QStringList names = LibraryFile::namesIn(home);
    // namesIn returns names unsorted, so sorting keeps the offered order steady. The match below
    // is case-sensitive and leaves out the hidden ".dropbox".
    std::sort(names.begin(), names.end());
    for (const QString &name : names)
        if (name.startsWith(QLatin1String("Dropbox")) && QFileInfo(child(home, name)).isDir())
            folders.append(child(home, name));
    return folders;
}

// The sync_dir of the community OneDrive client's configuration, else
// ~/OneDrive, when it is a folder.
std::optional<QString> oneDriveFolder(const QString &home)
{
    static const QRegularExpression syncDir(QStringLiteral("^\\s*sync_dir\\s*=\\s*\"?([^\"]*)\"?\\s*$"),
                                             QRegularExpression::UseUnicodePropertiesOption);
    QString folder = child(home, QStringLiteral("OneDrive"));
    QFile config(child(UserFolders::applicationSupport(), QStringLiteral("onedrive/config")));
    if (config.open(QIODevice::ReadOnly)) {
        for (const QString &line : QString::fromUtf8(config.readAll()).split('\n')) {
            const QRegularExpressionMatch match = syncDir.match(line);
            if (!match.hasMatch())
                continue;
            QString configured = match.captured(1).trimmed();
            // Qt does not expand a tilde. With the home "/home/u", "~/Cloud" becomes
            // "/home/u/Cloud": mid(1) drops the tilde and keeps the slash.
            if (configured == QLatin1String("~") || configured.startsWith(QLatin1String("~/")))
                configured = home + configured.mid(1);
            if (QFileInfo(configured).isDir())
                folder = configured;
            // The first sync_dir line decides. If it names no existing folder, ~/OneDrive stays
            // the candidate.
            break;
        }
    }
    if (!QFileInfo(folder).isDir())
        return std::nullopt;
    return folder;
}

} // namespace

// Only the folders the desktop clients name, or their usual home folders, are
// looked at: nothing is mounted or listed beyond the home folder itself.
QList<LibraryFile::Place> LibraryFile::cloudPlaces()
{
    const QString home = UserFolders::home();
    QList<Place> places;
    // The path offered is where the library would be inside the place; nothing is created here.
    for (const QString &folder : dropboxFolders(home))
        places.append({"dropbox", "Dropbox", dropboxAccount(folder), libraryFolder(folder)});
    if (const auto oneDrive = oneDriveFolder(home))
        places.append({"onedrive", "OneDrive", QString(), libraryFolder(*oneDrive)});
    return places;
}

std::optional<QString> LibraryFile::unavailableFolderMessage()
{
    if (QFileInfo(dir()).isDir())
        return std::nullopt;
    return goneFolderMessage();
}

std::optional<QString> LibraryFile::goneFolderMessage()
{
    const LocationState &s = state();
    const QString folder = dir();
    if (isDefault())
        return std::nullopt;
    // A folder seen before and now missing went away. One never seen counts as gone only when its
    // parent is missing too, and not when it is a test folder; with the parent there it is simply
    // new, and no message is given.
    const bool wentAway = s.resolvedFolderSeen || (!testDir() && !containingFolderExists(folder));
    if (!wentAway)
        return std::nullopt;
    return QStringLiteral("The library folder %1 is not available. Is its drive or share connected?")
        .arg(folder);
}

void LibraryFile::noteFolderWritten()
{
    // A folder that did not exist when it was resolved may have been made since; from here on its
    // absence counts as gone.
    state().resolvedFolderSeen = true;
}

QStringList LibraryFile::namesIn(const QString &folder)
{
    // QDir::System adds entries such as sockets, pipes and broken links, which would otherwise be
    // left out.
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                  QDir::Unsorted);
}

void LibraryFile::resetForTesting()
{
    // Clears the cache alone; the stored settings stay.
    state() = LocationState{};
}

} // namespace ink
