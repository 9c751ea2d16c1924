/*
 * Runs the cover page against a store opened on a sample library and compares what the page shows
 * with what the project then holds. A design edit reaches the project at once, while the picture
 * drawn from it arrives later through the image saver, after a short pause and possibly after the
 * user has moved on to another novel. Most checks therefore read the store right after an edit,
 * then let the event loop run until the saver reports. The page is built on the saver and the
 * saver on the store, so they have to be destroyed in the opposite order.
 */
#include "publish/cover_view.h"
#include "store/staged_file.h"

#include "model/project.h"
#include "publish/color_well.h"
#include "publish/cover_controls.h"
#include "publish/cover_image_saver.h"
#include "publish/cover_preview.h"
#include "publish/cover_section.h"
#include "publish/cover_slider.h"
#include "publish/cover_template_tile.h"
#include "publish/cover_upload.h"
#include "picture_fixture.h"
#include "store/store_fixture.h"
#include "support/run_past.h"
#include "theme/image_data.h"
#include "theme/theme_context.h"
#include "theme/view_test_support.h"

#include <QBuffer>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>
#include <QThreadPool>
#include <QVBoxLayout>

using namespace ink;
using namespace ink::test;

namespace {

class CoverViewTest : public StoreTest
{
protected:
    void TearDown() override
    {
        // The view goes first, then the saver it was given, and the base class comes last because
        // the saver was built on the store. The theme is shared by the whole process, so it is put
        // back to light for whichever test runs next.
        view_.reset();
        saver_.reset();
        ThemeContext::shared().setTheme(Theme::light());
        StoreTest::TearDown();
    }

    // Builds the saver, then the view on top of it, and returns a view the fixture still owns.
    // Reset view_ before calling this a second time: the assignment to saver_ destroys the old
    // saver, which the earlier view was built on.
    CoverView &show(Store &store, QSize size = {1180, 1100})
    {
        saver_ = std::make_unique<CoverImageSaver>(store);
        // Set before the view exists, so that nothing the view schedules can use the saver's own
        // default pause.
        saver_->setDelay(pauseMs);
        view_ = std::make_unique<CoverView>(store, *saver_);
        view_->resize(size);
        view_->show();
        // Lets the show and resize events arrive, so visibility and layout are settled before the
        // test looks at them.
        QCoreApplication::processEvents();
        return *view_;
    }

    // Looks the novel up again on each call, so a check made after an edit reads the edited state.
    // An unknown id throws and so fails the test, rather than handing back some other novel.
    const Project &project(const QString &id = QStringLiteral("p1")) const
    {
        for (const Project &p : m_store->library().projects) {
            if (p.id == id)
                return p;
        }
        throw std::runtime_error("no such novel");
    }

    // Waits for the picture of the design to be stored.
    bool waitForPicture(int count = 1)
    {
        // The spy counts from here on. A picture stored before this call is not seen, so call it
        // before letting events run after the edit.
        QSignalSpy saved(saver_.get(), &CoverImageSaver::saved);
        return saved.wait(5000) && saved.size() >= count;
    }

    // The saver's pause before it draws a design.
    static constexpr int pauseMs = 40;
    // Declared before view_ because members are destroyed in reverse order, which again takes the
    // view away before its saver.
    std::unique_ptr<CoverImageSaver> saver_;
    std::unique_ptr<CoverView> view_;
};

} // namespace

