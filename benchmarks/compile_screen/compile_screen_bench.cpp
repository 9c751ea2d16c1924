// The export screen on a 200,000-word novel of 500 scenes, in 60 Hz frames:
// opening it from the library in the main window, the preview's update after
// "Scene titles" is toggled, and the longest the main thread stalls while an
// EPUB and a PDF are saved.

#include "app/main_window.h"
#include "app/page_registry.h"
#include "app/shell_session.h"
#include "onboarding/onboarding_model.h"
#include "publish/compile_dialogs.h"
#include "publish/compile_view.h"
#include "publish/manuscript_preview.h"
#include "store/store.h"
#include "support/long_novel.h"
#include "theme/scr_check.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <optional>

using namespace ink;

namespace {

constexpr double frameMs = 1000.0 / 60.0;

// Saves every file into one folder without asking.
class SaveInto : public CompileDialogs
{
public:
    explicit SaveInto(QString folder)
        : folder_(std::move(folder))
    {}
    std::optional<QString> saveFile(QWidget *, const QString &name, const QString &suffix, const QString &) override
    {
        return folder_ + QLatin1Char('/') + name + QLatin1Char('.') + suffix;
    }
    std::optional<QString> openFile(QWidget *, const QString &) override { return std::nullopt; }
    bool choosePrinter(QWidget *, QPrinter &) override { return false; }
    void showFile(QObject *, const QString &, std::function<void()>) override {}

private:
    QString folder_;
};

// When the window first put a frame showing `shown` on screen: the end of the
// window's paint and flush in which `shown` was painted. Work the event loop
// takes up after that frame in the same turn belongs to the next one.
class FirstFrame : public QObject
{
public:
    FirstFrame(QWidget *window, QWidget *shown, const QElapsedTimer &clock)
        : window_(window)
        , shown_(shown)
        , clock_(clock)
    {
        window->installEventFilter(this);
        shown->installEventFilter(this);
    }
    std::optional<qint64> nsecs() const { return nsecs_; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == shown_ && event->type() == QEvent::Paint)
            painted_ = true;
        if (watched != window_ || event->type() != QEvent::UpdateRequest || painting_ || nsecs_)
            return false;
        // The window paints and flushes here, so the time after it is known.
        painting_ = true;
        static_cast<QObject *>(window_)->event(event);
        painting_ = false;
        if (painted_)
            nsecs_ = clock_.nsecsElapsed();
        return true;
    }

private:
    QWidget *window_;
    QWidget *shown_;
    const QElapsedTimer &clock_;
    bool painted_ = false;
    bool painting_ = false;
    std::optional<qint64> nsecs_;
};

void report(const char *what, double ms)
{
    std::printf("compile screen: %s (goal <= 3 frames) %.2f\n", what, ms / frameMs);
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir folder;
    qputenv("INKVALE_LIBRARY_DIR", folder.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", folder.filePath("config").toUtf8());
    qputenv("XDG_DATA_HOME", folder.filePath("data").toUtf8());
    QApplication app(argc, argv);
    app.setOrganizationName(QStringLiteral("Inkvale"));
    app.setApplicationName(QStringLiteral("Inkvale"));
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder.filePath("settings"));
    OnboardingModel(false, QStringLiteral("new")).setDone(true); // the main window, not the welcome

    // The screen is a page of the main window, reached here from the library.
    ShellSession session;
    Store &store = session.store();
    QTemporaryDir out;
    auto dialogs = std::make_shared<SaveInto>(out.path());
    PageRegistry::setFactory(AppViews::rawValue(AppView::compile),
                             [&store, dialogs] { return new CompileView(store, dialogs); });
    const Project novel = bench::longNovel();
    store.addProject(novel);
    store.open(novel, AppView::library);
    MainWindow *window = session.window();
    window->show();
    window->activateWindow();
    if (!QTest::qWaitForWindowExposed(window) || !QTest::qWaitForWindowActive(window)) {
        std::printf("compile screen: the main window did not show\n");
        return 1;
    }
    // The page gets the room a wide window gives it beside the sidebar. A
    // window fits its screen when shown, and the offscreen one is small: the
    // window grows once shown, as a writer widens it.
    window->resize(1180 + 236, 900);
    QTest::qWait(300);

    QElapsedTimer clock;
    clock.start();
    store.go(AppView::compile);
    CompileView *view = window->findChild<CompileView *>();
    if (!view) {
        std::printf("compile screen: the page is not the export screen\n");
        return 1;
    }
    FirstFrame frame(window, view->preview(), clock);
    while (!frame.nsecs() && clock.elapsed() < 30'000)
        QCoreApplication::processEvents();
    if (!frame.nsecs()) {
        std::printf("compile screen: no frame showed the preview\n");
        return 1;
    }
    report("open", *frame.nsecs() / 1e6);

    // The writer reaches for the box after the opening has settled: the
    // preview's texts past the first screen are laid out a few at a time.
    if (!QTest::qWaitFor([view] { return view->preview()->isLaidOut(); }, 10'000)) {
        std::printf("compile screen: the preview did not settle\n");
        return 1;
    }

    ScrCheck *sceneTitles = view->findChildren<ScrCheck *>().value(1);
    if (!sceneTitles) {
        std::printf("compile screen: no \"Scene titles\" box\n");
        return 1;
    }
    clock.restart();
    sceneTitles->click();
    QCoreApplication::processEvents();
    report("preview after \"Scene titles\"", clock.nsecsElapsed() / 1e6);

    // The main thread's longest gap between two turns of its event loop.
    double longest = 0;
    QElapsedTimer turn;
    QTimer probe;
    probe.setInterval(0);
    QObject::connect(&probe, &QTimer::timeout, [&] {
        longest = std::max(longest, turn.nsecsElapsed() / 1e6);
        turn.restart();
    });
    int finished = 0;
    QObject::connect(view, &CompileView::exportFinished, [&] { ++finished; });
    turn.start();
    probe.start();
    QTimer::singleShot(0, view, [view] { view->exportAs(ExportKind::epub); });
    QTimer::singleShot(0, view, [view] { view->exportAs(ExportKind::pdf); });
    QElapsedTimer limit;
    limit.start();
    while (finished < 2 && limit.elapsed() < 120'000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    probe.stop();
    if (finished < 2) {
        std::printf("compile screen: the saves did not finish\n");
        return 1;
    }
    report("longest stall while an EPUB and a PDF are saved", longest);
    return 0;
}
