// Long scenes as the writer meets them, in the real window (RealWindow): the
// binary itself in an X server of its own, keys through the server, the
// screen read back, the library read as saved.

#include "model/library.h"
#include "model/text_helpers.h"
#include "support/plain_scene.h"
#include "support/real_window.h"

#include <QImage>
#include <gtest/gtest.h>

using namespace ink;
using ink::test::RealWindow;

namespace {

// One novel of one chapter of one scene, opened on `view` ("library" or "write").
Library libraryWith(const Scene &scene, const QString &view)
{
    Project novel;
    novel.title = QStringLiteral("Mega");
    Chapter chapter;
    chapter.title = QStringLiteral("Chapter 1");
    chapter.scenes = {scene};
    novel.chapters = {chapter};
    Library library;
    library.projects = {novel};
    library.settings.sound = false;
    UIState &ui = library.settings.ui;
    ui.view = view;
    ui.pid = novel.id;
    ui.sid = scene.id;
    ui.focusId = scene.id;
    return library;
}

QString savedText(const std::optional<Library> &library)
{
    return library ? library->projects.value(0).chapters.value(0).scenes.value(0).text : QString();
}

struct LongScene {
    const char *name;
    int words;
    bool oneParagraph;
};

Scene longScene(const LongScene &kind)
{
    Scene scene = bench::plainScene(kind.words, kind.oneParagraph);
    if (kind.oneParagraph)
        scene.text += QLatin1Char('\n');
    return scene;
}

class LongSceneEnd : public testing::TestWithParam<LongScene>
{
};

// From the Library page: Ctrl+5, a moment of reading the first page, Ctrl+End,
// two words typed, Page Up. The page shows text after each step, and the words
// are saved at the scene's end.
TEST_P(LongSceneEnd, ShowsTextAfterCtrlEndTypingAndPageUp)
{
    RealWindow window(libraryWith(longScene(GetParam()), QStringLiteral("library")));
    ASSERT_TRUE(window.start()) << qPrintable(window.error());
    RealWindow::pause(2000);
    window.key(QStringLiteral("ctrl+5"));
    ASSERT_TRUE(window.waitForPageText(30'000)) << "the scene's first page";
    RealWindow::pause(3000);

    window.key(QStringLiteral("ctrl+End"));
    EXPECT_TRUE(window.waitForPageText(15'000)) << "Ctrl+End shows the scene's end";
    const QString typed = QStringLiteral(" zzqq zzqq");
    window.type(typed);
    EXPECT_TRUE(window.waitForPageText(10'000)) << "the words typed at the end show";
    window.key(QStringLiteral("Prior"));
    EXPECT_TRUE(window.waitForPageText(10'000)) << "Page Up shows the page above";

    const QString saved = savedText(window.quit());
    EXPECT_TRUE(saved.endsWith(typed) || saved.endsWith(typed + QLatin1Char('\n'))) << qPrintable(saved.right(40));
}

INSTANTIATE_TEST_SUITE_P(WriterWindow, LongSceneEnd,
                         testing::Values(LongScene{"novel", 200'000, false}, LongScene{"million", 1'000'000, false},
                                         LongScene{"paragraph", 150'000, true}, LongScene{"short", 100'000, false}),
                         [](const testing::TestParamInfo<LongScene> &info) { return std::string(info.param.name); });

} // namespace
