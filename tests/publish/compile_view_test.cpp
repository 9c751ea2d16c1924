/*
 * Drives the export screen as a writer would, against a real store, and checks files, toasts, the
 * clipboard and the stored novel. FakeDialogs answers the file and print dialogs with paths the
 * test sets beforehand and records what was asked. Saves end with the exportFinished signal and
 * covers are drawn in the background, so tests wait for those, while printing, sharing and
 * restoring are checked straight after the call. Each test first starts the store on the sample,
 * then builds the view, which keeps a reference to that store.
 */
#include "publish/compile_view.h"

#include "compile_view_support.h"
#include "platform/system_appearance.h"
#include "publish/compile_text.h"
#include "publish/ebook_cover_panel.h"
#include "publish/image_pick_button.h"
#include "publish/manuscript_preview.h"
#include "store/backup_json.h"
#include "store/staged_file.h"
#include "store/odd_files.h"
#include "store/store_fixture.h"
#include "theme/scr_alert.h"
#include "theme/scr_check.h"
#include "theme/styled_button.h"
#include "theme/theme_context.h"
#include "theme/view_test_support.h"
#include "view_header_text.h"

#include <QBuffer>
#include <QClipboard>
#include <QDBusConnection>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageReader>
#include <QMimeData>
#include <QRegularExpression>
#include <QSignalSpy>
#include <functional>
#include <QTest>
#include <QTemporaryDir>
#include <QUrl>
#include <QVBoxLayout>

using namespace ink;
using namespace ink::test;

namespace {

// Owns the frame around the screen, and through it the view. Files the tests save or open lie in
// out_, apart from the store's own folder, so a test can list out_ and find only what an export
// left there.
class CompileViewTest : public StoreTest
{
protected:
    void TearDown() override
    {
        // The view refers to the store, so it has to go before the base class tears the store
        // down. Theme and appearance are shared by the whole process and would carry over into
        // later tests if not put back.
        delete frame_;
        ThemeContext::shared().setTheme(Theme::light());
        SystemAppearance::shared().setDarkForTesting(std::nullopt);
        StoreTest::TearDown();
    }

    // The screen in a window-coloured frame `width` wide.
    CompileView &show(int width = 1180, int height = 900)
    {
        build(width, height);
        frame_->show();
        settle();
        return *view_;
    }
    // The screen in its frame, not yet shown.
    CompileView &build(int width = 1180, int height = 900)
    {
        // Deleting the frame deletes the view inside it, so a second show() in one test makes
        // earlier references to the view invalid.
        delete frame_;
        frame_ = backdrop();
        auto *layout = new QVBoxLayout(frame_);
        // No margins, so the view gets the full width the test asks for.
        layout->setContentsMargins(0, 0, 0, 0);
        view_ = new CompileView(*m_store, dialogs_, frame_);
        layout->addWidget(view_);
        frame_->resize(width, height);
        return *view_;
    }

    // Runs what is already queued, including deferred deletions, which processEvents leaves alone
    // outside an event loop. It goes round three times because handling one event may post
    // another. It does not wait for timers or background work.
    static void settle()
    {
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }

    void edit(const Store::ProjectChange &change) { m_store->edit(change); }
    const Project &current() const { return *m_store->currentProject(); }

    // Only for an export that is still running: the spy is attached now, so a signal already sent
    // would be missed and the wait would time out after ten seconds.
    void waitForExport()
    {
        QSignalSpy finished(view_, &CompileView::exportFinished);
        ASSERT_TRUE(finished.wait(10000));
    }
    // Starts a save and waits until it has ended, however soon that is.
    void whileSaving(const std::function<void()> &start)
    {
        // Attached before the start, so a save that ends inside start() is caught by the isEmpty
        // check.
        QSignalSpy finished(view_, &CompileView::exportFinished);
        start();
        ASSERT_TRUE(!finished.isEmpty() || finished.wait(10000));
    }

    // Until the thumbnail has the size given (any, when none is).
    void waitForThumb(QSize size = {})
    {
        // Polls every 10 ms, at most 1000 times, so about ten seconds. A size is given where an
        // older thumbnail may still be up and must not be taken for the new one.
        for (int i = 0; i < 1000 && (view_->coverThumb().isNull() || (size.isValid() && view_->coverThumb().size() != size)); ++i)
            QTest::qWait(10);
        ASSERT_FALSE(view_->coverThumb().isNull());
        if (size.isValid())
            ASSERT_EQ(view_->coverThumb().size(), size);
    }

