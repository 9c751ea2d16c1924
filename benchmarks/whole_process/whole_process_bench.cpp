// What the writer's machine pays for the whole application, not for one slice
// of it: the real application (its window, pages, timers, animations, sound
// and saving) runs in a child process of its own, on a library prepared in a
// temporary folder, its window active and focused as a writer's is. Where an
// X server can be started (Xvfb) each child has one of its own and its keys
// are typed through it (XTest, by xdotool), so they take the window system's
// whole road into the window; elsewhere the child runs under the offscreen
// display and its keys go to the window as the window system hands them on.
// Each figure is the CPU time of the whole child process (every thread) over
// the measured stretch, so a busy machine changes it little; the opening of a
// long scene is the main thread's CPU time until the page shows its text, the
// time the writer waits.
//
// The runs go side by side, one process each, so the whole takes about as
// long as the longest of them.

#include "app/inkvale_app.h"
#include "app/main_window.h"
#include "app/shell_session.h"
#include "editor/kr_text_view.h"
#include "model/library.h"
#include "model/text_helpers.h"
#include "onboarding/onboarding_model.h"
#include "platform/app_presence.h"
#include "store/library_encoder.h"
#include "support/cpu_time.h"
#include "support/ink_pixels.h"
#include "support/long_novel.h"
#include "support/own_display.h"
#include "support/paired_rounds.h"
#include "support/plain_scene.h"
#include "support/stall_meter.h"
#include "theme/bundled_fonts.h"
#include "theme/font_family.h"
#include "typewriter/kr_key_view.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>
#include <QTextBlock>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <pthread.h>
#include <thread>
#include <vector>
#include <unistd.h>

using namespace ink;

namespace {

constexpr int keys = 2000;
// A paragraph laid out afresh at each key, seconds a key, would take hours
// for as many.
constexpr int paragraphKeys = 20;
// The longest the runs may take together.
constexpr int longestRunMs = 15 * 60'000;
constexpr int keyGapMs = 30;
// The writing page's text at the window's 1280 pixels.
constexpr int pageTextWidth = 554;
constexpr int restSeconds = 60;
// A ratio's sides go in this many paired rounds, each rest of a round this long.
constexpr int pairedRounds = 5;
constexpr int roundRestSeconds = 15;
constexpr int switches = 20;
// A run that has not finished by then reports what it spent so far.
constexpr int patienceSeconds = 120;

// The line before a run's figure that holds its rounds' figures.
constexpr const char *roundsTag = "rounds:";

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
    {"rest-resize", "whole process: CPU at rest after a resize / before it, Write page (goal <= 1.2)"},
    {"switch", "whole process: page switch, 2M words, CPU ms (goal <= 40)"},
    {"open", "whole process: open a 1M-word scene, ms to first paint (goal <= 1000)"},
    {"first-key", "whole process: first key right after opening a 1M-word scene, ms (goal <= 1000)"},
    {"ctrl-home",
     "whole process: Ctrl+Home right after opening a 1M-word scene at its end, longest stall, ms (goal <= 100)"},
    {"first-frame",
     "whole process: longest stall from a 1M-word scene's first frame, keys pressed as it paints, ms (goal <= 50)"},
    {"paragraph", "whole process: CPU per key, 200k-word paragraph, ms (goal <= 10)"},
    // The same paragraph, font and keys in a bare QTextEdit: what Qt's text
    // layout, which lays a paragraph out whole at each change, costs alone.
    {"paragraph-plain", "whole process: CPU per key, 200k-word paragraph, plain QTextEdit, ms"},
};

// A line that sets one run's figure against another's: the runs go side by
// side at the same pace, and the rounds of each are paired.
struct Ratio {
    const char *line;
    QString over, under;
};

const Ratio ratios[] = {
    {"whole process: CPU per key, typewriter with hands / editor (goal <= 2.5)", "typewriter", "editor"},
};

