/*
 * Checks the manuscript as plain text and as Markdown, which Compile::toText writes from the same
 * project according to its second argument. Plain text marks headings with capitals, and Markdown
 * with # levels and escaping. The tests compare exact line breaks, since the empty lines around
 * headings, breaks and paragraphs are part of the format. Compile::runsMD is also checked alone
 * for the marks within one paragraph.
 */
#include "publish/compile_text.h"
#include "publish_fixture.h"

#include <gtest/gtest.h>

using namespace ink;
using namespace ink::test;
using Compile::Para;
using R = Compile::Run;

namespace {

// One chapter with two scenes, which gives exactly one break between them.
Project rain(const QString &author = "A. Writer")
{
    return novel("Rain", author, {chapter("Storm", {plainScene("It rained."), plainScene("It stopped.")})});
}

} // namespace

TEST(CompileText, RainInPlainTextAndMarkdown)
{
    // Split into lines, so each empty string in the list is an empty line. The Markdown end mark
    // is escaped, as a line starting with "# " would be read as a heading.
    EXPECT_EQ(Compile::toText(rain(), false).split('\n'),
              QStringList({"RAIN", "by A. Writer", "", "", "CHAPTER 1: STORM", "", "It rained.", "",
                           "", "#", "", "It stopped.", "", "", "# # #"}));
    EXPECT_EQ(Compile::toText(rain(), true).split('\n'),
              QStringList({"# Rain", "*by A. Writer*", "", "", "## Chapter 1: Storm", "",
                           "It rained.", "", "", "* * *", "", "It stopped.", "", "", "\\# \\# \\#"}));
    // Without an author the whole "by" line goes, not only the name.
    EXPECT_TRUE(Compile::toText(rain(""), false).startsWith("RAIN\n\n\nCHAPTER 1: STORM\n"));
}

TEST(CompileText, EmptyLinesNeverPileUp)
{
    Project p = novel("T", "", {partDivider("One"), partDivider(""), chapter("C", {plainScene("x")})});
    for (bool md : {false, true}) {
        const QString text = Compile::toText(p, md);
        // Four newlines in a row would be three empty lines; two are the most allowed, even
        // between two parts with no chapter in between.
        EXPECT_FALSE(text.contains("\n\n\n\n")) << text.toStdString();
    }
    EXPECT_EQ(Compile::toText(p, false),
              "T\n\n\nPART ONE: ONE\n\n\nPART TWO\n\n\nCHAPTER 1: C\n\nx\n\n\n# # #");
    // A part anywhere makes every chapter a third-level heading.
    EXPECT_TRUE(Compile::toText(p, true).contains("\n### Chapter 1: C\n"));
}

TEST(CompileText, TitleBlockWithoutTitle)
{
    const Project p = novel("", "", {});
    EXPECT_EQ(Compile::toText(p, false), "\n\n\n# # #");
    EXPECT_EQ(Compile::toText(p, true), "# \n\n\n\\# \\# \\#");
}

TEST(CompileText, SeparatorsAndSceneTitles)
{
    Project p = rain();
    // The chosen separator appears in plain text only; Markdown keeps "* * *". An empty separator,
    // set further down, falls back to "#".
    p.compile.sep = "~ ~";
    p.compile.sceneTitles = true;
    p.chapters[0].scenes[0].title = "Dawn";
    EXPECT_TRUE(Compile::toText(p, false).contains("\nDawn\n\nIt rained.\n\n\n~ ~\n\nIt stopped."));
    EXPECT_TRUE(Compile::toText(p, true).contains("\n### Dawn\n\nIt rained.\n\n\n* * *\n"));
    p.compile.sep = "";
    EXPECT_TRUE(Compile::toText(p, false).contains("\n\n#\n\n"));
}

TEST(CompileText, MarkdownRuns)
{
    const struct
    {
        const char *name;
        Para para;
        QString expected;
    } cases[] = {
        {"escaped inside bold", {"5 * 3", {R{"5 * 3", true}}, {}, {}, 0}, "**5 \\* 3**"},
        {"spaces only stay bare", {"  ", {R{"  ", true}}, {}, {}, 0}, "  "},
        {"markers hug the word", {" w ", {R{" w ", true}}, {}, {}, 0}, " **w** "},
        {"all three marks", {"x", {R{"x", true, true, false, true}}, {}, {}, 0}, "***~~x~~***"},
        {"underline dropped", {"u", {R{"u", false, false, true}}, {}, {}, 0}, "u"},
        {"six characters escaped", {"*_~`\\<#[>1.", {R{"*_~`\\<#[>1."}}, {}, {}, 0},
         "\\*\\_\\~\\`\\\\\\<#[>1."},
        {"hard line break", {"a\nb", {R{"a\nb", false, true}}, {}, {}, 0}, "*a  \nb*"},
        {"heading", {"H", {R{"H"}}, {}, "h", 0}, "#### H"},
        {"quote", {"Q", {R{"Q"}}, {}, "quote", 0}, "> Q"},
        {"bullet", {"B", {R{"B"}}, {}, "ul", 1}, "- B"},
        {"number", {"N", {R{"N"}}, {}, "ol", 3}, "3. N"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Compile::runsMD(c.para), c.expected) << c.name;
}

TEST(CompileText, ListsAndFormattingInBothForms)
{
    // Each item becomes a paragraph of its own with an empty line after it, and the bullet list
    // after the numbers starts with its own prefix.
    Project p = novel("L", "", {chapter("C", {htmlScene(
        "<ol><li>one</li><li>two</li><li>three</li></ol><ul><li><u>dot</u></li></ul>")})});
    const QString md = Compile::toText(p, true);
    EXPECT_TRUE(md.contains("\n1. one\n\n2. two\n\n3. three\n\n- dot\n")) << md.toStdString();
    const QString plain = Compile::toText(p, false);
    EXPECT_TRUE(plain.contains(QString::fromUtf8("\n1. one\n\n2. two\n\n3. three\n\n• dot\n")))
        << plain.toStdString();
}