    // Shared with the view. With no path set, the fake answers as if the writer had cancelled.
    std::shared_ptr<FakeDialogs> dialogs_ = std::make_shared<FakeDialogs>();
    QWidget *frame_ = nullptr;
    CompileView *view_ = nullptr;
    QTemporaryDir out_;
};

// A three-novel library with its settings, as a backup file holds it.
QByteArray wholeLibrary(bool withSettings)
{
    Library library;
    for (const char *title : {"A", "B", "C"}) {
        Project p;
        p.title = QString::fromUtf8(title);
        library.projects.append(p);
    }
    QByteArray bytes = BackupJSON::encode(library);
    // Without settings the file holds novels only, which are added at once. With them it counts as
    // a whole library, and the screen asks before it restores.
    if (!withSettings) {
        JSONValue value = *JSONValue::parse(bytes);
        JSONValue::Object object = *value.object();
        object.remove(QStringLiteral("settings"));
        bytes = JSONValue(object).toJson(JSONValue::Format::SortedIndented);
    }
    return bytes;
}

QByteArray pngBytes(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

} // namespace

TEST_F(CompileViewTest, EmptyWithoutACurrentNovel)
{
    // The last argument names the current novel; no novel has this id, so the screen has nothing
    // to export and shows neither header nor buttons.
    startOnSample(1000, "compile", "nobody");
    CompileView &view = show();
    EXPECT_FALSE(view.hasNovel());
    EXPECT_TRUE(view.findChildren<StyledButton *>().isEmpty());
    EXPECT_TRUE(headerTexts(view).isEmpty());
}

TEST_F(CompileViewTest, HeaderAndTheTwoArrangements)
{
    startOnSample(1000, "compile", "p1");
    CompileView &view = show();
    ASSERT_TRUE(view.hasNovel());
    const QStringList texts = headerTexts(view);
    ASSERT_GE(texts.size(), 3);
    EXPECT_EQ(texts[0].toUpper(), "COMPILE");
    EXPECT_EQ(texts[1], "Manuscript");
    EXPECT_TRUE(texts[2].startsWith("Your scenes stitched together in order"));
    // The arrangement's own width decides, whatever the page's margins.
    QWidget *arrangement = view.preview()->parentWidget();
    // The two sides of the boundary: 801 puts the preview under the options, 802 beside them.
    for (const int width : {801, 802}) {
        arrangement->resize(width, 2000); // placed at once; the page would lay it out at its own width later
        const bool wide = width >= 802;
        EXPECT_EQ(view.isWide(), wide) << width;
        const QRect options = view.optionsColumn()->geometry();
        const int m = ManuscriptPreview::shadowMargin;
        const QRect preview = view.preview()->geometry().adjusted(m, m, -m, -m); // the sheet
        if (wide) {
            EXPECT_EQ(options.width(), CompileView::optionsWidth);
            // QRect::right() is the last column inside the rectangle, one less than left plus
            // width, hence the + 1; bottom() below is the same.
            EXPECT_EQ(preview.left(), options.right() + 1 + CompileView::gap);
            EXPECT_EQ(preview.width(), 440);
        } else {
            EXPECT_EQ(options.width(), width);
            EXPECT_EQ(preview.top(), options.bottom() + 1 + CompileView::gap);
        }
    }
}

TEST_F(CompileViewTest, Screenshots)
{
    startOnSample(1000, "compile", "p1");
    edit([](Project &p) {
        p.title = QStringLiteral("Fog Season");
        p.author = QStringLiteral("Ann Ray");
        p.chapters[0].scenes[1].text = QStringLiteral("The fog came in low over the harbour.\nNobody saw it go.");
    });
    // Each pass builds a new screen, after the look is set. Waiting for the thumbnail keeps a
    // picture without its cover from being saved.
    for (const LookCase &look : bothLooks) {
        SystemAppearance::shared().setDarkForTesting(false);
        ThemeContext::shared().setLook(look.look);
        for (const auto &[name, width] : {std::pair{"wide", 1180}, std::pair{"narrow", 760}}) {
            show(width, 1500);
            waitForThumb();
            settle();
            saveScreenshot(frame_, QStringLiteral("compile-%1-%2").arg(name, look.name));
        }
    }
}

// How many texts the sheet's first paint drew.
class FirstPaint : public QObject
{
public:
    // Catches the sheet's first paint event, so it must be installed before the frame is shown.
    FirstPaint(CompileView &view) : view_(view) { view.preview()->installEventFilter(this); }
    std::optional<int> texts;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Once the number is taken, later paints go their normal way.
        if (event->type() != QEvent::Paint || texts)
            return false;
        // The paint is delivered from here, so that the count can be read right after it and
        // before another event. QWidget::event is protected, and the cast reaches the same virtual
        // function through QObject, where it is public. Returning true keeps Qt from delivering
        // the event a second time.
        static_cast<QObject *>(view_.preview())->event(event);
        texts = view_.preview()->textsDrawn();
        return true;
    }

private:
    CompileView &view_;
};

