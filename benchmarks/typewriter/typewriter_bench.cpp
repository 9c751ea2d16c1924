// One keystroke on the typewriter at the end of a 20,000-word scene typed on
// the typewriter (plain text): the key event through the hidden key view, the
// save to the Store, the re-wrap of the last paragraph and the repaint that
// the event loop then does, offscreen. Every keystroke counts, the ones that
// start a new line on the paper too. The whole drawn machine stands on the
// stage. Then the same with the virtual hands on, and the stage at rest for
// five seconds.

#include "feedback/type_sounds.h"
#include "store/store.h"
#include "support/cpu_time.h"
#include "support/formatted_scene.h"
#include "support/open_novel.h"
#include "theme/bundled_fonts.h"
#include "typewriter/kr_frame_clock.h"
#include "typewriter/kr_key_view.h"
#include "typewriter/kr_stage.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <cstdio>

using namespace ink;
using ink::bench::cpuMs;

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir folder;
    qputenv("INKVALE_LIBRARY_DIR", folder.path().toUtf8());
    QApplication app(argc, argv);
    BundledFonts::registerAll();

    const AttributedText text = bench::formattedScene(20000);
    Store store;
    Scene written;
    written.text = text.string();
    bench::openSceneNovel(store, written, AppView::write);
    Settings settings = store.settings();
    settings.editorMode = QStringLiteral("typewriter");
    settings.sound = false;
    store.setSettings(settings);

    KRStage stage(store, written.id);
    stage.resize(1100, 760);
    stage.show();
    QApplication::setActiveWindow(&stage);
    QTest::qWaitForWindowExposed(&stage);
    QCoreApplication::processEvents();
    if (!stage.hasScene()) {
        std::printf("typewriter: the scene could not be opened\n");
        return 1;
    }

    // The stage renders the machine's sounds in the background when shown;
    // that work is not a keystroke's.
    QElapsedTimer waited;
    waited.start();
    TypeSounds &sounds = TypeSounds::shared();
    const QString profile = TypeSounds::profileFor(store.settings());
    while ((sounds.cachedVariants(profile, QStringLiteral("back")) == 0
            || sounds.cachedVariants(QStringLiteral("bell"), QStringLiteral("bell")) == 0)
           && waited.elapsed() < 60000)
        QTest::qWait(20);

    const QString sentence = QStringLiteral("The carriage ran on and the bell rang twice before noon. ");
    const auto keystrokeMs = [&] {
        double total = 0;
        for (int i = 0; i < 400; ++i) {
            const QChar c = sentence.at(i % sentence.size());
            const double start = cpuMs();
            QTest::keyClick(stage.keyView(), c.toLatin1());
            QCoreApplication::processEvents();
            total += cpuMs() - start;
        }
        return total / 400;
    };
    std::printf("typewriter keystroke CPU ms (goal < 2) %.3f\n", keystrokeMs());
    // The same keys with the virtual hands reaching for each one.
    settings = store.settings();
    settings.kr.hands = true;
    store.setSettings(settings);
    QCoreApplication::processEvents();
    std::printf("typewriter keystroke with hands CPU ms (goal < 2) %.3f\n", keystrokeMs());

    // Once the last key has sprung back nothing moves: no frame clock, no
    // painting, so the still stage should cost next to nothing.
    QElapsedTimer settling;
    settling.start();
    while (KRFrameClock::shared().isRunning() && settling.elapsed() < 5000)
        QTest::qWait(20);
    // Asleep in an event loop until the end: QTest::qWait wakes every few
    // milliseconds to look, which would be the wait's own cost, not the stage's.
    QEventLoop still;
    QTimer::singleShot(5000, &still, &QEventLoop::quit);
    const double idleStart = cpuMs();
    still.exec();
    std::printf("typewriter idle stage CPU ms over 5 s %.3f\n", cpuMs() - idleStart);
    return 0;
}
