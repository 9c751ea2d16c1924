/*
 * Checks how two scenes become one and one becomes two, in text, word counts, fields and html. The
 * dropping of blank lines is tested first by itself, then merging and splitting of plain scenes,
 * then of formatted ones. Plain scenes carry no html; formatted ones are built paragraph by
 * paragraph, turned into html and stored with a hash of their text. The longest path merges two
 * formatted scenes, cuts the result where the upper one ended and expects both back. Each test
 * builds its own scenes, so no order between tests matters.
 */
#include "store/merge_split.h"

#include "model/rich_text.h"

#include <gtest/gtest.h>

using namespace ink;

namespace {

// The title equals the id, so a test can tell which scene a title came from. The word count is
// taken from the text, as the sums in the tests compare against it; html and hh stay unset.
Scene plainScene(const QString &id, const QString &text)
{
    Scene s;
    s.id = id;
    s.title = id;
    s.text = text;
    s.words = wordCount(text);
    return s;
}

} // namespace

TEST(MergeSplit, TrimBlankDropsBlankLinesAtOneEnd)
{
    // `trailing` picks the end that is trimmed. Only whole blank lines go: "a\n\n  \n" has the
    // lines "a", "", "  " and "", and loses the last three, while " b" keeps its leading space
    // because its line has a letter.
    struct Case { const char16_t *text; bool trailing; const char16_t *kept; };
    const Case cases[] = {
        {u"a\n\n  \n", true, u"a"},
        {u"\n\n b", false, u" b"},
        {u"a\n \nb\n", true, u"a\n \nb"},
        {u"\n\t\na\n\n", false, u"a\n\n"},
        // Blank throughout: the first line (trailing) or the last (leading) stays.
        {u"   \n\t", true, u"   "},
        {u"   \n\t", false, u"\t"},
        {u"", true, u""},
        {u"", false, u""},
        // No-break spaces are blank; a carriage return is not.
        {u"a\u00a0\n\u00a0", true, u"a\u00a0"},
        {u"x\n\r", true, u"x\n\r"},
        // White space inside the kept lines stays.
        {u"  a  \n\n", true, u"  a  "},
    };
    for (const Case &c : cases) {
        // The whole text is bold, so whichever characters stay, the first of them must still be
        // bold.
        TextAttributes bold;
        bold.bold = true;
        const AttributedText text(QString::fromUtf16(c.text), bold);
        const AttributedText kept = wTrimBlank(text, c.trailing);
        EXPECT_EQ(kept.string(), QString::fromUtf16(c.kept))
            << QString::fromUtf16(c.text).toStdString() << (c.trailing ? " trailing" : " leading");
        // The attributes travel with the kept characters.
        if (!kept.isEmpty())
            EXPECT_EQ(kept.attributesAt(0), bold);
    }
}

TEST(MergeSplit, MergeJoinsTextsSynopsesAndNotes)
{
    Scene a = plainScene(QStringLiteral("a"), QStringLiteral("The harbor was quiet."));
    Scene b = plainScene(QStringLiteral("b"), QStringLiteral("Then the bell rang."));
    a.status = QStringLiteral("revised");
    a.povId = QStringLiteral("maren");
    a.synopsis = QStringLiteral("Arrival");
    a.notes = QStringLiteral("check tides");
    b.notes = QStringLiteral("bell sound");
    b.synopsis = QStringLiteral("  ");

    // The upper scene gives the id, title, status and povId; text, synopsis and notes are joined
    // from both.
    const Scene m = wMergedScene(a, b);
    EXPECT_EQ(m.id, QStringLiteral("a"));
    EXPECT_EQ(m.title, QStringLiteral("a"));
    EXPECT_EQ(m.status, QStringLiteral("revised"));
    EXPECT_EQ(m.povId, QStringLiteral("maren"));
    EXPECT_EQ(m.text, QStringLiteral("The harbor was quiet.\n\nThen the bell rang."));
    // The blank line between the texts keeps "quiet." and "Then" apart, so no word is lost: 4 + 4
    // = 8.
    EXPECT_EQ(m.words, a.words + b.words);
    // Two scenes without html give one without it, and then there is no hash either.
    EXPECT_FALSE(m.html);
    EXPECT_FALSE(m.hh);
    // A synopsis of spaces is not empty; notes join with a blank line.
    EXPECT_EQ(m.synopsis, QStringLiteral("Arrival\n\n  "));
    EXPECT_EQ(m.notes, QStringLiteral("check tides\n\nbell sound"));

    // An empty synopsis adds neither text nor a separator.
    b.synopsis.clear();
    EXPECT_EQ(wMergedScene(a, b).synopsis, QStringLiteral("Arrival"));
}