// The screen opens on a bare sheet: the manuscript's texts are drawn after
// its first frame, as the cover is drawn on the pool meanwhile.
TEST_F(CompileViewTest, TheScreenOpensBeforeItsPreviewsAreDrawn)
{
    startOnSample(1000, "compile", "p1");
    edit([](Project &p) { p.chapters[0].scenes[1].text = QStringLiteral("The fog came in low.\nNobody saw it go."); });
    // build() rather than show(), because show() would already have painted the sheet before the
    // filter was in place.
    CompileView &view = build();
    FirstPaint first(view);
    frame_->show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return first.texts.has_value(); }, 5000));
    EXPECT_EQ(*first.texts, 0) << "no text shaped or drawn before the screen is on screen";
    EXPECT_TRUE(QTest::qWaitFor([&] { return view.preview()->textsDrawn() > 4; }, 5000)) << "the texts follow";
    waitForThumb();
}

TEST_F(CompileViewTest, CompileOptionsAreStoredAndShownAtOnce)
{
    startOnSample(1000, "compile", "p1");
    CompileView &view = show();
    // The first box stands for chapter titles, on at first, the second for scene titles, off at
    // first.
    QList<ScrCheck *> checks = view.findChildren<ScrCheck *>();
    ASSERT_EQ(checks.size(), 2);
    EXPECT_TRUE(checks[0]->isChecked());
    EXPECT_FALSE(checks[1]->isChecked());
    checks[1]->click();
    EXPECT_TRUE(current().compile.sceneTitles);
    EXPECT_EQ(current().updated, now());
    checks[0]->click();
    EXPECT_FALSE(current().compile.chapterTitles);
    // Read without waiting: the preview's items have already changed, and the chapter is down to
    // its number.
    EXPECT_EQ(view.preview()->shownItems().first(), ManuscriptPreview::Item::heading("Chapter 1", false));
}

TEST_F(CompileViewTest, SavingAFormat)
{
    startOnSample(1000, "compile", "p1");
    edit([](Project &p) { p.title = QStringLiteral("Fog Season"); });
    CompileView &view = show();
    ASSERT_EQ(view.saveButtons().size(), 5);
    // The tooltip shows the file name made from the title, and follows an edit of the title with
    // the screen open.
    EXPECT_EQ(view.saveButtons()[0]->toolTip(), "Save Fog-Season.pdf");
    EXPECT_EQ(view.saveButtons()[1]->toolTip(), "Save Fog-Season.epub");

    edit([](Project &p) { p.title = QStringLiteral("My Novel"); });
    EXPECT_EQ(view.saveButtons()[0]->toolTip(), "Save My-Novel.pdf");
    dialogs_->savePath = out_.filePath("Chosen name.epub");
    // The book is bound in the background, so the toast and the busy state can be seen here. Only
    // the save buttons are disabled meanwhile; sharing and printing stay possible.
    view.exportAs(ExportKind::epub);
    EXPECT_EQ(toast(), "Binding your e-book\u2026");
    EXPECT_TRUE(view.busy());
    for (StyledButton *save : view.saveButtons())
        EXPECT_FALSE(save->isEnabled());
    for (StyledButton *share : view.shareButtons())
        EXPECT_TRUE(share->isEnabled());
    EXPECT_TRUE(view.button("Print")->isEnabled());
    // The identifier is already stored in the novel while the book is being made, so the novel and
    // the file agree on it.
    const std::optional<QString> uuid = current().uuid;
    ASSERT_TRUE(uuid);
    EXPECT_TRUE(QRegularExpression("^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$").match(*uuid).hasMatch());
    waitForExport();
    EXPECT_FALSE(view.busy());
    // The dialog is offered the name without a suffix, which is passed apart. The toast names the
    // file the writer chose, not the name offered.
    EXPECT_EQ(dialogs_->offered, QStringList{"My-Novel"});
    EXPECT_EQ(dialogs_->suffixes, QStringList{"epub"});
    EXPECT_EQ(toast(), "Saved Chosen name.epub");
    QFile saved(*dialogs_->savePath);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    // A search of the raw bytes, which finds the identifier because it is not compressed inside
    // the archive.
    EXPECT_TRUE(saved.readAll().contains(uuid->toUtf8()));

    // Later books keep the identifier; other formats never make one.
    const qint64 updated = current().updated;
    // Moves the clock, so that a second export which changed the novel would show up in its
    // updated time.
    advance(1000);
    view.exportAs(ExportKind::epub);
    waitForExport();
    EXPECT_EQ(current().uuid, uuid);
    EXPECT_EQ(current().updated, updated);
    view.exportAs(ExportKind::md);
    EXPECT_NE(toast(), "Binding your e-book\u2026");
    waitForExport();
    EXPECT_EQ(dialogs_->offered.last(), "My-Novel");
    EXPECT_EQ(dialogs_->suffixes.last(), "md");
}

