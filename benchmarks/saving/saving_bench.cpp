// Saving a library of two million words: how long the main thread stalls
// while pages switch, while the file's date is touched from outside and while
// keystrokes are pushed; how many bytes a page switch writes; what one save
// costs against one durable write of the same file with its copy for the
// day; and how much later the first window shows than with an empty library.
#include "../model/large_library.h"
#include "app/main_window.h"
#include "app/shell_session.h"
#include "model/library.h"
#include "onboarding/onboarding_model.h"
#include "store/library_encoder.h"
#include "store/library_file.h"
#include "store/staged_file.h"
#include "store/store.h"
#include "support/paired_rounds.h"
#include "support/stall_meter.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <vector>

using namespace ink;

namespace {

void runFor(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// Runs the event loop until the Store has saved, at most a few seconds.
void runUntilSaved(const Store &store)
{
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 5000 && (store.isDirty() || store.saveState().kind != SaveState::Kind::saved))
        runFor(5);
}

qint64 bytesWrittenByThisProcess()
{
    QFile io(QStringLiteral("/proc/self/io"));
    if (!io.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : io.readAll().split('\n')) {
        if (line.startsWith("wchar:"))
            return line.mid(6).trimmed().toLongLong();
    }
    return 0;
}

void useFolder(const QString &folder)
{
    qputenv("INKVALE_LIBRARY_DIR", folder.toUtf8());
    LibraryFile::resolveDir();
}

// Nanoseconds from nothing to the main window on screen.
qint64 startUp(const QString &folder)
{
    useFolder(folder);
    QElapsedTimer t;
    t.start();
    ShellSession session(Store::StartUp::inBackground); // as the application starts
    session.window()->show();
    QApplication::processEvents();
    const qint64 elapsed = t.nsecsElapsed();
    session.store().flush();
    return elapsed;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir tmp;
    qputenv("XDG_CONFIG_HOME", tmp.filePath("config").toUtf8());
    qputenv("XDG_DATA_HOME", tmp.filePath("data").toUtf8());
    QApplication app(argc, argv);
    app.setOrganizationName(QStringLiteral("Inkvale"));
    app.setApplicationName(QStringLiteral("Inkvale"));
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, tmp.filePath("settings"));
    OnboardingModel(false, QStringLiteral("new")).setDone(true); // the main window, not the welcome

    const QString big = tmp.filePath("big");
    QDir().mkpath(big);
    {
        QFile file(QDir(big).filePath(QStringLiteral("library.json")));
        file.open(QIODevice::WriteOnly);
        file.write(bench::largeLibrary().toJson());
    }
    const qint64 fileSize = QFileInfo(QDir(big).filePath(QStringLiteral("library.json"))).size();

    useFolder(big);
    bench::StallMeter meter;
    double pageStall = 0, touchStall = 0, keyStall = 0, bytesPerSwitch = 0, saveRatio = 0;
    {
        Store store;
        const Project &first = store.library().projects.first();
        store.open(first, AppView::desk);
        store.flush();

        const qint64 writtenBefore = bytesWrittenByThisProcess();
        meter.start();
        for (int i = 0; i < 20; ++i) {
            QTimer::singleShot(0, &store, [&store, i] { store.go(i % 2 ? AppView::plan : AppView::ideas); });
            runFor(20);
        }
        // A change to the contents would have been written by now.
        runFor(Store::saveDelayMs + 100);
        pageStall = meter.stopMs();
        bytesPerSwitch = double(bytesWrittenByThisProcess() - writtenBefore) / 20 / double(fileSize);
        store.flush();

        meter.start();
        const QByteArray library = QFile::encodeName(LibraryFile::libraryPath());
        const timespec later[2] = {{0, UTIME_OMIT}, {std::time(nullptr) + 60, 0}};
        utimensat(AT_FDCWD, library.constData(), later, 0);
        runFor(Store::watchIntervalMs + 600);
        touchStall = meter.stopMs();

        const QString sceneId = store.currentProject()->chapters.first().scenes.first().id;
        QString text = store.currentProject()->chapters.first().scenes.first().text;
        meter.start();
        for (int i = 0; i < 100; ++i) {
            text += QStringLiteral(" word");
            QTimer::singleShot(0, &store, [&store, sceneId, text] { store.setScenePlainText(sceneId, text, false); });
            runFor(20);
        }
        runUntilSaved(store);
        keyStall = meter.stopMs();

        // The floor writes what the last save wrote.
        QByteArray saved;
        const auto save = [&] {
            text += QStringLiteral(" more");
            store.setScenePlainText(sceneId, text, false);
            QElapsedTimer t;
            t.start();
            store.flush();
            const double ns = double(t.nsecsElapsed());
            saved = LibraryEncoder::full(store.library());
            return ns;
        };
        const auto leastWrite = [&] {
            QElapsedTimer t;
            t.start();
            // The save's least work: the file made durable, and the day's
            // copy beside it, a file of its own.
            StagedFile least(tmp.filePath("floor.json"), saved);
            least.copyAs(tmp.filePath("floor-copy.json"));
            least.commit();
            return double(t.nsecsElapsed());
        };
        saveRatio = bench::inPairedRounds(save, leastWrite, 11).ratio;
    }

    const QString empty = tmp.filePath("empty");
    QDir().mkpath(empty);
    const double startRatio = bench::inPairedRounds([&] { return double(startUp(big)); },
                                                    [&] {
                                                        QDir(empty).removeRecursively();
                                                        QDir().mkpath(empty);
                                                        return double(startUp(empty));
                                                    },
                                                    5)
                                  .ratio;

    std::printf("saving: longest main-thread stall during 20 page switches, ms (goal <= 16.7) %.1f\n", pageStall);
    std::printf("saving: longest main-thread stall during an outside touch of the file's date, ms (goal <= 16.7) %.1f\n",
                touchStall);
    std::printf("saving: longest main-thread stall during 100 keystroke pushes, ms (goal <= 16.7) %.1f\n", keyStall);
    std::printf("saving: bytes written per page switch / file size (goal <= 1.05) %.3f\n", bytesPerSwitch);
    std::printf("saving: one save with one changed scene / one durable write and its day's copy (goal <= 1.1) %.3f\n",
                saveRatio);
    std::printf("saving: start-up to first window, this library / an empty one (goal <= 1.5) %.2f\n",
                startRatio);
    return 0;
}