TEST_F(CoverViewTest, TheModeDecidesWhatTheStageShows)
{
    const QString picture = *CoverRenderer::intake(pictureBytes(Qt::darkCyan, {200, 300}));
    // In each row exactly one of the controls and the "design instead" button is visible. A
    // picture without a mode counts as an upload, an unknown mode falls back to designing, and an
    // upload that can't be read is still treated as an upload.
    const struct {
        const char *name;
        std::optional<QString> cover, mode;
        const char *line;
        bool controls, designInstead;
    } cases[] = {
        {"nothing stored", std::nullopt, std::nullopt,
         "Start designing and this becomes your e-book cover. Drag the text up or down on the cover.", true, false},
        {"a picture only", picture, std::nullopt, "Your uploaded cover is used for the e-book.", false, true},
        {"a design", picture, QString("design"), "Saved as your e-book cover", true, false},
        {"an unknown mode", std::nullopt, QString("tablet"),
         "Start designing and this becomes your e-book cover. Drag the text up or down on the cover.", true, false},
        {"an unreadable upload", QString("data:image/jpeg;base64,AAAA"), QString("upload"),
         "Your uploaded cover is used for the e-book.", false, true},
    };
    for (const auto &c : cases) {
        Store &store = startOnSample();
        store.editProject("p1", [&c](Project &p) {
            p.cover = c.cover;
            p.coverMode = c.mode;
        });
        // Writes out the setup edit first, so that a dirty store further down can only come from
        // opening the view.
        store.flush();
        const qint64 updated = project().updated;
        CoverView &view = show(store);
        EXPECT_EQ(view.statusLabel()->text(), c.line) << c.name;
        EXPECT_EQ(view.controls()->isVisible(), c.controls) << c.name;
        EXPECT_EQ(view.designInsteadButton()->isVisible(), c.designInstead) << c.name;
        EXPECT_FALSE(store.isDirty()) << c.name << ": opening writes nothing";
        EXPECT_EQ(project().updated, updated) << c.name;
        EXPECT_FALSE(view.preview().isNull());
        // Leaving the upload stores the mode together with the design on show, and queues a
        // picture of it. No events are processed between the click and the pending check, so the
        // saver is caught still waiting.
        if (c.designInstead) {
            view.designInsteadButton()->click();
            EXPECT_EQ(project().coverMode, "design") << c.name;
            EXPECT_EQ(CoverDesign::fromJSON(project().coverDesign), view.design()) << c.name;
            EXPECT_TRUE(view.controls()->isVisible()) << c.name;
            EXPECT_FALSE(view.designInsteadButton()->isVisible()) << c.name;
            EXPECT_TRUE(saver_->isPending("p1")) << c.name;
        }
        view_.reset();
        m_store.reset();
    }
}

TEST_F(CoverViewTest, ChangesStoreTheDesignAtOnceAndThePictureOnce)
{
    Store &store = startOnSample();
    CoverView &view = show(store);
    QSignalSpy changes(&store, &Store::projectChanged);
    QSignalSpy pictures(saver_.get(), &CoverImageSaver::saved);
    // Sizes run 102, 104 up to 110, so each round differs from the one before and is a real
    // change. The store is read in every round to show that designs are not held back along with
    // the picture.
    for (int i = 1; i <= 5; ++i) {
        CoverDesign d = view.design();
        d.title.size = 100 + 2 * i;
        view.setDesign(d);
        QCoreApplication::processEvents();
        EXPECT_EQ(CoverDesign::fromJSON(project().coverDesign).title.size, 100 + 2 * i);
    }
    EXPECT_EQ(project().coverMode, "design");
    // The design is stored by now but its picture isn't: the saver delivers that only once events
    // run in the wait below.
    EXPECT_FALSE(project().cover);
    ASSERT_TRUE(pictures.wait(5000));
    // Past any pause still to end, and every drawing started has told its
    // result, however slowly a busy machine draws.
    ASSERT_TRUE(runPast(pauseMs));
    // Drawings finish on pool threads and hand their result back as posted events. Both have to be
    // drained, or a surplus second picture could arrive after the count and go unnoticed.
    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(pictures.size(), 1);
    // Five design edits and one stored picture make six. It is a lower bound, so further
    // notifications do no harm.
    EXPECT_GE(changes.size(), 6);
    const std::optional<QImage> stored = imageFromDataURL(project().cover.value_or(""));
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->size(), QSize(1600, 2400));
    EXPECT_EQ(view.statusLabel()->text(), "Saved as your e-book cover");
}