TEST_F(CompileViewTest, NothingSavedIsNeverReportedAsSaved)
{
    startOnSample(1000, "compile", "p1");
    CompileView &view = show();
    // Empty bytes open no dialog.
    view.present(QByteArray(), ExportKind::pdf, current());
    // No waiting here: empty bytes are refused within the call, before a name is asked for.
    EXPECT_TRUE(dialogs_->offered.isEmpty());
    EXPECT_TRUE(toast().startsWith("Couldn't save: ")) << toast().toStdString();
    // A write that fails says why.
    dialogs_->savePath = out_.filePath("missing/folder/One.txt");
    // The folder does not exist and is not created, so the write itself fails, after the dialog
    // was answered.
    whileSaving([&] { view.present("text", ExportKind::txt, current()); });
    EXPECT_TRUE(toast().startsWith("Couldn't save: ")) << toast().toStdString();
    EXPECT_FALSE(QFile::exists(*dialogs_->savePath));
    // A cancelled dialog says nothing.
    m_store->say("before");
    dialogs_->savePath.reset();
    // A cancelled save also sends exportFinished; without that this wait would time out.
    whileSaving([&] { view.present("text", ExportKind::txt, current()); });
    EXPECT_EQ(toast(), "before");
}

// Each way out writes beside the target first and replaces it only when whole, so a failed write
// has to leave the old bytes, no leftover file and no claim of success.
TEST_F(CompileViewTest, ADiskThatFillsUpNeverGetsACutFile)
{
    startOnSample(1000, "compile", "p1");
    CompileView &view = show();
    struct Case {
        const char *name;
        std::function<void()> act;
        QString said;
    };
    const QString target = out_.filePath("target");
    const QList<Case> cases{
        {"PDF", [&] { whileSaving([&] { view.saveButtons()[0]->click(); }); }, "Couldn't save: "},
        {"backup", [&] { whileSaving([&] { view.button("Save a backup of every novel")->click(); }); },
         "Couldn't save: "},
        {"print to a file", [&] { view.button("Print")->click(); }, "Couldn't print: "},
        {"share", [&] { view.shareButtons()[0]->click(); }, "Couldn't share: "},
    };
    for (const Case &c : cases) {
        // Written anew for each case, so that one case's failure does not spoil the next.
        QFile old(target);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly | QIODevice::Truncate));
        old.write("the old file");
        old.close();
        dialogs_->savePath = target;
        dialogs_->printTo = target;
        dialogs_->shown.clear();
        // Writes out waiting changes of the library before the limit is set, so that the limit
        // meets the export and not the store's own file.
        m_store->flush();
        StagedFile::setRoomForTests(100);
        c.act();
        // Lifted before the checks: a failed ASSERT returns at once and would leave the limit set
        // for later tests.
        StagedFile::setRoomForTests(std::nullopt);
        EXPECT_TRUE(toast().startsWith(c.said + "No space left on device")) << c.name << toast().toStdString();
        EXPECT_TRUE(dialogs_->shown.isEmpty()) << c.name;
        ASSERT_TRUE(old.open(QIODevice::ReadOnly));
        EXPECT_EQ(old.readAll(), "the old file") << c.name;
        old.close();
        // Hidden files are listed too, as a half-written temporary file might be one.
        EXPECT_EQ(QDir(out_.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"target"}) << c.name;
    }
}

// A file saved over a symbolic link (into a synchronised folder, say) keeps
// the link; the file it points at gets the new bytes.
TEST_F(CompileViewTest, SavingOverALinkKeepsTheLinkAndWritesItsTarget)
{
    startOnSample(1000, "compile", "p1");
    CompileView &view = show();
    struct Case {
        const char *name;
        std::function<void()> act;
        QByteArray begins;
    };
    const QList<Case> cases{
        {"PDF", [&] { whileSaving([&] { view.saveButtons()[0]->click(); }); }, "%PDF"},
        {"backup", [&] { whileSaving([&] { view.button("Save a backup of every novel")->click(); }); }, "{"},
        {"print to a file", [&] { view.button("Print")->click(); }, "%PDF"},
    };
    const QString link = out_.filePath("linked");
    const QString target = out_.filePath("synced/novel");
    ASSERT_TRUE(QDir().mkpath(out_.filePath("synced")));
    // The link is relative, so it is resolved from the folder the link lies in and not from the
    // current one. Its target is made by the loop below.
    ASSERT_TRUE(QFile::link(QStringLiteral("synced/novel"), link));
    for (const Case &c : cases) {
        QFile old(target);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly | QIODevice::Truncate));
        old.write("the old file");
        old.close();
        dialogs_->savePath = link;
        dialogs_->printTo = link;
        c.act();
        // Replacing the file by renaming over the chosen path would destroy the link, so the path
        // has to be resolved before the new file takes its place.
        EXPECT_TRUE(QFileInfo(link).isSymLink()) << c.name;
        ASSERT_TRUE(old.open(QIODevice::ReadOnly));
        EXPECT_TRUE(old.readAll().startsWith(c.begins)) << c.name;
        old.close();
        // Nothing but the novel may remain in the target's folder, where a synchronising program
        // would pick up a leftover.
        EXPECT_EQ(QDir(out_.filePath("synced")).entryList(QDir::Files | QDir::Hidden), QStringList{"novel"}) << c.name;
    }
    m_store->flush(); // the writer quits
}

