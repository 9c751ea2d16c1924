#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QMap>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <algorithm>
#include <cstdlib>
#include <limits>
#include <gtest/gtest.h>

#include "editor/kr_text_view.h"
#include "editor/scene_text_editor.h"
#include "editor/write_controller.h"
#include "feedback/type_sounds.h"
#include "platform/frame_pulse.h"
#include "platform/system_appearance.h"
#include "store/store_fixture.h"
#include "theme/keyboard_focus.h"
#include "theme/scr_icon_button.h"
#include "theme/soft_shadow.h"
#include "theme/theme_context.h"
#include "theme/view_test_support.h"
#include "theme/wrapped_text.h"
#include "typewriter/kr_frame_clock.h"
#include "typewriter/kr_model.h"
#include "typewriter/kr_prize_grid.h"
#include "typewriter/kr_swatch.h"
#include "typewriter/typewriter_settings_section.h"
#include "companion/companion.h"
#include "companion/companion_view.h"
#include "companion/pet_canvas.h"
#include "write/bar_frame.h"
#include "write/empty_page_card.h"
#include "write/focus_hint.h"
#include "write/manuscript_title_field.h"
#include "write/menu_face_button.h"
#include "write/binder_list.h"
#include "write/scene_block.h"
#include "write/scene_title_row.h"
#include "write/w_counter_card.h"
#include "write/w_seg.h"
#include "write/write_binder.h"
#include "write/write_bar.h"
#include "write/write_format_bar.h"
#include "write/write_manuscript.h"
#include "write/write_surface.h"
#include "write/write_view.h"
#include "support/run_past.h"

namespace ink::test {
namespace {

// The counter dock floats over the page on purpose.
LayoutAllowances writePageAllowances()
{
    return {.overlays = {{QStringLiteral("sceneTextView"), QStringLiteral("counterPill")},
                         {QStringLiteral("sceneTextView"), QStringLiteral("counterTuck")}}};
}

// The writing page over the sample library (novel p1: chapter c1 with s1 and
// s2; novel p2 without chapters), shown in a window of the size asked.
// Calls `paint` with what each paint of the widgets it watches draws.
class PaintWatch : public QObject
{
public:
    explicit PaintWatch(std::function<void(const QRegion &)> paint) : paint_(std::move(paint)) {}

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            paint_(static_cast<QPaintEvent *>(event)->region());
        return false;
    }

private:
    std::function<void(const QRegion &)> paint_;
};

class WriteViewTest : public StoreTest
{
protected:
    void SetUp() override
    {
        StoreTest::SetUp();
        WriteController &hub = WriteController::shared();
        hub.setOverlayBinder(false);
        hub.setOverlayInspector(false);
        hub.setSaidHungry(true);
        ThemeContext::shared().setTheme(Theme::light());
        startOnSample(1000, QStringLiteral("write"));
    }
    void TearDown() override
    {
        view_.reset();
        StoreTest::TearDown();
    }
    Store &store() { return *m_store; }
    WriteView &open(int width, int height = 640)
    {
        view_ = std::make_unique<WriteView>(store());
        view_->resize(width, height);
        view_->show();
        return *view_;
    }
    void setSettings(const std::function<void(Settings &)> &change)
    {
        Settings settings = store().settings();
        change(settings);
        store().setSettings(settings);
    }
    // The page over chapter c1 alone, with scenes s1, s2, … of a few lines
    // each, in a window `height` tall: the caret at the start of s1 and the
    // page come to rest there.
    WriteView &openOnShortScenes(int scenes, int height)
    {
        store().edit([scenes](Project &p) {
            Chapter chapter = p.chapters.first();
            chapter.scenes.clear();
            for (int i = 1; i <= scenes; ++i) {
                Scene scene;
                scene.id = QStringLiteral("s%1").arg(i);
                scene.title = QStringLiteral("Scene %1").arg(i);
                scene.text = QStringLiteral("The tide came in over the flats and the gulls rose with it. ").repeated(5);
                chapter.scenes.append(scene);
            }
            p.chapters = {chapter};
        });
        setSettings([](Settings &s) {
            s.binder = true;
            s.inspector = true;
            s.ui.focusId = QStringLiteral("c1");
            s.ui.sid = QStringLiteral("s1");
        });
        WriteView &view = open(1400, height);
        QApplication::setActiveWindow(&view);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&view));
        auto *page = view.findChild<WriteManuscript *>();
        WriteController::shared().focus(QStringLiteral("s1"), WFocusAt::start(), true);
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return sceneWithTheCaret() == QStringLiteral("s1") && page && !page->arriving(); }, 5000));
        return view;
    }
    // The scene whose editor holds the keyboard.
    static QString sceneWithTheCaret()
    {
        for (QWidget *w = QApplication::focusWidget(); w; w = w->parentWidget())
            if (auto *block = qobject_cast<SceneBlock *>(w))
                return block->sceneId();
        return {};
    }
    WriteBar &bar() { return *view_->surface()->writeBar(); }
    QAbstractButton *barButton(const char *name)
    {
        return qobject_cast<QAbstractButton *>(bar().control(QString::fromLatin1(name)));
    }

    std::unique_ptr<WriteView> view_;
};

TEST_F(WriteViewTest, LayoutTableHolds)
{
    struct Case
    {
        int width;
        bool binder, inspector;
        int binderWidth;  // 0: no column
        int pageWidth;
        int inspectorLeft; // -1: none
    };
    const Case cases[] = {
        {721, true, true, 257, 464, 257 + 464 - 291},  // floating over the page's trailing edge
        {987, true, true, 257, 730, 257 + 730 - 291},
        {988, true, true, 257, 440, 257 + 440},        // docked
        {730, false, true, 0, 730, 730 - 291},
        {731, false, true, 0, 440, 440},
        {1000, true, false, 257, 743, -1},
        {700, true, true, 0, 700, -1},                 // compact: panels only on request
    };
    for (const Case &c : cases) {
        setSettings([&](Settings &s) {
            s.binder = c.binder;
            s.inspector = c.inspector;
        });
        WriteView &view = open(c.width);
        EXPECT_EQ(view.binderColumn() ? view.binderColumn()->width() : 0, c.binderWidth) << c.width;
        EXPECT_EQ(view.surface()->geometry(), QRect(c.binderWidth, 0, c.pageWidth, 640)) << c.width;
        if (c.inspectorLeft < 0) {
            EXPECT_FALSE(view.inspector()) << c.width;
        } else {
            ASSERT_TRUE(view.inspector()) << c.width;
            EXPECT_EQ(view.inspector()->geometry(), QRect(c.inspectorLeft, 0, 291, 640)) << c.width;
        }
    }
}

