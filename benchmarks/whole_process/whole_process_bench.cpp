// What the writer's machine pays for the whole application, not for one slice
// of it: the real application (its window, pages, timers, animations, sound
// and saving) runs in a child process of its own under the offscreen display,
// on a library prepared in a temporary folder, and is driven from inside by
// key events as the writer's keyboard sends them. Each figure is the CPU time
// of the whole child process (every thread) over the measured stretch, so a
// busy machine changes it little; the first paint of a long scene is the
// main thread's CPU time, the time the window cannot answer.
//
// The runs go side by side, one process each, so the whole takes about as
// long as the longest of them.

#include "app/inkvale_app.h"
#include "app/main_window.h"
#include "app/shell_session.h"
#include "editor/kr_text_view.h"
#include "model/library.h"
#include "model/text_helpers.h"
#include "store/library_encoder.h"
#include "support/cpu_time.h"
#include "support/long_novel.h"
#include "typewriter/kr_key_view.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <atomic>
#include <cstdio>
#include <ctime>
#include <map>
#include <pthread.h>
#include <thread>
#include <vector>
#include <unistd.h>

using namespace ink;

namespace {

constexpr int keys = 2000;
constexpr int keyGapMs = 30;
constexpr int restSeconds = 60;
constexpr int switches = 20;
// A run that has not finished by then reports what it spent so far.
constexpr int patienceSeconds = 120;

double clockMs(clockid_t clock)
{
    timespec t{};
    clock_gettime(clock, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// Lets the application run as it would with nobody at the keyboard.
void idle(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// --- The libraries, written before the application starts

struct Run {
    QString name;        // the child's argument
    const char *line;    // the figure it prints
};

const Run runs[] = {
    {"editor", "whole process: CPU per key, editor, ms (goal <= 3)"},
    {"typewriter", "whole process: CPU per key, typewriter with hands, ms (goal <= 6)"},
    {"christmas", "whole process: CPU per key, editor with christmas, ms (goal <= 5)"},
    {"rest-write", "whole process: CPU at rest, writing page, % of a core (goal <= 1.5)"},
    {"rest-library", "whole process: CPU at rest, library page, % of a core (goal <= 0.5)"},
    {"switch", "whole process: page switch, 2M words, CPU ms (goal <= 40)"},
    {"open", "whole process: open a 1M-word scene, ms to first paint (goal <= 1000)"},
};

// One scene of plain paragraphs of 100 words.
Scene plainScene(int words)
{
    const QString paragraph = QStringLiteral("the quiet harbour lamp she remembered nothing of winter and letters ")
                                  .repeated(10)
                                  .trimmed()
                              + QLatin1Char('\n');
    Scene scene;
    scene.title = QStringLiteral("The Long Night");
    scene.text = paragraph.repeated(words / 100);
    scene.hh = h32(scene.text);
    scene.words = words / 100 * 100;
    return scene;
}

Library libraryFor(const QString &run)
{
    Library library;
    library.settings.sound = true;
    if (run == QLatin1String("open")) {
        Project novel;
        novel.title = QStringLiteral("The Long Night");
        Chapter chapter;
        chapter.scenes = {plainScene(1'000'000)};
        novel.chapters = {chapter};
        library.projects = {novel};
    } else {
        const int novels = run == QLatin1String("switch") ? 10 : 1;
        for (int n = 0; n < novels; ++n) {
            Project novel = bench::longNovel();
            novel.id = uid();
            library.projects.append(novel);
        }
    }
    const Project &novel = library.projects.first();
    const Chapter &chapter = novel.chapters.at(novel.chapters.size() / 2);
    UIState &ui = library.settings.ui;
    ui.pid = novel.id;
    ui.sid = chapter.scenes.first().id;
    ui.focusId = ui.sid;
    const bool onLibrary = run == QLatin1String("rest-library") || run == QLatin1String("open");
    ui.view = onLibrary ? QStringLiteral("library") : QStringLiteral("write");
    if (run == QLatin1String("typewriter")) {
        library.settings.editorMode = QStringLiteral("typewriter");
        library.settings.kr.hands = true;
    }
    if (run == QLatin1String("christmas")) {
        FXSettings fx;
        fx.mode = QStringLiteral("christmas");
        library.settings.fx = fx;
    }
    return library;
}

// --- Inside the child: the application, driven

// Waits, letting the application run, until `ready` holds; false after `seconds`.
template<typename Ready>
bool waitFor(Ready ready, int seconds)
{
    for (int waited = 0; waited < seconds * 1000; waited += 50) {
        if (ready())
            return true;
        idle(50);
    }
    return ready();
}

// Where the writer's keys go, once the writing page has taken the focus.
QWidget *typingTarget()
{
    QWidget *focus = QApplication::focusWidget();
    if (qobject_cast<KRTextView *>(focus) || qobject_cast<KRKeyView *>(focus))
        return focus;
    return nullptr;
}

double perKey(InkvaleApp &)
{
    QWidget *target = nullptr;
    if (!waitFor([&] { return (target = typingTarget()) != nullptr; }, 60)) {
        std::fprintf(stderr, "whole process: the writing page never took the keys (focus: %s)\n",
                     QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className() : "none");
        return -1;
    }
    if (auto *text = qobject_cast<KRTextView *>(target))
        text->moveCursor(QTextCursor::End);
    const QString typed = QStringLiteral("she walked along the harbour at dawn and looked back ");
    const auto type = [&](int count) {
        for (int i = 0; i < count; ++i) {
            const QChar c = typed.at(i % typed.size());
            QTest::keyClick(target, c.toLatin1());
            idle(keyGapMs);
        }
    };
    type(100);
    idle(2000);
    const double start = bench::cpuMs();
    type(keys);
    // What the last keys set going (animations, the push, the save) belongs to them.
    idle(1500);
    return (bench::cpuMs() - start) / keys;
}

double atRest(InkvaleApp &)
{
    idle(5000);
    const double start = bench::cpuMs();
    idle(restSeconds * 1000);
    return (bench::cpuMs() - start) / (restSeconds * 1000.0) * 100.0;
}

double pageSwitch(InkvaleApp &app)
{
    ShellSession &session = app.session();
    const auto go = [&](const char *page) {
        session.go(QString::fromLatin1(page), false);
        idle(1000);
    };
    go("library");
    go("write");
    const double start = bench::cpuMs();
    for (int i = 0; i < switches / 2; ++i) {
        go("library");
        go("write");
    }
    return (bench::cpuMs() - start) / switches;
}

// Counts the first paint of the scene's text.
class FirstPaint : public QObject
{
public:
    std::atomic<bool> seen = false;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !seen) {
            QObject *view = watched->parent();
            if (qobject_cast<KRTextView *>(watched) || qobject_cast<KRTextView *>(view))
                seen = true;
        }
        return false;
    }
};

double firstPaint(InkvaleApp &app)
{
    FirstPaint paint;
    app.installEventFilter(&paint);
    idle(2000);
    // The main thread's clock, read from a watch of its own in case the
    // window never answers.
    clockid_t mainClock{};
    pthread_getcpuclockid(pthread_self(), &mainClock);
    const double start = clockMs(mainClock);
    std::atomic<bool> done = false;
    std::thread watch([&] {
        for (int waited = 0; waited < patienceSeconds * 1000 && !done; waited += 100)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        if (done)
            return;
        std::printf("%.1f\n", clockMs(mainClock) - start);
        std::fprintf(stderr, "whole process: no first paint after %d s\n", patienceSeconds);
        std::fflush(stdout);
        _exit(0);
    });
    app.session().go(QStringLiteral("write"), false);
    while (!paint.seen)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    const double spent = clockMs(mainClock) - start;
    done = true;
    watch.join();
    app.removeEventFilter(&paint);
    return spent;
}

int child(int argc, char **argv, const QString &run)
{
    InkvaleApp app(argc, argv);
    MainWindow *window = app.session().window();
    window->resize(1280, 800);
    window->show();
    QApplication::setActiveWindow(window);
    if (!QTest::qWaitForWindowExposed(window))
        std::fprintf(stderr, "whole process: the window never showed\n");
    // The launch splash, the library read in the background, the first layouts.
    idle(4000);
    using Measure = double (*)(InkvaleApp &);
    const std::map<QString, Measure> measures = {
        {"editor", perKey}, {"typewriter", perKey}, {"christmas", perKey}, {"rest-write", atRest},
        {"rest-library", atRest}, {"switch", pageSwitch}, {"open", firstPaint},
    };
    const double figure = measures.at(run)(app);
    std::printf("%.3f\n", figure);
    std::fflush(stdout);
    // Skips the save at quit: the figure is taken.
    _exit(0);
}

} // namespace

int main(int argc, char **argv)
{
    if (argc == 3 && argv[1] == QLatin1String("--run"))
        return child(argc, argv, QString::fromLatin1(argv[2]));

    QCoreApplication app(argc, argv);
    // Names on the command line pick some of the runs (while working on one figure).
    const QStringList picked = QCoreApplication::arguments().mid(1);
    std::vector<Run> chosen;
    for (const Run &run : runs)
        if (picked.isEmpty() || picked.contains(run.name))
            chosen.push_back(run);
    std::map<QString, std::unique_ptr<QTemporaryDir>> homes;
    std::map<QString, std::unique_ptr<QProcess>> children;
    for (const Run &run : chosen) {
        auto home = std::make_unique<QTemporaryDir>();
        QFile file(QDir(home->path()).filePath(QStringLiteral("library.json")));
        if (!file.open(QIODevice::WriteOnly) || file.write(LibraryEncoder::full(libraryFor(run.name))) < 0) {
            std::printf("whole process: could not write the library of %s\n", qPrintable(run.name));
            return 1;
        }
        file.close();
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("INKVALE_LIBRARY_DIR"), home->path());
        // The onboarding's answers and other per-user settings stay in the run's own folder.
        environment.insert(QStringLiteral("HOME"), home->path());
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home->path() + QStringLiteral("/config"));
        environment.insert(QStringLiteral("XDG_DATA_HOME"), home->path() + QStringLiteral("/data"));
        auto process = std::make_unique<QProcess>();
        process->setProcessEnvironment(environment);
        process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process->start(QCoreApplication::applicationFilePath(), {QStringLiteral("--run"), run.name});
        homes[run.name] = std::move(home);
        children[run.name] = std::move(process);
    }
    for (const Run &run : chosen) {
        QProcess &process = *children[run.name];
        process.waitForFinished(-1);
        const QByteArray figure = process.readAllStandardOutput().trimmed().split('\n').last();
        std::printf("%s %s\n", run.line, figure.isEmpty() ? "failed" : figure.constData());
        std::fflush(stdout);
    }
    return 0;
}
