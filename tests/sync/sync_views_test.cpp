#include "sync_fixture.h"

#include "platform/user_folders.h"
#include "store/backup_json.h"
#include "support/layout_check.h"
#include "sync/backups_settings.h"
#include "sync/desktop_sync_panel.h"
#include "sync/library_choice_card.h"
#include "sync/library_choice_sheet.h"
#include "sync/sandboxed_sync_panel.h"
#include "sync/sync_logo.h"
#include "sync/sync_settings.h"
#include "sync/sync_status_header.h"
#include "sync/sync_tile.h"
#include "theme/scr_alert.h"
#include "theme/scr_settings_section.h"
#include "theme/scr_themed.h"
#include "theme/theme_context.h"
#include "support/run_past.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMap>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

namespace ink::test {
namespace {

// Relative to the temporary folder, so it goes through path() or writeLibrary() before it names a
// real place.
const QString documents = QStringLiteral("home/Documents/Inkvale");

// The views over a fake home; links, folders and the file manager are the
// test's own.
class SyncViews : public SyncTest
{
protected:
    void SetUp() override
    {
        SyncTest::SetUp();
        ThemeContext::shared().setLook(QStringLiteral("light"));
        // The tests compare dates, times and sizes as literal text, such as "Mar 5, 2026" and
        // "9:41 PM", so the locale can't be left to the machine.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        // The callbacks capture the fixture and read its fields when called, so a test may set
        // chosenFolder or chosenFile after the view has been built with its services.
        services.chooseFolder = [this](QWidget *) { return chosenFolder; };
        services.chooseJSONFile = [this](QWidget *) { return chosenFile; };
        services.openLink = [this](const QString &url) { opened << url; };
        services.showItem = [this](const QString &path) { shown << path; };
    }
    void TearDown() override
    {
        // Dialogs are top-level windows and a failed test can leave one open. They go first, then
        // the host window, and the Store last in SyncTest::TearDown(), because the views were
        // built on a reference to that Store.
        for (QWidget *top : QApplication::topLevelWidgets())
            if (qobject_cast<QDialog *>(top))
                delete top;
        host.reset();
        ThemeContext::shared().setLook(QStringLiteral("light"));
        QLocale::setDefault(QLocale::c());
        SyncTest::TearDown();
    }

    // A themed window at the settings sheet's content width holding `content`
    // under a section heading.
    template <typename T>
    T *show(T *content, const QString &title)
    {
        // Assigning a new host deletes the window from an earlier show() together with its
        // section, so pointers into the earlier view must not be used afterwards.
        host = std::make_unique<QWidget>();
        ScrThemed::apply(host.get(), QString());
        host->setAutoFillBackground(true);
        auto *layout = new QVBoxLayout(host.get());
        layout->setContentsMargins(28, 20, 28, 20);
        auto *section = new ScrSettingsSection(title);
        section->addWidget(content);
        layout->addWidget(section);
        layout->addStretch(1);
        host->resize(700, 520);
        host->show();
        // EXPECT rather than ASSERT, because a fatal assertion can't be used in a function that
        // returns a value. The window has to be on show here: isVisible() on a child is false
        // while its window is hidden, which would make the visibility checks meaningless.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(host.get()));
        return content;
    }

    void saveBothLooks(const QString &name)
    {
        for (const QString look : {QStringLiteral("light"), QStringLiteral("dark")}) {
            ThemeContext::shared().setLook(look);
            // The host was themed for the look in force when it was made, so it is themed again
            // for each look, and the short wait lets pending events run before the picture is
            // taken. The name "sync" gives "sync_light" and "sync_dark".
            ScrThemed::apply(host.get(), QString());
            QTest::qWait(20);
            test::saveScreenshot(host.get(), name + "_" + look);
        }
        ThemeContext::shared().setLook(QStringLiteral("light"));
    }

    SyncTile *tile(QWidget *panel, const QString &id)
    {
        // Gives null when the panel has no tile with that id, which the tests also use to check
        // that a tile is gone. Look a tile up again after an action rather than keeping the old
        // pointer.
        return panel->findChild<SyncTile *>("syncTile_" + id);
    }