TEST_F(WriteViewTest, FocusModeHidesEveryColumnAndShowsTheHint)
{
    setSettings([](Settings &s) { s.inspector = true; });
    WriteView &view = open(1400);
    WriteController::shared().setZen(true);
    EXPECT_FALSE(view.binderColumn());
    EXPECT_FALSE(view.inspector());
    // The page slides to the full width.
    QTRY_COMPARE_WITH_TIMEOUT(view.surface()->geometry(), QRect(0, 0, 1400, 640), 1000);
    EXPECT_TRUE(view.surface()->focusHint()->isVisible());
    EXPECT_EQ(static_cast<FocusHint *>(view.surface()->focusHint())->text(), QStringLiteral("Focus mode \u00B7 press Esc to return"));
    WriteController::shared().escape();
    EXPECT_FALSE(store().zen());
    ASSERT_TRUE(view.binderColumn());
    QTRY_COMPARE_WITH_TIMEOUT(view.binderColumn()->geometry(), QRect(0, 0, 257, 640), 1000);
    EXPECT_FALSE(view.surface()->focusHint()->isVisible());
}

// Closing the window in focus mode ends focus mode as the page goes, and the
// page, half taken apart by then, is not laid out again for it.
TEST_F(WriteViewTest, ClosingTheWindowInFocusModeEndsItWithoutLayingOutThePageAgain)
{
    auto window = std::make_unique<QWidget>();
    auto *view = new WriteView(store(), window.get());
    view->resize(1400, 640);
    window->show();
    WriteController::shared().setZen(true);
    ASSERT_TRUE(store().zen());
    window.reset();
    EXPECT_FALSE(store().zen());
}

// How far the most different pixel of each writing bar stands from the
// colour at its corner: 0 for a bar that shows nothing.
QMap<QString, int> barInk(QWidget &view)
{
    const QImage shown = view.grab().toImage();
    QMap<QString, int> inks;
    for (const BarFrame *bar : view.findChildren<BarFrame *>()) {
        const QRect area(bar->mapTo(&view, QPoint()), bar->size());
        const QColor ground = shown.pixelColor(area.topLeft());
        int worst = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x) {
                const QColor c = shown.pixelColor(x, y);
                worst = std::max({worst, std::abs(c.red() - ground.red()), std::abs(c.green() - ground.green()),
                                  std::abs(c.blue() - ground.blue())});
            }
        inks[bar->objectName() + QStringLiteral(" at %1,%2").arg(area.x()).arg(area.y())] = worst;
    }
    return inks;
}

TEST_F(WriteViewTest, IdleFocusModeFadesTheBars)
{
    WriteView &view = open(1000);
    WriteController &hub = WriteController::shared();
    hub.setZen(true);
    EXPECT_FALSE(hub.idle());
    for (const auto &[bar, ink] : barInk(view).asKeyValueRange())
        EXPECT_GT(ink, 3) << qPrintable(bar) << " shows its tools while the writer is busy";
    QTRY_VERIFY_WITH_TIMEOUT(hub.idle(), WriteController::idleMs + 1000);
    EXPECT_FALSE(view.surface()->focusHint()->isVisible());
    // Faded out, the bars leave nothing behind: no separator, rule or glyph.
    QTRY_COMPARE_WITH_TIMEOUT(view.surface()->barOpacity(), 0.0, BarFrame::fadeMs + 1000);
    for (const auto &[bar, ink] : barInk(view).asKeyValueRange())
        EXPECT_LE(ink, 3) << qPrintable(bar);
    hub.poke();
    EXPECT_FALSE(hub.idle());
    EXPECT_DOUBLE_EQ(view.surface()->barOpacity(), 1);
    hub.setZen(false);
}