TEST_F(CoverViewTest, APendingPictureFollowsItsOwnNovel)
{
    Store &store = startOnSample();
    CoverView &view = show(store);
    CoverDesign d = view.design();
    d.grain = false;
    view.setDesign(d);
    // Switched away before the pause ends: the picture still goes to p1.
    store.setUI([](UIState &ui) { ui.pid = QStringLiteral("p2"); });
    ASSERT_TRUE(waitForPicture());
    EXPECT_TRUE(project("p1").cover);
    EXPECT_FALSE(project("p2").cover);

    // An upload in the meantime wins over the design's picture.
    store.setUI([](UIState &ui) { ui.pid = QStringLiteral("p1"); });
    // Lets the view follow the switch back to p1 before its design is read and edited.
    QCoreApplication::processEvents();
    d = view.design();
    d.ornament = "stars";
    view.setDesign(d);
    ASSERT_TRUE(saver_->isPending("p1"));
    // Handing over the saver lets the upload cancel the waiting drawing. Otherwise the design's
    // picture would be stored a moment later, over the upload.
    uploadCover(store, pictureBytes(Qt::red, {40, 60}), saver_.get());
    EXPECT_FALSE(saver_->isPending("p1"));
    EXPECT_EQ(project().coverMode, "upload");
    QTest::qWaitFor([&] { return imageFromDataURL(project().cover.value_or(""))->size() == QSize(40, 60); }, 2000);
    // The size tells the two apart: 40 by 60 is the upload, a drawn cover would be 1600 by 2400.
    EXPECT_EQ(imageFromDataURL(*project().cover)->size(), QSize(40, 60));
    EXPECT_EQ(store.toast()->text, "Cover added");
    uploadCover(store, "not a picture", saver_.get());
    EXPECT_EQ(store.toast()->text, "Couldn't read that image.");

    // Quitting within the pause draws and stores at once.
    store.editProject("p2", [](Project &p) { p.coverMode = QStringLiteral("design"); });
    // A pause of a minute can't run out during the test, so the cover found on p2 must have been
    // stored by finishNow() before it returned.
    saver_->setDelay(60000);
    saver_->schedule("p2", CoverDesign::defaults());
    saver_->finishNow();
    EXPECT_TRUE(project("p2").cover);
}

TEST_F(CoverViewTest, DraggingMovesOneTextAndStoresAtTheRelease)
{
    Store &store = startOnSample();
    CoverView &view = show(store);
    // Text boxes are measured on a cover 1200 units high, while drag() takes a position and the
    // height it is measured against, here 540. A box edge at 300 becomes 300 / 1200 * 540 = 135,
    // and as a fraction of the height, which is how the design keeps it, 0.25.
    const CoverRenderer::Extent title = view.boxes().value("title");
    ASSERT_GT(title.bottom, title.top);
    QSignalSpy changes(&store, &Store::projectChanged);

    // Empty space first, then over the title: nothing moves, nothing is stored.
    view.drag(1150.0 / 1200 * 540, 540);
    // What a drag moves is settled by its first point. This one began on empty space, so passing
    // over the title later must not pick it up.
    view.drag((title.top + 10) / 1200 * 540, 540);
    view.endDrag();
    EXPECT_EQ(view.design(), CoverDesign::defaults());
    EXPECT_EQ(changes.size(), 0);

    // A press on the title without moving stores once.
    const double y = (title.top + title.bottom) / 2 / 1200 * 540;
    view.drag(y, 540);
    EXPECT_EQ(view.dragKey(), "title");
    EXPECT_EQ(changes.size(), 0) << "nothing is stored during a drag";
    // Far above the cover: -100 / 540 would be negative, and the position is held at 0.05 instead.
    view.drag(-100, 540);
    EXPECT_EQ(view.design().title.y, 0.05);
    view.drag(y, 540);
    // Only the release writes to the store, so the trip to the top and back counts as one change
    // and the last position is the one kept.
    view.endDrag();
    EXPECT_FALSE(view.dragKey());
    EXPECT_EQ(changes.size(), 1);
    EXPECT_NEAR(CoverDesign::fromJSON(project().coverDesign).title.y, y / 540, 1e-12);
    view.drag(5, 0); // no height: ignored
    EXPECT_FALSE(view.dragKey());
}

