// Every key lands where the writer is, in the real window (RealWindow): after
// a move to another scene on the typewriter, on the way out with Ctrl+Q, and
// back in the editor after the typewriter.

#include "model/library.h"
#include "support/one_novel.h"
#include "support/plain_scene.h"
#include "support/real_window.h"
#include "support/real_window_test.h"

#include <QPoint>
#include <gtest/gtest.h>

using namespace ink;
using ink::test::RealWindow;
using ink::test::RealWindowTest;
using ink::test::draftedScene;
using ink::test::oneNovel;

namespace {

std::string savedText(const std::optional<Library> &library, int scene)
{
    return library ? library->projects.value(0).chapters.value(0).scenes.value(scene).text.toStdString() : "";
}

// The write bar's "Editor | Typewriter" switch, at the window's top.
constexpr QPoint editorSwitch{580, 44};
constexpr QPoint typewriterSwitch{654, 44};

class WriterKeys : public RealWindowTest<testing::Test>
{
};

} // namespace

// On the typewriter, the writer types on the first scene, moves to the next
// with Ctrl+Alt+Down and types on at once: the keys show on the new sheet as
// they are typed, and are saved with it when Inkvale is asked to quit a
// moment later. They waited three seconds for an editor the typewriter never
// shows, and a quit in that time lost them.
TEST_F(WriterKeys, OnTheTypewriterKeysAfterASceneChangeLandAtOnce)
{
    const QList<Scene> scenes = {draftedScene(QStringLiteral("Harbour"), QStringLiteral("The fog came in over the harbour.")),
                                 draftedScene(QStringLiteral("Quay"), QStringLiteral("Boats knocked at the quay."))};
    RealWindow window(oneNovel(scenes, QStringLiteral("write"), QStringLiteral("typewriter")));
    ASSERT_TRUE(window.start()) << qPrintable(window.error());
    RealWindow::pause(2000);
    window.type(QStringLiteral("ab"), 100);
    RealWindow::pause(1000);
    window.key(QStringLiteral("ctrl+alt+Down"));
    RealWindow::pause(500);
    window.type(QStringLiteral("zq"), 100);
    RealWindow::pause(600);

    const std::optional<Library> saved = window.quit();
    EXPECT_EQ(savedText(saved, 0), (scenes[0].text + QStringLiteral("ab")).toStdString());
    EXPECT_EQ(savedText(saved, 1), (scenes[1].text + QStringLiteral("zq")).toStdString());
}

struct KeysThenQuit {
    const char *name;
    int words;
};

class KeysThenCtrlQ : public RealWindowTest<testing::TestWithParam<KeysThenQuit>>
{
};

// A returning writer types as soon as the window shows a scene and presses
// Ctrl+Q right after: Inkvale quits once the keys have reached the scene, and
// they are saved at its end. Ctrl+Q acted at once, before the keys that
// waited for the editor, and they were in no file.
TEST_P(KeysThenCtrlQ, SavesTheKeysBeforeQuitting)
{
    const Scene scene = bench::plainScene(GetParam().words);
    RealWindow window(oneNovel({scene}, QStringLiteral("write"), QStringLiteral("editor")));
    ASSERT_TRUE(window.start()) << qPrintable(window.error());
    window.type(QStringLiteral("zq"));
    window.key(QStringLiteral("ctrl+q"));

    const std::optional<Library> saved = window.ended(60'000);
    ASSERT_TRUE(saved) << "Inkvale quits by itself and leaves its library";
    const std::string text = savedText(saved, 0);
    EXPECT_TRUE(text == (scene.text + QStringLiteral("zq")).toStdString()) << "saved at " << text.find("zq");
}

INSTANTIATE_TEST_SUITE_P(WriterKeys, KeysThenCtrlQ,
                         testing::Values(KeysThenQuit{"million", 1'000'000}, KeysThenQuit{"short", 20'000}),
                         [](const testing::TestParamInfo<KeysThenQuit> &info) { return std::string(info.param.name); });

// The writer types at the end of a scene in the editor, goes over to the
// typewriter and types there, and back in the editor types on: each time the
// words land after the last ones. The editor kept the caret it had before
// the typewriter, and typed before the typewriter's words.
TEST_F(WriterKeys, TheEditorTakesUpWhereTheTypewriterStopped)
{
    const Scene scene = draftedScene(QStringLiteral("Harbour"), QStringLiteral("The fog came in over the harbour."));
    RealWindow window(oneNovel({scene}, QStringLiteral("write"), QStringLiteral("editor")));
    ASSERT_TRUE(window.start()) << qPrintable(window.error());
    RealWindow::pause(2000);
    window.key(QStringLiteral("ctrl+End"));
    window.type(QStringLiteral(" one."));
    RealWindow::pause(1000);
    window.click(typewriterSwitch);
    RealWindow::pause(2000);
    window.type(QStringLiteral(" two."), 120);
    RealWindow::pause(1000);
    window.click(editorSwitch);
    RealWindow::pause(2000);
    window.type(QStringLiteral(" three."));
    RealWindow::pause(1000);

    EXPECT_EQ(savedText(window.quit(), 0), (scene.text + QStringLiteral(" one. two. three.")).toStdString());
}

// The writing mode, "editor" or "typewriter".
class KeysBeforeAQuitSignal : public RealWindowTest<testing::TestWithParam<const char *>>
{
};

// The writer types while the machine has Inkvale stopped for a moment, and
// the desktop asks it to quit before it runs on: the keys, pressed before the
// ask, are saved with the rest. The signal was taken before the keys waiting
// in the window system's connection, and they were in no file.
TEST_P(KeysBeforeAQuitSignal, AreSavedThoughInkvaleWasStopped)
{
    const Scene scene = draftedScene(QStringLiteral("Harbour"), QStringLiteral("The fog came in over the harbour."));
    const QString mode = QString::fromLatin1(GetParam());
    RealWindow window(oneNovel({scene}, QStringLiteral("write"), mode));
    ASSERT_TRUE(window.start()) << qPrintable(window.error());
    RealWindow::pause(2000);
    if (mode == QLatin1String("editor"))
        window.key(QStringLiteral("ctrl+End"));
    window.type(QStringLiteral("ab"), 100);
    RealWindow::pause(1000);
    window.stall();
    window.type(QStringLiteral("zq"), 100);

    EXPECT_EQ(savedText(window.quit(), 0), (scene.text + QStringLiteral("abzq")).toStdString());
}

INSTANTIATE_TEST_SUITE_P(WriterKeys, KeysBeforeAQuitSignal,
                         testing::Values("editor", "typewriter"),
                         [](const testing::TestParamInfo<const char *> &info) { return std::string(info.param); });