TEST_F(WriteViewTest, CompactPanelsOpenOneAtATimeAndTheScrimClosesThem)
{
    WriteView &view = open(700);
    WriteController &hub = WriteController::shared();
    barButton("binder")->click();
    EXPECT_TRUE(hub.overlayBinder());
    ASSERT_TRUE(view.panel());
    EXPECT_EQ(view.panel()->geometry(), QRect(0, 0, 290, 640));
    EXPECT_TRUE(store().settings().binder); // the setting is left alone
    barButton("inspector")->click();
    EXPECT_FALSE(hub.overlayBinder());
    ASSERT_TRUE(view.panel());
    EXPECT_EQ(view.panel()->geometry(), QRect(400, 0, 300, 640));
    // Widened, the panel goes but its flag stays; narrowed again it is back.
    view.resize(1000, 640);
    EXPECT_FALSE(view.panel());
    EXPECT_TRUE(hub.overlayInspector());
    view.resize(700, 640);
    ASSERT_TRUE(view.panel());
    QTest::mouseClick(view.scrim(), Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_FALSE(hub.overlayInspector());
    EXPECT_FALSE(view.panel());
}

TEST_F(WriteViewTest, EmptyStates)
{
    // A novel without chapters: the card, no format bar, and its button adds one.
    store().open(store().library().projects[1], AppView::write);
    WriteView &view = open(1000);
    EXPECT_EQ(view.surface()->pageKind(), QStringLiteral("empty"));
    EXPECT_FALSE(view.surface()->formatBar()->isVisible());
    auto *card = view.surface()->pageContent()->findChild<QWidget *>(QStringLiteral("emptyCard"));
    ASSERT_TRUE(card);
    EXPECT_LE(card->width(), 420);
    EXPECT_TRUE(card->findChild<QLabel *>()->text() == QStringLiteral("There's nothing to write in yet."));
    auto *add = card->findChild<QAbstractButton *>(QStringLiteral("addChapter"));
    ASSERT_TRUE(add);
    EXPECT_EQ(add->text(), QStringLiteral("Add a chapter"));
    add->click();
    EXPECT_EQ(store().currentProject()->chapters.size(), 1);
    EXPECT_EQ(view.surface()->pageKind(), QStringLiteral("manuscript"));
    EXPECT_TRUE(view.surface()->formatBar()->isVisible());

    // Typewriter mode: no format bar; without a selected scene, the hint to pick one.
    setSettings([](Settings &s) { s.editorMode = QStringLiteral("typewriter"); });
    EXPECT_EQ(view.surface()->pageKind(), QStringLiteral("typewriter"));
    EXPECT_FALSE(view.surface()->formatBar()->isVisible());
    setSettings([](Settings &s) { s.ui.sid.reset(); });
    EXPECT_EQ(view.surface()->pageKind(), QStringLiteral("pick"));
    EXPECT_EQ(qobject_cast<QLabel *>(view.surface()->pageContent())->text(),
              QStringLiteral("Click a scene in the binder to start typing."));

    // No current novel at all.
    setSettings([](Settings &s) { s.ui.pid.reset(); });
    EXPECT_TRUE(view.noNovel()->isVisible());
    EXPECT_EQ(view.noNovel()->text(), QStringLiteral("Open a novel from the Library first."));
    EXPECT_FALSE(view.surface()->isVisible());
}

TEST_F(WriteViewTest, HungryLineOncePerLaunchAfterTheDelay)
{
    WriteController &hub = WriteController::shared();
    hub.setSaidHungry(false);
    ASSERT_EQ(store().mood(), QStringLiteral("hungry"));
    QSignalSpy said(&hub, &WriteController::companionSays);
    QElapsedTimer clock;
    clock.start();
    qint64 saidAt = -1;
    QObject watch;
    QObject::connect(&hub, &WriteController::companionSays, &watch, [&] { saidAt = clock.elapsed(); });
    open(1000);
    EXPECT_TRUE(hub.saidHungry());
    QTRY_COMPARE_WITH_TIMEOUT(said.count(), 1, WriteView::hungryDelayMs + 5000);
    // Not before the delay; a coarse timer may fire up to 5% early.
    EXPECT_GE(saidAt, WriteView::hungryDelayMs * 95 / 100);
    EXPECT_EQ(said.first().at(0).toString(), QStringLiteral("I'm hungry. Feed me some words?"));
    EXPECT_EQ(said.first().at(1).toInt(), 4200);
    // Shown again in the same launch: nothing more is said.
    open(1000);
    ASSERT_TRUE(test::runPast(WriteView::hungryDelayMs)) << "past the delay";
    EXPECT_EQ(said.count(), 1);
}

TEST_F(WriteViewTest, NotHungryAtFirstMeansNeverInThatLaunch)
{
    WriteController &hub = WriteController::shared();
    hub.setSaidHungry(false);
    setSettings([](Settings &s) { s.dailyGoal = 2; });
    store().setSceneText(QStringLiteral("s1"), AttributedText(QStringLiteral("some words here")), false);
    ASSERT_NE(store().mood(), QStringLiteral("hungry"));
    QSignalSpy said(&hub, &WriteController::companionSays);
    open(1000);
    EXPECT_TRUE(hub.saidHungry());
    ASSERT_TRUE(test::runPast(WriteView::hungryDelayMs)) << "past the delay";
    EXPECT_EQ(said.count(), 0);
}

TEST_F(WriteViewTest, ShapeChangesRepairTheFocus)
{
    open(1000);
    setSettings([](Settings &s) { s.ui.focusId = QStringLiteral("s2"); });
    store().writeNewChapter();
    const QString added = store().currentProject()->chapters.last().id;
    EXPECT_EQ(store().settings().ui.focusId, added);
    // Deleting the focused chapter moves the focus to a chapter that exists.
    store().writeDelete(added);
    EXPECT_EQ(store().settings().ui.focusId, QStringLiteral("c1"));
}

// The binder answers the keys of a tree: the arrows walk its rows and fold a
// chapter while the keyboard stays there; Return opens the scene in its editor.
TEST_F(WriteViewTest, TheBinderWalksLikeATree)
{
    WriteView &view = open(1400);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    view.activateWindow();
    auto *binder = view.findChild<WriteBinder *>();
    ASSERT_NE(binder, nullptr);
    BinderList *list = binder->list();
    list->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(QTest::qWaitFor([&] { return list->hasFocus(); }, 2000));
    const auto press = [&](Qt::Key key) {
        // Where the keyboard is, as a writer's key press would go.
        QWidget *focused = QApplication::focusWidget();
        QTest::keyClick(focused ? focused : list, key);
        QTest::qWait(50); // whatever the key set going on the next turns
    };
    const auto rows = [&] {
        QStringList ids;
        for (const BinderRow &row : binder->rows())
            ids << row.id;
        return ids.join(' ');
    };
    ASSERT_EQ(rows(), "__book c1 s1 s2");
    const struct
    {
        Qt::Key key;
        QString focus;
        QString shown;
        QString rows;
    } steps[] = {
        {Qt::Key_Up, "__book", "s1", "__book c1 s1 s2"},
        {Qt::Key_Down, "c1", "s1", "__book c1 s1 s2"},
        {Qt::Key_Down, "s1", "s1", "__book c1 s1 s2"},
        {Qt::Key_Down, "s2", "s2", "__book c1 s1 s2"},
        {Qt::Key_Down, "s2", "s2", "__book c1 s1 s2"},
        {Qt::Key_Up, "s1", "s1", "__book c1 s1 s2"},
        {Qt::Key_Up, "c1", "s1", "__book c1 s1 s2"},
        {Qt::Key_Left, "c1", "s1", "__book c1"},
        {Qt::Key_Left, "c1", "s1", "__book c1"},
        {Qt::Key_Right, "c1", "s1", "__book c1 s1 s2"},
        {Qt::Key_Down, "s1", "s1", "__book c1 s1 s2"},
    };
    store().setUI([](UIState &ui) { ui.focusId = QStringLiteral("c1"); });
    for (const auto &step : steps) {
        press(step.key);
        SCOPED_TRACE(qPrintable(step.focus));
        EXPECT_EQ(store().settings().ui.focusId, step.focus);
        EXPECT_EQ(store().settings().ui.sid, step.shown);
        EXPECT_EQ(rows(), step.rows);
        EXPECT_TRUE(list->hasFocus()) << "the keyboard stays in the binder";
    }
    press(Qt::Key_Return);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !list->hasFocus() && QApplication::focusWidget(); }, 2000));
    EXPECT_TRUE(view.isAncestorOf(QApplication::focusWidget()));
    EXPECT_EQ(WriteController::shared().lastActive(), "s1") << "the scene's editor has the keyboard";
    EXPECT_EQ(binder->renaming(), std::nullopt) << "F2 renames, not Return";
}

TEST_F(WriteViewTest, BarTogglesChangeTheSettings)
{
    open(1000);
    struct Case
    {
        const char *button;
        std::function<bool(const Settings &)> read;
        const char *toast;
    };
    const Case cases[] = {
        {"binder", [](const Settings &s) { return s.binder; }, nullptr},
        {"inspector", [](const Settings &s) { return s.inspector; }, nullptr},
        {"sound", [](const Settings &s) { return s.sound; }, "Sounds off"},
        {"sound", [](const Settings &s) { return s.sound; }, "Typewriter sounds on"},
        {"scrolling", [](const Settings &s) { return s.typewriter; }, "Typewriter scrolling off"},
    };
    for (const Case &c : cases) {
        const bool before = c.read(store().settings());
        barButton(c.button)->click();
        EXPECT_NE(c.read(store().settings()), before) << c.button;
        EXPECT_TRUE(store().isDirty());
        EXPECT_EQ(static_cast<ScrIconButton *>(barButton(c.button))->isOn(), !before) << c.button;
        if (c.toast) {
            ASSERT_TRUE(store().toast());
            EXPECT_EQ(store().toast()->text, QString::fromLatin1(c.toast));
        }
    }
}

