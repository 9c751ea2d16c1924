// What the number of scenes on the manuscript page costs the writer, each
// figure against the same work with one scene on the page, in paired rounds
// of one run: a key typed with the 2,000 scenes of a 200,000-word book in
// view, Page Down through a chapter of 200 short scenes, each step with what
// it sets going (the move into the scene it lands in, the editors of the
// scenes it brings near), and a resize of the window over that chapter.

#include "editor/kr_text_view.h"
#include "editor/scene_text_editor.h"
#include "editor/write_controller.h"
#include "model/w_scope.h"
#include "store/store.h"
#include "support/cpu_time.h"
#include "support/open_novel.h"
#include "support/paired_rounds.h"
#include "support/plain_scene.h"
#include "theme/bundled_fonts.h"
#include "write/scene_block.h"
#include "write/write_counter_dock.h"
#include "write/write_manuscript.h"

#include <QApplication>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>
#include <memory>
#include <optional>

using namespace ink;
using ink::bench::Side;

namespace {

// Chapters of scenes of 100 words in one paragraph.
QList<Chapter> chaptersOfShortScenes(int chapters, int scenesEach)
{
    QList<Chapter> out;
    for (int c = 0; c < chapters; ++c) {
        Chapter chapter;
        chapter.title = QStringLiteral("Chapter %1").arg(c + 1);
        for (int s = 0; s < scenesEach; ++s) {
            Scene scene = bench::plainScene(100);
            scene.id = uid();
            scene.title = QStringLiteral("Scene %1").arg(s + 1);
            chapter.scenes.append(scene);
        }
        out.append(chapter);
    }
    return out;
}

// A chapter of 200 short scenes, and after it one scene of the same paragraphs.
void shortScenesAndOneLong(Store &store)
{
    store.edit([](Project &p) {
        Chapter long_;
        long_.title = QStringLiteral("One long scene");
        long_.scenes = {bench::plainScene(200 * 100)};
        p.chapters = chaptersOfShortScenes(1, 200) << long_;
    });
}

std::unique_ptr<WriteManuscript> openPage(Store &store, const QString &target)
{
    auto page = std::make_unique<WriteManuscript>(store, *wScope(*store.currentProject(), target));
    page->resize(900, 800);
    page->show();
    QApplication::setActiveWindow(page.get());
    (void)QTest::qWaitForWindowExposed(page.get());
    QCoreApplication::processEvents();
    return page;
}

// The scene's editor on `page` with the keyboard, its caret at `offset`, in
// view. A scroll request reaches every page open on the scene: with
// `scrolled` false, an editor already made takes the caret without one, and
// the caret's own keeping brings it into view.
KRTextView *typeInto(WriteManuscript &page, const QString &sceneId, qint64 offset, bool scrolled = true)
{
    QApplication::setActiveWindow(&page);
    WriteController::shared().focus(sceneId, WFocusAt::at(offset), scrolled);
    QTest::qWait(WriteManuscript::scrollMs + 300);
    SceneBlock *block = page.sceneBlock(sceneId);
    SceneTextEditor *editor = block ? block->editor() : nullptr;
    return editor && editor->textView()->hasFocus() ? editor->textView() : nullptr;
}

// A key in a scene near the top of a book of 2,000 scenes shown whole,
// against the same key in a scene on a page of its own, each typed at the
// start of its scene. The book holds the single page's scene too: a scroll
// request for it would take the book to its end and make an editor there,
// which the focus then goes to, leaving the single page's caret wherever it
// was: its keys would not be the book's.
std::optional<double> keystrokeRatio(Store &store)
{
    store.edit([](Project &p) { p.chapters = chaptersOfShortScenes(200, 10); });
    const Project &project = *store.currentProject();
    const QString inBook = project.chapters[0].scenes[2].id;
    const QString alone = project.chapters.last().scenes.last().id;
    std::unique_ptr<WriteManuscript> book = openPage(store, wBookTarget);
    std::unique_ptr<WriteManuscript> single = openPage(store, alone);
    KRTextView *view = nullptr;
    const auto key = [&] {
        QTest::keyClick(view, Qt::Key_A);
        QCoreApplication::processEvents();
    };
    const auto into = [&](WriteManuscript &page, const QString &id) {
        return [&page, &view, id] { view = typeInto(page, id, 0, false); };
    };
    if (!(typeInto(*book, inBook, 0, false) && typeInto(*single, alone, 0, false)))
        return std::nullopt;
    return bench::pairedCpuMs(Side{key, into(*book, inBook)}, Side{key, into(*single, alone)}).ratio;
}

// Lets what a set-up set going run out (a long text laid out and checked for
// spelling, the editors of a new page), until a tenth of a second passes
// with next to no CPU spent: a slow machine, or one run under callgrind,
// would leave it to the steps timed after.
void settle()
{
    for (int i = 0; i < 200; ++i) {
        const double start = bench::cpuMs();
        QTest::qWait(100);
        if (bench::cpuMs() - start < 3)
            return;
    }
}

// Page Down steps through a chapter of 200 short scenes, against the same
// steps through one scene of the same paragraphs. One page at a time: each
// page publishes the order of its scenes, which the keys walk.
std::optional<double> pageDownRatio(Store &store)
{
    shortScenesAndOneLong(store);
    const Project &project = *store.currentProject();
    const Chapter &chapter = project.chapters.first();
    const Scene &scene = project.chapters.last().scenes.first();
    std::unique_ptr<WriteManuscript> page;
    bool failed = false;
    int round = 0;
    // Each round starts further down, so that the steps cross the whole chapter.
    const auto start = [&](bool scenes) {
        return [&, scenes] {
            const int at = round++ / 2 * 24;
            page.reset();
            page = openPage(store, scenes ? chapter.id : scene.id);
            const qint64 offset = scenes ? 0 : qint64(scene.text.size()) * at / 200;
            failed |= !typeInto(*page, scenes ? chapter.scenes[at].id : scene.id, offset);
            settle();
        };
    };
    const auto step = [] {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageDown);
        // What the step sets going after the key (editors made, a scroll) belongs to it.
        QTest::qWait(WriteManuscript::scrollMs + 50);
    };
    const double ratio = bench::pairedCpuMs(Side{step, start(true)}, Side{step, start(false)}, 8, 6).ratio;
    if (failed)
        return std::nullopt;
    return ratio;
}