    LibraryChoiceSheet *openChoice()
    {
        // Hidden dialogs are passed over, so a sheet that has been answered but whose dialog still
        // exists doesn't count as open. Null means that no choice is being asked for.
        for (QWidget *top : QApplication::topLevelWidgets())
            if (qobject_cast<QDialog *>(top) && top->isVisible())
                if (auto *sheet = top->findChild<LibraryChoiceSheet *>())
                    return sheet;
        return nullptr;
    }

    SyncPanelServices services;
    // Empty until a test fills it, so a chooser opened before that hands the view nullopt instead
    // of a path.
    std::optional<QString> chosenFolder;
    std::optional<QString> chosenFile;
    QStringList opened;
    QStringList shown;
    std::unique_ptr<QWidget> host;
};

TEST_F(SyncViews, LogoFillsAndSymbols)
{
    const QRectF box(0, 0, 28, 28);
    EXPECT_EQ(SyncLogo::fill("google", box).style(), Qt::LinearGradientPattern);
    // Ids match by exact case: "Google" and "iCloud" get the same grey and symbol as "local" and
    // the empty id. The id "google" is checked apart from the table because its fill is a gradient
    // and has no single colour to compare.
    const std::tuple<QString, QString, QString> solid[] = {
        {"dropbox", "#0061fe", "\u25C6"}, {"icloud", "#3b9cf5", "\u2601"}, {"onedrive", "#0a64c8", "\u2601"},
        {"local", "#6a7180", "\u2302"},   {"", "#6a7180", "\u2302"},       {"Google", "#6a7180", "\u2302"},
        {"iCloud", "#6a7180", "\u2302"},
    };
    for (const auto &[id, fill, symbol] : solid) {
        SCOPED_TRACE(id.toStdString());
        EXPECT_EQ(SyncLogo::fill(id, box).style(), Qt::SolidPattern);
        EXPECT_EQ(SyncLogo::fill(id, box).color().name(), fill);
        EXPECT_EQ(SyncLogo::symbol(id), symbol);
    }
    EXPECT_EQ(SyncLogo::symbol("google"), "\u25B2");
    SyncLogo logo("dropbox");
    // A font far larger than the logo must not stretch it beyond 28 by 28.
    logo.setFont(QFont("DejaVu Sans", 40));
    EXPECT_EQ(logo.size(), QSize(28, 28));
}

TEST_F(SyncViews, HomeFolderShowsAsATilde)
{
    // Both the fake home and a path of the form /home/name are shortened. The last case shares the
    // letters "home" with the fake home but is a different folder, so the match has to end at a
    // folder boundary.
    const std::pair<QString, QString> cases[] = {
        {path("home/Documents/Inkvale"), "~/Documents/Inkvale"},
        {path("home"), "~"},
        {"/home/someone/Dropbox/Inkvale", "~/Dropbox/Inkvale"},
        {"/srv/novels/Inkvale", "/srv/novels/Inkvale"},
        {path("homely/Inkvale"), path("homely/Inkvale")},
    };
    for (const auto &[folder, shownAs] : cases)
        EXPECT_EQ(UserFolders::shown(folder), shownAs);
}

TEST_F(SyncViews, DesktopPanelWithNoCloudFolder)
{
    writeLibrary(documents, 100, {"one"});
    Store &store = start();
    auto *panel = show(new DesktopSyncPanel(store, services), "Sync across devices");
    auto *header = panel->findChild<SyncStatusHeader *>();
    EXPECT_EQ(header->logo()->id(), "local");
    EXPECT_EQ(header->title()->text(), "Your library is only on this computer");
    EXPECT_EQ(header->line()->text(), "~/Documents/Inkvale");
    // With no cloud folder in the home, the panel still offers one tile, which leads to the set-up
    // help instead of a move.
    ASSERT_EQ(panel->tiles().size(), 1);
    const SyncTile::Face setUp = panel->tiles()[0]->face();
    EXPECT_EQ(setUp.id, "dropbox");
    EXPECT_EQ(setUp.sub, "Set up");
    EXPECT_TRUE(setUp.missing);
    EXPECT_EQ(panel->tiles()[0]->subColor(), ThemeContext::current().accent);
    EXPECT_FALSE(panel->findChild<QWidget *>("moveBack")->isVisible()) << "already in Documents";
    EXPECT_FALSE(panel->findChild<QWidget *>("testLibraryNotice")->isVisible());

    // "Set up" opens the help and the download page; once the folder is
    // there, "Check again" closes the help and offers the folder instead.
    tile(panel, "dropbox")->click();
    EXPECT_EQ(opened, QStringList{"https://www.dropbox.com/install-linux"});
    EXPECT_EQ(panel->help(), "dropbox");
    auto *help = panel->findChild<QWidget *>("syncHelpBox");
    ASSERT_TRUE(help);
    EXPECT_TRUE(help->findChild<QLabel *>()->text().contains("Dropbox app for Linux"));
    saveBothLooks("sync_setup");

    // The folder appears after the panel was built, so the tile changes through "Check again". The
    // part in brackets becomes the tile's subtitle: "Dropbox (Personal)" reads as "Personal".
    QDir().mkpath(path("home/Dropbox (Personal)"));
    qobject_cast<QAbstractButton *>(panel->findChild<QWidget *>("checkAgain"))->click();
    EXPECT_EQ(panel->help(), std::nullopt);
    // The box has to be gone from the widget tree at once, not just hidden, as findChild() also
    // returns hidden widgets.
    EXPECT_EQ(panel->findChild<QWidget *>("syncHelpBox"), nullptr);
    ASSERT_EQ(panel->tiles().size(), 1);
    EXPECT_EQ(panel->tiles()[0]->face().sub, "Personal");
    EXPECT_FALSE(panel->tiles()[0]->face().missing);

    qobject_cast<QAbstractButton *>(panel->findChild<QWidget *>("showInFileManager"))->click();
    // The file manager is pointed at the library file itself, not at its folder.
    EXPECT_EQ(shown, QStringList{path(documents + "/library.json")});
}

TEST_F(SyncViews, DesktopPanelMovesIntoAPlaceAndBack)
{
    writeLibrary(documents, 100, {"one"});
    QDir().mkpath(path("home/Dropbox (Personal)"));
    QDir().mkpath(path("home/OneDrive"));
    Store &store = start();
    auto *panel = show(new DesktopSyncPanel(store, services), "Sync across devices");
    ASSERT_EQ(panel->tiles().size(), 2);
    // A folder without a bracketed account name has nothing to tell it apart, so its tile reads
    // "Use this".
    EXPECT_EQ(panel->tiles()[1]->face().sub, "Use this");

    // The Dropbox folder holds no library yet, so the move goes ahead without the choice sheet.
    tile(panel, "dropbox")->click();
    EXPECT_EQ(toast(), "Your library now lives in Dropbox. Dropbox's app keeps it in sync.");
    // This pointer is used again after the move back, so the header must be updated in place and
    // not rebuilt. The tile is looked up afresh.
    auto *header = panel->findChild<SyncStatusHeader *>();
    EXPECT_EQ(header->logo()->id(), "dropbox");
    EXPECT_EQ(header->title()->text(), "Your library is in Dropbox");
    EXPECT_EQ(header->line()->text(), "~/Dropbox (Personal)/Inkvale");
    SyncTile *inUse = tile(panel, "dropbox");
    EXPECT_EQ(inUse->face().sub, "In use");
    EXPECT_FALSE(inUse->isEnabled());
    EXPECT_TRUE(panel->findChild<QWidget *>("moveBack")->isVisible());
    saveBothLooks("sync");

    qobject_cast<QAbstractButton *>(panel->findChild<QWidget *>("moveBack"))->click();
    ASSERT_NE(openChoice(), nullptr) << "Documents holds the library as it was before the move";
    // The "here" card stands for the library in use, now the one in Dropbox. Choosing it carries
    // that library to Documents, and the older one found there goes into the Backups folder in
    // Documents, which the last check counts.
    openChoice()->hereCard()->click();
    EXPECT_EQ(toast(), "Done. Your library lives in Documents now, and the other copy is in Backups.");
    EXPECT_EQ(openChoice(), nullptr);
    EXPECT_EQ(header->title()->text(), "Your library is only on this computer");
    EXPECT_EQ(backupsIn(documents, "library-previous-in-Documents-").size(), 1);
}

TEST_F(SyncViews, ChoiceSheetClosesOnlyThroughAnAnswer)
{
    writeLibrary(documents, 100, {"one"});
    // A library already in the destination is what brings up the choice sheet.
    writeLibrary("home/Dropbox/Inkvale", 5000, {"a b", "c d"});
    Store &store = start();
    auto *panel = show(new DesktopSyncPanel(store, services), "Sync across devices");
    tile(panel, "dropbox")->click();
    LibraryChoiceSheet *sheet = openChoice();
    ASSERT_NE(sheet, nullptr);
    QDialog *dialog = panel->choiceDialog();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
    EXPECT_EQ(sheet->width(), LibraryChoiceSheet::sheetWidth);
    EXPECT_EQ(sheet->thereCard()->title(), "Use the one in Dropbox");
    // The scenes "a b" and "c d" make 2 + 2 = 4 words. The files store "words":0, so the count has
    // to come from the text and not from the stored field.
    EXPECT_EQ(sheet->thereCard()->count(), "2 novels, 4 words");
    EXPECT_EQ(sheet->hereCard()->title(), "Use this computer's");
    EXPECT_EQ(sheet->hereCard()->count(), "1 novel, 1 words");
    EXPECT_TRUE(sheet->hereCard()->lastChanged().startsWith("Last changed "));
    // A saved time of zero means no time is known, and must not show as a date in 1970.
    EXPECT_EQ(LibraryChoiceSheet::lastChanged(0), "Last changed unknown");
    for (const QString look : {QStringLiteral("light"), QStringLiteral("dark")}) {
        ThemeContext::shared().setLook(look);
        QTest::qWait(20);
        // The sheet lives in a dialog of its own, so the dialog is pictured here and not the host
        // that saveBothLooks() takes.
        test::saveScreenshot(dialog, QStringLiteral("sync_choice_") + look);
    }
    ThemeContext::shared().setLook(QStringLiteral("light"));

    // Neither Escape nor a close request may dismiss the dialog, since no library has been picked
    // yet.
    QTest::keyClick(dialog, Qt::Key_Escape);
    dialog->close();
    ASSERT_TRUE(test::runPast(10));
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(store.library().projects.size(), 1) << "nothing chosen yet";

    // The "there" card takes the library in Dropbox with its two novels. The one that was in use
    // is kept as a backup in the new place, so it is looked for under Dropbox and not under
    // Documents.
    sheet->thereCard()->click();
    EXPECT_EQ(toast(), "Done. Your library lives in Dropbox now, and the other copy is in Backups.");
    EXPECT_EQ(store.library().projects.size(), 2);
    EXPECT_EQ(backupsIn("home/Dropbox/Inkvale", "library-this-computer-before-switching-").size(), 1);
}

TEST_F(SyncViews, ChosenFolderAndTheTestFolder)
{
    writeLibrary(documents, 100, {"one"});
    QDir().mkpath(path("picked"));
    Store &store = start();
    auto *panel = show(new DesktopSyncPanel(store, services), "Sync across devices");
    chosenFolder = path("picked");
    qobject_cast<QAbstractButton *>(panel->findChild<QWidget *>("chooseFolder"))->click();
    EXPECT_EQ(toast(), "Your library now lives in that folder. that folder's app keeps it in sync.");
    // The library goes into an Inkvale folder inside the one picked, not straight into it.
    EXPECT_EQ(LibraryFile::dir(), path("picked/Inkvale"));

    // The view goes before the Store it refers to, and both go before the test library is switched
    // on, so the second half starts from a fresh Store and panel.
    host.reset();
    m_store.reset();
    useTestLibrary("test");
    writeLibrary("test", 100, {"one"});
    QDir().mkpath(path("home/Dropbox"));
    Store &tested = start();
    auto *testPanel = show(new DesktopSyncPanel(tested, services), "Sync across devices");
    EXPECT_TRUE(testPanel->findChild<QWidget *>("testLibraryNotice")->isVisible());
    EXPECT_TRUE(testPanel->findChild<QWidget *>("moveBack")->isVisible());
    // The test folder lies beside the fake home and not inside it, so its path is shown in full
    // without a tilde.
    EXPECT_EQ(testPanel->findChild<SyncStatusHeader *>()->line()->text(), path("test"));
    // The Dropbox folder exists and its tile can be clicked, yet the move is refused and the
    // library folder stays as it was.
    tile(testPanel, "dropbox")->click();
    EXPECT_EQ(toast(), "Using a test library, so the library can't move.");
    EXPECT_EQ(LibraryFile::dir(), path("test"));
}

TEST_F(SyncViews, BackupsListsRestoresAndShowsTheFolder)
{
    writeLibrary(documents, 100, {"one", "two"});
    Store &store = start();
    // Clears the folder after the start and before the view is built, so copies made while
    // starting can't affect the empty state or the counts below.
    QDir(path(documents + "/Backups")).removeRecursively();
    auto *backups = show(new BackupsSettings(store, services), "Backups");
    EXPECT_TRUE(backups->findChild<QWidget *>("noBackups")->isVisible());
    EXPECT_EQ(backups->findChild<QWidget *>("backupsList"), nullptr);
    EXPECT_FALSE(backups->findChild<QWidget *>("toggleBackups")->isVisible());

    // Six daily copies and one from an import make seven, one more than the six rows the shortened
    // list shows, so the toggle appears and names the full count.
    for (int day = 1; day <= 6; ++day)
        writeFile(path(documents + QString("/Backups/library-2026-03-0%1.json").arg(day)), libraryJson(day, {"x"}));
    writeFile(path(documents + "/Backups/library-before-importing-Winter-Book-2-1772000000000.json"),
              libraryJson(9, {"winter"}));
    // The files were written behind the view's back, so it has to read the folder again.
    backups->reload();
    EXPECT_FALSE(backups->findChild<QWidget *>("noBackups")->isVisible());
    EXPECT_EQ(backups->findChildren<QWidget *>("backupRow").size(), 6);
    auto *toggle = backups->findChild<QPushButton *>("toggleBackups");
    EXPECT_EQ(toggle->text(), "Show all 7 backups");
    saveBothLooks("backups");
    toggle->click();
    EXPECT_EQ(backups->findChildren<QWidget *>("backupRow").size(), 7);
    EXPECT_EQ(toggle->text(), "Show fewer");

    // Each backup holds one novel while the Store holds two, so the count of one afterwards proves
    // the restore whichever file comes first.
    backups->askToRestore(backups->copies().files().first());
    ScrAlert *dialog = backups->restoreDialog();
    ASSERT_TRUE(dialog);
    EXPECT_TRUE(dialog->findChild<QAbstractButton *>("confirmRestore"));
    dialog->findChild<QAbstractButton *>("confirmRestore")->click();
    EXPECT_EQ(toast(), "Restored your library (1 novel)");
    EXPECT_EQ(store.library().projects.size(), 1);
    // Restoring first keeps a copy of the current library: 7 + 1 = 8. The test doesn't call
    // reload() here, so the view has to list the new copy by itself.
    EXPECT_EQ(backups->copies().files().size(), 8) << "the copy kept before restoring is listed";

    qobject_cast<QAbstractButton *>(backups->findChild<QWidget *>("showBackups"))->click();
    EXPECT_EQ(shown, QStringList{path(documents + "/Backups")});
}

// A day gets a numbered copy beside one that had to be kept: both rows read
// as that day's daily copy, while a "-1" or "-0042" of the writer's own reads
// as any other file.
TEST_F(SyncViews, BackupsListsADaysNumberedCopiesAsItsDailyCopies)
{
    writeLibrary(documents, 100, {"one"});
    Store &store = start();
    QDir(path(documents + "/Backups")).removeRecursively();
    const QDateTime saved(QDate(2026, 3, 5), QTime(21, 41));
    for (const QString name : {"library-2026-03-05.json", "library-2026-03-05-2.json", "library-2026-03-05-10.json",
                               "library-2026-03-05-1.json", "library-2026-03-05-0042.json"}) {
        const QString file = path(documents + "/Backups/" + name);
        writeFile(file, libraryJson(1, {"x"}));
        // The time is set after the content is written, because writing would move it on again,
        // and the file must be open for setFileTime() to work.
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(saved, QFileDevice::FileModificationTime));
    }
    auto *backups = show(new BackupsSettings(store, services), "Backups");