// Whether a control shows whole: shown, and cut off by none of the widgets
// that hold it.
bool shownWhole(const QWidget *control)
{
    if (!control->isVisible())
        return false;
    const QWidget *window = control->window();
    const QRect whole(control->mapTo(window, QPoint()), control->size());
    for (const QWidget *up = control->parentWidget(); up; up = up->isWindow() ? nullptr : up->parentWidget())
        if (!QRect(up->mapTo(window, QPoint()), up->size()).contains(whole))
            return false;
    return true;
}

// The bars of controls in rooms narrower than their rows: the write bar and
// the format bar on a page beside a docked binder and inspector (some 440
// wide), the two prize strips in the typewriter pane of a narrow sheet, with
// every prize won so that each tile takes the focus.
class BarStripsTest : public WriteViewTest
{
protected:
    struct Bar
    {
        QString name;
        QList<QWidget *> controls; // in the order of the row
    };

    QList<Bar> narrowBars()
    {
        setSettings([](Settings &s) {
            s.binder = true;
            s.inspector = true;
            for (const char *prize : {"thousand", "streak7", "streak30", "k100", "clack", "hatched", "marathon",
                                      "theEnd"})
                s.stats.unlocked.insert(QString::fromLatin1(prize), 1);
        });
        WriteView &view = open(1000);
        pane_.reset(backdrop());
        auto *layout = new QVBoxLayout(pane_.get());
        layout->setContentsMargins(24, 24, 24, 24);
        auto *section = new TypewriterSettingsSection(store());
        layout->addWidget(section);
        pane_->resize(560, layout->totalHeightForWidth(560));
        pane_->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&view));
        EXPECT_TRUE(QTest::qWaitForWindowExposed(pane_.get()));

        Bar writeBar{QStringLiteral("write bar"), {}};
        for (const char *name : {"binder", "mode", "previous", "scopeMenu", "next", "split", "sensory", "sound",
                                 "scrolling", "inspector", "focus"})
            writeBar.controls << bar().control(QString::fromLatin1(name));
        Bar formatBar{QStringLiteral("format bar"), {}};
        auto *format = view.findChild<WriteFormatBar *>();
        for (const char *help : {"Undo (Ctrl+Z)", "Redo (Ctrl+Shift+Z)", "Paragraph style", "Bold (Ctrl+B)",
                                 "Italic (Ctrl+I)", "Underline (Ctrl+U)", "Strikethrough (Ctrl+Shift+X)",
                                 "Superscript", "Subscript", "Text color", "Highlight", "Bulleted list",
                                 "Numbered list", "Decrease indent", "Increase indent", "Align left", "Center",
                                 "Align right", "Justify", "Insert a scene break (* * *)", "Clear formatting"})
            formatBar.controls << format->button(QString::fromUtf8(help));
        Bar finishes{QStringLiteral("finishes"), {}};
        for (KRSwatch *tile : section->prizeGrid()->finishTiles())
            finishes.controls << tile;
        Bar papers{QStringLiteral("papers"), {}};
        for (KRSwatch *tile : section->prizeGrid()->paperTiles())
            papers.controls << tile;
        const QList<Bar> bars{writeBar, formatBar, finishes, papers};
        for (const Bar &b : bars)
            EXPECT_FALSE(b.controls.contains(nullptr)) << b.name.toStdString();
        return bars;
    }

    void TearDown() override
    {
        pane_.reset();
        WriteViewTest::TearDown();
    }

    std::unique_ptr<QWidget> pane_;
};

// No control is hidden, wrapped or shrunk: each bar is one row of every
// control at its full size, the last of them beyond the edge.
TEST_F(BarStripsTest, EveryControlStandsInOneRowAtItsFullSize)
{
    for (const Bar &b : narrowBars()) {
        SCOPED_TRACE(b.name.toStdString());
        const QWidget *window = b.controls.first()->window();
        const int middle = b.controls.first()->mapTo(window, b.controls.first()->rect().center()).y();
        int edge = std::numeric_limits<int>::min();
        for (const QWidget *control : b.controls) {
            const QString name = control->toolTip();
            EXPECT_TRUE(control->isVisible()) << name.toStdString();
            const QRect at(control->mapTo(window, QPoint()), control->size());
            EXPECT_NEAR(at.center().y(), middle, 1) << name.toStdString() << " stands in another row";
            EXPECT_GE(at.left(), edge) << name.toStdString() << " is out of order or covers its neighbour";
            EXPECT_GE(control->width(), control->sizeHint().width()) << name.toStdString() << " is squeezed";
            edge = at.right() + 1;
        }
        EXPECT_FALSE(shownWhole(b.controls.last())) << "the row runs past the edge";
    }
}

