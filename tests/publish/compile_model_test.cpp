/*
 * Checks how a novel becomes the flat list of blocks that the output formats are written from, and
 * the small functions that name things: headings, list prefixes and file names. Compile::model
 * walks chapters and scenes and adds parts, headings and breaks, while Compile::sceneBlocks turns
 * one scene's plain or formatted text into paragraphs. The tests are mostly tables that compare
 * whole block lists, so an extra or missing break fails as surely as a wrong text.
 */
#include "publish/compile_model.h"
#include "publish_fixture.h"

#include <gtest/gtest.h>

using namespace ink;
using namespace ink::test;
using Compile::Block;
using Compile::Para;
using R = Compile::Run;

namespace {

// Gives unstyled paragraph blocks, one for each text. Tables that mix kinds of blocks take a
// single one with paras({"a"})[0].
QList<Block> paras(std::initializer_list<QString> texts)
{
    QList<Block> blocks;
    for (const QString &t : texts)
        blocks.append(Block::paragraph(plainPara(t)));
    return blocks;
}

} // namespace

// Parts and chapters are numbered apart: a divider takes a part number and no chapter number, so
// the chapter after part 1 is still chapter 1.
TEST(CompileModel, WalkOfPartsChaptersAndScenes)
{
    const Chapter a = chapter("A", {plainScene("a")});
    // White space only, so this chapter counts as empty. It still uses up number 2, which is why C
    // is chapter 3 whether or not B's heading is output.
    const Chapter b = chapter("B", {plainScene(" \n\t")});
    const Chapter c = chapter("C", {plainScene("c")});
    // Breaks stand between scenes that are output, so a dropped blank scene leaves one break, not
    // two. With scene titles on, no scene is dropped: the four scenes of the last case give three
    // breaks, and the scene with neither text nor title leaves two of them side by side.
    const struct
    {
        const char *name;
        QList<Chapter> chapters;
        bool chapterTitles;
        bool sceneTitles;
        QList<Block> expected;
    } cases[] = {
        {"no chapters", {}, true, false, {}},
        {"only dividers", {partDivider("I"), partDivider(""), partDivider("III")}, true, false,
         {Block::part(1, "I"), Block::part(2, ""), Block::part(3, "III")}},
        {"empty chapter dropped, numbers kept", {a, b, c}, false, false,
         {Block::chapter(1, "A"), paras({"a"})[0], Block::chapter(3, "C"), paras({"c"})[0]}},
        {"empty chapter heading kept with chapter titles", {a, b, c}, true, false,
         {Block::chapter(1, "A"), paras({"a"})[0], Block::chapter(2, "B"), Block::chapter(3, "C"),
          paras({"c"})[0]}},
        {"divider scenes never output",
         {[] { Chapter p = partDivider("P"); p.scenes = {plainScene("hidden")}; return p; }(), a},
         false, false, {Block::part(1, "P"), Block::chapter(1, "A"), paras({"a"})[0]}},
        {"blank scene dropped, one break",
         {chapter("X", {plainScene("x", "Sx"), plainScene("   ", "Blank"), plainScene("y", "Sy")})},
         false, false, {Block::chapter(1, "X"), paras({"x"})[0], Block::brk(), paras({"y"})[0]}},
        {"scene titles keep blank scenes",
         {chapter("X", {plainScene("x", "Sx"), plainScene("   ", "Blank"), plainScene("", ""),
                        plainScene("y", "Sy")})},
         false, true,
         {Block::chapter(1, "X"), Block::sceneTitle("Sx"), paras({"x"})[0], Block::brk(),
          Block::sceneTitle("Blank"), Block::brk(), Block::brk(), Block::sceneTitle("Sy"),
          paras({"y"})[0]}},
    };
    for (const auto &c : cases) {
        Project p;
        p.chapters = c.chapters;
        p.compile.chapterTitles = c.chapterTitles;
        p.compile.sceneTitles = c.sceneTitles;
        EXPECT_EQ(Compile::model(p), c.expected) << c.name;
    }
}

TEST(CompileModel, PlainTextScenesKeepBreakLinesAsParagraphs)
{
    // Lines are split at \n alone and lose outer spaces, tabs and the ideographic space U+3000,
    // but a carriage return stays, as in "World\r". The blank line gives no paragraph, and "* * *"
    // is ordinary text here, unlike in a formatted scene.
    const Scene s = plainScene(QString("  Hello  \n\n* * *\nWorld\r\n\t") + QChar(0x3000) + "Far");
    EXPECT_EQ(Compile::sceneBlocks(s), paras({"Hello", "* * *", "World\r", "Far"}));
}