    // Each row's title and subtitle, by the file it offers.
    QMap<QString, QStringList> rows;
    for (QWidget *row : backups->findChildren<QWidget *>("backupRow")) {
        QStringList texts;
        // The texts are taken from the tool tips, and labels without one are skipped, which leaves
        // the title and subtitle to compare.
        for (QLabel *line : row->findChildren<QLabel *>())
            if (!line->toolTip().isEmpty())
                texts << line->toolTip();
        // Keyed by file name, so the checks don't depend on the order of the rows.
        rows.insert(QFileInfo(row->property("file").toString()).fileName(), texts);
    }
    // Worked out from the same content as the files, so a change to libraryJson() doesn't break
    // the expected subtitles.
    const QString size = QLocale().formattedDataSize(libraryJson(1, {"x"}).size(), 0, QLocale::DataSizeSIFormat);
    const QStringList daily{"Copy from Mar 5, 2026", "Daily copy · last saved 9:41 PM · " + size};
    EXPECT_EQ(rows.value("library-2026-03-05.json"), daily);
    EXPECT_EQ(rows.value("library-2026-03-05-2.json"), daily);
    EXPECT_EQ(rows.value("library-2026-03-05-10.json"), daily);
    // A name outside the daily pattern gets the time in its title, and its subtitle comes from the
    // name: without "library-" and ".json", and with hyphens as spaces,
    // "library-2026-03-05-1.json" reads "2026 03 05 1".
    EXPECT_EQ(rows.value("library-2026-03-05-1.json"),
              (QStringList{"Copy from Mar 5, 2026 at 9:41 PM", "2026 03 05 1 · " + size}));
    EXPECT_EQ(rows.value("library-2026-03-05-0042.json"),
              (QStringList{"Copy from Mar 5, 2026 at 9:41 PM", "2026 03 05 0042 · " + size}));
}

TEST_F(SyncViews, SandboxedPanelSetsUpMovesBackAndImports)
{
    // Has to be set before SyncSettings picks its panel, as this variable decides which kind is
    // used.
    qputenv("APP_SANDBOX_CONTAINER_ID", "");
    LibraryFile::resetForTesting();
    writeLibrary(documents, 100, {"one"});
    QDir().mkpath(path("cloud"));
    Store &store = start();
    auto *settings = show(new SyncSettings(store, services), "Sync across devices");
    auto *panel = qobject_cast<SandboxedSyncPanel *>(settings->panel());
    ASSERT_TRUE(panel) << "the environment variable, even empty, picks the sandboxed panel";
    EXPECT_EQ(panel->findChild<SyncStatusHeader *>()->line()->text(), "Files › On My Computer › Inkvale");
    ASSERT_EQ(panel->tiles().size(), 3);
    for (SyncTile *t : panel->tiles())
        EXPECT_EQ(t->face().sub, "Set up");

    // The iCloud set-up has no app to get, so its button is missing. Opening Google's set-up next
    // replaces it and brings the button.
    tile(panel, "icloud")->click();
    EXPECT_EQ(panel->findChild<QWidget *>("getApp"), nullptr);
    tile(panel, "google")->click();
    EXPECT_EQ(panel->setup(), "google");
    ASSERT_TRUE(panel->findChild<QWidget *>("getApp"));
    saveBothLooks("sync_sandboxed_setup");

    chosenFolder = path("cloud");
    // The folder is just called "cloud", so the place gets its name from the set-up that is open,
    // here Google's. A finished move closes that set-up.
    qobject_cast<QAbstractButton *>(panel->findChild<QWidget *>("chooseFolder"))->click();
    EXPECT_EQ(toast(), "Your library now lives in Google Drive. It syncs with your other devices.");
    EXPECT_EQ(panel->place(), "Google Drive");
    EXPECT_EQ(panel->setup(), std::nullopt);
    EXPECT_EQ(panel->findChild<SyncStatusHeader *>()->logo()->id(), "google");
    EXPECT_EQ(tile(panel, "google")->face().sub, "In use");
    EXPECT_EQ(tile(panel, "google")->subColor(), ThemeContext::current().muted);
    // The "local" tile is the way back, so it is there while the library lives in a chosen place
    // and goes once the library has returned.
    ASSERT_TRUE(tile(panel, "local"));
    saveBothLooks("sync_sandboxed");

    tile(panel, "local")->click();
    EXPECT_EQ(toast(), "Your library is back on this computer (Files › On My Computer › Inkvale).");
    EXPECT_EQ(panel->place(), std::nullopt);
    EXPECT_EQ(tile(panel, "local"), nullptr);

    // A whole library may replace the current one, and the name of the imported file, "Winter",
    // becomes part of the backup's name.
    writeFile(path("in/Winter.json"), libraryJson(3, {"w"}));
    chosenFile = path("in/Winter.json");
    qobject_cast<QAbstractButton *>(panel->findChild<QWidget *>("importLibraryFile"))->click();
    ScrAlert *dialog = panel->importDialog();
    ASSERT_TRUE(dialog);
    ASSERT_TRUE(dialog->findChild<QAbstractButton *>("replaceLibrary"));
    dialog->findChild<QAbstractButton *>("replaceLibrary")->click();
    EXPECT_EQ(toast(), "Imported 1 novel with your companion and achievements. Your previous library is in Backups.");
    EXPECT_EQ(backupsIn(documents, "library-before-importing-Winter-").size(), 1);

    // A single novel has no list of projects, so it can be added but not used to replace the
    // library. importFile() is called directly here, past the file chooser.
    writeFile(path("in/novel.json"), R"({"id":"n","title":"Solo","chapters":[]})");
    panel->importFile(path("in/novel.json"));
    ASSERT_TRUE(panel->importDialog());
    EXPECT_EQ(panel->importDialog()->findChild<QAbstractButton *>("replaceLibrary"), nullptr);
    panel->importDialog()->findChild<QAbstractButton *>("addNovels")->click();
    EXPECT_EQ(toast(), "Added 1 novel");
}

TEST_F(SyncViews, SandboxedPanelRefusesMovesWithATestFolder)
{
    qputenv("APP_SANDBOX_CONTAINER_ID", "x");
    useTestLibrary("test");
    writeLibrary("test", 100, {"one"});
    QDir().mkpath(path("cloud"));
    Store &store = start();
    auto *panel = show(new SandboxedSyncPanel(store, services), "Sync across devices");
    panel->openSetup("dropbox");
    panel->useChosenFolder(path("cloud"));
    EXPECT_EQ(toast(), "Using a test library, so the library can't move.");
    EXPECT_EQ(panel->place(), std::nullopt);
    // After a refusal the set-up stays open and no bookmark is stored, whereas a completed move
    // closes it.
    EXPECT_EQ(panel->setup(), "dropbox");
    EXPECT_FALSE(defaults().contains("libraryBookmark"));
}

} // namespace
} // namespace ink::test