TEST_F(CoverViewTest, ControlsEditTheDesign)
{
    Store &store = startOnSample();
    CoverView &view = show(store);
    CoverControls *controls = view.controls();
    EXPECT_TRUE(controls->section("bg")->isOpen());
    EXPECT_TRUE(controls->section("title")->isOpen());
    for (const char *closed : {"sub", "author", "deco"})
        EXPECT_FALSE(controls->section(closed)->isOpen()) << closed;

    CoverDesign d = view.design();
    d.bgType = "solid";
    view.setDesign(d);
    // A solid background needs a single colour, so the second colour and the angle are hidden.
    // isVisibleTo() asks about the widgets up to the controls only, whatever the state of the
    // window around them.
    EXPECT_TRUE(controls->control("Top")->isVisibleTo(controls));
    EXPECT_FALSE(controls->control("Bottom")->isVisibleTo(controls));
    EXPECT_FALSE(controls->slider("Angle")->isVisibleTo(controls));
    d.bgType = "gradient";
    view.setDesign(d);
    EXPECT_TRUE(controls->control("Bottom")->isVisibleTo(controls));
    EXPECT_TRUE(controls->slider("Angle")->isVisibleTo(controls));

    // A template keeps the picture, its darkening, the texts and unknown keys.
    d.img = *CoverRenderer::intake(pictureBytes(Qt::blue, {30, 45}));
    d.imgDim = 0.6;
    d.titleText = "Harbour";
    d.extra.insert("tablet", true);
    view.setDesign(d);
    // Tiles count from 0, so this is the fourth. Its ornament comes from the template, while the
    // fields set above must survive the click.
    controls->tiles().at(3)->click();
    const CoverDesign romance = view.design();
    EXPECT_EQ(romance.tpl, "romance");
    EXPECT_EQ(romance.ornament, "hearts");
    EXPECT_EQ(romance.img, d.img);
    EXPECT_EQ(romance.imgDim, 0.6);
    EXPECT_EQ(romance.titleText, "Harbour");
    EXPECT_EQ(romance.extra, d.extra);
    EXPECT_TRUE(controls->tiles().at(3)->isSelected());

    // Letter spacing, absent in every tagline, is stored at any move, 0 included.
    controls->section("sub")->header()->click();
    EXPECT_TRUE(view.isOpen("sub"));
    // Stays null if no slider matches, which stops the test at the assertion below. The loop
    // doesn't break, so the last match is the one used.
    QSlider *spacing = nullptr;
    for (CoverSlider *s : controls->findChildren<CoverSlider *>()) {
        if (s->slider()->accessibleName() == "Letter spacing" && s->isVisibleTo(controls->section("sub")))
            spacing = s->slider();
    }
    ASSERT_TRUE(spacing);
    // A QSlider reports only real changes. Moving to 3 first makes the return to 0 a change, even
    // if the slider already stood at 0.
    spacing->setValue(3);
    spacing->setValue(0);
    EXPECT_EQ(*project().coverDesign->member("sub")->member("spacing"), JSONValue(0));

    // The slider writes whole steps only.
    CoverSlider *height = controls->slider("Height on the cover");
    // Compared exactly, so the step has to give the double nearest 0.06. A plain sum such as 0.05
    // + 0.01 gives 0.060000000000000005 and would fail.
    EXPECT_EQ(height->valueAt(1), 0.06);
    // A half channel rounds up to 128, which is 80 in hex. The next line shows that transparency
    // is left out of the text.
    EXPECT_EQ(hexString(QColor::fromRgbF(0.5f, 1.0f, 0.0f)), "#80ff00");
    EXPECT_EQ(hexString(QColor::fromRgbF(1.0f, 0.0f, 0.0f, 0.4f)), "#ff0000");

    // A picture that is no picture leaves the design as it was.
    const CoverDesign before = view.design();
    view.takePicture("not a picture");
    EXPECT_EQ(view.design(), before);
    EXPECT_EQ(store.toast()->text, "Couldn't read that image.");
    view.takePicture(pictureBytes(Qt::green, {60, 90}));
    EXPECT_EQ(view.design().bgType, "image");
    // The design still holds the blue picture from the template step, so this shows that the green
    // one replaced it.
    EXPECT_NE(view.design().img, before.img);
    EXPECT_EQ(store.toast()->text, "Picture added. Darken it so the title stands out.");
}

