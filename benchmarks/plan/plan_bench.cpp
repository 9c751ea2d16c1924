// The plan board of a long novel (5 parts, 50 chapters, 500 scenes) on an
// offscreen page 1120 wide: laying out the whole board, a keystroke in a
// chapter title, and a card dropped into another chapter, each until the
// board is repainted, as fractions of a 16.7 ms frame.

#include "planning/plan_chapter_section.h"
#include "planning/plan_text.h"
#include "planning/plan_title_field.h"
#include "planning/plan_view.h"
#include "store/store.h"
#include "support/cpu_time.h"
#include "support/open_novel.h"
#include "theme/bundled_fonts.h"

#include <QApplication>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>

using namespace ink;
using ink::bench::medianCpuMs;

namespace {

constexpr double frameMs = 16.7;

void report(const char *what, double goal, double ms)
{
    std::printf("plan: %s / frame (goal <= %g) %.3f\n", what, goal, ms / frameMs);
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
    if (!bench::openNewNovel(store, QStringLiteral("Long"), AppView::plan, "plan"))
        return 1;
    const QStringList statuses{QStringLiteral("idea"), QStringLiteral("outlined"), QStringLiteral("drafted"),
                               QStringLiteral("revised"), QStringLiteral("final")};
    store.edit([&](Project &p) {
        p.chapters.clear();
        for (int part = 0; part < 5; ++part) {
            Chapter divider;
            divider.kind = QStringLiteral("part");
            divider.title = QStringLiteral("Part %1").arg(part + 1);
            p.chapters.append(divider);
            for (int c = 0; c < 10; ++c) {
                Chapter chapter;
                chapter.title = QStringLiteral("Chapter %1").arg(part * 10 + c + 1);
                for (int s = 0; s < 10; ++s) {
                    Scene scene;
                    scene.title = QStringLiteral("Scene %1").arg(s + 1);
                    scene.synopsis = QStringLiteral("She reads the ledger again. ").repeated(1 + s % 6);
                    scene.status = statuses[s % 5];
                    scene.words = 350 * s;
                    chapter.scenes.append(scene);
                }
                p.chapters.append(chapter);
            }
        }
    });

    PlanView page(store);
    page.resize(1120, 800);
    page.show();
    QTest::qWaitForWindowExposed(&page);
    QCoreApplication::processEvents();

    // The whole board laid out anew at a new width: every card measured and
    // placed, the visible ones painted.
    int width = 1120;
    const double layout = medianCpuMs([&] {
        width = width == 1120 ? 1119 : 1120;
        page.resize(width, 800);
        QCoreApplication::processEvents();
        page.repaint();
    }, 21);

    // Each edit gives the store a new project: what the runs need of it is
    // copied now.
    const Project &project = *store.currentProject();
    const QString sceneId = project.chapters[1].scenes[0].id;
    const QString a = project.chapters[1].id;
    const QString b = project.chapters[2].id;
    PlanChapterSection *first = page.section(a);
    PlanTitleField *title = first->titleField();
    title->setFocus();
    QCoreApplication::processEvents();
    const double keystroke = medianCpuMs([&] {
        QTest::keyClick(title, Qt::Key_A);
        QCoreApplication::processEvents();
        page.repaint();
    });

    // One card travels back and forth between the first two chapters.
    bool toB = true;
    const double drop = medianCpuMs([&] {
        PlanChapterSection *target = page.section(toB ? b : a);
        toB = !toB;
        QMimeData data;
        data.setText(PlanText::scenePayload(sceneId));
        QDropEvent event(QPointF(10, 10), Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target->cardArea(), &event);
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        page.repaint();
    });

    report("laying out the whole board", 0.5, layout);
    report("keystroke in a chapter title to the board repainted", 0.25, keystroke);
    report("card dropped into another chapter to the board repainted", 0.5, drop);
    return 0;
}