// The wheel over a bar, as a mouse and as a touchpad turn it, reaches the
// control under the pointer and scrolls the row sideways until its far end
// shows, and back; at the start the turn goes on to what holds the bar.
TEST_F(BarStripsTest, TheWheelOverABarScrollsItSideways)
{
    const struct
    {
        const char *device;
        QPoint pixels;
        QPoint angle;
    } turns[] = {
        {"mouse wheel", {}, {0, -120}},
        {"touchpad", {-24, 0}, {-72, 0}},
    };
    for (const Bar &b : narrowBars()) {
        for (const auto &t : turns) {
            SCOPED_TRACE(b.name.toStdString() + ", " + t.device);
            QWidget *first = b.controls.first();
            QWidget *last = b.controls.last();
            QWidget *window = first->window();
            ASSERT_TRUE(shownWhole(first));
            ASSERT_FALSE(shownWhole(last));
            const QPoint at = first->mapTo(window, first->rect().center());
            const auto turn = [&](int sign) {
                QWidget *under = window->childAt(at);
                if (!under)
                    return false;
                QWheelEvent wheel(under->mapFrom(window, at), window->mapToGlobal(at), sign * t.pixels,
                                  sign * t.angle, Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
                QApplication::sendEvent(under, &wheel);
                return wheel.isAccepted();
            };
            EXPECT_TRUE(b.controls.contains(window->childAt(at))) << "the pointer rests on a control";
            for (int i = 0; i < 100 && !shownWhole(last); ++i)
                turn(1);
            EXPECT_TRUE(shownWhole(last)) << "the far end comes into view";
            for (int i = 0; i < 100 && !shownWhole(first); ++i)
                turn(-1);
            EXPECT_TRUE(shownWhole(first)) << "and the start again";
            EXPECT_FALSE(turn(-1)) << "at the start the turn is left to what holds the bar";
        }
    }
}

// Tab walks a bar control by control, and each one that takes the focus
// scrolls into view, the far end included; Shift+Tab walks back to the start.
TEST_F(BarStripsTest, AControlTakingTheFocusScrollsIntoView)
{
    for (const Bar &b : narrowBars()) {
        SCOPED_TRACE(b.name.toStdString());
        QList<QWidget *> reachable;
        for (QWidget *control : b.controls)
            if ((control->focusPolicy() & Qt::TabFocus) && control->isEnabled())
                reachable << control;
        ASSERT_GE(reachable.size(), 2);
        QWidget *window = reachable.first()->window();
        QApplication::setActiveWindow(window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        reachable.first()->setFocus(Qt::TabFocusReason);
        ASSERT_FALSE(shownWhole(reachable.last()));
        for (const auto &[key, target] : {std::pair{Qt::Key_Tab, reachable.last()},
                                          std::pair{Qt::Key_Backtab, reachable.first()}}) {
            for (int i = 0; i < 60 && QApplication::focusWidget() && QApplication::focusWidget() != target; ++i) {
                QTest::keyClick(QApplication::focusWidget(), key);
                if (reachable.contains(QApplication::focusWidget()))
                    EXPECT_TRUE(shownWhole(QApplication::focusWidget()))
                        << QApplication::focusWidget()->toolTip().toStdString();
            }
            EXPECT_EQ(QApplication::focusWidget(), target);
        }
    }
}

// In typewriter mode the dock moves to a top corner; there it keeps below the
// caption that names the scene, tucked or open, on a small screen and a large.
TEST_F(WriteViewTest, TheCounterDockKeepsOffTheTypewriterCaption)
{
    for (const bool tucked : {true, false}) {
        setSettings([&](Settings &s) {
            s.editorMode = QStringLiteral("typewriter");
            s.counter.pos = QStringLiteral("br");
            s.counter.extra[QStringLiteral("tucked")] = tucked;
        });
        for (const QSize size : {QSize(1024, 700), QSize(1400, 900)}) {
            SCOPED_TRACE(QStringLiteral("%1 wide, tucked %2").arg(size.width()).arg(tucked).toStdString());
            WriteView &view = open(size.width(), size.height());
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
            QWidget *stage = view.surface()->pageContent();
            ASSERT_EQ(stage->objectName(), QStringLiteral("typewriterSurface"));
            const int caption = stage->property("captionHeight").toInt();
            ASSERT_GT(caption, 8);
            auto *dock = view.findChild<QWidget *>(QStringLiteral("counterDock"));
            ASSERT_TRUE(dock);
            const int captionBottom = stage->mapTo(&view, QPoint(0, caption)).y();
            for (const char *name : {"counterPill", "counterCard", "companionView"}) {
                auto *part = dock->findChild<QWidget *>(QString::fromLatin1(name));
                if (part && part->isVisible())
                    EXPECT_GE(part->mapTo(&view, QPoint()).y(), captionBottom) << name;
            }
            for (const LookCase &look : bothLooks) {
                ThemeContext::shared().setTheme(Theme::resolve(QString::fromLatin1(look.look), false));
                saveScreenshot(&view, QStringLiteral("write_typewriter_dock_%1_%2_%3")
                                          .arg(size.width())
                                          .arg(tucked ? QStringLiteral("pill") : QStringLiteral("card"),
                                               QString::fromLatin1(look.name)),
                               writePageAllowances());
            }
            ThemeContext::shared().setTheme(Theme::light());
        }
    }
}

// A page opened with the dock tucked away shows the pill alone: no shadow
// stays behind of the card or the buttons the pill stands for.
TEST_F(WriteViewTest, ATuckedDockCastsNoShadowOfItsHiddenParts)
{
    for (const QString mode : {QStringLiteral("editor"), QStringLiteral("typewriter")}) {
        SCOPED_TRACE(mode.toStdString());
        setSettings([&](Settings &s) {
            s.editorMode = mode;
            s.counter.extra[QStringLiteral("tucked")] = true;
        });
        WriteView &view = open(1024, 700);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
        auto *content = view.findChild<QWidget *>(QStringLiteral("counterDockContent"));
        ASSERT_TRUE(content);
        QList<QRect> shown, shadows;
        for (QWidget *part : content->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
            if (!part->isVisible())
                continue;
            (qobject_cast<SoftShadow *>(part) ? shadows : shown) << part->geometry();
        }
        ASSERT_FALSE(shown.isEmpty());
        for (const QRect &shadow : std::as_const(shadows)) {
            EXPECT_TRUE(std::any_of(shown.cbegin(), shown.cend(), [&](const QRect &part) { return shadow.contains(part); }))
                << "a shadow " << shadow.width() << "x" << shadow.height() << " at (" << shadow.x() << "," << shadow.y()
                << ") under nothing shown";
        }
    }
}

// Return on a scene in the binder gives its text the keyboard, and the ring
// that shows where the keyboard went: it sits in the page's margin, clear of
// the letters, and under the counter dock floating over the page.
TEST_F(WriteViewTest, TheTextsFocusRingSitsInThePageMarginUnderTheDock)
{
    KeyboardFocus::install();
    for (const QSize size : {QSize(1024, 700), QSize(1400, 900)}) {
        SCOPED_TRACE(size.width());
        WriteView &view = open(size.width(), size.height());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
        view.activateWindow();
        BinderList *list = view.findChild<WriteBinder *>()->list();
        list->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(QTest::qWaitFor([&] { return list->hasFocus(); }, 2000));
        store().setUI([](UIState &ui) { ui.focusId = QStringLiteral("s2"); });
        QTest::keyClick(list, Qt::Key_Return);
        const auto onText = [] {
            QWidget *target = KeyboardFocus::ringTarget();
            return target && target->objectName() == QLatin1String("sceneTextView");
        };
        ASSERT_TRUE(QTest::qWaitFor(onText, 2000));
        QWidget *text = KeyboardFocus::ringTarget();
        QWidget *ring = KeyboardFocus::ring();
        const QRect ringRect(ring->mapTo(&view, QPoint()), ring->size());
        const QRect textRect(text->mapTo(&view, QPoint()), text->size());
        const int clear = 4 + KeyboardFocus::ringWidth;
        EXPECT_TRUE(ringRect.contains(textRect.adjusted(-clear, -clear, clear, clear)))
            << "the ring keeps off the letters";
        auto *dock = view.findChild<QWidget *>(QStringLiteral("counterDock"));
        ASSERT_TRUE(dock);
        EXPECT_TRUE(view.surface()->pageContent()->isAncestorOf(ring)) << "the ring lies in the page, under its dock";
        saveScreenshot(&view, QStringLiteral("write_page_text_focus_%1").arg(size.width()), writePageAllowances());
    }
}

TEST_F(WriteViewTest, TextSizeStaysWithinItsRange)
{
    open(1000);
    const std::tuple<qint64, const char *, qint64> cases[] = {
        {32, "larger", 32}, {31, "larger", 32}, {13, "smaller", 13}, {40, "smaller", 32}, {5, "larger", 13}};
    for (const auto &[from, button, to] : cases) {
        setSettings([from = from](Settings &s) { s.fontSize = from; });
        store().flush();
        barButton(button)->click();
        EXPECT_EQ(store().settings().fontSize, to) << from << button;
        EXPECT_TRUE(store().isDirty()) << "a press always saves";
    }
}

TEST_F(WriteViewTest, EditorModeSwitch)
{
    open(1000);
    QStringList struck;
    const QMetaObject::Connection watch = QObject::connect(
        &TypeSounds::shared(), &TypeSounds::fired, [&struck](const QString &, const QString &name) { struck << name; });
    WSeg *mode = bar().modeSwitch();
    store().flush();
    // Picking the mode already chosen neither flushes nor saves.
    QSignalSpy flushes(&WriteController::shared(), &WriteController::flushAllRequested);
    QTest::mouseClick(mode, Qt::LeftButton, {}, mode->segmentRects()[0].center());
    EXPECT_EQ(flushes.count(), 0);
    EXPECT_FALSE(store().isDirty());
    QTest::mouseClick(mode, Qt::LeftButton, {}, mode->segmentRects()[1].center());
    EXPECT_EQ(flushes.count(), 1);
    EXPECT_EQ(store().settings().editorMode, QStringLiteral("typewriter"));
    QTRY_COMPARE_WITH_TIMEOUT(struck, QStringList{QStringLiteral("ret5@0.6")}, 1000);
    // The chooser names the machine; an id the catalogue lacks reads as its first choice.
    setSettings([](Settings &s) { s.kr.model = QStringLiteral("hermes3000"); });
    EXPECT_EQ(barButton("chooser")->text(), KRModel::get(QStringLiteral("hermes3000")).name);
    EXPECT_NE(barButton("chooser")->text(), QStringLiteral("hermes3000"));
    setSettings([](Settings &s) { s.kr.model = QStringLiteral("no-such-machine"); });
    EXPECT_EQ(barButton("chooser")->text(), KRModel::get(QStringLiteral("royalqdl")).name);
    // In typewriter mode the hands bring the keyboard along; the keyboard goes alone.
    setSettings([](Settings &s) { s.kr.keys = false; s.kr.hands = false; });
    barButton("hands")->click();
    EXPECT_TRUE(store().settings().kr.hands && store().settings().kr.keys);
    barButton("keys")->click();
    EXPECT_TRUE(store().settings().kr.hands);
    EXPECT_FALSE(store().settings().kr.keys);
    EXPECT_FALSE(barButton("split")->isVisible());
    EXPECT_FALSE(barButton("scrolling")->isVisible());
    QObject::disconnect(watch);
}

TEST_F(WriteViewTest, ScopePickerSetsTheScope)
{
    // With the binder docked, 1400 leaves the page 1143 wide and 1000 leaves 743.
    WriteView &view = open(1400);
    WSeg *scope = bar().scopeSeg();
    ASSERT_TRUE(scope->isVisible());
    EXPECT_FALSE(bar().scopeMenu()->isVisible());
    QTest::mouseClick(scope, Qt::LeftButton, {}, scope->segmentRects()[0].center());
    EXPECT_EQ(store().settings().ui.focusId, QStringLiteral("s1"));
    EXPECT_EQ(scope->selected(), QStringLiteral("scene"));
    view.resize(1000, 640);
    EXPECT_TRUE(bar().scopeMenu()->isVisible());
    EXPECT_EQ(bar().scopeMenu()->face(), QStringLiteral("Scene"));
    std::unique_ptr<QMenu> menu(bar().scopeMenu()->buildMenu());
    menu->actions().last()->trigger();
    EXPECT_EQ(store().settings().ui.focusId, QStringLiteral("__book"));
}

TEST_F(WriteViewTest, CountLineAndBreadcrumb)
{
    open(1400);
    setSettings([](Settings &s) { s.ui.sid = QStringLiteral("s2"); s.ui.focusId = QStringLiteral("c1"); });
    EXPECT_TRUE(bar().countLine()->isVisible());
    EXPECT_EQ(bar().countLine()->text().contains(QStringLiteral("3</b> scene")), true);
    EXPECT_EQ(WriteBarModel::plain(bar().model().count), QStringLiteral("3 scene \u00B7 3 chapter \u00B7 session +0"));
    EXPECT_EQ(bar().breadcrumb()->text(), QStringLiteral("Chapter 1: C \u203A Untitled scene"));
}

// Page Down walks a chapter of short scenes, from one into the next: each
// scene the caret comes into is the current one wherever the page shows it
// (its row in the binder, its title on the page, the bar's crumb and the
// inspector), and the scene it left is marked no longer.
TEST_F(WriteViewTest, PageDownMarksEachSceneItEntersAsTheCurrentOne)
{
    constexpr int scenes = 12;
    WriteView &view = openOnShortScenes(scenes, 640);
    auto *page = view.findChild<WriteManuscript *>();
    auto *binder = view.findChild<WriteBinder *>();
    ASSERT_TRUE(page && binder);
    ASSERT_EQ(sceneWithTheCaret(), QStringLiteral("s1"));

    // A title drawn in the accent colour, not in the muted one: of the two,
    // only the accent is far redder than blue.
    const Theme &theme = ThemeContext::current();
    ASSERT_GT(theme.accent.red() - theme.accent.blue(), 90);
    ASSERT_LT(theme.muted.red() - theme.muted.blue(), 60);
    const auto inAccent = [](QWidget *widget) {
        const QImage image = grabbed(widget);
        int reddest = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                reddest = std::max(reddest, c.red() - c.blue());
            }
        return reddest > 90;
    };
    const auto marked = [&](const QString &id) {
        QStringList where;
        const QRect row = binder->list()->highlightRect(id);
        if (!row.isNull() && near(pixel(grabbed(binder->list()), {row.left() + 1, row.center().y()}), theme.accent, 8))
            where << QStringLiteral("binder");
        if (SceneBlock *block = page->sceneBlock(id); block && inAccent(block->titleRow()->field()))
            where << QStringLiteral("title");
        const QString title = store().currentProject()->scene(id)->title;
        if (bar().breadcrumb()->text().endsWith(title))
            where << QStringLiteral("bar");
        if (const auto *place = view.findChild<QLabel *>(QStringLiteral("inspectorPlace"));
            place && place->isVisible() && place->text().section(QLatin1Char('\n'), 0, 0).endsWith(title))
            where << QStringLiteral("inspector");
        return where.join(QLatin1Char(' ')).toStdString();
    };
    const std::string everywhere = "binder title bar inspector";
    EXPECT_EQ(marked(QStringLiteral("s1")), everywhere);

    QStringList visited{QStringLiteral("s1")};
    for (int step = 0; step < 3 * scenes && visited.size() < 4; ++step) {
        const QString left = sceneWithTheCaret();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageDown);
        QTest::qWait(WriteManuscript::scrollMs + 100);
        const QString now = sceneWithTheCaret();
        ASSERT_FALSE(now.isEmpty()) << "the keyboard stays in a scene";
        if (now == left)
            continue;
        visited << now;
        EXPECT_EQ(store().currentSceneID(), now);
        EXPECT_EQ(marked(now), everywhere) << now.toStdString();
        EXPECT_EQ(marked(left), "") << left.toStdString();
    }
    EXPECT_EQ(visited.size(), 4) << visited.join(QLatin1Char(' ')).toStdString();
}