TEST_F(CompileViewTest, CopyingLeavesPlainTextOnly)
{
    startOnSample(1000, "compile", "p1");
    CompileView &view = show();
    view.button("Copy manuscript text")->click();
    const QMimeData *mime = QGuiApplication::clipboard()->mimeData();
    ASSERT_TRUE(mime);
    // Exactly one format: with HTML beside it, a word processor could paste that instead of the
    // text.
    EXPECT_EQ(mime->formats(), QStringList{"text/plain"});
    EXPECT_EQ(mime->text(), Compile::toText(current(), false));
    EXPECT_EQ(toast(), "Manuscript copied");
}

TEST_F(CompileViewTest, BackupRightAfterAnEditHoldsIt)
{
    startOnSample(1000, "compile", "p1");
    CompileView &view = show();
    // Not written to disk yet when the button is clicked. The backup has to hold it all the same,
    // and library.json holds it afterwards too.
    edit([](Project &p) { p.title = QStringLiteral("Edited just now"); });
    dialogs_->savePath = out_.filePath("backup.json");
    whileSaving([&] { view.button("Save a backup of every novel")->click(); });
    // The date in the name is that of the test's clock.
    EXPECT_EQ(dialogs_->offered, QStringList{"inkvale-backup-2026-03-10"});
    QFile saved(*dialogs_->savePath);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_TRUE(saved.readAll().contains("Edited just now"));
    EXPECT_TRUE(readFile("library.json").contains("Edited just now"));
    EXPECT_EQ(toast(), "Saved backup.json");
}

TEST_F(CompileViewTest, SharingWritesAPrivateFileAndOffersIt)
{
    startOnSample(1000, "compile", "p1");
    CompileView &view = show();
    // Sharing text leaves the novel without an identifier; sharing an e-book gives it one, as
    // saving does.
    EXPECT_FALSE(current().uuid);
    view.share(ExportKind::txt);
    EXPECT_FALSE(current().uuid);
    view.share(ExportKind::epub);
    EXPECT_TRUE(current().uuid);
    ASSERT_EQ(dialogs_->shown.size(), 2);
    EXPECT_EQ(QFileInfo(dialogs_->shown[0]).fileName(), "One.txt");
    EXPECT_EQ(QFileInfo(dialogs_->shown[1]).fileName(), "One.epub");
    // Each share gets a folder of its own, so a second file with the same name could not overwrite
    // one that is still being sent.
    EXPECT_NE(QFileInfo(dialogs_->shown[0]).path(), QFileInfo(dialogs_->shown[1]).path());
    for (const QString &path : dialogs_->shown) {
        // The folder guards the file: other users can neither list it nor, without the execute
        // bit, go through it to the file.
        const QFile::Permissions folder = QFileInfo(QFileInfo(path).path()).permissions();
        EXPECT_FALSE(folder & (QFile::ReadGroup | QFile::ReadOther | QFile::ExeOther)) << path.toStdString();
    }
    QFile text(dialogs_->shown[0]);
    ASSERT_TRUE(text.open(QIODevice::ReadOnly));
    EXPECT_EQ(text.readAll(), Compile::toText(current(), false).toUtf8());
    // The clipboard holds the file shared last, so only the second one.
    EXPECT_EQ(QGuiApplication::clipboard()->mimeData()->urls(), QList<QUrl>{QUrl::fromLocalFile(dialogs_->shown[1])});
}