Library libraryFor(const QString &run)
{
    Library library;
    library.settings.sound = true;
    const bool paragraph = run == QLatin1String("paragraph");
    const bool opening = run == QLatin1String("open") || run == QLatin1String("first-key")
                         || run == QLatin1String("ctrl-home") || run == QLatin1String("first-frame");
    if (opening || paragraph) {
        Project novel;
        novel.title = QStringLiteral("The Long Night");
        Chapter chapter;
        chapter.scenes = {paragraph ? bench::plainScene(200'000, true) : bench::plainScene(1'000'000)};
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
    // The long scene opened from the library page, or straight away.
    const bool onLibrary = run == QLatin1String("rest-library") || (opening && run != QLatin1String("first-frame"));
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

// Whether keys go through an X server into the window, or straight to it.
bool typesThroughX()
{
    return QGuiApplication::platformName() == QLatin1String("xcb")
           && !QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty();
}

// Runs the typist (xdotool, over XTest) with `arguments` to its end.
void typist(const QStringList &arguments)
{
    QProcess process;
    process.start(QStandardPaths::findExecutable(QStringLiteral("xdotool")), arguments);
    if (!process.waitForStarted(10'000))
        std::fprintf(stderr, "whole process: xdotool did not start\n");
    waitFor([&] { return process.state() == QProcess::NotRunning; }, patienceSeconds * 10);
}

// Types `text` at the writer's pace into the active window's focus.
void typeText(QWidget *window, const QString &text)
{
    if (typesThroughX()) {
        typist({QStringLiteral("type"), QStringLiteral("--delay"), QString::number(keyGapMs), QStringLiteral("--"),
                text});
        return;
    }
    for (const QChar c : text) {
        QTest::keyClick(window->windowHandle(), c.toLatin1());
        idle(keyGapMs);
    }
}

// One chord, such as Ctrl+5, pressed on the active window.
void pressChord(QWidget *window, const char *xName, Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    if (typesThroughX())
        typist({QStringLiteral("key"), QString::fromLatin1(xName)});
    else
        QTest::keyClick(window->windowHandle(), key, modifiers);
}

// CPU per key typed into `window` at the writer's pace; `text`, where the
// keys go into one, is where the run waits for them to arrive.
double perKeyInto(QWidget *window, QTextEdit *text)
{
    if (text)
        text->moveCursor(QTextCursor::End);
    const int count = text && text->document()->blockCount() == 1 ? paragraphKeys : keys;
    const QString typed = QStringLiteral("she walked along the harbour at dawn and looked back ");
    const auto type = [&](int n) {
        QString keysToType;
        for (int i = 0; i < n; ++i)
            keysToType += typed.at(i % typed.size());
        const int before = text ? text->document()->characterCount() : 0;
        typeText(window, keysToType);
        // Keys the window has not caught up with yet are still to be paid for.
        const auto arrived = [&] { return text->document()->characterCount() >= before + n; };
        if (text && !waitFor(arrived, std::max(patienceSeconds, 30 * n)))
            std::fprintf(stderr, "whole process: only %d of %d keys arrived\n",
                         text->document()->characterCount() - before, n);
    };
    type(count / 20);
    idle(2000);
    // The keys go in rounds, each paired with the round of another run
    // typing at the same pace beside it; each round's figure goes on a line
    // of its own before the run's.
    const int perRound = std::max(1, count / pairedRounds);
    QStringList rounds;
    double spent = 0;
    for (int typed = 0; typed < count; typed += perRound) {
        const double start = bench::cpuMs();
        type(std::min(perRound, count - typed));
        // What the last keys set going (animations, the push, the save) belongs to them.
        idle(1500);
        const double round = bench::cpuMs() - start;
        rounds << QString::number(round / std::min(perRound, count - typed), 'f', 4);
        spent += round;
    }
    std::printf("%s %s\n", roundsTag, qPrintable(rounds.join(QLatin1Char(' '))));
    return spent / count;
}

double perKey(InkvaleApp &app)
{
    QWidget *target = nullptr;
    if (!waitFor([&] { return (target = typingTarget()) != nullptr; }, 60)) {
        std::fprintf(stderr, "whole process: the writing page never took the keys (focus: %s)\n",
                     QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className() : "none");
        return -1;
    }
    return perKeyInto(app.session().window(), qobject_cast<KRTextView *>(target));
}

// The window made active and focused, as the writer's window is.
void activate(QWidget *window)
{
    window->resize(1280, 800);
    window->show();
    if (!QTest::qWaitForWindowExposed(window))
        std::fprintf(stderr, "whole process: the window never showed\n");
    window->activateWindow();
    if (!waitFor([&] { return window->isActiveWindow() && AppPresence::shared().active(); }, 10))
        std::fprintf(stderr, "whole process: the window never became active\n");
}

// The paragraph in a bare QTextEdit, in the writing page's font, size and
// line height, as wide as the page's text.
int plainChild(int argc, char **argv)
{
    QApplication app(argc, argv);
    BundledFonts::registerAll();
    const Settings settings;
    QTextEdit edit;
    edit.setFont(fontFamily(settings.writeFont, qreal(settings.fontSize), false, false));
    // Set first: laid out at a view's default width, a paragraph this long
    // grows taller than the layout can reckon with, and it never ends.
    edit.setLineWrapMode(QTextEdit::FixedPixelWidth);
    edit.setLineWrapColumnOrWidth(pageTextWidth);
    edit.setPlainText(bench::plainScene(200'000, true).text);
    QTextBlockFormat spacing;
    spacing.setLineHeight(175, QTextBlockFormat::ProportionalHeight);
    QTextCursor all(edit.document());
    all.select(QTextCursor::Document);
    all.mergeBlockFormat(spacing);
    edit.document()->clearUndoRedoStacks();
    activate(&edit);
    edit.setFocus();
    idle(4000);
    std::printf("%.3f\n", perKeyInto(&edit, &edit));
    std::fflush(stdout);
    _exit(0);
}

// % of a core over `seconds` at rest, after five to settle.
double restFor(int seconds)
{
    idle(5000);
    const double start = bench::cpuMs();
    idle(seconds * 1000);
    return (bench::cpuMs() - start) / (seconds * 1000.0) * 100.0;
}

double atRest(InkvaleApp &)
{
    return restFor(restSeconds);
}

// The writer makes the window larger, then stops to think: at 1200 by 800 the
// writing page tucks the counter dock into its pill, at 1500 by 960 it shows
// the dock whole, the companion with it. The two sizes go in paired rounds,
// each rest after the resize to its size. Each size first rests once untimed:
// the first rest with the dock whole draws each of the companion's poses and
// shadows at that size for the first time, and would pair that drawing, done
// once, with a rest that draws nothing new.
double restAfterResize(InkvaleApp &app)
{
    QWidget *window = app.session().window();
    window->resize(1200, 800);
    const auto restAt = [window](QSize size) {
        return [window, size] {
            window->resize(size);
            return restFor(roundRestSeconds);
        };
    };
    const auto large = restAt({1500, 960}), small = restAt({1200, 800});
    large();
    small();
    return bench::inPairedRounds(large, small, pairedRounds).ratio;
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

// The frames of the window that show the scene's text: the window's
// picture, once it is painted and flushed, has ink where the text view is.
// The main thread's clock is read at the end of each frame, before the look;
// `at` is the end of the frame from which the text has stayed on the page.
class FirstInk : public QObject
{
public:
    FirstInk(QWidget *window, clockid_t clock)
        : window_(window), clock_(clock)
    {
        window->installEventFilter(this);
    }
    std::atomic<bool> seen = false;
    bool showing = false;
    double at = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != window_ || event->type() != QEvent::UpdateRequest || painting_)
            return false;
        painting_ = true;
        static_cast<QObject *>(window_)->event(event);
        painting_ = false;
        const double now = clockMs(clock_);
        const bool ink = showsText();
        if (ink && !showing)
            at = now;
        showing = ink;
        seen = seen || ink;
        return true;
    }

private:
    bool showsText() const { return bench::sceneInk(window_) >= bench::someWords; }

    QWidget *window_;
    clockid_t clock_;
    bool painting_ = false;
};

double firstPaint(InkvaleApp &app)
{
    // The main thread's clock, read from a watch of its own in case the
    // window never answers.
    clockid_t mainClock{};
    pthread_getcpuclockid(pthread_self(), &mainClock);
    QWidget *window = app.session().window();
    FirstInk ink(window, mainClock);
    idle(2000);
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
    // The writing page, from the library, by its shortcut.
    pressChord(window, "ctrl+5", Qt::Key_5, Qt::ControlModifier);
    while (!ink.seen)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    // The page settles (the caret kept in view, a scroll to the scene ending):
    // text shown for a moment and then gone is no opening.
    idle(3000);
    const double spent = ink.at - start;
    done = true;
    watch.join();
    if (!ink.showing) {
        std::fprintf(stderr, "whole process: the page went blank after it showed the scene's text\n");
        return std::numeric_limits<double>::quiet_NaN();
    }
    return spent;
}

// The writing page opened by its shortcut and a key typed right after it, as
// a writer who knows where the caret will be does: the main thread's CPU time
// until a frame shows the key on the page (it lands at the scene's end).
double firstKey(InkvaleApp &app)
{
    clockid_t mainClock{};
    pthread_getcpuclockid(pthread_self(), &mainClock);
    QWidget *window = app.session().window();
    const auto landed = [] {
        const auto *text = qobject_cast<KRTextView *>(QApplication::focusWidget());
        return text && text->document()->lastBlock().text().endsWith(QLatin1Char('z'));
    };
    // The end of the first frame painted with the key in the text.
    struct Shown : QObject
    {
        std::function<bool()> landed;
        clockid_t clock{};
        std::optional<double> at;
        bool eventFilter(QObject *, QEvent *event) override
        {
            if (event->type() == QEvent::UpdateRequest && !at && landed())
                QTimer::singleShot(0, this, [this] { at = at.value_or(clockMs(clock)); });
            return false;
        }
    } shown;
    shown.landed = landed;
    shown.clock = mainClock;
    window->installEventFilter(&shown);
    idle(2000);
    const double start = clockMs(mainClock);
    if (typesThroughX()) {
        typist({QStringLiteral("key"), QStringLiteral("--delay"), QString::number(keyGapMs), QStringLiteral("ctrl+5"),
                QStringLiteral("z")});
    } else {
        QTest::keyClick(window->windowHandle(), Qt::Key_5, Qt::ControlModifier);
        QTest::keyClick(window->windowHandle(), Qt::Key_Z);
    }
    if (!waitFor([&] { return shown.at.has_value(); }, patienceSeconds)) {
        std::fprintf(stderr, "whole process: the key never showed\n");
        return std::numeric_limits<double>::quiet_NaN();
    }
    return *shown.at - start;
}

// The writing page opened by its shortcut on the long scene, and Ctrl+Home
// pressed as soon as the scene's end has the keyboard: the longest the window
// then holds still, until the scene's first line shows and a second after.
double ctrlHomeStall(InkvaleApp &app)
{
    QWidget *window = app.session().window();
    idle(2000);
    pressChord(window, "ctrl+5", Qt::Key_5, Qt::ControlModifier);
    KRTextView *text = nullptr;
    const auto atTheEnd = [&] {
        text = qobject_cast<KRTextView *>(QApplication::focusWidget());
        return text && text->textCursor().atEnd();
    };
    if (!waitFor(atTheEnd, patienceSeconds)) {
        std::fprintf(stderr, "whole process: the scene's end never took the keyboard\n");
        return std::numeric_limits<double>::quiet_NaN();
    }
    const auto showsCaret = [&] {
        const QPoint caret = text->viewport()->mapTo(window, text->cursorRect().center());
        return window->rect().contains(caret) && bench::sceneInk(window) >= bench::someWords;
    };
    bench::StallMeter meter;
    meter.start();
    pressChord(window, "ctrl+Home", Qt::Key_Home, Qt::ControlModifier);
    if (!waitFor([&] { return text->textCursor().atStart() && showsCaret(); }, patienceSeconds))
        std::fprintf(stderr, "whole process: the scene's first line never showed\n");
    idle(1000);
    return meter.stopMs();
}

// The end of the window's first frame, whatever it shows: `then` runs in its
// turn. The first frame is painted as the window is first exposed, later ones
// at an update request.
class FirstFrame : public QObject
{
public:
    FirstFrame(QWidget *window, std::function<void()> then) : window_(window), then_(std::move(then))
    {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (done_ || (event->type() != QEvent::Expose && event->type() != QEvent::UpdateRequest))
            return false;
        QWindow *handle = window_->windowHandle();
        if (watched != window_ && (!handle || watched != handle))
            return false;
        done_ = true;
        watched->event(event);
        done_ = handle && handle->isExposed() && window_->backingStore();
        if (done_) {
            qApp->removeEventFilter(this);
            then_();
        }
        return true;
    }

private:
    QWidget *window_;
    std::function<void()> then_;
    bool done_ = false;
};

// The application started on the writing page of the long scene, which
// shows its end, and Ctrl+Home pressed as the window's first frame paints, as
// a writer who knows the scene does: the longest the window holds still from
// the end of that frame, until the scene's first line shows and a second
// after. The key is on its way while the window goes on from there: the
// library read, the page built, the scene's text shown and spelt.
class FirstFrameStall
{
public:
    explicit FirstFrameStall(QWidget *window)
        : window_(window), first_(window, [this] {
              meter_.start();
              window_->activateWindow();
              if (typesThroughX())
                  typist_.start(QStandardPaths::findExecutable(QStringLiteral("xdotool")),
                                {QStringLiteral("key"), QStringLiteral("ctrl+Home")});
              else
                  QTimer::singleShot(0, window_, [this] {
                      QTest::keyClick(window_->windowHandle(), Qt::Key_Home, Qt::ControlModifier);
                  });
          })
    {
    }
    double ms()
    {
        const auto atStart = [&] {
            const auto *text = qobject_cast<KRTextView *>(QApplication::focusWidget());
            if (!text || !text->textCursor().atStart())
                return false;
            const QPoint caret = text->viewport()->mapTo(window_, text->cursorRect().center());
            return window_->rect().contains(caret) && bench::sceneInk(window_) >= bench::someWords;
        };
        if (!waitFor(atStart, patienceSeconds))
            std::fprintf(stderr, "whole process: the scene's first line never showed\n");
        idle(1000);
        const double stall = meter_.stopMs();
        typist_.waitForFinished();
        return stall;
    }

private:
    QWidget *window_;
    bench::StallMeter meter_;
    QProcess typist_;
    FirstFrame first_;
};

// The onboarding's answers marked done, as a returning writer's are: the
// window then shows at once and the library is read behind it.
void returningWriter()
{
    QCoreApplication::setOrganizationName(QStringLiteral("Inkvale"));
    QCoreApplication::setApplicationName(QStringLiteral("Inkvale"));
    QSettings settings;
    settings.setValue(OnboardingModel::settingsKey(), QVariantMap{{"done", true}, {"path", "returning"}});
    settings.sync();
}

int child(int argc, char **argv, const QString &run)
{
    if (run == QLatin1String("paragraph-plain"))
        return plainChild(argc, argv);
    if (run == QLatin1String("first-frame"))
        returningWriter();
    InkvaleApp app(argc, argv);
    // Watched from the window's first frame.
    std::optional<FirstFrameStall> firstFrame;
    if (run == QLatin1String("first-frame"))
        firstFrame.emplace(app.session().window());
    // Active and focused, as the writer's window is: what moves on screen
    // moves only then.
    activate(app.session().window());
    // The launch splash, the library read in the background, the first layouts.
    idle(4000);
    using Measure = double (*)(InkvaleApp &);
    const std::map<QString, Measure> measures = {
        {"editor", perKey}, {"typewriter", perKey}, {"christmas", perKey}, {"rest-write", atRest},
        {"rest-library", atRest}, {"switch", pageSwitch}, {"open", firstPaint}, {"first-key", firstKey},
        {"ctrl-home", ctrlHomeStall}, {"paragraph", perKey}, {"rest-resize", restAfterResize},
    };
    const double figure = firstFrame ? firstFrame->ms() : measures.at(run)(app);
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
    std::map<QString, std::unique_ptr<QProcess>> displays;
    bool throughX = true;
    for (const Run &run : chosen) {
        auto home = std::make_unique<QTemporaryDir>();
        QFile file(QDir(home->path()).filePath(QStringLiteral("library.json")));
        if (!file.open(QIODevice::WriteOnly) || file.write(LibraryEncoder::full(libraryFor(run.name))) < 0) {
            std::printf("whole process: could not write the library of %s\n", qPrintable(run.name));
            return 1;
        }
        file.close();
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        auto server = std::make_unique<QProcess>();
        if (const std::optional<QString> display = bench::startOwnDisplay(*server)) {
            environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
            environment.insert(QStringLiteral("DISPLAY"), *display);
            environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
            displays[run.name] = std::move(server);
        } else {
            environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
            throughX = false;
        }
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
    std::printf("whole process: each window active and focused, its keys %s\n",
                throughX ? "typed through an X server of its own (Xvfb, XTest)"
                         : "handed to it by the offscreen display (no Xvfb or xdotool)");
    // A run still going after this long has failed its figure by far; the
    // rest of the benchmarks wait behind it.
    QElapsedTimer clock;
    clock.start();
    std::map<QString, double> figures;
    std::map<QString, std::vector<double>> rounds;
    for (const Run &run : chosen) {
        QProcess &process = *children[run.name];
        if (!process.waitForFinished(int(std::max<qint64>(0, longestRunMs - clock.elapsed())))) {
            process.kill();
            process.waitForFinished();
            std::printf("%s did not finish in %d minutes\n", run.line, longestRunMs / 60'000);
            std::fflush(stdout);
            continue;
        }
        const QList<QByteArray> said = process.readAllStandardOutput().trimmed().split('\n');
        const QByteArray figure = said.last();
        for (const QByteArray &line : said) {
            if (!line.startsWith(roundsTag))
                continue;
            for (const QByteArray &round : line.mid(int(std::strlen(roundsTag))).simplified().split(' '))
                rounds[run.name].push_back(round.toDouble());
        }
        std::printf("%s %s\n", run.line, figure.isEmpty() ? "failed" : figure.constData());
        std::fflush(stdout);
        bool read = false;
        if (const double value = figure.toDouble(&read); read)
            figures[run.name] = value;
    }
    for (const Ratio &ratio : ratios)
        if (figures.count(ratio.over) && figures.count(ratio.under))
            std::printf("%s %.3f\n", ratio.line, bench::pairedMedian(rounds[ratio.over], rounds[ratio.under]).ratio);
    for (auto &[name, server] : displays) {
        server->terminate();
        server->waitForFinished();
    }
    return 0;
}
