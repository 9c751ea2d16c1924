// One window a writer types in for a while, in a process of its own, on
// INKVALE_LIBRARY_DIR: a word at a time at the end of a scene, in bursts with
// pauses long enough for a save, then it closes as the application closes.
// Each word is its own (the prefix and a number), so that a test can look for
// every one; each toast the window shows is printed on a line of its own,
// and last, once it closed, the number of words it typed.
// Usage: store_test_typing_window <scene id> <word prefix> <milliseconds>
#include "store/store.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTimer>
#include <cstdio>

namespace {

QString sceneText(const ink::Store &store, const QString &sceneId)
{
    for (const ink::Project &project : store.library().projects) {
        if (const auto at = project.locate(sceneId))
            return project.chapters[at->chapter].scenes[at->scene].text;
    }
    return {};
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 4)
        return 2;
    const QString sceneId = args[1];
    const QString prefix = args[2];
    const qint64 typingMs = args[3].toLongLong();
    // The same data folder as the tests that start it.
    QStandardPaths::setTestModeEnabled(true);
    ink::Store store;
    QObject::connect(&store, &ink::Store::toastChanged, [&store] {
        if (store.toast())
            std::printf("%s\n", qPrintable(store.toast()->text));
    });

    QRandomGenerator &pace = *QRandomGenerator::global();
    QElapsedTimer typing;
    typing.start();
    int typed = 0;
    QTimer key;
    key.setSingleShot(true);
    QObject::connect(&key, &QTimer::timeout, [&] {
        if (typing.elapsed() >= typingMs) {
            QCoreApplication::quit();
            return;
        }
        const QString word = QStringLiteral("%1%2").arg(prefix).arg(++typed, 5, 10, QLatin1Char('0'));
        store.setScenePlainText(sceneId, sceneText(store, sceneId) + u' ' + word, false);
        // A few words, then a pause past the save's delay.
        const bool pause = pace.bounded(4) == 0;
        key.start(pause ? ink::Store::saveDelayMs + pace.bounded(900) : 60 + pace.bounded(120));
    });
    key.start(0);
    // As the application closes: the last save, then the note of what was saved.
    QObject::connect(&app, &QCoreApplication::aboutToQuit, [&store] {
        store.flush();
        store.leave();
    });
    const int code = app.exec();
    std::printf("%d\n", typed);
    std::fflush(stdout);
    return code;
}