// A shared file shows in the file manager; where none shows it, the toast
// says where the file lies, as a saved export says what it saved.
TEST_F(CompileViewTest, ShareWithoutAFileManagerSaysWhereTheFileIs)
{
    startOnSample(1000, "compile", "p1");
    CompileView &view = show(1024, 700);
    // With a file manager first, while nothing has been said yet.
    for (const bool fileManager : {true, false}) {
        SCOPED_TRACE(fileManager ? "a file manager" : "no file manager");
        dialogs_->fileManager = fileManager;
        dialogs_->shown.clear();
        QTest::mouseClick(view.shareButtons()[0], Qt::LeftButton);
        ASSERT_EQ(dialogs_->shown.size(), 1);
        const QString path = dialogs_->shown[0];
        EXPECT_TRUE(QFileInfo(path).isFile());
        if (fileManager)
            EXPECT_EQ(toast(), QString()) << "the file manager shows where it is";
        else
            EXPECT_EQ(toast(), QStringLiteral("Saved ") + QDir::toNativeSeparators(path));
    }
}

// On a desktop with no file manager service, the folder opens with xdg-open,
// which may be installed with nothing to open a folder: whenever it fails,
// however late, the toast says where the file lies. The window never waits
// for it.
TEST_F(CompileViewTest, ShareSaysWhereTheFileIsWhenTheOpenerFails)
{
    // Qt opens the session bus once and keeps the connection, so the address has to be changed
    // before anything in this process asks for the bus. The check below fails if something already
    // has.
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/bus");
    ASSERT_FALSE(QDBusConnection::sessionBus().isConnected()) << "no file manager service answers here";
    QTemporaryDir bin;
    const QString opener = bin.filePath(QStringLiteral("xdg-open"));
    const QByteArray path = qgetenv("PATH");
    // The test's folder comes first, so its xdg-open is found before a real one. The old PATH
    // stays behind it, since the script still needs sleep.
    qputenv("PATH", bin.path().toUtf8() + ':' + path);
    startOnSample(1000, "compile", "p1");
    CompileView &view = show(1024, 700);
    // Makes the fake pass showFile on to the real dialogs, which start the opener.
    dialogs_->desktop = true;
    struct Case {
        const char *name;
        QByteArray script; // after noting its argument in "<opener>.asked"
        bool fails;
    };
    const QList<Case> cases{
        {"opens the folder", "exit 0", false},
        {"finds nothing to open a folder with", "exit 3", true},
        {"fails after a while", "sleep 0.4; exit 4", true},
        {"crashes", "kill -SEGV $$", true},
        {"opens the folder after a while", "sleep 0.4; exit 0", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A note left by the case before would be taken for this case's answer.
        QFile::remove(opener + ".asked");
        QFile script(opener);
        ASSERT_TRUE(script.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // $0 is the path of the script, so the note lies beside it; $1 is what it was asked to
        // open.
        script.write("#!/bin/sh\necho \"$1\" > \"$0.asked\"\n" + c.script + "\n");
        script.close();
        script.setPermissions(script.permissions() | QFile::ExeOwner);
        m_store->setToast(std::nullopt);
        dialogs_->shown.clear();

        QTest::mouseClick(view.shareButtons()[0], Qt::LeftButton);
        ASSERT_EQ(dialogs_->shown.size(), 1);
        // Even an opener that fails at once is heard of only through the event loop, so nothing
        // can have been said yet.
        EXPECT_EQ(toast(), QString()) << "the opener has not answered yet";
        const QString shared = dialogs_->shown[0];
        // The shell makes the file before it writes the line: the line, once whole, is the answer.
        QByteArray asked;
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                QFile file(opener + ".asked");
                asked = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
                return asked.endsWith('\n');
            },
            5000))
            << "the opener was asked";
        // The opener is given the folder, as an encoded file URL, and not the shared file itself.
        EXPECT_EQ(asked.trimmed(), QUrl::fromLocalFile(QFileInfo(shared).absolutePath()).toEncoded());
        const QString said = QStringLiteral("Saved ") + QDir::toNativeSeparators(shared);
        // A failure is waited for, up to five seconds. A success can only be shown by silence: one
        // second is longer than the slowest script's 0.4.
        if (c.fails)
            EXPECT_TRUE(QTest::qWaitFor([&] { return toast() == said; }, 5000)) << qPrintable(toast());
        else
            EXPECT_FALSE(QTest::qWaitFor([&] { return !toast().isEmpty(); }, 1000)) << qPrintable(toast());
    }
    qputenv("PATH", path);
}

TEST_F(CompileViewTest, PrintingPaintsTheManuscriptPages)
{
    startOnSample(1000, "compile", "p1");
    CompileView &view = show();
    dialogs_->printTo = out_.filePath("printed.pdf");
    view.button("Print")->click();
    EXPECT_EQ(dialogs_->jobName, "One");
    QFile printed(*dialogs_->printTo);
    ASSERT_TRUE(printed.open(QIODevice::ReadOnly));
    const QByteArray pdf = printed.readAll();
    EXPECT_TRUE(pdf.startsWith("%PDF"));
    // "/Type /Page" also matches the "/Type /Pages" of the page tree, so those are taken off:
    // three matches less one leave two pages.
    EXPECT_EQ(pdf.count("/Type /Page") - pdf.count("/Type /Pages"), 2) << "a title page and one page of text";
}