TEST_F(CoverViewTest, SaveCoverImageWritesAJpeg)
{
    Store &store = startOnSample();
    store.editProject("p1", [](Project &p) { p.title = QStringLiteral("Two Words"); });
    CoverView &view = show(store);
    QString proposed;
    // Stands in for the file dialog: it records the proposed name, in which the title's space has
    // become a hyphen, and answers with a path made by the fixture.
    view.setPathChooser([&](const QString &name) {
        proposed = name;
        return path(name);
    });
    view.saveImage();
    EXPECT_EQ(proposed, "Two-Words-cover.jpg");
    const QImage saved(path("Two-Words-cover.jpg"), "JPEG");
    EXPECT_EQ(saved.size(), QSize(1600, 2400));
    EXPECT_EQ(store.toast()->text, "Saved Two-Words-cover.jpg");

    // On a disk that fills up the saved cover stays as it was and the toast says why.
    store.flush();
    StagedFile::setRoomForTests(4096);
    view.saveImage();
    StagedFile::setRoomForTests(std::nullopt);
    // Reading the full size back shows that the failed save did not cut short the file from the
    // first one.
    EXPECT_EQ(QImage(path("Two-Words-cover.jpg"), "JPEG").size(), QSize(1600, 2400));
    EXPECT_TRUE(store.toast()->text.startsWith("Couldn't save: No space left on device")) << store.toast()->text.toStdString();
}

TEST_F(CoverViewTest, ScreenshotsInEveryModeAndLook)
{
    const QString picture = *CoverRenderer::intake(pictureBytes(QColor(60, 40, 90), {400, 600}));
    for (const LookCase &look : bothLooks) {
        ThemeContext::shared().setTheme(Theme::resolve(look.look, false));
        // These words only label the runs. The project's cover mode is never set here; in the
        // "upload" runs the picture alone makes the page show an upload.
        for (const char *mode : {"auto", "upload"}) {
            for (const auto &[width, name] : {std::pair{1180, "wide"}, std::pair{560, "narrow"}}) {
                Store &store = startOnSample();
                store.editProject("p1", [&](Project &p) {
                    p.title = QStringLiteral("The Salt Orchard");
                    p.author = QStringLiteral("Mara Vell");
                    if (QString(mode) == "upload")
                        p.cover = picture;
                });
                CoverView &view = show(store, {width, 1500});
                // On the window's own background, as the app shows it.
                std::unique_ptr<QWidget> window(backdrop());
                // The window becomes the view's parent while view_ still owns it. The view has to
                // be detached before the window goes, or both would delete it.
                view.setParent(window.get());
                auto *layout = new QVBoxLayout(window.get());
                layout->setContentsMargins(0, 0, 0, 0);
                layout->addWidget(&view);
                window->resize(width, 1500);
                window->show();
                QTest::qWait(50);
                // Without controls the stage alone fits side by side at any width but the narrowest.
                if (QString(mode) == "auto")
                    EXPECT_EQ(view.isWide(), QString(name) == "wide") << name;
                saveScreenshot(window.get(), QString("cover-page-%1-%2-%3").arg(mode, name, look.name));
                view.setParent(nullptr);
                view_.reset();
                m_store.reset();
            }
        }
    }
}