TEST(MergeSplit, MergeWithABlankSceneAddsNoSeparator)
{
    const Scene text = plainScene(QStringLiteral("t"), QStringLiteral("Words here."));
    // The separator belongs only between two texts that both have visible characters. With a blank
    // upper scene the text comes from the lower one, but the id is still the upper one's.
    for (const QString &blank : {QString(), QStringLiteral(" \n\t ")}) {
        const Scene empty = plainScene(QStringLiteral("e"), blank);
        EXPECT_EQ(wMergedScene(text, empty).text, QStringLiteral("Words here."));
        EXPECT_EQ(wMergedScene(empty, text).text, QStringLiteral("Words here."));
        EXPECT_EQ(wMergedScene(empty, text).id, QStringLiteral("e"));
    }
}

TEST(MergeSplit, MergeWritesHtmlWhenEitherSceneHasIt)
{
    const Scene a = plainScene(QStringLiteral("a"), QStringLiteral("one"));
    Scene b = plainScene(QStringLiteral("b"), QStringLiteral("two"));
    b.html = QString();
    // Only b has html set, which is enough for the result to have it; the paragraph for a is made
    // from its plain text.
    const Scene m = wMergedScene(a, b);
    ASSERT_TRUE(m.html);
    // The two line breaks between the texts stand for one empty paragraph in the html.
    EXPECT_EQ(m.html, QStringLiteral("<p>one</p><p><br></p><p>two</p>"));
    // The hash covers the joined text, so neither scene's own hash could be carried over.
    EXPECT_EQ(m.hh, h32(m.text));
}

TEST(MergeSplit, SplitCutsAtTheCaret)
{
    // `caret` counts UTF-16 units and `delta` is the words of both halves less those of the whole.
    // A caret outside the text is moved to the nearer end: 99 acts as 10 and -4 as 0. The emoji
    // takes units 1 and 2, so caret 2 falls inside it and the cut moves back to 1.
    struct Case { const char16_t *text; qsizetype caret; const char16_t *first; const char16_t *second; qint64 delta; };
    const Case cases[] = {
        {u"alpha beta", 0, u"", u"alpha beta", 0},
        {u"alpha beta", 10, u"alpha beta", u"", 0},
        {u"alpha beta", 99, u"alpha beta", u"", 0},
        {u"alpha beta", -4, u"", u"alpha beta", 0},
        {u"alpha beta", 6, u"alpha ", u"beta", 0},
        // Blank lines around the cut are dropped.
        {u"one\n\n\ntwo", 3, u"one", u"two", 0},
        {u"one\n\n\ntwo", 5, u"one", u"two", 0},
        // Inside a word the count grows by one.
        {u"alpha beta", 2, u"al", u"pha beta", 1},
        // Never between the two halves of a character.
        {u"a\U0001F600b", 2, u"a", u"\U0001F600b", 1},
    };
    for (const Case &c : cases) {
        Scene s = plainScene(QStringLiteral("s"), QString::fromUtf16(c.text));
        s.status = QStringLiteral("final");
        s.povId = QStringLiteral("maren");
        s.synopsis = QStringLiteral("syn");
        s.notes = QStringLiteral("notes");
        // For "one\n\n\ntwo" at 5 the raw halves are "one\n\n" and "\ntwo"; the blank lines at the
        // cut then go. "alpha " keeps its space, since trimming removes lines, not spaces.
        const WSplit halves = wSplitScene(s, c.caret);
        const QString label = QString::fromUtf16(c.text) + QLatin1Char('@') + QString::number(c.caret);
        EXPECT_EQ(halves.first.text, QString::fromUtf16(c.first)) << qPrintable(label);
        EXPECT_EQ(halves.second.text, QString::fromUtf16(c.second)) << qPrintable(label);
        EXPECT_EQ(halves.first.words + halves.second.words - s.words, c.delta) << qPrintable(label);

        EXPECT_EQ(halves.first.id, QStringLiteral("s"));
        EXPECT_EQ(halves.first.title, QStringLiteral("s"));
        EXPECT_EQ(halves.first.synopsis, QStringLiteral("syn"));
        EXPECT_EQ(halves.first.notes, QStringLiteral("notes"));
        // Both halves end up in the same project, where a shared id would make them impossible to
        // tell apart.
        EXPECT_NE(halves.second.id, QStringLiteral("s"));
        EXPECT_TRUE(halves.second.title.isEmpty());
        // Synopsis and notes stay with the first half alone, so nothing is doubled; status and
        // povId go to both.
        EXPECT_TRUE(halves.second.synopsis.isEmpty() && halves.second.notes.isEmpty());
        EXPECT_EQ(halves.second.status, QStringLiteral("final"));
        EXPECT_EQ(halves.second.povId, QStringLiteral("maren"));
        EXPECT_FALSE(halves.first.html || halves.second.html);
    }
}