TEST(CompileModel, FormattedScenes)
{
    // Each Run lists bold, italic, underline and strike in that order; a paragraph lists its text,
    // runs, alignment, style and list number. A heading or a list inside a quote keeps its own
    // style and loses the quote's. Numbers restart when the list kind changes or a paragraph comes
    // between: a, b are 1, 2, then c, d are 1, 2 again, and f after the paragraph is 1.
    const struct
    {
        const char *name;
        QString html;
        QList<Block> expected;
    } cases[] = {
        {"break lines",
         "<p>Hello</p><p>* * *</p><p>#</p><p>~</p><p>***</p><p>* * * *</p>",
         {paras({"Hello"})[0], Block::brk(), Block::brk(), Block::brk(), Block::brk(),
          paras({"* * * *"})[0]}},
        {"rule is a break", "<p>a</p><hr><p>b</p>",
         {paras({"a"})[0], Block::brk(), paras({"b"})[0]}},
        {"outer spaces trimmed from runs, inner kept", "<p> <b>bold</b> and <i>it</i> </p>",
         {Block::paragraph({"bold and it",
                            {R{"bold", true}, R{" and "}, R{"it", false, true}},
                            {}, {}, 0})}},
        {"colour alone does not split a run",
         "<p><span style=\"color:#ff0000\">red</span>plain</p>",
         {paras({"redplain"})[0]}},
        {"empty text", "<p></p>", {}},
        {"all four flags", "<p><b><i><u><s>x</s></u></i></b></p>",
         {Block::paragraph({"x", {R{"x", true, true, true, true}}, {}, {}, 0})}},
        {"heading, quote, alignment",
         "<h2 style=\"text-align:center\">Head</h2><blockquote><p>Q</p><h1>QH</h1></blockquote>"
         "<p style=\"text-align:right\">R</p>",
         {Block::paragraph({"Head", {R{"Head"}}, "center", "h", 0}),
          Block::paragraph({"Q", {R{"Q"}}, {}, "quote", 0}),
          Block::paragraph({"QH", {R{"QH"}}, {}, "h", 0}),
          Block::paragraph({"R", {R{"R"}}, "right", {}, 0})}},
        {"list numbering", "<ul><li>a</li><li>b</li></ul><ol><li>c</li><li>d</li></ol><p>e</p>"
                           "<ol><li>f</li></ol><blockquote><ul><li>g</li></ul></blockquote>",
         {Block::paragraph({"a", {R{"a"}}, {}, "ul", 1}),
          Block::paragraph({"b", {R{"b"}}, {}, "ul", 2}),
          Block::paragraph({"c", {R{"c"}}, {}, "ol", 1}),
          Block::paragraph({"d", {R{"d"}}, {}, "ol", 2}), paras({"e"})[0],
          Block::paragraph({"f", {R{"f"}}, {}, "ol", 1}),
          Block::paragraph({"g", {R{"g"}}, {}, "ul", 1})}},
        {"empty and break items take no number",
         "<ol><li>a</li><li></li><li>* * *</li><li>b</li></ol>",
         {Block::paragraph({"a", {R{"a"}}, {}, "ol", 1}), Block::brk(),
          Block::paragraph({"b", {R{"b"}}, {}, "ol", 2})}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Compile::sceneBlocks(htmlScene(c.html)), c.expected) << c.name;
}

TEST(CompileModel, StaleHtmlFallsBackToThePlainText)
{
    // The second argument is the plain text that belongs to the HTML. Once the text is changed
    // alone the two disagree, and the text wins, at the price of the bold.
    Scene s = htmlScene("<p><b>old</b></p>", "old");
    s.text = "new";
    EXPECT_EQ(Compile::sceneBlocks(s), paras({"new"}));
}

TEST(CompileModel, Headings)
{
    // Chapter titles are on by default, so only the other options object needs setting. Part
    // numbers are spelled out up to twenty and become digits from 21. Turning titles off drops the
    // name and keeps the chapter number.
    CompileOptions on;
    CompileOptions off;
    off.chapterTitles = false;
    EXPECT_EQ(Compile::partHeading(1, ""), "Part One");
    EXPECT_EQ(Compile::partHeading(2, "The Return"), "Part Two: The Return");
    EXPECT_EQ(Compile::partHeading(0, ""), "Part Zero");
    EXPECT_EQ(Compile::partHeading(20, ""), "Part Twenty");
    EXPECT_EQ(Compile::partHeading(21, ""), "Part 21");
    EXPECT_EQ(Compile::chapterHeading(3, "Rain", on), "Chapter 3: Rain");
    EXPECT_EQ(Compile::chapterHeading(3, "", on), "Chapter 3");
    EXPECT_EQ(Compile::chapterHeading(3, "Rain", off), "Chapter 3");
    EXPECT_EQ(Compile::blkPrefix({"x", {}, {}, "ul", 1}), QString::fromUtf8("• "));
    EXPECT_EQ(Compile::blkPrefix({"x", {}, {}, "ol", 3}), "3. ");
    EXPECT_EQ(Compile::blkPrefix({"x", {}, {}, "quote", 0}), "");
}

TEST(CompileModel, Slug)
{
    const QString emoji = QString::fromUtf8("😀");
    // Letters and digits of any script stay, accents included; a run of anything else becomes one
    // hyphen, and none is left at either end. A title with nothing left becomes "manuscript". The
    // limit is 60 characters, not code units: 59 letters and one character outside the BMP are 61
    // units and are kept, and "bc" is cut.
    const struct
    {
        QString title;
        QString expected;
    } cases[] = {
        {"The Long Way Home!", "The-Long-Way-Home"},
        {"  --  ", "manuscript"},
        {"", "manuscript"},
        {QString::fromUtf8("Été à Paris"), QString::fromUtf8("Été-à-Paris")},
        {QString::fromUtf8("Straße ½ 東京 ٣"), QString::fromUtf8("Straße-½-東京-٣")},
        {"Notes & Ideas", "Notes-Ideas"},
        {QString(70, 'a'), QString(60, 'a')},
        // The 60th code unit would split a character outside the BMP: whole
        // characters are kept instead.
        {QString(59, 'a') + QString::fromUtf8("𝒜") + "bc", QString(59, 'a') + QString::fromUtf8("𝒜")},
        {emoji + "x" + emoji, "x"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Compile::slug(c.title), c.expected) << c.title.toStdString();
}