// The caret walking into the next scene moves the binder's mark: the rows it
// leaves and reaches are drawn again, not the rest of the list.
TEST_F(WriteViewTest, PageDownRedrawsOnlyTheBinderRowsTheMarkMovesBetween)
{
    WriteView &view = openOnShortScenes(24, 900);
    BinderList *list = view.findChild<WriteBinder *>()->list();
    ASSERT_EQ(sceneWithTheCaret(), QStringLiteral("s1"));
    ASSERT_GT(list->visibleRegion().boundingRect().height(), list->rowRect(QStringLiteral("s1")).height() * 8)
        << "many rows in view";

    QRegion drawn;
    PaintWatch watch([&](const QRegion &region) { drawn += region; });
    list->installEventFilter(&watch);
    for (int press = 0; press < 4; ++press) {
        const QString left = store().currentSceneID().value_or(QString());
        // What was asked before the key is drawn before it.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
        drawn = QRegion();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageDown);
        ASSERT_TRUE(QTest::qWaitFor([&] { return store().currentSceneID() != left; }, 5000)) << "press " << press;
        const QString now = store().currentSceneID().value_or(QString());
        // The mark is drawn where it went: whatever else the binder redraws comes in the same paint.
        const QRect reached = list->rowRect(now);
        ASSERT_TRUE(QTest::qWaitFor([&] { return (QRegion(reached) - drawn).isEmpty(); }, 5000))
            << "press " << press;
        const QRegion changed = QRegion(list->rowRect(left)) + reached;
        EXPECT_TRUE((drawn - changed).isEmpty())
            << "press " << press << " from " << qPrintable(left) << " to " << qPrintable(now) << ": drew "
            << drawn.boundingRect().height() << " px of rows, the two rows are " << reached.height() << " px each";
    }
    list->removeEventFilter(&watch);
}

