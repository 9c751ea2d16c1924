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
#include <algorithm>
#include <optional>
#include <gtest/gtest.h>

using namespace ink;
using ink::test::RealWindow;
using ink::test::RealWindowTest;

namespace {

// One novel of one chapter of `scenes`, opened on `view` ("library" or
// "write") at the last of them.
Library libraryWith(const QList<Scene> &scenes, const QString &view)
{
    Library library = ink::test::oneNovel(scenes, view);
    library.settings.ui.sid = scenes.last().id;
    library.settings.ui.focusId = scenes.last().id;
    return library;
}

Library libraryWith(const Scene &scene, const QString &view)
{
    return libraryWith(QList<Scene>{scene}, view);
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

// The window shows its scene's text, and Ctrl+End takes the caret to its end.
bool startAtTheEnd(RealWindow &window)
{
    if (!window.start() || !window.waitForPageText(30'000))
        return false;
    window.key(QStringLiteral("ctrl+End"));
    return true;
}

class PagesBackAndForth : public RealWindowTest<testing::TestWithParam<int>>
{
};

// At the end of a scene the writer pages up three screens to read back, then
// pages down six, further than it went up, and types: the words land on the
// last line, where Ctrl+End put the caret. Page Up moved the page by less than
// it shows, Page Down then stopped with the caret two lines short of the end,
// and pressed again left it there.
TEST_P(PagesBackAndForth, PageDownComesBackToTheLastLine)
{
    const Scene scene = numberedScene(GetParam());
    RealWindow window(libraryWith(scene, QStringLiteral("write")));
    ASSERT_TRUE(startAtTheEnd(window)) << qPrintable(window.error());
    RealWindow::pause(1000);
    window.keys(QStringList(3, QStringLiteral("Prior")), 400);
    window.keys(QStringList(6, QStringLiteral("Next")), 400);
    window.type(QStringLiteral("PD"), 80);

    const QString saved = savedText(window.quit());
    const qsizetype at = saved.indexOf(QStringLiteral("PD"));
    ASSERT_GE(at, 0) << "the words are saved";
    const qsizetype lastLine = scene.text.size() - scene.text.lastIndexOf(QLatin1Char('\n')) - 1;
    EXPECT_LE(saved.size() - 2 - at, lastLine) << "saved " << saved.size() - 2 - at << " characters before the end";
}

INSTANTIATE_TEST_SUITE_P(WriterWindow, PagesBackAndForth, testing::Values(10'000, 1'000'000),
                         [](const testing::TestParamInfo<int> &info) { return std::to_string(info.param) + "_words"; });

class CtrlEndAfterTheWheel : public RealWindowTest<testing::TestWithParam<int>>
{
};

// At the end of a scene the writer turns the wheel up to read back, then
// presses Ctrl+End to come back where they write: the page shows the end as
// it did before the wheel, though the caret never left it. Ctrl+End did
// nothing with the caret at the end already.
TEST_P(CtrlEndAfterTheWheel, BringsThePageBackToTheCaret)
{
    RealWindow window(libraryWith(numberedScene(GetParam()), QStringLiteral("write")));
    ASSERT_TRUE(startAtTheEnd(window)) << qPrintable(window.error());
    const QImage end = window.settled(RealWindow::pageText, 30'000);
    ASSERT_FALSE(end.isNull()) << qPrintable(window.error());
    window.wheel(RealWindow::pageText.center(), 30);
    const QImage wheeled = window.settled(RealWindow::pageText, 30'000);
    ASSERT_FALSE(wheeled.isNull()) << qPrintable(window.error());
    ASSERT_GT(RealWindow::changedPixels(end, wheeled), 4000) << "the wheel took the page up";
    window.key(QStringLiteral("ctrl+End"));
    const QImage again = window.settled(RealWindow::pageText, 30'000);
    ASSERT_FALSE(again.isNull()) << qPrintable(window.error());
    // The caret may blink between the two: a line of a few hundred pixels.
    EXPECT_LT(RealWindow::changedPixels(end, again), 400) << "Ctrl+End showed the end again";
    window.quit();
}

INSTANTIATE_TEST_SUITE_P(WriterWindow, CtrlEndAfterTheWheel, testing::Values(10'000, 1'000'000),
                         [](const testing::TestParamInfo<int> &info) { return std::to_string(info.param) + "_words"; });

// A writer keeps a saga as one scene, taller than any widget can be (a large
// type makes a million words so), opens it where they left off, at its end,
// presses Ctrl+End and types: the letters show where they are typed, and are
// saved there. The page stopped short of the end, and the letters went on
// where it could not show them.
TEST_F(WriterWindow, LettersTypedAtTheEndOfASceneTallerThanAWidgetShow)
{
    const Scene scene = bench::plainScene(1'000'000);
    Library library = libraryWith(scene, QStringLiteral("write"));
    library.settings.fontSize = 48;
    RealWindow window(library);
    ASSERT_TRUE(window.start()) << qPrintable(window.error());
    ASSERT_TRUE(window.waitForPageText(60'000)) << qPrintable(window.error());
    window.key(QStringLiteral("ctrl+End"));
    const QImage end = window.settled(RealWindow::pageText, 60'000);
    ASSERT_FALSE(end.isNull()) << qPrintable(window.error());
    const QString typed = QStringLiteral("ZQZQZQ");
    window.type(typed, 80);
    const QImage shown = window.settled(RealWindow::pageText, 60'000);
    ASSERT_FALSE(shown.isNull()) << qPrintable(window.error());
    // Six capitals of this size are thousands of pixels; a caret's blink a few hundred.
    EXPECT_GT(RealWindow::changedPixels(end, shown), 1500) << "the letters typed show";

    const QString saved = savedText(window.quit());
    EXPECT_TRUE(saved == scene.text + typed) << "saved at " << saved.indexOf(typed) << " of " << saved.size();
}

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

// The lines the screen shows on the page, the scene's title first: the
// middle of each, and how far left and right the ink of the first lines of
// text reaches.
struct ShownLines {
    QList<int> middles;
    int left = 0;
    int right = 0;
};

ShownLines shownLines(const QImage &screen)
{
    const QImage gray = screen.convertToFormat(QImage::Format_Grayscale8);
    // The paper, between the binder and the scroll bar.
    constexpr int from = 500, to = 1150;
    const uchar *middle = gray.constScanLine(450);
    QList<int> counts(256);
    for (int x = from; x < to; ++x)
        ++counts[middle[x]];
    const int paper = int(std::max_element(counts.cbegin(), counts.cend()) - counts.cbegin());
    struct Row {
        int y, left, right;
    };
    QList<QList<Row>> lines;
    for (int y = 150; y < 780; ++y) {
        const uchar *row = gray.constScanLine(y);
        QList<int> ink;
        for (int x = from; x < to; ++x)
            if (paper - row[x] > 90)
                ink << x;
        if (ink.size() <= 20)
            continue;
        if (lines.isEmpty() || lines.last().last().y != y - 1)
            lines.append(QList<Row>());
        lines.last().append({y, ink.first(), ink.last()});
    }
    ShownLines shown{{}, to, from};
    // The title and lines of text, not a rule or a stray mark.
    lines.removeIf([](const QList<Row> &rows) { return rows.size() < 6; });
    for (qsizetype i = 0; i < lines.size(); ++i) {
        shown.middles << (lines[i].first().y + lines[i].last().y) / 2;
        for (const Row &row : lines[i])
            if (i > 0 && i < 6) {
                shown.left = std::min(shown.left, row.left);
                shown.right = std::max(shown.right, row.right);
            }
    }
    return shown;
}

// The window started and taken to its scene's top, and the lines it shows
// there; none, `window.error()` saying why, where it shows no text.
std::optional<ShownLines> linesAtTheTop(RealWindow &window)
{
    if (!window.start() || !window.waitForPageText(30'000))
        return std::nullopt;
    window.key(QStringLiteral("ctrl+Home"));
    if (window.settled(RealWindow::pageText, 30'000).isNull())
        return std::nullopt;
    const QImage screen = window.screen();
    return screen.isNull() ? std::nullopt : std::optional(shownLines(screen));
}

class MarginClicks : public RealWindowTest<testing::TestWithParam<int>>
{
};

// A click in the paper's margin left of a line near the scene's top, then
// words; Ctrl+Home, a click right of the same line, more words. Each lands in
// that line, at its start and at its end, and is saved there. They went to
// the scene's very end, the page leaping there.
TEST_P(MarginClicks, PutTheCaretAtTheLinesEdge)
{
    const Scene scene = numberedScene(GetParam());
    RealWindow window(libraryWith(scene, QStringLiteral("write")));
    const std::optional<ShownLines> shown = linesAtTheTop(window);
    ASSERT_TRUE(shown) << qPrintable(window.error());
    const ShownLines &lines = *shown;
    ASSERT_GE(lines.middles.size(), 6) << "the title and lines of text on the screen";
    const int y = lines.middles[4]; // the fourth line of text
    window.click({lines.left - 12, y});
    window.type(QStringLiteral("LM"));
    window.key(QStringLiteral("ctrl+Home"));
    window.settled(RealWindow::pageText, 30'000);
    window.click({lines.right + 12, y});
    window.type(QStringLiteral("RM"));

    const QString saved = savedText(window.quit());
    const qsizetype left = saved.indexOf(QStringLiteral("LM"));
    const qsizetype right = saved.indexOf(QStringLiteral("RM"));
    ASSERT_GE(left, 0) << "the words are saved";
    ASSERT_GE(right, 0) << "the words are saved";
    // Both beside a line near the top: in the first screen's text.
    EXPECT_LT(left, 3000) << "saved at " << left << " of " << saved.size();
    EXPECT_LT(right, 3000) << "saved at " << right << " of " << saved.size();
    EXPECT_TRUE(left == 0 || saved[left - 1].isSpace()) << "at a line's start: " << qPrintable(saved.mid(left - 10, 20));
    EXPECT_TRUE(saved.mid(right - 1, 1).trimmed().isEmpty() || saved.mid(right + 2, 1).trimmed().isEmpty())
        << "at a line's end: " << qPrintable(saved.mid(right - 10, 20));
    // The same line: a line's words between them, no break of a paragraph.
    EXPECT_GT(right - left, 20) << qPrintable(saved.mid(left, right + 2 - left));
    EXPECT_FALSE(saved.mid(left, right - left).contains(QLatin1Char('\n'))) << qPrintable(saved.mid(left, right + 2 - left));
}

INSTANTIATE_TEST_SUITE_P(WriterWindow, MarginClicks, testing::Values(600, 10'000, 1'000'000),
                         [](const testing::TestParamInfo<int> &info) { return std::to_string(info.param) + "_words"; });

class DragBelowThePage : public RealWindowTest<testing::TestWithParam<int>>
{
};

// The button pressed on the scene's first line, the pointer moved down past
// the page's foot and held below the window for three seconds, then words
// typed over the selection: the page scrolled while it was held there, and
// the selection took in far more than the screen showed (about 1,500
// characters). The page stood still and the selection stopped at its edge.
TEST_P(DragBelowThePage, ScrollsThePageAndTheSelectionFollows)
{
    const Scene scene = numberedScene(GetParam());
    RealWindow window(libraryWith(scene, QStringLiteral("write")));
    const std::optional<ShownLines> lines = linesAtTheTop(window);
    ASSERT_TRUE(lines) << qPrintable(window.error());
    ASSERT_GE(lines->middles.size(), 2) << "the title and lines of text on the screen";
    window.press({700, lines->middles[1]});
    for (const int y : {600, 780, 840}) {
        RealWindow::pause(300);
        window.moveTo({700, y});
    }
    RealWindow::pause(3000);
    window.release();
    window.type(QStringLiteral("SEL"));

    const QString saved = savedText(window.quit());
    ASSERT_TRUE(saved.contains(QStringLiteral("SEL"))) << "the words are saved";
    EXPECT_GE(scene.text.size() - saved.size() + 3, 2000) << "characters typed over";
}

INSTANTIATE_TEST_SUITE_P(WriterWindow, DragBelowThePage, testing::Values(600, 10'000),
                         [](const testing::TestParamInfo<int> &info) { return std::to_string(info.param) + "_words"; });

// A returning writer opens a scene of 200,000 words at its end and drags the
// scroll bar's thumb from the foot of the bar to its top, clicks into the
// text and types: the words land near the scene's start, where the drag took
// the page. The counter's pill stood over the thumb and took the first drag.
TEST_F(WriterWindow, TheFirstDragOfTheThumbTakesThePageToTheStart)
{
    RealWindow window(libraryWith(numberedScene(200'000), QStringLiteral("write")));
    ASSERT_TRUE(window.start()) << qPrintable(window.error());
    ASSERT_TRUE(window.waitForPageText(30'000)) << qPrintable(window.error());
    // The window's first size, 1200x800, at the screen's corner: the thumb
    // at the foot of the bar down its right edge, by the caret at the end.
    QList<QPoint> up;
    for (int y = 741; y >= 135; y -= 32)
        up << QPoint(1193, y);
    up << QPoint(1193, 135);
    window.drag({1193, 773}, up);
    RealWindow::pause(1500);
    window.click({800, 640});
    window.type(QStringLiteral("TD"), 80);

    const QString saved = savedText(window.quit());
    const qsizetype at = saved.indexOf(QStringLiteral("TD"));
    EXPECT_TRUE(at >= 0 && at < 5000) << "saved at " << at << " of " << saved.size();
}

struct BinderBarPress {
    const char *name;
    QPoint at; // on the screen, the window's first size at its corner
};

class KeysAfterTheBindersScrollBar : public RealWindowTest<testing::TestWithParam<BinderBarPress>>
{
};

// The writer types in the last of sixty scenes, clicks the binder's scroll
// bar, presses Ctrl+5 and types on: the words go into the scene. The binder
// took the keyboard from its bar and kept it through Ctrl+5.
TEST_P(KeysAfterTheBindersScrollBar, GoIntoTheSceneAfterCtrl5)
{
    QList<Scene> scenes;
    for (int i = 0; i < 60; ++i) {
        Scene scene;
        scene.title = QStringLiteral("Scene %1").arg(i);
        scene.text = QStringLiteral("the night was long and the sea kept its counsel ").repeated(12).trimmed();
        scene.words = wordCount(scene.text);
        scene.hh = h32(scene.text);
        scenes << scene;
    }
    RealWindow window(libraryWith(scenes, QStringLiteral("write")));
    ASSERT_TRUE(window.start()) << qPrintable(window.error());
    ASSERT_TRUE(window.waitForPageText(30'000)) << qPrintable(window.error());
    window.type(QStringLiteral("aa"), 80);
    window.click(GetParam().at);
    window.key(QStringLiteral("ctrl+5"));
    window.type(QStringLiteral("zq"), 80);
    RealWindow::pause(1000);

    const std::optional<Library> saved = window.quit();
    ASSERT_TRUE(saved.has_value());
    const QString last = saved->projects.value(0).chapters.value(0).scenes.value(59).text;
    EXPECT_TRUE(last.endsWith(QStringLiteral("aazq"))) << qPrintable(last.right(10));
}

INSTANTIATE_TEST_SUITE_P(WriterWindow, KeysAfterTheBindersScrollBar,
                         testing::Values(BinderBarPress{"track", {486, 600}}, BinderBarPress{"arrow", {486, 790}}),
                         [](const testing::TestParamInfo<BinderBarPress> &info) { return std::string(info.param.name); });

} // namespace
