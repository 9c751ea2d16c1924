// What the number of scenes on the manuscript page costs the writer, each
// figure against the same work with one scene on the page, in paired rounds
// of one run: a key typed with the 2,000 scenes of a 200,000-word book in
// view, Page Down through a chapter of 200 short scenes, each step with what
// it sets going (the move into the scene it lands in, the editors of the
// scenes it brings near), and a resize of the writer's window over that
// chapter, the whole application in a process of its own.

#include "editor/kr_text_view.h"
#include "editor/scene_text_editor.h"
#include "editor/write_controller.h"
#include "model/library.h"
#include "model/w_scope.h"
#include "store/library_encoder.h"
#include "store/store.h"
#include "support/cpu_time.h"
#include "support/open_novel.h"
#include "support/own_display.h"
#include "support/paired_rounds.h"
#include "support/plain_scene.h"
#include "theme/bundled_fonts.h"
#include "write/scene_block.h"
#include "write/write_manuscript.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <cstdio>
#include <ctime>
#include <memory>
#include <optional>
#include <string_view>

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
// start of its scene. A run types a few words, a key at a time: one key
// costs a few tenths of a millisecond, and whether it meets a paint, a timer
// or the spelling of a finished word would make a round of single keys leap
// two- or threefold. The book holds the single page's scene too: a scroll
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
    const auto words = [&] {
        for (const char key : std::string_view("the night ")) {
            QTest::keyClick(view, key);
            QCoreApplication::processEvents();
        }
    };
    const auto into = [&](WriteManuscript &page, const QString &id) {
        return [&page, &view, id] { view = typeInto(page, id, 0, false); };
    };
    if (!(typeInto(*book, inBook, 0, false) && typeInto(*single, alone, 0, false)))
        return std::nullopt;
    return bench::pairedCpuMs(Side{words, into(*book, inBook)}, Side{words, into(*single, alone)}).ratio;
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
    // A step takes the page about one short scene on: a round's seven steps
    // cross some eight scenes. The pairs start evenly over the chapter, the
    // last twice that short of its end, so that every step has a page left
    // to go to on both sides: at the end neither moves, each side stopping
    // at a step of its own. A round's figure moves by a fifth from one round
    // to the next on either side, so it takes some seventeen pairs for their
    // median to stay within a few hundredths from run to run.
    constexpr int pairs = 17, lastStart = 200 - 16;
    std::unique_ptr<WriteManuscript> page;
    bool failed = false;
    int round = 0;
    // The first two rounds are the untimed ones, one of each side.
    const auto start = [&](bool scenes) {
        return [&, scenes] {
            const int at = std::max(0, round++ / 2 - 1) * lastStart / (pairs - 1);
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
    const double ratio = bench::pairedCpuMs(Side{step, start(true)}, Side{step, start(false)}, pairs, 6).ratio;
    if (failed)
        return std::nullopt;
    return ratio;
}

// The writer's own window, in a process of its own on an X server of its
// own, resized through the server as a window manager does. Its CPU is that
// of the whole process, every thread it ran, read from the kernel's clock of it.
class AppWindow
{
public:
    ~AppWindow()
    {
        for (QProcess *process : {&app_, &server_}) {
            process->kill();
            process->waitForFinished();
        }
    }

    // Starts `program` on `library`, its window at `size`, active; false
    // where it cannot (no Xvfb or xdotool, or the window never showed).
    bool start(const QString &program, const Library &library, QSize size)
    {
        QFile file(QDir(home_.path()).filePath(QStringLiteral("library.json")));
        if (!file.open(QIODevice::WriteOnly) || file.write(LibraryEncoder::full(library)) < 0)
            return false;
        file.close();
        const std::optional<QString> display = bench::startOwnDisplay(server_, QSize(1600, 1000));
        if (!display)
            return false;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        environment.insert(QStringLiteral("DISPLAY"), *display);
        environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
        environment.insert(QStringLiteral("INKVALE_LIBRARY_DIR"), home_.path());
        environment.insert(QStringLiteral("HOME"), home_.path());
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home_.path() + QStringLiteral("/config"));
        environment.insert(QStringLiteral("XDG_DATA_HOME"), home_.path() + QStringLiteral("/data"));
        display_ = *display;
        app_.setProcessEnvironment(environment);
        app_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        app_.start(program, {});
        if (!app_.waitForStarted(10'000))
            return false;
        const QByteArray found = xdotool({QStringLiteral("search"), QStringLiteral("--sync"),
                                          QStringLiteral("--onlyvisible"), QStringLiteral("--pid"),
                                          QString::number(app_.processId())});
        window_ = QString::fromLatin1(found.split('\n').first().trimmed());
        if (window_.isEmpty())
            return false;
        xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), window_});
        resize(size);
        return true;
    }

    void resize(QSize size)
    {
        xdotool({QStringLiteral("windowsize"), window_, QString::number(size.width()),
                 QString::number(size.height())});
    }

    double cpuMs() const
    {
        clockid_t clock{};
        timespec t{};
        if (clock_getcpuclockid(pid_t(app_.processId()), &clock) != 0 || clock_gettime(clock, &t) != 0)
            return 0;
        return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
    }