// The page at three widths in both looks, for the eye.
TEST_F(WriteViewTest, Screenshots)
{
    setSettings([](Settings &s) {
        s.inspector = true;
        s.ui.focusId = QStringLiteral("c1");
    });
    for (const LookCase &look : bothLooks) {
        ThemeContext::shared().setTheme(Theme::resolve(QString::fromLatin1(look.look), false));
        for (int width : {700, 1000, 1400}) {
            auto *window = backdrop();
            auto *view = new WriteView(store(), window);
            window->resize(width, 560);
            view->resize(width, 560);
            window->show();
            QTest::qWait(20);
            saveScreenshot(window, QStringLiteral("write_page_%1_%2").arg(width).arg(QString::fromLatin1(look.name)),
                           writePageAllowances());
            delete window;
        }
    }
    ThemeContext::shared().setTheme(Theme::light());
}

// The whole writing page as a writer first meets it: the example novel with
// the binder, the manuscript and the inspector side by side.
TEST_F(WriteViewTest, ExampleNovelScreenshots)
{
    useNewFolder();
    Store &example = start();
    ASSERT_FALSE(example.library().projects.isEmpty());
    example.open(example.library().projects.first(), AppView::write);
    Settings settings = example.settings();
    settings.binder = true;
    settings.inspector = true;
    example.setSettings(settings);
    for (const LookCase &look : bothLooks) {
        ThemeContext::shared().setTheme(Theme::resolve(QString::fromLatin1(look.look), false));
        auto *window = backdrop();
        auto *view = new WriteView(example, window);
        window->resize(1400, 860);
        view->resize(1400, 860);
        window->show();
        QTest::qWait(50);
        EXPECT_TRUE(view->isVisible());
        saveScreenshot(window, QStringLiteral("writing_page_example_%1").arg(QString::fromLatin1(look.name)),
                       writePageAllowances());
        delete window;
    }
    ThemeContext::shared().setTheme(Theme::light());
}


