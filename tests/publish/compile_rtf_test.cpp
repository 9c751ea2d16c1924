/*
 * Checks the RTF form of a manuscript from the smallest piece up: escaping of text, one
 * paragraph's runs, the title page, then the body. Most expectations are exact strings, because in
 * RTF a space ends a control word and a misplaced one would change the text or the formatting.
 * Compile::toRTF is given whole projects, built in memory by the fixture's helpers.
 */
#include "publish/compile_rtf.h"
#include "publish_fixture.h"

#include <gtest/gtest.h>

using namespace ink;
using namespace ink::test;
using Compile::Para;
using R = Compile::Run;

TEST(CompileRtf, Escaping)
{
    const struct
    {
        QString text;
        QString expected;
    } cases[] = {
        {QString::fromUtf8("é"), "\\u233?"},
        {QString::fromUtf8("•"), "\\u8226?"},
        {QString::fromUtf8("😀"), "\\u-10179?\\u-8704?"},
        {QString::fromUtf8("\uFB01"), "\\u-1279?"},
        {"{x}", "\\{x\\}"},
        {"a\\b\tc\nd", "a\\\\b\tc\nd"},
        // Characters no reader can take are dropped.
        {QString("a") + QChar(0x0B) + QChar(0x0D) + QChar(0xFFFE) + QChar(0xD800) + "b", "ab"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Compile::rtfEsc(c.text), c.expected) << c.text.toStdString();
}

TEST(CompileRtf, Runs)
{
    // Formatting is opened in the order bold, italic, underline, strike and closed in reverse. A
    // newline inside a run becomes \line, and a list prefix goes before the first run, the bullet
    // escaped like other text.
    EXPECT_EQ(Compile::runsRTF({"Yes", {R{"Yes", true, true}}, {}, {}, 0}), "\\b \\i Yes\\i0 \\b0 ");
    EXPECT_EQ(Compile::runsRTF({"x", {R{"a\nb", false, false, true, true}}, {}, {}, 0}),
              "\\ul \\strike a\\line b\\strike0 \\ulnone ");
    EXPECT_EQ(Compile::runsRTF({"two", {R{"two"}}, {}, "ol", 2}), "2. two");
    EXPECT_EQ(Compile::runsRTF({"b", {R{"b"}}, {}, "ul", 1}), "\\u8226? b");
}

TEST(CompileRtf, EmptyNovelIsTitlePageAndEndMark)
{
    // No title, author or words: the page falls back to "UNTITLED" and "Author", and the word
    // count never reads lower than 100.
    const Project p = novel("", "", {});
    EXPECT_EQ(Compile::toRTF(p),
              "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fmodern Courier New;}}"
              "\\paperw12240\\paperh15840\\margl1440\\margr1440\\margt1440\\margb1440\\f0\\fs24\n"
              "{\\header\\pard\\qr\\f0\\fs24 Author / UNTITLED / \\chpgn\\par}\n"
              "\\titlepg\n"
              "\\pard\\tqr\\tx9360 Author\\tab about 100 words\\par\n"
              "\\pard\\par\\par\\par\\par\\par\\par\\par\\par\\par\\par\\par\\par\n"
              "\\pard\\qc UNTITLED\\par\\par by Author\\par\n"
              "\\pard\\sl480\\slmult1\\qc\\par # # #\\par\n}");
}

TEST(CompileRtf, TitlePageValues)
{
    // The header takes the author's last word and at most the first three words of the title, in
    // capitals before escaping, so é turns into É, number 201. The first line keeps the author's
    // spaces as typed. Counts are rounded: 80499 reads 80,000 and 950 reads 1,000.
    const struct
    {
        QString title;
        QString author;
        qint64 words;
        QString header;
        QString firstLine;
    } cases[] = {
        {"The Cat Who Came Back", "  Sam  Quill ", 80499, "Quill / THE CAT WHO / ",
         "\\pard\\tqr\\tx9360   Sam  Quill \\tab about 80,000 words"},
        {"a{b}\\", "Jo", 950, "Jo / A\\{B\\}\\\\ / ", "Jo\\tab about 1,000 words"},
        {QString::fromUtf8("été"), "Ann", 0, "Ann / \\u201?T\\u201? / ", "Ann\\tab about 100 words"},
    };
    for (const auto &c : cases) {
        Project p = novel(c.title, c.author, {chapter("C", {plainScene("w")})});
        // The count on the title page comes from the scene's stored number, not from its text,
        // which here is one word.
        p.chapters[0].scenes[0].words = c.words;
        const QString rtf = Compile::toRTF(p);
        EXPECT_TRUE(rtf.contains("\\fs24 " + c.header + "\\chpgn")) << rtf.toStdString();
        EXPECT_TRUE(rtf.contains(c.firstLine)) << rtf.toStdString();
        EXPECT_TRUE(rtf.contains("\\pard\\qc " + Compile::rtfEsc(c.title.toUpper()) + "\\par\\par by "
                                 + Compile::rtfEsc(c.author) + "\\par\n"));
    }
}

TEST(CompileRtf, BodyPieces)
{
    Project p = novel("T", "A", {partDivider("Way"), chapter("Rain", {htmlScene(
        "<h1 style=\"text-align:center\">Head</h1><ol><li>a</li><li>b</li></ol>"
        "<blockquote><p>q</p></blockquote><p style=\"text-align:justify\">j</p>"),
        plainScene("plain")})});
    p.compile.sep = "* * *";
    p.compile.sceneTitles = true;
    p.chapters[1].scenes[0].title = "Dawn";
    const QString rtf = Compile::toRTF(p);
    // The first \page ends the title page, so this leaves the part, the chapter and the end mark.
    const QString body = rtf.mid(rtf.indexOf("\\page"));
    // Only ordinary paragraphs have the first-line indent \fi720; headings, list items and quotes
    // have \fi0. The second scene has no title, so only the separator comes before it.
    EXPECT_EQ(body,
              "\\page\n\\pard\\sl480\\slmult1\\par\\par\\par\\par\\par\\par\\par\\par\\qc PART ONE: WAY\\par\n"
              "\\page\n\\pard\\sl480\\slmult1\\par\\par\\par\\par\\qc CHAPTER 1: RAIN\\par\\par\n"
              "\\pard\\sl480\\slmult1\\qc\\i Dawn\\i0\\par\n"
              "\\pard\\sl480\\slmult1\\fi0\\qc \\b Head\\b0\\par\n"
              "\\pard\\sl480\\slmult1\\fi0\\ql 1. a\\par\n"
              "\\pard\\sl480\\slmult1\\fi0\\ql 2. b\\par\n"
              "\\pard\\sl480\\slmult1\\li720\\ri720\\fi0\\ql q\\par\n"
              "\\pard\\sl480\\slmult1\\fi720\\qj j\\par\n"
              "\\pard\\sl480\\slmult1\\qc * * *\\par\n"
              "\\pard\\sl480\\slmult1\\fi720\\ql plain\\par\n"
              "\\pard\\sl480\\slmult1\\qc\\par # # #\\par\n}");
    for (const QChar c : rtf)
        ASSERT_LT(c.unicode(), 128);
}
