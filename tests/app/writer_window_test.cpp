// Long scenes as the writer meets them, in the real window (RealWindow): the
// binary itself in an X server of its own, keys through the server, the
// screen read back, the library read as saved.

#include "model/library.h"
#include "model/text_helpers.h"
#include "support/one_novel.h"
#include "support/plain_scene.h"
#include "support/real_window.h"
#include "support/real_window_test.h"

#include <QImage>
#include <gtest/gtest.h>

using namespace ink;
using ink::test::RealWindow;
using ink::test::RealWindowTest;

namespace {

// One novel of one chapter of one scene, opened on `view` ("library" or "write").
Library libraryWith(const Scene &scene, const QString &view)
{
    return ink::test::oneNovel({scene}, view);
}

QString savedText(const std::optional<Library> &library)
{
    return library ? library->projects.value(0).chapters.value(0).scenes.value(0).text : QString();
}

class WriterWindow : public RealWindowTest<testing::Test>
{
};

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

class LongSceneEnd : public RealWindowTest<testing::TestWithParam<LongScene>>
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
    ASSERT_TRUE(window.waitForPageText(30'000)) << "the scene's first page. " << qPrintable(window.error());
    RealWindow::pause(3000);

    window.key(QStringLiteral("ctrl+End"));
    EXPECT_TRUE(window.waitForPageText(15'000)) << "Ctrl+End shows the scene's end. " << qPrintable(window.error());
    const QString typed = QStringLiteral(" zzqq zzqq");
    window.type(typed);
    EXPECT_TRUE(window.waitForPageText(10'000)) << "the words typed at the end show. " << qPrintable(window.error());
    window.key(QStringLiteral("Prior"));
    EXPECT_TRUE(window.waitForPageText(10'000)) << "Page Up shows the page above. " << qPrintable(window.error());

    const QString saved = savedText(window.quit());
    EXPECT_TRUE(saved.endsWith(typed) || saved.endsWith(typed + QLatin1Char('\n'))) << qPrintable(saved.right(40));
}

INSTANTIATE_TEST_SUITE_P(WriterWindow, LongSceneEnd,
                         testing::Values(LongScene{"novel", 200'000, false}, LongScene{"million", 1'000'000, false},
                                         LongScene{"paragraph", 150'000, true}, LongScene{"short", 100'000, false}),
                         [](const testing::TestParamInfo<LongScene> &info) { return std::string(info.param.name); });

struct KeysAtOnce {
    const char *name;
    int words;
    bool ctrlEnd; // Ctrl+End first, then the words after a pause
};

class KeysAsTheWindowShows : public RealWindowTest<testing::TestWithParam<KeysAtOnce>>
{
};

// A returning writer whose library opens on a long scene presses keys as soon
// as the window shows. Every key lands, in order, at the caret: the scene's
// end, where the caret is put back when none was placed in this run, or where
// Ctrl+End takes it. And the window shows where they landed, once it has done
// what the keys set going, however long a slow machine takes to lay the scene
// out: going to the start and back to the end changes nothing on screen.
TEST_P(KeysAsTheWindowShows, LandAtTheCaretAndShowThere)
{
    const KeysAtOnce &run = GetParam();
    const Scene scene = bench::plainScene(run.words);
    RealWindow window(libraryWith(scene, QStringLiteral("write")));
    ASSERT_TRUE(window.start()) << qPrintable(window.error());
    if (run.ctrlEnd) {
        window.key(QStringLiteral("ctrl+End"));
        RealWindow::pause(3000);
    }
    window.type(QStringLiteral("zq"), 100);
    RealWindow::pause(3000);

    const QImage shown = window.settled(RealWindow::pageText, 60'000);
    ASSERT_FALSE(shown.isNull()) << qPrintable(window.error());
    window.keys({QStringLiteral("ctrl+Home")});
    RealWindow::pause(1500);
    window.keys({QStringLiteral("ctrl+End")});
    const QImage end = window.settled(RealWindow::pageText, 60'000);
    ASSERT_FALSE(end.isNull()) << qPrintable(window.error());
    // The caret may blink between the two: a line of a few hundred pixels.
    EXPECT_LT(RealWindow::changedPixels(shown, end), 400) << "the window showed the caret where the keys went";

    const QString saved = savedText(window.quit());
    EXPECT_EQ(saved, scene.text + QStringLiteral("zq")) << "saved at " << saved.indexOf(QStringLiteral("zq"));
}

INSTANTIATE_TEST_SUITE_P(WriterWindow, KeysAsTheWindowShows,
                         testing::Values(KeysAtOnce{"million_end", 1'000'000, true},
                                         KeysAtOnce{"million_type", 1'000'000, false},
                                         KeysAtOnce{"novel_end", 200'000, true},
                                         KeysAtOnce{"novel_type", 200'000, false},
                                         KeysAtOnce{"short_end", 100'000, true},
                                         KeysAtOnce{"short_type", 100'000, false}),
                         [](const testing::TestParamInfo<KeysAtOnce> &info) { return std::string(info.param.name); });

struct ScrollBarUse {
    const char *name;
    bool dragged; // the thumb dragged half way up, else a click on the bar's up arrow
};

class KeysAfterTheScrollBar : public RealWindowTest<testing::TestWithParam<ScrollBarUse>>
{
};

// The writer types at the scene's end, scrolls the page with its scroll bar,
// and types on. The keys go to the caret, as in every editor, and the page
// comes back to it: going to the end changes nothing on screen. The bar took
// the keyboard from the text, and the keys after it went nowhere.
TEST_P(KeysAfterTheScrollBar, GoToTheCaretAndBringThePageBack)
{
    const Scene scene = bench::plainScene(10'000);
    RealWindow window(libraryWith(scene, QStringLiteral("write")));
    ASSERT_TRUE(window.start()) << qPrintable(window.error());
    ASSERT_TRUE(window.waitForPageText(30'000)) << qPrintable(window.error());
    window.type(QStringLiteral("aa"), 80);
    // The window's first size, 1200x800, at the screen's corner: the page's
    // bar runs down its right edge, its thumb at the bottom by the caret.
    if (GetParam().dragged)
        window.drag({1196, 775}, {{1196, 600}, {1196, 450}});
    else
        window.click({1193, 113});
    window.type(QStringLiteral("zq"), 80);

    const QImage typed = window.settled(RealWindow::pageText, 30'000);
    ASSERT_FALSE(typed.isNull()) << qPrintable(window.error());
    window.key(QStringLiteral("ctrl+End"));
    const QImage end = window.settled(RealWindow::pageText, 30'000);
    ASSERT_FALSE(end.isNull()) << qPrintable(window.error());
    EXPECT_LT(RealWindow::changedPixels(typed, end), 400) << "the page showed the caret where the keys went";

    const QString saved = savedText(window.quit());
    EXPECT_TRUE(saved == scene.text + QStringLiteral("aazq"))
        << "saved at " << saved.indexOf(QStringLiteral("zq")) << " of " << saved.size();
}

INSTANTIATE_TEST_SUITE_P(WriterWindow, KeysAfterTheScrollBar,
                         testing::Values(ScrollBarUse{"arrow", false}, ScrollBarUse{"drag", true}),
                         [](const testing::TestParamInfo<ScrollBarUse> &info) { return std::string(info.param.name); });

// A scene of `words` words in paragraphs of a hundred, each starting with its
// number ("P12 "), then a last short line: where a key lands, its paragraph says.
Scene numberedScene(int words)
{
    const QString hundred = QStringLiteral("the quiet harbour lamp she remembered nothing of winter and letters ")
                                .repeated(10)
                                .trimmed();
    Scene scene;
    scene.title = QStringLiteral("The Long Night");
    for (int i = 0; i < words / 100; ++i)
        scene.text += QStringLiteral("P%1 ").arg(i) + hundred + QLatin1Char('\n');
    scene.text += QStringLiteral("The end of the long night.");
    scene.hh = h32(scene.text);
    scene.words = wordCount(scene.text);
    return scene;
}

Library libraryIn(const Scene &scene, const QString &font)
{
    Library library = libraryWith(scene, QStringLiteral("write"));
    library.settings.writeFont = font;
    return library;
}

struct PagingBack {
    const char *name;
    const char *font;
    int afterMs; // how soon after the window shows the writer starts
};

class PageUpAsALongSceneOpens : public RealWindowTest<testing::TestWithParam<PagingBack>>
{
};

// A returning writer opens a scene of a million words at its end and, as
// soon as the window shows, holds Page Up to read back eighty screens, then
// types: the words land eighty screens back, however little of the text
// above was laid out yet. Text held back from the layout had no room on the
// page, and the caret went millions of characters back.
TEST_P(PageUpAsALongSceneOpens, TakesTheCaretAScreenBackAPress)
{
    constexpr int presses = 80;
    const Scene scene = numberedScene(1'000'000);
    RealWindow window(libraryIn(scene, QString::fromUtf8(GetParam().font)));
    ASSERT_TRUE(window.start()) << qPrintable(window.error());
    RealWindow::pause(GetParam().afterMs);
    window.keys(QStringList(presses, QStringLiteral("Prior")), 33);
    RealWindow::pause(1000);
    window.type(QStringLiteral("QQ"));

    const QString saved = savedText(window.quit());
    const qsizetype at = saved.indexOf(QStringLiteral("QQ"));
    ASSERT_GE(at, 0) << "the words are saved";
    const qsizetype back = saved.size() - 2 - at;
    // A screen of this window holds 700 to 2,000 characters, by the font.
    EXPECT_GE(back, presses * 300) << "saved in paragraph " << qPrintable(saved.mid(saved.lastIndexOf('\n', at) + 1, 6));
    EXPECT_LE(back, presses * 3000) << "saved in paragraph " << qPrintable(saved.mid(saved.lastIndexOf('\n', at) + 1, 6));
}

INSTANTIATE_TEST_SUITE_P(WriterWindow, PageUpAsALongSceneOpens,
                         testing::Values(PagingBack{"garamond_at_once", "EB Garamond", 800},
                                         PagingBack{"garamond", "EB Garamond", 1500},
                                         PagingBack{"literata", "Literata", 1000}),
                         [](const testing::TestParamInfo<PagingBack> &info) { return std::string(info.param.name); });

class ResizesAsALongSceneOpens : public RealWindowTest<testing::TestWithParam<const char *>>
{
};

// A returning writer opens a scene of a million words at its end and, as it
// shows, gives the window three sizes in turn. The window comes to rest with
// the caret's line in view, where Ctrl+End leaves the screen as it is, and
// the words typed then land at the end. The text coming back above the caret
// was laid out again at each size: the window stayed busy for over a minute,
// and the page was left far above the caret.
TEST_P(ResizesAsALongSceneOpens, RestsShowingTheCaret)
{
    const Scene scene = numberedScene(1'000'000);
    RealWindow window(libraryIn(scene, QString::fromUtf8(GetParam())));
    ASSERT_TRUE(window.start()) << qPrintable(window.error());
    RealWindow::pause(800);
    for (const QSize size : {QSize(900, 650), QSize(1400, 900), QSize(1000, 700)}) {
        window.resize(size);
        RealWindow::pause(150);
    }
    EXPECT_TRUE(window.restsWithin(30'000)) << "the window rests";

    const QRect shownWindow(0, 0, 1000, 700);
    const QImage shown = window.settled(shownWindow, 30'000);
    ASSERT_FALSE(shown.isNull()) << qPrintable(window.error());
    window.key(QStringLiteral("ctrl+End"));
    const QImage end = window.settled(shownWindow, 30'000);
    ASSERT_FALSE(end.isNull()) << qPrintable(window.error());
    EXPECT_LT(RealWindow::changedPixels(shown, end), 400) << "the window showed the caret's line";

    window.type(QStringLiteral("zq"));
    const QString saved = savedText(window.quit());
    EXPECT_TRUE(saved == scene.text + QStringLiteral("zq")) << "saved at " << saved.indexOf(QStringLiteral("zq"));
}

INSTANTIATE_TEST_SUITE_P(WriterWindow, ResizesAsALongSceneOpens, testing::Values("EB Garamond", "Literata"),
                         [](const testing::TestParamInfo<const char *> &info) {
                             return QString::fromUtf8(info.param).remove(QLatin1Char(' ')).toStdString();
                         });

// Return, then Backspace, at the start of each line of a paragraph of 13,000
// characters, as fast as the keys repeat, from its first line to past the
// first line of the second piece it is held in (which starts where a line
// starts); then a word. Each pair gives back what was there: the word lands at
// a line's start, after its space, and the paragraph is saved whole. At the
// piece's first line the line feed came back as a space and took the space
// away: the paragraph was split in two there.
TEST_F(WriterWindow, ReturnThenBackspaceAtEachLineStartGiveTheParagraphBack)
{
    const Scene scene = bench::plainScene(1'900, true);
    Library library = libraryWith(scene, QStringLiteral("write"));
    // The smallest text: the most words on a line, the fewest lines before the piece.
    library.settings.fontSize = 13;
    RealWindow window(library);
    ASSERT_TRUE(window.start()) << qPrintable(window.error());
    // Once the text is laid out, the break between the pieces follows its lines.
    RealWindow::pause(4000);
    window.key(QStringLiteral("ctrl+Home"));
    QStringList pairs;
    for (int line = 0; line < 110; ++line)
        pairs << QStringLiteral("Down") << QStringLiteral("Home") << QStringLiteral("Return") << QStringLiteral("BackSpace");
    window.keys(pairs, 25);
    const QString typed = QStringLiteral("MARKB");
    window.type(typed);
    RealWindow::pause(2000);

    const QString saved = savedText(window.quit());
    const qsizetype at = saved.indexOf(typed);
    ASSERT_GE(at, 0) << "the word is saved";
    EXPECT_GT(at, 6'500) << "the lines walked reach past the second piece's first";
    EXPECT_EQ(saved[at - 1], QLatin1Char(' ')) << "typed at a line's start, after its space";
    const QString expected = QString(scene.text).insert(at, typed);
    qsizetype differs = 0;
    while (differs < std::min(saved.size(), expected.size()) && saved[differs] == expected[differs])
        ++differs;
    EXPECT_TRUE(saved == expected) << "saved differs at " << differs << ": "
                                   << qPrintable(saved.mid(differs - 20, 40));
}

} // namespace