// Every count the writer sees follows the keys: the scene's count in the
// binder, its status there, the bar's count line and the inspector, in the
// editor and on the typewriter, through typing, deleting, undo, paste and a
// switch to another scene.
TEST_F(WriteViewTest, EveryCountFollowsTheKeys)
{
    for (const char *mode : {"editor", "typewriter"}) {
        SCOPED_TRACE(mode);
        const bool typewriter = mode == QLatin1String("typewriter");
        startOnSample(1000, QStringLiteral("write"));
        setSettings([&](Settings &s) {
            s.editorMode = QString::fromLatin1(mode);
            s.binder = true;
            s.inspector = true;
        });
        WriteView &view = open(1400, 900);
        QApplication::setActiveWindow(&view);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&view));
        auto *binder = view.findChild<WriteBinder *>();
        ASSERT_TRUE(binder);
        const auto typingTarget = [&] {
            QWidget *focus = QApplication::focusWidget();
            return focus && view.isAncestorOf(focus) && focus->inherits(typewriter ? "ink::KRKeyView" : "ink::KRTextView")
                       ? focus
                       : nullptr;
        };
        ASSERT_TRUE(QTest::qWaitFor([&] { return typingTarget() != nullptr; }, 10000));

        // Whether the counter card and the companion beside it show what the
        // library holds: the day's figure, the words per minute, the streak,
        // and the companion's mood, name and stage.
        const auto dockShows = [&] {
            const auto *card = view.findChild<WCounterCard *>();
            const auto *companion = view.findChild<CompanionView *>();
            const Settings &settings = store().settings();
            return card && card->metric() == store().writeCounterMetric() &&
                   card->accessibleName().contains(fmt(store().writeCounterMetric().v)) && companion &&
                   companion->canvas()->look().mood == store().mood() &&
                   companion->label() ==
                       Companion::displayName(settings) + QStringLiteral(", ") + Companion::stageName(settings);
        };
        // Whether the page shows the scene with these words and this status.
        const auto pageShows = [&](const QString &id, qint64 words, const QString &status) {
            const std::optional<BinderRow> row = binder->row(id);
            const auto *place = view.findChild<QLabel *>(QStringLiteral("inspectorPlace"));
            const QString wordsLine = QStringLiteral("%1 word%2").arg(words).arg(words == 1 ? "" : "s");
            return row && row->status == status && wWords(binder->project(), id) == words &&
                   WriteBarModel::plain(bar().model().count).startsWith(QStringLiteral("%1 scene").arg(words)) &&
                   place && place->text().endsWith(wordsLine) && dockShows();
        };
        // The page is told with the library, not later: after every notice
        // it shows what the library holds of the open scene.
        QStringList behind;
        QObject::connect(&store(), &Store::libraryChanged, &view, [&] {
            const QString id = store().settings().ui.sid.value_or(QString());
            const std::optional<Scene> stored = store().currentProject()->scene(id);
            if (stored && !pageShows(id, stored->words, stored->status))
                behind << QStringLiteral("%1 at %2 words").arg(id).arg(stored->words);
        });
        // Where the keyboard is and what the library holds, told when a wait runs out.
        const auto state = [&] {
            const auto named = [](const QObject *o) {
                return o ? QString::fromLatin1(o->metaObject()->className()) + QLatin1Char('#') + o->objectName()
                         : QStringLiteral("nothing");
            };
            const std::optional<Scene> s1 = store().currentProject()->scene(QStringLiteral("s1"));
            return QStringLiteral("keyboard at %1, active window %2, focus window %3, page active %4, open scene %5, "
                                  "s1 holds \"%6\"")
                .arg(named(QApplication::focusWidget()), named(QApplication::activeWindow()),
                     named(QGuiApplication::focusWindow()), view.isActiveWindow() ? "yes" : "no",
                     store().settings().ui.sid.value_or(QString()), s1 ? s1->text : QString())
                .toStdString();
        };
        const auto shows = [&](const QString &id, qint64 words, const QString &status) {
            return QTest::qWaitFor(
                [&] {
                    const std::optional<Scene> stored = store().currentProject()->scene(id);
                    return stored && stored->words == words && stored->status == status &&
                           pageShows(id, words, status);
                },
                10000);
        };

        QTest::keyClicks(typingTarget(), QStringLiteral("the harbour lamp "));
        EXPECT_TRUE(shows(QStringLiteral("s1"), 3, QStringLiteral("drafted"))) << state();
        for (int i = 0; i < 5; ++i)
            QTest::keyClick(typingTarget(), Qt::Key_Backspace);
        EXPECT_TRUE(shows(QStringLiteral("s1"), 2, QStringLiteral("drafted"))) << state();
        if (!typewriter) {
            QTest::keyClick(typingTarget(), Qt::Key_Z, Qt::ControlModifier);
            EXPECT_TRUE(shows(QStringLiteral("s1"), 3, QStringLiteral("drafted"))) << state();
            QTest::keyClick(typingTarget(), Qt::Key_End, Qt::ControlModifier);
            QApplication::clipboard()->setText(QStringLiteral(" she walked along"));
            QTest::keyClick(typingTarget(), Qt::Key_V, Qt::ControlModifier);
            EXPECT_TRUE(shows(QStringLiteral("s1"), 6, QStringLiteral("drafted"))) << state();
        }
        const qint64 first = store().currentProject()->scene(QStringLiteral("s1"))->words;

        // The other scene, picked in the binder, counts on from its own words.
        QTest::mouseClick(binder->list(), Qt::LeftButton, {},
                          binder->list()->highlightRect(QStringLiteral("s2")).center());
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                QWidget *target = typingTarget();
                return store().settings().ui.sid == QStringLiteral("s2") && target &&
                       (typewriter ||
                        static_cast<KRTextView *>(target)->toPlainText() == QStringLiteral("one two three"));
            },
            10000)) << state();
        if (!typewriter)
            static_cast<KRTextView *>(typingTarget())->moveCursor(QTextCursor::End);
        QTest::keyClicks(typingTarget(), QStringLiteral(" four five"));
        EXPECT_TRUE(shows(QStringLiteral("s2"), 5, QStringLiteral("revised"))) << state();
        EXPECT_EQ(store().currentProject()->scene(QStringLiteral("s1"))->words, first);
        EXPECT_EQ(wWords(binder->project(), QStringLiteral("s1")), first);
        EXPECT_TRUE(behind.isEmpty()) << behind.join(QStringLiteral(", ")).toStdString();
        view_.reset();
    }
}


// While the typewriter moves, a key's new count in the dock over the paper is
// painted with the stage's next frame, not in a repaint of its own between
// two frames (which repainted the paper, the hands and the whole dock again).
TEST_F(WriteViewTest, TheDockOverTheMovingTypewriterRepaintsWithItsFrames)
{
    setSettings([](Settings &s) {
        s.editorMode = QStringLiteral("typewriter");
        s.kr.hands = true;
        s.counter.pos = QStringLiteral("tr");
    });
    WriteView &view = open(1280, 800);
    QApplication::setActiveWindow(&view);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&view));
    ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::focusWidget() && QApplication::focusWidget()->inherits("ink::KRKeyView"); }, 10000));
    QWidget *keys = QApplication::focusWidget();
    auto *card = view.findChild<QWidget *>(QStringLiteral("counterCard"));
    ASSERT_TRUE(card && card->isVisible());
    QTest::keyClick(keys, 'a');
    QTest::qWait(100);

    // Whether a frame came since the last key; the card's paints that came
    // before it, and all of them.
    bool framedSinceKey = true;
    int paints = 0, betweenFrames = 0;
    QObject beat;
    FramePulse::shared().listen(&beat, [&] { framedSinceKey = true; });
    PaintWatch watch([&](const QRegion &) {
        ++paints;
        if (!framedSinceKey && KRFrameClock::shared().isRunning())
            ++betweenFrames;
    });
    card->installEventFilter(&watch);
    const QString typed = QStringLiteral("the lamp was lit ");
    for (const QChar c : typed) {
        // A frame's repaint still waiting (a busy machine) is the frame's, not the key's.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
        QTest::keyClick(keys, c.toLatin1());
        framedSinceKey = false;
        QTest::qWait(30);
    }
    card->removeEventFilter(&watch);
    FramePulse::shared().stop(&beat);
    EXPECT_GT(paints, 0);
    EXPECT_EQ(betweenFrames, 0) << paints << " paints";
}

} // namespace
} // namespace ink::test