namespace {

// A paragraph-by-paragraph builder of formatted text.
struct Para
{
    // The name of the block, such as "h1" or "ul". Each list item is a paragraph of its own, so
    // two "ul" entries in a row are two items.
    const char *kind;
    QList<std::pair<QString, TextAttributes>> runs;
};

TextAttributes inlineAttrs(bool bold, bool italic)
{
    // A false flag leaves its field untouched, so inlineAttrs(false, false) equals a default
    // TextAttributes.
    TextAttributes a;
    if (bold)
        a.bold = true;
    if (italic)
        a.italic = true;
    return a;
}

AttributedText formatted(const QList<Para> &paras)
{
    AttributedText out;
    for (qsizetype i = 0; i < paras.size(); ++i) {
        TextAttributes block;
        block.block = QString::fromUtf8(paras[i].kind);
        for (const auto &[text, attrs] : paras[i].runs)
            out.append(text, attrs.withParagraph(block));
        // Line breaks stand between paragraphs, not after the last, so two paragraphs hold one.
        // Each break carries the block of the paragraph it ends and no bold or italic.
        if (i + 1 < paras.size())
            out.append(QStringLiteral("\n"), block);
    }
    return out;
}

Scene storedScene(const QString &id, const AttributedText &text)
{
    Scene s;
    s.id = id;
    // Text, word count, html and hash all come from the same formatted text, so they agree with
    // each other.
    s.text = text.string();
    s.words = wordCount(s.text);
    s.html = RichText::html(text);
    s.hh = h32(s.text);
    return s;
}

} // namespace

TEST(MergeSplit, MergeThenSplitKeepsFormatting)
{
    const TextAttributes plain = inlineAttrs(false, false);
    const TextAttributes bold = inlineAttrs(true, false);
    const TextAttributes italic = inlineAttrs(false, true);
    const TextAttributes both = inlineAttrs(true, true);
    struct Case { const char *name; QList<Para> upper; QList<Para> lower; };
    // In each case the last upper paragraph and the first lower one are of different kinds, so a
    // block style leaking across the join would show.
    const QList<Case> cases = {
        {"heading and bold over a list",
         {{"h1", {{QStringLiteral("Storm"), plain}}},
          {"p", {{QStringLiteral("The "), plain}, {QStringLiteral("bell"), bold}, {QStringLiteral(" rang."), plain}}}},
         {{"ul", {{QStringLiteral("rope"), plain}}}, {"ul", {{QStringLiteral("lantern"), italic}}}}},
        {"numbered list over a heading",
         {{"ol", {{QStringLiteral("first"), both}}}, {"ol", {{QStringLiteral("second"), plain}}}},
         {{"h2", {{QStringLiteral("Dawn"), italic}}}, {"p", {{QStringLiteral("Quiet."), plain}}}}},
        {"plain paragraph over italic",
         {{"p", {{QStringLiteral("Only words."), plain}}}},
         {{"h3", {{QStringLiteral("Aside"), plain}}}, {"p", {{QStringLiteral("whispered"), italic}}}}},
    };
    for (const Case &c : cases) {
        const AttributedText upper = formatted(c.upper);
        const AttributedText lower = formatted(c.lower);
        const Scene a = storedScene(QStringLiteral("a"), upper);
        const Scene b = storedScene(QStringLiteral("b"), lower);

        const Scene merged = wMergedScene(a, b);
        ASSERT_TRUE(merged.hasHTML()) << c.name;
        EXPECT_EQ(merged.text, a.text + QStringLiteral("\n\n") + b.text) << c.name;
        // The separator is a plain empty paragraph even next to a list or heading, and the html on
        // both sides of it is unchanged.
        EXPECT_EQ(merged.html, *a.html + QStringLiteral("<p><br></p>") + *b.html) << c.name;

        // The caret sits at the end of the upper text, before the separator. In the first case
        // "Storm\nThe bell rang." is 20 units long, so the second half starts with the two line
        // breaks at 20 and 21, which are trimmed, leaving "rope" first.
        const WSplit halves = wSplitScene(merged, upper.length());
        EXPECT_EQ(halves.first.text, a.text) << c.name;
        EXPECT_EQ(halves.second.text, b.text) << c.name;
        // The html must come back exactly as stored, so a split may not leave an empty paragraph
        // or a changed tag behind.
        EXPECT_EQ(halves.first.html, a.html) << c.name;
        EXPECT_EQ(halves.second.html, b.html) << c.name;
        EXPECT_TRUE(halves.first.hasHTML() && halves.second.hasHTML()) << c.name;
    }
}

TEST(MergeSplit, MergeOfAPlainSceneWithAFormattedOneHoldsHtml)
{
    const Scene a = plainScene(QStringLiteral("a"), QStringLiteral("Plain start."));
    TextAttributes bold;
    bold.bold = true;
    // This text does not pass through formatted(), so its block is set by hand.
    bold.block = QStringLiteral("p");
    const Scene b = storedScene(QStringLiteral("b"), AttributedText(QStringLiteral("Loud"), bold));
    const Scene m = wMergedScene(a, b);
    ASSERT_TRUE(m.hasHTML());
    EXPECT_EQ(*m.html, QStringLiteral("<p>Plain start.</p><p><br></p><p><b>Loud</b></p>"));
}
