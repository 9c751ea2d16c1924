// The export screen on a 200,000-word novel of 500 scenes, in 60 Hz frames:
// opening it, the preview's update after "Scene titles" is toggled, and the
// longest the main thread stalls while an EPUB and a PDF are saved.

#include "publish/compile_dialogs.h"
#include "publish/compile_view.h"
#include "store/store.h"
#include "support/long_novel.h"
#include "theme/bundled_fonts.h"
#include "theme/scr_check.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <cstdio>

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
    void showFile(const QString &) override {}

private:
    QString folder_;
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
    QApplication app(argc, argv);
    BundledFonts::registerAll();

    Store store;
    const Project novel = bench::longNovel();
    store.addProject(novel);
    store.open(novel, AppView::compile);
    QTemporaryDir out;
    auto dialogs = std::make_shared<SaveInto>(out.path());

    QElapsedTimer clock;
    clock.start();
    auto *view = new CompileView(store, dialogs);
    view->resize(1180, 900);
    view->show();
    QCoreApplication::processEvents();
    report("open", clock.nsecsElapsed() / 1e6);
    QTest::qWaitForWindowExposed(view);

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
    delete view;
    return 0;
}
