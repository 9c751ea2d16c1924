// The sensory effects' cost per display frame: each mode stepped and painted
// over the writing page (the manuscript sheet of a scene, its text one long
// paragraph) at 1400 x 900, amount 1.8, while 8 keys a second arrive,
// counting the CPU of the step, the paint and the repaint of the page
// beneath, as a share of a 60 Hz frame.

#include "editor/kr_text_view.h"
#include "editor/scene_text_editor.h"
#include "feedback/sensory_fx.h"
#include "feedback/sensory_fx_overlay.h"
#include "model/settings.h"
#include "platform/clock.h"
#include "store/store.h"
#include "support/cpu_time.h"
#include "support/open_novel.h"
#include "theme/bundled_fonts.h"
#include "write/scene_block.h"
#include "model/w_scope.h"
#include "editor/write_controller.h"
#include "write/write_manuscript.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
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
    qint64 now = 1'000'000'000;
    Clock::setForTesting([&now] { return now; });

    Store store;
    Scene scene;
    for (int i = 0; i < 400; ++i)
        scene.text += QStringLiteral("The river rose all night and nobody in the village slept. ");
    bench::openSceneNovel(store, scene, AppView::write);
    WriteController::shared().wireStore(store);
    const Project &project = *store.currentProject();
    const QString sceneId = project.chapters[0].scenes[0].id;
    QWidget page;
    page.resize(1400, 900);
    auto *manuscript = new WriteManuscript(store, *wScope(project, sceneId), &page);
    manuscript->setGeometry(page.rect());
    auto *overlay = new SensoryFXOverlay(store, &page);
    overlay->setGeometry(page.rect());
    overlay->raise();
    page.show();
    QApplication::setActiveWindow(&page);
    if (!QTest::qWaitForWindowExposed(&page))
        return 1;
    QCoreApplication::processEvents();
    SceneTextEditor *editor = manuscript->sceneBlock(sceneId)->editor();
    if (!editor) {
        std::printf("effects: the scene has no editor\n");
        return 1;
    }
    // The writer's caret blinks in the text as the effects play around it.
    editor->textView()->setFocus();
    QCoreApplication::processEvents();
    const int textLeft = editor->mapTo(&page, QPoint()).x();
    SensoryFX::shared().textSpan = std::pair(double(textLeft), double(textLeft + editor->width()));
    SensoryFX::shared().caret = QPointF(700, 450);

    const QString typing = QStringLiteral("she wrote the line again. slower! then the rain stopped.\n");
    constexpr int frames = 900;  // 15 s of display frames
    double worst = 0;
    for (const QString mode : {"bubbles", "garden", "fairies", "halloween", "christmas"}) {
        Settings settings = store.settings();
        settings.ui.view = QStringLiteral("write");
        FXSettings fx;
        fx.mode = mode;
        fx.amount = 1.8;
        settings.fx = fx;
        store.setSettings(settings);
        QCoreApplication::processEvents();
        double spent = 0;
        int typed = 0;
        for (int frame = 0; frame < frames; ++frame) {
            now += 1000 / 60;
            // 8 keys a second: one every 7.5 frames.
            const double start = cpuMs();
            while (typed < frame * 8 / 60) {
                const QChar c = typing.at(typed++ % typing.size());
                SensoryFX::shared().keystroke(c == QLatin1Char('\n') ? QStringLiteral("Enter") : QString(c));
            }
            overlay->step();
            QCoreApplication::processEvents();
            spent += cpuMs() - start;
        }
        const double share = spent / frames / (1000.0 / 60);
        std::printf("effects %s / 60 Hz frame %.4f\n", qPrintable(mode), share);
        worst = std::max(worst, share);
        Settings off = store.settings();
        off.fx->mode = QStringLiteral("off");
        store.setSettings(off);
        QCoreApplication::processEvents();
    }
    std::printf("effects worst mode / 60 Hz frame (goal <= 0.12) %.4f\n", worst);
    return 0;
}
