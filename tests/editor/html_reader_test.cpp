/*
 * Checks how RichText::parse turns HTML into an AttributedText, and how parseStyle and validColor
 * treat the values of style attributes. Expected texts are built by doc from the key sets below it
 * and compared whole with the parsed text, so one wrong key on a character or a line feed fails
 * the row. The round trip tests send a text through RichText::html and back through parse, while
 * the reader tests start from literal HTML, some of it badly nested. No test changes the shared
 * constants, so the tests can run in any order.
 */
#include "model/rich_text.h"
#include "rich_text_support.h"

#include <gtest/gtest.h>

namespace ink {
namespace {

using test::attrs;
using test::text;

using Runs = std::initializer_list<std::pair<QString, TextAttributes>>;
// Copying a Para copies only a reference to its runs, since an initializer_list does not own its
// elements. Keep a Para inside the doc call that spells it out.
struct Para
{
    // Paragraph-level keys only: block, quote and alignment. doc adds them to each run, so the
    // runs need not repeat them.
    TextAttributes keys;
    // An empty list stands for an empty paragraph, which leaves no character of its own and shows
    // up only through the line feeds around it.
    Runs runs;
};

// Paragraphs as the reader gives them: every character carries its
// paragraph's keys, and each separating line feed carries those of the
// paragraph it ends and no inline keys.
AttributedText doc(std::initializer_list<Para> paragraphs)
{
    AttributedText out;
    bool first = true;
    // Not read before the first paragraph has set it, because the first pass appends no separator.
    TextAttributes previous;
    for (const Para &p : paragraphs) {
        // Separators go between paragraphs, not after the last, so "a" followed by an empty
        // paragraph gives "a\n". The keys of an empty last paragraph therefore appear nowhere in
        // the result, and a single empty paragraph equals AttributedText().
        if (!first)
            out.append(QStringLiteral("\n"), previous);
        for (const auto &[s, a] : p.runs)
            out.append(s, a.withParagraph(p.keys));
        // Must follow the appends above: set earlier, it would give the line feed the keys of the
        // paragraph it opens instead of the one it ends.
        previous = p.keys;
        first = false;
    }
    return out;
}

// The reader gives even plain text the block kind "p", so an expected paragraph always names a
// kind and is never left without one.
const TextAttributes P = attrs({{RichKey::Block, "p"}});
const TextAttributes H1 = attrs({{RichKey::Block, "h1"}});
const TextAttributes H2 = attrs({{RichKey::Block, "h2"}});
const TextAttributes H3 = attrs({{RichKey::Block, "h3"}});
const TextAttributes UL = attrs({{RichKey::Block, "ul"}});
const TextAttributes OL = attrs({{RichKey::Block, "ol"}});
const TextAttributes QP = attrs({{RichKey::Block, "p"}, {RichKey::Quote, true}});
const TextAttributes QUL = attrs({{RichKey::Block, "ul"}, {RichKey::Quote, true}});
// Means no inline keys. A run marked with it still receives its paragraph's keys in doc.
const TextAttributes none;
const TextAttributes b = attrs({{RichKey::Bold, true}});
const TextAttributes i = attrs({{RichKey::Italic, true}});
const TextAttributes bi = attrs({{RichKey::Bold, true}, {RichKey::Italic, true}});

// Works on its own copy of the keys, so aligned(H1, "center") leaves the shared H1 without
// alignment for other rows.
TextAttributes aligned(TextAttributes keys, const char *align)
{
    keys.align = QString::fromLatin1(align);
    return keys;
}

// Holds only for texts already in the form the reader produces, which is why the rows are built
// with doc. A change to the writer's markup needs a matching change in the reader, or rows here
// fail.
TEST(HtmlRoundTrip, WriterOutputReadsBackToTheSameText)
{
    // Joins the character before it. Right after a tag it would merge with the ">", so the writer
    // has to write it as a reference and the reader has to decode it again.
    const QString acute(QChar(0x301));
    // Joins the character after it, which makes the "<" of a following tag the critical neighbour.
    const QString arabicNumberSign(QChar(0x600));
    // Sets every inline key at once. The background holds commas, blanks and parentheses, and it
    // must come back from the style attribute character for character.
    const TextAttributes all = attrs({{RichKey::Bold, true}, {RichKey::Italic, true},
                                      {RichKey::Underline, true}, {RichKey::Strike, true},
                                      {RichKey::Script, "sub"}, {RichKey::Color, "#2a6f97"},
                                      {RichKey::Bg, "rgba(10, 20, 30, 0.5)"}});
    struct Case { const char *name; AttributedText text; };
    // Empty paragraphs are the delicate rows. "a\n" is written as <p>a</p><p><br></p>, and the
    // reader must take the br as a filler for the empty paragraph, not as one more line break.
    // Blanks alone inside a p must survive too, although blanks between blocks are dropped.
    const Case cases[] = {
        {"empty", AttributedText()},
        {"one plain paragraph", doc({{P, {{"Hello", none}}}})},
        {"trailing newline", doc({{P, {{"a", none}}}, {P, {}}})},
        {"leading empty lines", doc({{P, {}}, {P, {}}, {P, {{"a", none}}}})},
        {"bold", doc({{P, {{"a ", none}, {"b", b}, {" c", none}}}})},
        {"italic", doc({{P, {{"x", i}}}})},
        {"underline", doc({{P, {{"x", attrs({{RichKey::Underline, true}})}}}})},
        {"strike", doc({{P, {{"x", attrs({{RichKey::Strike, true}})}}}})},
        {"superscript", doc({{P, {{"E=mc", none}, {"2", attrs({{RichKey::Script, "sup"}})}}}})},
        {"subscript", doc({{P, {{"H", none}, {"2", attrs({{RichKey::Script, "sub"}})}, {"O", none}}}})},
        {"colour", doc({{P, {{"red", attrs({{RichKey::Color, "#c0392b"}})}}}})},
        {"highlight", doc({{P, {{"hi", attrs({{RichKey::Bg, "#fff3a3"}})}}}})},
        {"other background", doc({{P, {{"bg", attrs({{RichKey::Bg, "rgb(1,2,3)"}})}}}})},
        {"colour in a mark",
         doc({{P, {{"x", attrs({{RichKey::Color, "blue"}, {RichKey::Bg, "#fff3a3"}})}}}})},
        {"everything at once", doc({{P, {{"x", all}, {"y", bi}}}})},
        {"tab before text", doc({{P, {{"\tIndented", none}}}})},
        {"tab before a bold word", doc({{P, {{"\t", none}, {"Bold", b}}}})},
        {"blanks alone", doc({{P, {{"a", none}}}, {P, {{"   ", none}}}, {P, {{"b", none}}}})},
        {"bold blank then italic", doc({{P, {{"\u00a0", b}, {" ", i}, {"x", none}}}})},
        {"headings with alignment",
         doc({{aligned(H1, "center"), {{"Title", none}}}, {H2, {{"Sub", i}}},
              {aligned(H3, "right"), {{"x", attrs({{RichKey::Script, "sup"}})}}},
              {aligned(P, "justify"), {{"body", none}}}})},
        {"lists", doc({{UL, {{"a", none}}}, {UL, {}}, {UL, {{"b", b}}}, {OL, {{"one", none}}},
                       {P, {{"after", none}}}, {OL, {{"two", none}}}})},
        {"quotes", doc({{QP, {{"q", none}}}, {QUL, {{"qa", none}}},
                        {attrs({{RichKey::Block, "h2"}, {RichKey::Quote, true}}), {{"qh", none}}},
                        {aligned(QP, "center"), {{"qc", none}}}, {UL, {{"out", none}}}})},
        {"markup characters", doc({{P, {{"<b>&amp; \"q\" it's", none}, {"&lt;", b}}}})},
        {"carriage return and paragraph separator",
         doc({{P, {{"a\rb\u2029c\r", none}}}, {P, {{"\r", b}}}})},
        {"joining characters next to tags",
         doc({{P, {{"x", none}, {acute + "y" + arabicNumberSign, b}, {acute, i}}}})},
        {"combining mark after an escaped bracket", doc({{P, {{">" + acute, b}}}})},
        {"Indic sign opening a paragraph", doc({{P, {{QString(QChar(0x0A3C)) + QChar(0), none}}}})},
    };
    // The expectation does not stop the loop, so one run reports each failing row with its name
    // and the HTML in between.
    for (const Case &c : cases) {
        const QString html = RichText::html(c.text);
        EXPECT_EQ(RichText::parse(html), c.text) << c.name << "\n" << html.toStdString();
    }
}

// Uses text instead of doc because it needs keys the reader would not give. Left alignment and
// false flags leave no trace in the HTML, and a list item loses its alignment. The first paragraph
// comes back as a plain p, not as the h3 that an <h5> tag would read as.
TEST(HtmlRoundTrip, ValuesOutsideTheModelReadBackAsAbsent)
{
    const AttributedText written = text({{"a", attrs({{RichKey::Align, "left"}, {RichKey::Bold, false},
                                                      {RichKey::Quote, false}})},
                                         {"\n", attrs({{RichKey::Block, "h5"}})},
                                         {"b", attrs({{RichKey::Block, "ul"}, {RichKey::Align, "center"}})}});
    EXPECT_EQ(RichText::parse(RichText::html(written)), doc({{P, {{"a", none}}}, {UL, {{"b", none}}}}));
}

struct ReaderCase
{
    // Taken as UTF-8, and also printed as the label of a failing row.
    const char *html;
    AttributedText expected;
};

// A failure is reported at the line in this helper, not at the row that caused it, so the printed
// HTML is what identifies the row.
void expectReads(std::initializer_list<ReaderCase> cases)
{
    for (const ReaderCase &c : cases)
        EXPECT_EQ(RichText::parse(QString::fromUtf8(c.html)), c.expected) << c.html;
}

// A br starts a new paragraph of the same kind, but one that stands last in its block adds
// nothing: <p>a<br></p> is just "a", while a<br><br>b has one empty paragraph in the middle. An
// empty heading counts as a paragraph; an empty quote, list or table does not. A rule turns into a
// centred paragraph of three asterisks.
TEST(HtmlReader, LineBreaksAndEmptyBlocks)
{
    expectReads({
        {"<p>a<br>b</p>", doc({{P, {{"a", none}}}, {P, {{"b", none}}}})},
        {"<p>a<br><br>b</p>", doc({{P, {{"a", none}}}, {P, {}}, {P, {{"b", none}}}})},
        {"<p>a<br></p>", doc({{P, {{"a", none}}}})},
        {"<p>a</p><h2></h2><p>b</p>", doc({{P, {{"a", none}}}, {H2, {}}, {P, {{"b", none}}}})},
        {"<p>a</p><blockquote></blockquote><ul></ul><table></table><p>b</p>",
         doc({{P, {{"a", none}}}, {P, {{"b", none}}}})},
        {"<p><br></p>", AttributedText()},
        {"", AttributedText()},
        {"just text", doc({{P, {{"just text", none}}}})},
        {"<p>a</p><hr><p>b</p>",
         doc({{P, {{"a", none}}}, {aligned(P, "center"), {{"* * *", none}}}, {P, {{"b", none}}}})},
    });
}

// The model has no nesting depth and three heading levels, so structure is flattened. An inner
// list gives items of its own kind, h4 to h6 become h3, and each table cell is a paragraph. Inside
// a list item a p takes the list's kind, but a heading keeps its own. Line breaks in pre become
// one blank each, with "\r\n" counting as one break.
TEST(HtmlReader, ListsHeadingsAndTables)
{
    expectReads({
        {"<ul>loose</ul><ol>n</ol>", doc({{UL, {{"loose", none}}}, {OL, {{"n", none}}}})},
        {"<li>stray</li>", doc({{UL, {{"stray", none}}}})},
        {"<ol><li><p>para</p><h2>head</h2></li></ol>", doc({{OL, {{"para", none}}}, {H2, {{"head", none}}}})},
        {"<ul><li>a<ol><li>b</li></ol></li></ul>", doc({{UL, {{"a", none}}}, {OL, {{"b", none}}}})},
        {"<h4>4</h4><h5>5</h5><h6>6</h6>", doc({{H3, {{"4", none}}}, {H3, {{"5", none}}}, {H3, {{"6", none}}}})},
        {"<pre>one\ntwo\r\nthree</pre>", doc({{P, {{"one two three", none}}}})},
        {"<table><tr><td>a</td><td>b</td></tr></table>", doc({{P, {{"a", none}}}, {P, {{"b", none}}}})},
        {"<ul><li style=\"text-align: center\">no align</li></ul><p align=\"center\">attr</p>",
         doc({{UL, {{"no align", none}}}, {P, {{"attr", none}}}})},
        // Closing the outer div closes the p inside, but the list and the
        // quote opened inside it count until their own end tags.
        {"<div><blockquote><ul><p>x</div>y</ul></blockquote>z",
         doc({{QUL, {{"x", none}}}, {QUL, {{"y", none}}}, {P, {{"z", none}}}})},
    });
}

// Dropped content must not split the text around it, so "a" and "b" on either side of a script
// join as "ab". A self-closed script hides nothing, and surplus end tags must not affect the text
// after them.
TEST(HtmlReader, InvisibleContentIsDropped)
{
    expectReads({
        {"<head><title>T</title><style>p{}</style></head><p>a<script>x<b>y</b></script>b</p>",
         doc({{P, {{"ab", none}}}})},
        {"<script/>shown<img src=x>", doc({{P, {{"shown", none}}}})},
        {"<video>hidden</video></script></script>after", doc({{P, {{"after", none}}}})},
    });
}

// Inline formats are independent of blocks and of each other: an open b runs on past </p> into the
// next paragraph. In <b>a<i>b</b>c</i>d the </b> ends only bold, so "c" stays italic and "d" is
// plain. An end tag with nothing open is ignored.
TEST(HtmlReader, InlineElementsStackAndCloseOutOfOrder)
{
    expectReads({
        {"<p><b>a</p><p>b</p>", doc({{P, {{"a", b}}}, {P, {{"b", b}}}})},
        {"a</i>b", doc({{P, {{"ab", none}}}})},
        {"<b>a<i>b</b>c</i>d", doc({{P, {{"a", b}, {"b", bi}, {"c", i}, {"d", none}}}})},
        {"<strong>s</strong><em>e</em><cite>c</cite><ins>u</ins><del>d</del><strike>k</strike>",
         doc({{P, {{"s", b}, {"e", i}, {"c", i}, {"u", attrs({{RichKey::Underline, true}})},
                   {"dk", attrs({{RichKey::Strike, true}})}}}})},
        {"<mark>m</mark><mark style=\"background-color: #abc\">n</mark>",
         doc({{P, {{"m", attrs({{RichKey::Bg, "#fff3a3"}})}, {"n", attrs({{RichKey::Bg, "#abc"}})}}}})},
        {"<p><b>x</b> <i>y</i></p>", doc({{P, {{"x", b}, {" ", none}, {"y", i}}}})},
    });
}

TEST(HtmlReader, SpanAndFontStyles)
{
    const auto span = [](const char *style) {
        return QStringLiteral("<span style=\"%1\">x</span>").arg(QString::fromUtf8(style));
    };
    // Every row reads as the single character x in a plain paragraph, so only its inline keys are
    // listed.
    struct Case { QString html; TextAttributes keys; };
    // The weight limit lies between 500, which is not bold, and 600, which is. Keywords match in
    // lower case only, so "Bold" does nothing, while colours keep the case they were written in.
    // The color attribute counts on font, where it wins over the style, but not on span.
    const Case cases[] = {
        {span("font-weight: 700"), b},
        {span("font-weight:600;font-style:italic"), bi},
        {span("font-weight: 500"), none},
        {span("font-weight: Bold; font-style: Italic"), none},
        {span("font-weight: bold"), b},
        {span("text-decoration: underline line-through"),
         attrs({{RichKey::Underline, true}, {RichKey::Strike, true}})},
        {span("text-decoration-line: underline"), attrs({{RichKey::Underline, true}})},
        {span("color: #FF0000; background-color: rgb(0, 0, 255)"),
         attrs({{RichKey::Color, "#FF0000"}, {RichKey::Bg, "rgb(0, 0, 255)"}})},
        {span("color: inherit; background-color: transparent"), none},
        {span("color: var(--ink)"), none},
        {span("color: chartreuse"), attrs({{RichKey::Color, "chartreuse"}})},
        {"<font color=\"green\" style=\"color: red\">x</font>", attrs({{RichKey::Color, "green"}})},
        {"<span color=\"green\">x</span>", none},
        {"<u style=\"font-weight: bold\">x</u>", attrs({{RichKey::Underline, true}})},
    };
    for (const Case &c : cases)
        EXPECT_EQ(RichText::parse(c.html), doc({{P, {{"x", c.keys}}}})) << c.html.toStdString();
}

// Blanks between blocks make no paragraph, not even a no-break space. Inside a paragraph they are
// kept uncollapsed with each line feed turned into a blank, so "\n  text" starts with 1 + 2 = 3
// blanks.
TEST(HtmlReader, WhiteSpaceBetweenElementsIsNotText)
{
    expectReads({
        {"<div>\n  <p>a</p>\n  <p>b</p>\n</div>\n", doc({{P, {{"a", none}}}, {P, {{"b", none}}}})},
        {"<div> <p>a</p> </div>", doc({{P, {{"a", none}}}})},
        {"<ul>\n<li>a</li>\n</ul>", doc({{UL, {{"a", none}}}})},
        {"&nbsp;<p>a</p>", doc({{P, {{"a", none}}}})},
        {"<p>\n  text\n</p>", doc({{P, {{"   text ", none}}}})},
    });
}

TEST(ParseStyle, SplitsDeclarations)
{
    // Each piece is split at its first colon, which keeps "a:b" whole, and a piece without a colon
    // is dropped. The later color replaces the earlier one even though that was spelled "Color".
    const auto s = RichText::parseStyle(" Color : Red ;;font-weight:\t700; bad; :x;  : y; url: a:b; color: blue");
    EXPECT_EQ(s.value("color"), "blue");
    EXPECT_EQ(s.value("font-weight"), "700");
    EXPECT_EQ(s.value("url"), "a:b");
    EXPECT_FALSE(s.contains("bad"));
    // The four entries are color, font-weight, url and the blank name, which ":x" and ": y" share.
    EXPECT_EQ(s.size(), 4) << "a blank property is kept, as harmless as any unknown one";
}

// A colour is trimmed but otherwise returned as written. Three and eight hex digits pass, two and
// nine do not. The parentheses of rgb may not be empty or hold a semicolon, which would end the
// declaration. Words need more than two letters, and "transparent" is refused in any mix of case.
TEST(ValidColor, AcceptsTheThreeShapes)
{
    struct Case { std::optional<QString> in; std::optional<QString> out; };
    const Case cases[] = {
        {std::nullopt, std::nullopt},
        {" \t", std::nullopt},
        {"  #ABC ", "#ABC"},
        {"#12345678", "#12345678"},
        {"#12", std::nullopt},
        {"#123456789", std::nullopt},
        {"rgb(1, 2, 3)", "rgb(1, 2, 3)"},
        {"rgba(1,2,3,50%)", "rgba(1,2,3,50%)"},
        {"rgb()", std::nullopt},
        {"rgb(1;2)", std::nullopt},
        {"Tomato", "Tomato"},
        {"ab", std::nullopt},
        {"TransParent", std::nullopt},
        {"currentColor", std::nullopt},
        {"red blue", std::nullopt},
    };
    // The fallback label keeps the row without a value printable.
    for (const Case &c : cases)
        EXPECT_EQ(RichText::validColor(c.in), c.out) << c.in.value_or("(none)").toStdString();
}

} // namespace
} // namespace ink
