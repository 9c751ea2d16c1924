// A keystroke in one scene of a 500-scene book opened as a whole (the
// manuscript page in the book scope), from the key event to the end of its
// processing; and the page's update in place when the Store tells of the
// change that the scene's push makes.

#include "editor/kr_text_view.h"
#include "model/rich_text.h"
#include "editor/scene_text_editor.h"
#include "store/store.h"
#include "support/cpu_time.h"
#include "support/open_novel.h"
#include "support/formatted_scene.h"
#include "theme/bundled_fonts.h"
#include "write/scene_block.h"
#include "model/w_scope.h"
#include "editor/write_controller.h"
#include "write/write_manuscript.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>

using namespace ink;
using ink::bench::medianCpuMs;

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir folder;
    qputenv("INKVALE_LIBRARY_DIR", folder.path().toUtf8());
    QApplication app(argc, argv);
    BundledFonts::registerAll();

    Store store;
    if (!bench::openNewNovel(store, QStringLiteral("Long"), AppView::write, "manuscript"))
        return 1;
    // 50 chapters of 10 scenes of 400 formatted words: 200,000 words in all.
    const AttributedText text = bench::formattedScene(400);
    store.edit([&](Project &p) {
        p.chapters.clear();
        for (int c = 0; c < 50; ++c) {
            Chapter chapter;
            chapter.title = QStringLiteral("Chapter %1").arg(c + 1);
            for (int s = 0; s < 10; ++s) {
                Scene scene;
                scene.title = QStringLiteral("Scene %1").arg(s + 1);
                scene.text = text.string();
                scene.html = RichText::html(text);
                scene.hh = h32(scene.text);
                scene.words = 400;
                chapter.scenes.append(scene);
            }
            p.chapters.append(chapter);
        }
    });
    WriteController::shared().wireStore(store);
    const Project &project = *store.currentProject();

    WriteManuscript page(store, *wScope(project, wBookTarget));
    page.resize(900, 800);
    page.show();
    QApplication::setActiveWindow(&page);
    QTest::qWaitForWindowExposed(&page);
    QCoreApplication::processEvents();

    // Type in the third scene, its editor built because it is on screen.
    const QString sceneId = project.chapters[0].scenes[2].id;
    page.scrollTo(sceneId, false, false);
    QCoreApplication::processEvents();
    SceneTextEditor *editor = page.sceneBlock(sceneId)->editor();
    if (!editor) {
        std::printf("manuscript: the scene on screen has no editor\n");
        return 1;
    }
    editor->textView()->setFocus();
    QCoreApplication::processEvents();

    int built = 0;
    for (const QString &id : page.order())
        built += page.sceneBlock(id)->editor() != nullptr;

    const double keystroke = medianCpuMs([&] {
        QTest::keyClick(editor->textView(), Qt::Key_A);
        QCoreApplication::processEvents();
    });
    // What the page does when the library changes under it: every title and header checked in place.
    const double update = medianCpuMs([&] { store.editScene(sceneId, [](Scene &s) { s.words += 1; }); });

    std::printf("manuscript: editors built for a 500-scene book opened whole %d\n", built);
    std::printf("manuscript: keystroke in one scene of a 500-scene book, ms (goal < 2) %.3f\n", keystroke);
    std::printf("manuscript: page update after a change of the library, ms %.3f\n", update);
    return 0;
}
