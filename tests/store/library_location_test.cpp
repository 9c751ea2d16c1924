/*
 * Checks how LibraryFile settles on the folder that holds library.json, choosing between
 * environment variables, stored settings, a legacy configuration and a default below Documents.
 * Tests start in the empty temporary home of LibraryFolderTest, change variables, settings or
 * disk, and compare the folder that comes back. Where the sandbox variable is switched,
 * resetForTesting() follows before anything is resolved, and the same call plays a new process
 * when stored choices must be read again. The last tests cover moving the legacy folder, picking a
 * library folder inside a parent and listing cloud places.
 */
#include "library_folder_fixture.h"

#include "platform/folder_bookmark.h"

#include <QFileInfo>

namespace ink::test {
namespace {

using Location = LibraryFolderTest;

TEST_F(Location, TestFolderVariables)
{
    struct Case
    {
        const char *inkvale; // nullptr: not set
        const char *clavora;
        // std::nullopt means that no test folder is in force, which is not the same as an empty
        // path.
        std::optional<QString> expected;
    };
    const Case cases[] = {
        {nullptr, nullptr, std::nullopt},
        {"/a", "/b", QStringLiteral("/a")},
        {nullptr, "/b", QStringLiteral("/b")},
        {"", "/b", std::nullopt}, // set but empty blocks the second
        {nullptr, "", std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << (c.inkvale ? c.inkvale : "unset") << " "
                                        << (c.clavora ? c.clavora : "unset"));
        // Both variables are set or cleared in every round because the environment carries over
        // from the case before. Without the unset, /a from the second row would still win in the
        // third.
        c.inkvale ? qputenv("INKVALE_LIBRARY_DIR", c.inkvale) : qunsetenv("INKVALE_LIBRARY_DIR");
        c.clavora ? qputenv("CLAVORA_LIBRARY_DIR", c.clavora) : qunsetenv("CLAVORA_LIBRARY_DIR");
        EXPECT_EQ(LibraryFile::testDir(), c.expected);
    }
}

TEST_F(Location, TestFolderWinsOverEveryChoiceInAndOutOfTheSandbox)
{
    // Both kinds of stored choice are made usable: libraryDir has an existing parent, and the
    // bookmark points at that parent. The test variable therefore wins by rank and not because the
    // others fail.
    QDir().mkpath(path("chosen"));
    defaults().setValue("libraryDir", path("chosen/Inkvale"));
    defaults().setValue("libraryBookmark", *FolderBookmark::create(path("chosen")));
    const QString test = useTestLibrary("test");
    EXPECT_EQ(test, path("test"));

    // An empty value is enough, since the sandbox counts as present when the variable is set at
    // all. The test folder has to win there too, although the bookmark is still stored.
    qputenv("APP_SANDBOX_CONTAINER_ID", "");
    LibraryFile::resetForTesting();
    EXPECT_TRUE(LibraryFile::isSandboxed());
    EXPECT_EQ(LibraryFile::resolveDir(), path("test"));
}

TEST_F(Location, ChosenFolderNeedsItsContainingFolder)
{
    EXPECT_EQ(LibraryFile::resolveDir(), path("home/Documents/Inkvale"));
    EXPECT_TRUE(LibraryFile::isDefault());

    // The folder drive does not exist yet, so the chosen folder has no parent. Resolution passes
    // over the choice but leaves the key in place.
    defaults().setValue("libraryDir", path("drive/Novels"));
    EXPECT_EQ(LibraryFile::resolveDir(), path("home/Documents/Inkvale")) << "drive unplugged";
    EXPECT_TRUE(defaults().contains("libraryDir")) << "the choice outlives a missing drive";

    // libraryDir still names the missing drive, so the legacy file gets its turn. old/Library does
    // not exist either; it is enough that old does.
    writeFile(path("home/.config/Clavora/config.json"), R"({"dir": ")" + path("old/Library").toUtf8() + R"("})");
    QDir().mkpath(path("old"));
    EXPECT_EQ(LibraryFile::resolveDir(), path("old/Library")) << "the legacy configuration comes next";

    // With drive in place the stored choice outranks the legacy configuration again, without
    // having been set a second time.
    QDir().mkpath(path("drive"));
    EXPECT_EQ(LibraryFile::resolveDir(), path("drive/Novels")) << "not yet existing folder in an existing one";
    EXPECT_FALSE(LibraryFile::isDefault());
}

TEST_F(Location, LegacyConfigurationIsReadOnlyWhenItNamesAUsableFolder)
{
    QDir().mkpath(path("old"));
    const QString config = path("home/.config/Clavora/config.json");
    const QByteArray usable = R"({"dir": ")" + path("old/Lib").toUtf8() + R"("})";
    // After the usable form come a folder whose parent is missing, an array instead of an object,
    // a number instead of a path, and text that does not parse. Those four end at the default
    // folder.
    const std::pair<QByteArray, QString> cases[] = {
        {usable, path("old/Lib")},
        {R"({"dir": ")" + path("gone/Lib").toUtf8() + R"("})", path("home/Documents/Inkvale")},
        {"[\"" + path("old/Lib").toUtf8() + "\"]", path("home/Documents/Inkvale")},
        {R"({"dir": 5})", path("home/Documents/Inkvale")},
        {"not json", path("home/Documents/Inkvale")},
    };
    for (const auto &[content, expected] : cases) {
        SCOPED_TRACE(content.toStdString());
        // The file is replaced as a whole in each round, and resolveDir() has to follow it without
        // a reset in between.
        writeFile(config, content);
        EXPECT_EQ(LibraryFile::resolveDir(), expected);
    }

    qputenv("APP_SANDBOX_CONTAINER_ID", "x");
    LibraryFile::resetForTesting();
    // The folder old exists, so old/Lib and old/Chosen would both be accepted outside the sandbox.
    // If they were unusable, the default would come back anyway and the check would prove nothing.
    writeFile(config, usable);
    defaults().setValue("libraryDir", path("old/Chosen"));
    EXPECT_EQ(LibraryFile::resolveDir(), path("home/Documents/Inkvale"))
        << "the sandbox reads neither libraryDir nor the legacy configuration";
}

TEST_F(Location, PickedFolderGivesTheLibraryFolderInsideIt)
{
    qputenv("APP_SANDBOX_CONTAINER_ID", "x");
    LibraryFile::resetForTesting();
    // Four layouts to pick from: a folder already called Inkvale, one called Clavora, a parent
    // whose Clavora holds a library.json, and an empty folder.
    QDir().mkpath(path("cloud/Inkvale"));
    QDir().mkpath(path("cloud/Clavora"));
    writeFile(path("legacy/Clavora/library.json"), "{}");
    QDir().mkpath(path("plain"));

    struct Case
    {
        // addsFolder is the subfolder name stored beside the bookmark; it is empty when the picked
        // folder is itself the library.
        QString picked, library, addsFolder;
    };
    const Case cases[] = {
        {path("cloud/Inkvale"), path("cloud/Inkvale"), ""},
        {path("cloud/Clavora"), path("cloud/Clavora"), ""},
        {path("legacy"), path("legacy/Clavora"), "Clavora"},
        {path("plain"), path("plain/Inkvale"), "Inkvale"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.picked.toStdString());
        EXPECT_EQ(LibraryFile::usePickedFolder(c.picked, "Dropbox"), c.library);
        EXPECT_EQ(defaults().value("libraryBookmarkAddsFolder").toString(), c.addsFolder);
        EXPECT_EQ(LibraryFile::dir(), c.library);
        // A pick also creates what is missing: plain/Inkvale does not exist beforehand, yet its
        // Backups folder must be there afterwards.
        EXPECT_TRUE(QFileInfo(c.library + "/Backups").isDir());
        EXPECT_EQ(LibraryFile::placeName(), QStringLiteral("Dropbox"));
        EXPECT_FALSE(LibraryFile::isDefault());

        LibraryFile::resetForTesting(); // a new process resolves the stored bookmark
        EXPECT_EQ(LibraryFile::resolveDir(), c.library);
    }

    EXPECT_EQ(LibraryFile::usePickedFolder(path("missing"), "X"), std::nullopt);
    EXPECT_EQ(defaults().value("libraryPlaceName").toString(), "Dropbox") << "a failed pick stores nothing";

    // The failed pick left the bookmark of plain in place. The value true, where a name is
    // expected, stands for Clavora, so plain/Clavora is the answer even though plain/Inkvale is
    // the folder that exists.
    defaults().setValue("libraryBookmarkAddsFolder", true); // an older edition's form
    LibraryFile::resetForTesting();
    EXPECT_EQ(LibraryFile::resolveDir(), path("plain/Clavora"));
}

TEST_F(Location, PickedFolderThatNoLongerResolvesFallsBackAndKeepsTheKeys)
{
    qputenv("APP_SANDBOX_CONTAINER_ID", "x");
    LibraryFile::resetForTesting();
    QDir().mkpath(path("share"));
    // An empty place name is accepted, and placeName() then answers with general wording.
    ASSERT_TRUE(LibraryFile::usePickedFolder(path("share"), ""));
    EXPECT_EQ(LibraryFile::placeName(), QStringLiteral("your cloud folder"));

    // Removing the folder and resetting plays a later launch at which the share is gone. The place
    // name disappears with the folder, while the stored keys stay.
    QDir(path("share")).removeRecursively();
    LibraryFile::resetForTesting();
    EXPECT_EQ(LibraryFile::resolveDir(), path("home/Documents/Inkvale"));
    EXPECT_EQ(LibraryFile::placeName(), std::nullopt);
    EXPECT_TRUE(defaults().contains("libraryBookmark"));
    EXPECT_TRUE(defaults().contains("libraryBookmarkAddsFolder"));

    // Giving up the choice explicitly does clear the stored pick, unlike the fallback above.
    LibraryFile::setDir(std::nullopt);
    EXPECT_FALSE(defaults().contains("libraryBookmark"));
    EXPECT_FALSE(defaults().contains("libraryPlaceName"));
}

TEST_F(Location, SetDirStoresOnlyAFolderOtherThanTheDefault)
{
    QDir().mkpath(path("elsewhere"));
    LibraryFile::setDir(path("elsewhere/Inkvale"));
    EXPECT_EQ(defaults().value("libraryDir").toString(), path("elsewhere/Inkvale"));
    EXPECT_EQ(LibraryFile::dir(), path("elsewhere/Inkvale"));

    // Once . and .. are resolved this is home/Documents/Inkvale, the default. The key from the
    // step before must be removed, which a plain comparison of the two strings would miss.
    LibraryFile::setDir(path("home/Documents/../Documents/./Inkvale"));
    EXPECT_FALSE(defaults().contains("libraryDir"));
    EXPECT_TRUE(LibraryFile::isDefault());

    // The key is stored again first, because the step above removed it and std::nullopt would
    // otherwise have nothing to clear.
    LibraryFile::setDir(path("elsewhere/Inkvale"));
    LibraryFile::setDir(std::nullopt);
    EXPECT_FALSE(defaults().contains("libraryDir"));
}

TEST_F(Location, FolderIsResolvedAtLoadAndAtAMoveOnly)
{
    QDir().mkpath(path("a"));
    LibraryFile::setDir(path("a/Inkvale"));
    // dir() keeps the folder that setDir() settled, so a library in use does not change its place
    // halfway. The new value is usable as it stands, and readForLaunch() resolves again and takes
    // it over.
    defaults().setValue("libraryDir", path("home")); // changed behind our back
    EXPECT_EQ(LibraryFile::dir(), path("a/Inkvale"));
    EXPECT_EQ(LibraryFile::libraryPath(), path("a/Inkvale/library.json"));
    LibraryFile::readForLaunch();
    EXPECT_EQ(LibraryFile::dir(), path("home"));
}

TEST_F(Location, LegacyDocumentsFolderMovesOnceAndLeavesALink)
{
    const QString legacy = path("home/Documents/Clavora");
    const QString current = path("home/Documents/Inkvale");
    writeFile(legacy + "/library.json", "{}");

    LibraryFile::migrateLegacyFolder();
    EXPECT_EQ(readFile(current + "/library.json"), "{}");
    EXPECT_TRUE(QFileInfo(legacy).isSymLink());
    EXPECT_EQ(QFileInfo(legacy).symLinkTarget(), current);

    // The second run finds a link where the old folder was and has to leave both the link and its
    // target alone.
    LibraryFile::migrateLegacyFolder();
    EXPECT_TRUE(QFileInfo(current).isDir());
    EXPECT_TRUE(QFileInfo(legacy).isSymLink());

    // QFile::remove() takes away the link and not the folder behind it. If the link stayed,
    // writeFile() would write through it and overwrite the current library.
    QFile::remove(legacy);
    writeFile(legacy + "/library.json", "[]");
    LibraryFile::migrateLegacyFolder();
    EXPECT_EQ(readFile(legacy + "/library.json"), "[]") << "with both present nothing moves";
    EXPECT_EQ(readFile(current + "/library.json"), "{}");
}

// The steps build on one another in a single parent, so their order matters.
TEST_F(Location, LibraryFolderInsideAParent)
{
    QDir().mkpath(path("p1"));
    EXPECT_EQ(LibraryFile::libraryFolder(path("p1")), path("p1/Inkvale"));
    QDir().mkpath(path("p1/Clavora"));
    EXPECT_EQ(LibraryFile::libraryFolder(path("p1")), path("p1/Inkvale")) << "Clavora without a library";
    writeFile(path("p1/Clavora/library.json"), "{}");
    EXPECT_EQ(LibraryFile::libraryFolder(path("p1")), path("p1/Clavora"));
    // An existing Inkvale wins even while it is empty and Clavora holds a library.
    QDir().mkpath(path("p1/Inkvale"));
    EXPECT_EQ(LibraryFile::libraryFolder(path("p1")), path("p1/Inkvale"));
}

TEST_F(Location, CloudPlacesFromTheClientsOrTheHomeFolder)
{
    using Place = LibraryFile::Place;
    EXPECT_TRUE(LibraryFile::cloudPlaces().isEmpty()) << "an empty home";

    // Without the client's file, home folders named Dropbox…; other names,
    // files and a configured OneDrive folder that is missing are skipped.
    QDir().mkpath(path("home/Dropbox (Personal)"));
    QDir().mkpath(path("home/Dropbox"));
    writeFile(path("home/Dropbox notes.txt"), "");
    QDir().mkpath(path("home/Boxes"));
    QDir().mkpath(path("home/OneDrive"));
    // The commented-out line must not count as a setting. ~/Gone does not exist, so the place
    // falls back to ~/OneDrive.
    writeFile(path("home/.config/onedrive/config"), "# sync_dir = \"~/Old\"\nsync_dir = \"~/Gone\"\n");
    EXPECT_EQ(LibraryFile::cloudPlaces(),
              QList<Place>({{"dropbox", "Dropbox", "", path("home/Dropbox/Inkvale")},
                            {"dropbox", "Dropbox", "Personal", path("home/Dropbox (Personal)/Inkvale")},
                            {"onedrive", "OneDrive", "", path("home/OneDrive/Inkvale")}}));

    // The client's own list wins, personal account first; a custom sync_dir
    // wins over ~/OneDrive.
    QDir().mkpath(path("elsewhere/Work Box/Clavora"));
    // This library.json makes the place end in Clavora; the other accounts get Inkvale.
    writeFile(path("elsewhere/Work Box/Clavora/library.json"), "{}");
    QDir().mkpath(path("cloud/Skydrive"));
    // business comes before personal both in the file and in the alphabet, so neither order could
    // put the personal account first by chance. team names a missing folder and drops out, and so
    // does ~/Dropbox, which is still on disk but not in the list.
    writeFile(path("home/.dropbox/info.json"),
              R"({"business": {"path": ")" + path("elsewhere/Work Box").toUtf8() + R"("},)"
              R"( "personal": {"path": ")" + path("home/Dropbox (Personal)").toUtf8() + R"("},)"
              R"( "team": {"path": ")" + path("nowhere").toUtf8() + R"("}})");
    writeFile(path("home/.config/onedrive/config"), "sync_dir = \"" + path("cloud/Skydrive").toUtf8() + "\"\n");
    EXPECT_EQ(LibraryFile::cloudPlaces(),
              QList<Place>({{"dropbox", "Dropbox", "Personal", path("home/Dropbox (Personal)/Inkvale")},
                            {"dropbox", "Dropbox", "Work Box", path("elsewhere/Work Box/Clavora")},
                            {"onedrive", "OneDrive", "", path("cloud/Skydrive/Inkvale")}}));

    // A home-relative sync_dir, unquoted.
    QDir().mkpath(path("home/Sky"));
    // There are no spaces around the equals sign, and ~ stands for the test's home. The OneDrive
    // place is listed after the Dropbox ones, so last() finds it.
    writeFile(path("home/.config/onedrive/config"), "sync_dir=~/Sky\n");
    EXPECT_EQ(LibraryFile::cloudPlaces().last(), (Place{"onedrive", "OneDrive", "", path("home/Sky/Inkvale")}));
}

} // namespace
} // namespace ink::test