TEST_F(CompileViewTest, RestoringABackup)
{
    startOnSample(1000, "compile", "p1");
    CompileView &view = show();
    // Accepted are an object with a list of projects and a single novel by itself. An empty list
    // is a valid backup that adds nothing, while broken JSON and a bare array are refused with the
    // same message.
    const struct {
        const char *name;
        QByteArray bytes;
        const char *toast;
        qsizetype added;
    } cases[] = {
        {"projects.json", wholeLibrary(false), "Restored 3 novels", 3},
        {"one.json", R"({"title":"Solo","chapters":[]})", "Restored 1 novel", 1},
        {"empty.json", R"({"projects":[]})", "Restored 0 novels", 0},
        {"words.json", "not json at all", "That file isn't an Inkvale backup.", 0},
        {"array.json", "[1, 2]", "That file isn't an Inkvale backup.", 0},
    };
    for (const auto &c : cases) {
        // Counted anew each time, because restored novels are added to those of the cases before.
        const qsizetype before = m_store->library().projects.size();
        const QString path = out_.filePath(c.name);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(c.bytes);
        file.close();
        view.restoreFile(path);
        EXPECT_EQ(toast(), c.toast) << c.name;
        EXPECT_EQ(m_store->library().projects.size(), before + c.added) << c.name;
    }
    // A file that cannot be found gets the same answer as one that is no backup.
    view.restoreFile(out_.filePath("nowhere.json"));
    EXPECT_EQ(toast(), "That file isn't an Inkvale backup.");
    settle();
    EXPECT_EQ(m_store->view(), AppView::library);
}

TEST_F(CompileViewTest, AWholeLibraryAsksFirst)
{
    startOnSample(1000, "compile", "p1");
    CompileView &view = show();
    const QString path = out_.filePath("library.json");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(wholeLibrary(true));
    file.close();
    dialogs_->openPath = path;

    // The file has settings, so nothing is restored yet: the click only opens the question.
    view.button("Restore from a backup")->click();
    ScrAlert *dialog = view.restoreDialog();
    ASSERT_TRUE(dialog);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
    // Both long choices show in full, one under the other.
    test::saveScreenshot(dialog, QStringLiteral("restore_backup"));
    EXPECT_EQ(dialogs_->filters.last(), "JSON (*.json)");
    const QList<WrappedText *> texts = dialog->findChildren<WrappedText *>();
    QStringList shown;
    for (WrappedText *t : texts)
        shown.append(t->text());
    EXPECT_TRUE(shown.join('\n').contains("It has 3 novels. Replacing also brings back")) << shown.join('\n').toStdString();
    // Cancel changes nothing.
    dialog->findChildren<QAbstractButton *>().last()->click();
    settle();
    EXPECT_EQ(m_store->library().projects.size(), 2);

    view.restoreFile(path);
    QAbstractButton *replace = nullptr;
    for (QAbstractButton *b : view.restoreDialog()->findChildren<QAbstractButton *>())
        if (b->text() == "Replace everything with this backup")
            replace = b;
    ASSERT_TRUE(replace);
    // Moves the clock, so that the time in the safety copy's name is that of the replacing and not
    // of the start.
    advance(77);
    replace->click();
    settle();
    // Three and not five: the two novels that were there are replaced, not added to.
    EXPECT_EQ(m_store->library().projects.size(), 3);
    EXPECT_EQ(toast(), "Restored 3 novels, your companion and your achievements. Your previous library is in Backups.");
    // The old library is kept as a backup before it is replaced, one copy with the time in its
    // name.
    EXPECT_EQ(backups(QStringLiteral("library-before-restoring-a-backup-%1.json").arg(now())).size(), 1);
}

