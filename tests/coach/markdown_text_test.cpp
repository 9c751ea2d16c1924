/*
 * Pins down the small Markdown subset that coach text is shown with, in two stages. classify()
 * sorts a single line into a kind and strips its marker, and inlineRuns() cuts text into styled
 * runs. Both are driven by tables of input and expected result, and text that does not quite match
 * the syntax has to come through as it was typed.
 */
#include "coach/markdown_text.h"

#include <gtest/gtest.h>

#include "support/qt_print.h"

using namespace ink;
using namespace ink::MarkdownText;
using Kind = Line::Kind;

TEST(MarkdownText, LineKinds)
{
    struct Case {
        QString line;
        Kind kind;
        QString text;
    };
    // A heading takes one to four hashes followed by a blank, so five hashes or "#hashtag" stay a
    // paragraph. Numbered lines keep their number in the text, while bullets lose their sign.
    // Outer blanks go from bullets and numbered lines, but a paragraph keeps its indent.
    const QList<Case> cases{
        {"# Title", Kind::heading, "Title"},
        {"## Title", Kind::heading, "Title"},
        {"#### Title", Kind::heading, "Title"},
        {"# ## Title", Kind::heading, "Title"},
        {"##### Title", Kind::paragraph, "##### Title"},
        {"#hashtag", Kind::paragraph, "#hashtag"},
        {"- item", Kind::bullet, "item"},
        {"* item", Kind::bullet, "item"},
        {QString::fromUtf8("  •   item"), Kind::bullet, "item"},
        {"-item", Kind::paragraph, "-item"},
        {"**bold** start", Kind::paragraph, "**bold** start"},
        {"  3) three things ", Kind::numbered, "3) three things"},
        {"12. twelve", Kind::numbered, "12. twelve"},
        {"   ", Kind::blank, ""},
        {"", Kind::blank, ""},
        {"  indented words", Kind::paragraph, "  indented words"},
        {QString::fromUtf8("#\u3000wide blank"), Kind::heading, QString::fromUtf8("wide blank")},
    };
    for (const Case &c : cases) {
        const Line line = classify(c.line);
        EXPECT_EQ(int(line.kind), int(c.kind)) << c.line.toStdString();
        EXPECT_EQ(line.text, c.text) << c.line.toStdString();
    }
}

TEST(MarkdownText, InlineRuns)
{
    // Run is filled by position: the text, flags for bold, italic, code and strike-through, then
    // the link target.
    auto plain = [](const QString &text) { return MarkdownText::Run{text}; };
    auto bold = [](const QString &text) { return MarkdownText::Run{text, true}; };
    auto italic = [](const QString &text) { return MarkdownText::Run{text, false, true}; };
    struct Case {
        QString text;
        QList<MarkdownText::Run> runs;
    };
    // Markers style text only as a proper pair: an unclosed backtick, underscores inside a word
    // and stars with blanks around them stay literal. A star inside backticks is literal too, and
    // a backslash before a star is dropped.
    const QList<Case> cases{
        {"plain  text", {plain("plain  text")}},
        {"a **b** c", {plain("a "), bold("b"), plain(" c")}},
        {"a *b* _c_", {plain("a "), italic("b"), plain(" "), italic("c")}},
        {"snake_case_name", {plain("snake_case_name")}},
        {"unclosed `code", {plain("unclosed `code")}},
        {"use `x*y`", {plain("use "), MarkdownText::Run{"x*y", false, false, true}}},
        {"~~gone~~", {MarkdownText::Run{"gone", false, false, false, true}}},
        {"**bold *and italic* too**", {bold("bold "), MarkdownText::Run{"and italic", true, true}, bold(" too")}},
        {"see [site](https://x.org) now",
         {plain("see "), MarkdownText::Run{"site", false, false, false, false, "https://x.org"}, plain(" now")}},
        {"[no target]()", {plain("[no target]()")}},
        {"2 * 3 * 4", {plain("2 * 3 * 4")}},
        {"\\*literal\\*", {plain("*literal*")}},
        {"<b>not html</b>", {plain("<b>not html</b>")}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(inlineRuns(c.text), c.runs) << c.text.toStdString();
    // One character over the limit is enough for the whole line to come back as a single plain
    // run, stars included.
    const QString longLine(styledLineLimit + 1, '*');
    EXPECT_EQ(inlineRuns(longLine), QList<MarkdownText::Run>({plain(longLine)}));
}