private:
    QByteArray xdotool(const QStringList &arguments)
    {
        QProcess typist;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DISPLAY"), display_);
        typist.setProcessEnvironment(environment);
        typist.start(QStandardPaths::findExecutable(QStringLiteral("xdotool")), arguments);
        typist.waitForFinished(60'000);
        return typist.readAllStandardOutput();
    }

    QTemporaryDir home_;
    QProcess server_;
    QProcess app_;
    QString display_;
    QString window_;
};

// The application: the build's own, or the one INKVALE_BENCH_APP names (a
// build of another version, to set against this one).
QString application()
{
    const QString named = qEnvironmentVariable("INKVALE_BENCH_APP");
    return named.isEmpty() ? QStringLiteral(INKVALE_EXECUTABLE) : named;
}

// A library of one novel whose chapter the writing page shows.
Library libraryOf(const Chapter &chapter)
{
    Project novel;
    novel.title = QStringLiteral("Many");
    novel.chapters = {chapter};
    Library library;
    library.settings.sound = false;
    library.projects = {novel};
    UIState &ui = library.settings.ui;
    ui.view = QStringLiteral("write");
    ui.pid = novel.id;
    ui.sid = chapter.scenes.first().id;
    ui.focusId = chapter.id;
    return library;
}

// The window made larger and smaller by turns, as a writer drags its corner
// and lets go, over a chapter of 200 short scenes, against the same over one
// scene of the same paragraphs: what the whole application pays for a resize
// at the writer's pace (the page laid out again and painted, the counter
// dock trading its pill for the whole dock and back on its spring, the
// companion, the shadows), less what the window spends at rest meanwhile.
std::optional<double> resizeRatio()
{
    constexpr QSize smaller(1200, 800), larger(1300, 860);
    constexpr int resizes = 16, apartMs = 400, settleMs = 2000;
    Chapter scenes = chaptersOfShortScenes(1, 200).first();
    Chapter one;
    one.title = QStringLiteral("One long scene");
    one.scenes = {bench::plainScene(200 * 100)};
    AppWindow many, single;
    if (!(many.start(application(), libraryOf(scenes), smaller)
          && single.start(application(), libraryOf(one), smaller)))
        return std::nullopt;
    // The launch, the library read, the first layouts and the spelling.
    QTest::qWait(6000);
    const auto resizing = [](AppWindow &window) {
        return [&window] {
            // What the last resize set going (the dock's spring, the page's
            // layouts) runs out before the rest is taken.
            QThread::msleep(settleMs);
            const double resting = window.cpuMs();
            QThread::msleep(resizes * apartMs);
            const double rest = window.cpuMs() - resting;
            const double start = window.cpuMs();
            for (int i = 0; i < resizes; ++i) {
                window.resize(i % 2 == 0 ? larger : smaller);
                QThread::msleep(apartMs);
            }
            return (window.cpuMs() - start - rest) / resizes;
        };
    };
    return bench::inPairedRounds(resizing(many), resizing(single), 7).ratio;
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

    // Names on the command line pick some of the lines (while working on one figure).
    const QStringList picked = QCoreApplication::arguments().mid(1);
    const auto wanted = [&](const char *name) { return picked.isEmpty() || picked.contains(QLatin1String(name)); };
    if (wanted("keystroke"))
        report("manuscript: keystroke with 2,000 scenes in view / with one scene in view (goal <= 1.1)",
               keystrokeRatio(store));
    if (wanted("page-down"))
        report("manuscript: Page Down across 200 short scenes / in one scene of the same words, CPU per step (goal <= "
               "1.15)",
               pageDownRatio(store));
    if (wanted("resize"))
        report("manuscript: window resize with 200 short scenes in view / with one scene of the same words, CPU (goal "
               "<= 1.3)",
               resizeRatio());
    return 0;
}
