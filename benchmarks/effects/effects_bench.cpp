// The sensory effects' cost per display frame: each mode stepped and painted
// over a full page of text at 1400 x 900, amount 1.8, while 8 keys a second
// arrive, counting the CPU of the step, the paint and the repaint of the
// text beneath, as a share of a 60 Hz frame.

#include "feedback/sensory_fx.h"
#include "feedback/sensory_fx_overlay.h"
#include "model/settings.h"
#include "platform/clock.h"
#include "store/store.h"
#include "support/cpu_time.h"
#include "theme/bundled_fonts.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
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
    QWidget page;
    page.resize(1400, 900);
    auto *text = new QTextEdit(&page);
    text->setGeometry(360, 0, 680, 900);
    QString words;
    for (int i = 0; i < 400; ++i)
        words += QStringLiteral("The river rose all night and nobody in the village slept. ");
    text->setPlainText(words);
    auto *overlay = new SensoryFXOverlay(store, &page);
    overlay->setGeometry(page.rect());
    overlay->raise();
    page.show();
    if (!QTest::qWaitForWindowExposed(&page))
        return 1;
    SensoryFX::shared().textSpan = std::pair(360.0, 1040.0);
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