// The window made taller and shorter by turns over a chapter of 200 short
// scenes, against the same over one scene of the same paragraphs, each page
// at its start with the counter dock over it, as the writing page lays it:
// what a resize costs, with its paint and what it sets going (the dock
// tucking into its pill in the short window and coming back in the tall).
std::optional<double> resizeRatio(Store &store)
{
    shortScenesAndOneLong(store);
    const Project &project = *store.currentProject();
    const Chapter &chapter = project.chapters.first();
    const Scene &scene = project.chapters.last().scenes.first();
    std::unique_ptr<WriteManuscript> scenes = openPage(store, chapter.id);
    std::unique_ptr<WriteManuscript> single = openPage(store, scene.id);
    if (!(typeInto(*scenes, chapter.scenes.first().id, 0) && typeInto(*single, scene.id, 0)))
        return std::nullopt;
    settle();
    const auto resizing = [&store](WriteManuscript &page) {
        auto *dock = new WriteCounterDock(store, false, &page);
        dock->setGeometry(page.rect());
        dock->show();
        return [&page, dock, wide = false]() mutable {
            wide = !wide;
            page.resize(1100, wide ? 860 : 500);
            dock->setGeometry(page.rect());
            QTest::qWait(600);
        };
    };
    const auto shown = [](WriteManuscript &page) {
        return [&page] {
            QApplication::setActiveWindow(&page);
            QCoreApplication::processEvents();
        };
    };
    return bench::pairedCpuMs(Side{resizing(*scenes), shown(*scenes)}, Side{resizing(*single), shown(*single)}, 10, 6)
        .ratio;
}

// The figure, or where the keys never reached the scene, "failed".
void report(const char *line, std::optional<double> ratio)
{
    if (ratio)
        std::printf("%s %.2f\n", line, *ratio);
    else
        std::printf("%s failed\n", line);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir folder;
    qputenv("INKVALE_LIBRARY_DIR", folder.path().toUtf8());
    QApplication app(argc, argv);
    BundledFonts::registerAll();

    Store store;
    if (!bench::openNewNovel(store, QStringLiteral("Scenes"), AppView::write, "manuscript"))
        return 1;
    WriteController::shared().wireStore(store);

    report("manuscript: keystroke with 2,000 scenes in view / with one scene in view (goal <= 1.1)",
           keystrokeRatio(store));
    report("manuscript: Page Down across 200 short scenes / in one scene of the same words, CPU per step (goal <= 1.15)",
           pageDownRatio(store));
    report("manuscript: window resize with 200 short scenes in view / with one scene of the same words, CPU (goal <= 1.3)",
           resizeRatio(store));
    return 0;
}
