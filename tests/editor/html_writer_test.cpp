/*
 * Checks the exact HTML that RichText::html writes for an attributed text, the plain-text shortcut
 * textToHTML, and the hasFormatting test. Rows compare whole strings, so tag order, blanks inside
 * style attributes and the filler <br> of empty paragraphs are all part of the contract. Inputs
 * are mostly built with text from runs and keys, and unlike the reader's results they may lack a
 * block kind or hold values the writer has to ignore.
 */
#include "model/rich_text.h"
#include "rich_text_support.h"

#include <gtest/gtest.h>

namespace ink {
namespace {

using test::attrs;
using test::text;

struct WriterCase
{
    // Printed when a row fails, as all rows share one expectation.
    const char *name;
    AttributedText input;
    QString html;
};

// None of the inline or quote sets here names a block kind, so rows using them also check that the
// writer falls back to p.
const TextAttributes none;
const TextAttributes b = attrs({{RichKey::Bold, true}});
const TextAttributes ul = attrs({{RichKey::Block, "ul"}});
const TextAttributes ol = attrs({{RichKey::Block, "ol"}});
const TextAttributes quoted = attrs({{RichKey::Quote, true}});

TEST(HtmlWriter, WritesTheSubset)
{
    // The background is the one value that is written as a mark. Any other background goes into
    // the span's style next to the colour, as a later row shows.
    const TextAttributes everything = attrs({{RichKey::Bold, true}, {RichKey::Italic, true},
                                             {RichKey::Underline, true}, {RichKey::Strike, true},
                                             {RichKey::Script, "sup"}, {RichKey::Color, "#c0392b"},
                                             {RichKey::Bg, "#fff3a3"}});
    // Paragraphs are divided by line feeds only; a carriage return or U+2029 stays inside one. A
    // last paragraph without characters takes its keys from the line feed before it, so "a\n\n" in
    // a list gives three items, two of them empty. Lists and quotes stay open across paragraphs of
    // the same kind, but a list is closed before a quote begins or ends, because otherwise the
    // tags would overlap. Runs that differ in a key that writes nothing still get separate tags.
    const WriterCase cases[] = {
        {"empty", AttributedText(), "<p><br></p>"},
        {"plain", AttributedText("a"), "<p>a</p>"},
        {"final line feed", AttributedText("a\n"), "<p>a</p><p><br></p>"},
        {"empty lines first", AttributedText("\n\na"), "<p><br></p><p><br></p><p>a</p>"},
        {"escapes four characters only",
         AttributedText(QString::fromUtf8("<a & \"b\"> it's\t\u00a0é")),
         QString::fromUtf8("<p>&lt;a &amp; &quot;b&quot;&gt; it's\t\u00a0é</p>")},
        {"carriage return and paragraph separator stay in the paragraph",
         AttributedText(QString::fromUtf8("a\rb\u2029c\nd")),
         QString::fromUtf8("<p>a\rb\u2029c</p><p>d</p>")},
        {"every inline format, outermost b",
         text({{"x", everything}}),
         "<p><b><i><u><s><sup><mark><span style=\"color: #c0392b;\">x</span></mark></sup></s></u>"
         "</i></b></p>"},
        {"colour and other background share one span",
         text({{"x", attrs({{RichKey::Color, "red"}, {RichKey::Bg, "rgb(1, 2, 3)"}})}}),
         "<p><span style=\"color: red; background-color: rgb(1, 2, 3);\">x</span></p>"},
        {"values that write nothing",
         text({{"x", attrs({{RichKey::Script, "super"}, {RichKey::Bold, false},
                            {RichKey::Align, "left"}})}}),
         "<p>x</p>"},
        {"runs are never merged across other keys",
         text({{"a", b}, {"b", attrs({{RichKey::Bold, true}, {RichKey::Script, "x"}})}}),
         "<p><b>a</b><b>b</b></p>"},
        {"headings, unknown kinds and alignment",
         text({{"T\n", attrs({{RichKey::Block, "h1"}, {RichKey::Align, "center"}})},
               {"S\n", attrs({{RichKey::Block, "h3"}, {RichKey::Align, "justify"}})},
               {"x\n", attrs({{RichKey::Block, "h4"}, {RichKey::Align, "right"}})},
               {"y", attrs({{RichKey::Block, "ul"}, {RichKey::Align, "center"}})}}),
         "<h1 style=\"text-align: center;\">T</h1><h3 style=\"text-align: justify;\">S</h3>"
         "<p style=\"text-align: right;\">x</p><ul><li>y</li></ul>"},
        {"lists change kind and are broken by paragraphs",
         text({{"a\n", ul}, {"b\n", ul}, {"c\n", ol}, {"d\n", none}, {"e", ul}}),
         "<ul><li>a</li><li>b</li></ul><ol><li>c</li></ol><p>d</p><ul><li>e</li></ul>"},
        {"a list entering and leaving a quote is reopened inside it",
         text({{"a\n", ul}, {"b\n", attrs({{RichKey::Block, "ul"}, {RichKey::Quote, true}})},
               {"h\n", attrs({{RichKey::Block, "h2"}, {RichKey::Quote, true}})},
               {"c", ul}}),
         "<ul><li>a</li></ul><blockquote><ul><li>b</li></ul><h2>h</h2></blockquote>"
         "<ul><li>c</li></ul>"},
        {"quote open at the end is closed", text({{"q", quoted}}),
         "<blockquote><p>q</p></blockquote>"},
        {"empty list item and empty final paragraph keep their keys",
         text({{"a\n\n", ul}}), "<ul><li>a</li><li><br></li><li><br></li></ul>"},
        {"tab before a bold word", text({{"\t", none}, {"Bold", b}}), "<p>\t<b>Bold</b></p>"},
    };
    for (const WriterCase &c : cases)
        EXPECT_EQ(RichText::html(c.input), c.html) << c.name;
}

TEST(HtmlWriter, DelimitersStayVisibleNextToJoiningCharacters)
{
    // A combining mark right after ">" or a prepended sign right before "<"
    // would make one character with the delimiter; such code points are
    // written as references.
    const QString acute = QString(QChar(0x301));
    const QString numberSign = QString(QChar(0x600));
    // Only the first mark follows a ">" and becomes a reference, 0x301 being 769. The second
    // follows the letter "a" and stays as it is.
    EXPECT_EQ(RichText::html(text({{acute + "a" + acute, b}})),
              "<p><b>&#769;a" + acute + "</b></p>");
    // The sign is the last character before </b>, so it is the one written as a reference; 0x600
    // is 1536.
    EXPECT_EQ(RichText::html(text({{"a" + numberSign, b}, {"c", none}})),
              "<p><b>a&#1536;</b>c</p>");
    // The plain-text path follows the same rule, here after the opening <p>.
    EXPECT_EQ(RichText::textToHTML(acute), "<p>&#769;</p>");
}

// The writer does not check that a colour is one; it escapes the value instead. A raw quote would
// end the style attribute and the ">" after it the tag, so both have to be written as references.
TEST(HtmlWriter, AttributeValuesCannotEndTheTag)
{
    EXPECT_EQ(RichText::html(text({{"x", attrs({{RichKey::Color, "red\"><script>"}})}})),
              "<p><span style=\"color: red&quot;&gt;&lt;script&gt;;\">x</span></p>");
}

// Text with n line feeds gives n + 1 paragraphs, so the second input, with three, gives four.
// Empty text still gives one paragraph, and markup characters in the text are escaped.
TEST(HtmlWriter, PlainTextBecomesOneParagraphPerLine)
{
    EXPECT_EQ(RichText::textToHTML(""), "<p><br></p>");
    EXPECT_EQ(RichText::textToHTML("a\n\n<b>\n"), "<p>a</p><p><br></p><p>&lt;b&gt;</p><p><br></p>");
}

// The presence of a key counts, not its effect: bold false and left alignment write nothing in
// html and still count as formatting. The one exception is block "p".
TEST(HasFormatting, CountsAnyEntryButPlainParagraphs)
{
    EXPECT_FALSE(RichText::hasFormatting(AttributedText()));
    EXPECT_FALSE(RichText::hasFormatting(AttributedText("a\nb", attrs({{RichKey::Block, "p"}}))));
    EXPECT_FALSE(RichText::hasFormatting(AttributedText("a")));
    // The first run has no keys, so the answer has to come from looking beyond it.
    EXPECT_TRUE(RichText::hasFormatting(text({{"a", none}, {"b", attrs({{RichKey::Bold, false}})}})));
    EXPECT_TRUE(RichText::hasFormatting(AttributedText("a", attrs({{RichKey::Align, "left"}}))));
    EXPECT_TRUE(RichText::hasFormatting(AttributedText("a", attrs({{RichKey::Quote, false}}))));
    EXPECT_TRUE(RichText::hasFormatting(AttributedText("a", attrs({{RichKey::Block, "h2"}}))));
    EXPECT_TRUE(RichText::hasFormatting(AttributedText("a", attrs({{RichKey::Bg, "red"}}))));
}

} // namespace
} // namespace ink