TEST_F(CompileViewTest, ACoverUploadAndTheWayBack)
{
    startOnSample(1000, "compile", "p1");
    edit([](Project &p) {
        p.title = QStringLiteral("Fog");
        p.author = QStringLiteral("Anon");
        p.genre = QStringLiteral("Mystery");
    });
    CompileView &view = show();
    EXPECT_EQ(CompileView::coverIdentity(current()), "Fog|Anon|Mystery|0");
    EbookCoverPanel *panel = view.coverPanel();
    EXPECT_EQ(panel->description(), "Made from your title and author. Upload your own art any time.");
    EXPECT_EQ(panel->uploadButton()->text(), "Upload a cover");
    EXPECT_TRUE(panel->generatedButton()->isHidden());
    waitForThumb(QSize(252, 378));

    const QString picture = out_.filePath("big.png");
    QFile file(picture);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Larger than a cover may be: 2000 by 2500 is scaled by 0.8 to 1600 by 2000, keeping its
    // shape, and is stored as JPEG although a PNG came in.
    file.write(pngBytes({2000, 2500}));
    file.close();
    dialogs_->openPath = picture;
    panel->uploadButton()->click();
    EXPECT_EQ(toast(), "Cover added");
    ASSERT_TRUE(current().cover);
    EXPECT_TRUE(current().cover->startsWith("data:image/jpeg;base64,"));
    EXPECT_EQ(current().coverMode, "upload");
    // Everything up to the comma is the data URL's head; the rest is the picture in base64.
    QByteArray jpeg = QByteArray::fromBase64(current().cover->mid(current().cover->indexOf(',') + 1).toLatin1());
    QBuffer buffer(&jpeg);
    QImageReader reader(&buffer);
    EXPECT_EQ(reader.format(), "jpeg");
    EXPECT_EQ(reader.size(), QSize(1600, 2000));
    EXPECT_EQ(panel->description(), "Your uploaded cover.");
    EXPECT_EQ(panel->uploadButton()->text(), "Change cover");
    // The size tells the uploaded picture from the generated 252 by 378 one, which may still be
    // showing.
    waitForThumb(QSize(1600, 2000));

    const QString notAPicture = out_.filePath("notes.png");
    QFile notes(notAPicture);
    ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
    // The name says PNG and the content does not: the content decides, and the cover already there
    // stays.
    notes.write("just words");
    notes.close();
    dialogs_->openPath = notAPicture;
    const std::optional<QString> before = current().cover;
    panel->uploadButton()->click();
    EXPECT_EQ(toast(), "Couldn't read that image.");
    EXPECT_EQ(current().cover, before);

    // A marker: if it is still there after the click, going back to the generated cover said
    // nothing.
    m_store->say("quiet");
    panel->generatedButton()->click();
    EXPECT_FALSE(current().cover);
    EXPECT_EQ(current().coverMode, "auto");
    EXPECT_EQ(toast(), "quiet");
    EXPECT_TRUE(panel->generatedButton()->isHidden());
    waitForThumb(QSize(252, 378));
}

// What the file dialog hands over is read only when it is a regular file of
// a sensible size: a FIFO would hang the window, a device would be read
// until the memory runs out.
TEST_F(CompileViewTest, PictureAndBackupButtonsReadOnlyRegularFiles)
{
    startOnSample(1000, "compile", "p1");
    CompileView &view = show();
    // One byte over the limit of 100 MB, the smallest size that has to be refused.
    const OddFiles odd(out_.path(), ".png", 100'000'001);
    ASSERT_TRUE(odd.made);
    const QString fifoBackup = out_.filePath("backup.json");
    ASSERT_TRUE(makeFifo(fifoBackup));
    StyledButton *restore = nullptr;
    for (StyledButton *b : view.findChildren<StyledButton *>())
        if (b->text().startsWith("Restore from a backup"))
            restore = b;
    ASSERT_TRUE(restore);

    const struct {
        QString path;
        QAbstractButton *button;
        QString toast;
    } cases[] = {
        {odd.fifo, view.coverPanel()->uploadButton(), "Couldn't read that image: fifo.png is not a regular file."},
        {odd.device, view.coverPanel()->uploadButton(), "Couldn't read that image: zero.png is not a regular file."},
        {odd.huge, view.coverPanel()->uploadButton(), "Couldn't read that image: huge.png is larger than 100 MB."},
        {fifoBackup, restore, "Couldn't read that file: backup.json is not a regular file."},
    };
    // The clicks return at once only if the kind of file is checked before it is opened, since
    // opening a FIFO without a writer blocks. The toast names the file and the reason.
    for (const auto &c : cases) {
        dialogs_->openPath = c.path;
        QTest::mouseClick(c.button, Qt::LeftButton);
        EXPECT_EQ(toast(), c.toast);
    }
    EXPECT_FALSE(current().cover);
    EXPECT_EQ(m_store->library().projects.size(), 2);
}

TEST_F(CompileViewTest, ThumbnailFollowsOnlyItsIdentity)
{
    startOnSample(1000, "compile", "p1");
    CompileView &view = show();
    waitForThumb();
    // Attached after the first thumbnail is in, so that only later redraws are counted.
    QSignalSpy changed(&view, &CompileView::thumbChanged);
    // The synopsis is not part of coverIdentity, so no new cover is drawn; 300 ms without a signal
    // stands for never. The genre below is part of it.
    edit([](Project &p) { p.synopsis = QStringLiteral("Long"); });
    EXPECT_FALSE(changed.wait(300));
    edit([](Project &p) { p.genre = QStringLiteral("Noir"); });
    EXPECT_TRUE(changed.wait(10000));
}
