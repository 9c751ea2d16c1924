/*
 * Checks how rich text gets its look, from colour strings through to the formats held in a
 * QTextDocument. Attribute keys and a RichTextStyle give display attributes, which become Qt
 * character and block formats. RichTextDocument::load puts the text in, with formats if it is
 * handed functions for them, applyDisplay derives the formats of text already there, and read
 * turns the document back into text and keys. The later tests compare these routes with each
 * other: drawing during the load against drawing after it, and loading in slices against loading
 * at once.
 */
#include "model/rich_text.h"
#include "editor/rich_text_display.h"
#include "editor/rich_text_document.h"
#include "rich_text_support.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <gtest/gtest.h>
#include <chrono>
#include <vector>

namespace ink {
namespace {

using test::attrs;
using test::text;

TEST(ColorFromCss, ReadsHexRgbAndNames)
{
    // An empty expected value means the string must be refused. Short hex doubles each digit, so
    // #1238 gives 11, 22, 33 and alpha 88, while the five digits of #12345 are read as one number
    // with a leading zero, 01 23 45. Channels above 255 are clamped, as 300 is in the rgb case.
    struct Case { const char *css; std::optional<QColor> expected; };
    const Case cases[] = {
        {"#abc", QColor(0xaa, 0xbb, 0xcc)},
        {"#AABBCC", QColor(0xaa, 0xbb, 0xcc)},
        {"#11223380", QColor(0x11, 0x22, 0x33, 0x80)},
        {"#1238", QColor(0x11, 0x22, 0x33, 0x88)},
        {"#12345", QColor(0x01, 0x23, 0x45)},
        {"  ReD\t", QColor(255, 0, 0)},
        {"Grey", QColor(0x80, 0x80, 0x80)},
        {"rgb(10, 20, 30)", QColor(10, 20, 30)},
        {"rgba(255, 0, 0, 0.5)", QColor::fromRgbF(1, 0, 0, 0.5)},
        {"rgb(300, 20, 40)", QColor(255, 20, 40)},
        {"rgba(0, 0, 0, 50%)", QColor(0, 0, 0, 255)},
        {"rgb(1, 2)", std::nullopt},
        {"chartreuse", std::nullopt},
        {"#", std::nullopt},
        {"#xyz", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case &c : cases) {
        const auto got = colorFromCss(QString::fromUtf8(c.css));
        // ASSERT rather than EXPECT: past this line both sides have a value or neither has, so
        // looking at got alone is enough before c.expected is dereferenced below.
        ASSERT_EQ(got.has_value(), c.expected.has_value()) << c.css;
        if (got) {
            EXPECT_TRUE(got->isValid()) << c.css;
            // Compared as packed 8-bit channels. QColor keeps 16 bits a channel, so the alpha of
            // 0.5 made by fromRgbF need not equal one made from 0x80 under QColor's own
            // comparison.
            EXPECT_EQ(got->rgba(), c.expected->rgba()) << c.css;
        }
    }
}

// Sets only the ink. The 19 px size and the 1.75 line height that the expectations below reckon
// with come from the defaults of RichTextStyle, so changing those defaults breaks these tests.
RichTextStyle style19()
{
    RichTextStyle s;
    s.ink = QColor(0x22, 0x22, 0x22);
    return s;
}

TEST(DisplayAttributes, FollowTheKeysAndTheStyle)
{
    const RichTextStyle style = style19();

    const auto sup = RichText::displayAttributes(attrs({{RichKey::Block, "h1"}, {RichKey::Script, "sup"}}), style);
    // The heading's scale and the script's multiply: 19 * 1.6 = 30.4, then * 0.75 = 22.8.
    EXPECT_DOUBLE_EQ(sup.fontSize, 19 * 1.6 * 0.75);
    // The shift is taken from the style's base size, not from the heading's: 0.35 * 19 = 6.65,
    // where 30.4 would have given 10.64.
    EXPECT_DOUBLE_EQ(sup.baselineOffset, 0.35 * 19);
    EXPECT_TRUE(sup.font.bold()) << "headings are bold";
    EXPECT_EQ(sup.alignment, Qt::AlignHCenter) << "a first-level heading centres by default";
    EXPECT_DOUBLE_EQ(sup.lineHeight, 1.35);
    // Spacing, unlike the shift, follows the final font size with the script's reduction in it:
    // 0.6 * 22.8 = 13.68 before and 0.3 * 22.8 = 6.84 after.
    EXPECT_DOUBLE_EQ(sup.spacingBefore, 0.6 * sup.fontSize);
    EXPECT_DOUBLE_EQ(sup.spacingAfter, 0.3 * sup.fontSize);

    const auto sub = RichText::displayAttributes(attrs({{RichKey::Script, "sub"}}), style);
    EXPECT_DOUBLE_EQ(sub.baselineOffset, -0.15 * 19);

    // An explicit alignment has to win over the heading's centred default.
    const auto leftHeading = RichText::displayAttributes(attrs({{RichKey::Block, "h1"}, {RichKey::Align, "left"}}), style);
    EXPECT_EQ(leftHeading.alignment, Qt::AlignLeading);

    const auto quotedItem = RichText::displayAttributes(attrs({{RichKey::Block, "ol"}, {RichKey::Quote, true}}), style);
    EXPECT_TRUE(quotedItem.font.italic());
    EXPECT_NEAR(quotedItem.foreground.alphaF(), 0.82, 0.01);
    // The quote's and the list's indents add up: 30.4 + 45.6 = 76. The first line starts one font
    // size further left, at 57, which leaves room for the item's marker.
    EXPECT_DOUBLE_EQ(quotedItem.headIndent, 1.6 * 19 + 2.4 * 19);
    EXPECT_DOUBLE_EQ(quotedItem.firstLineHeadIndent, 1.6 * 19 + 2.4 * 19 - 19);
    EXPECT_DOUBLE_EQ(quotedItem.lineHeight, 1.75);
    EXPECT_DOUBLE_EQ(quotedItem.tabInterval, 2.4 * 19);

    // A colour that can't be read leaves the background unset instead of giving an invalid one,
    // and a key stored as false counts the same as a missing key.
    const auto coloured = RichText::displayAttributes(
        attrs({{RichKey::Color, "#c0392b"}, {RichKey::Bg, "nonsense"}, {RichKey::Underline, true},
               {RichKey::Strike, false}, {RichKey::Align, "justify"}}), style);
    EXPECT_EQ(coloured.foreground, QColor(0xc0, 0x39, 0x2b));
    EXPECT_FALSE(coloured.background.has_value());
    EXPECT_TRUE(coloured.underline);
    EXPECT_FALSE(coloured.strike);
    EXPECT_EQ(coloured.alignment, Qt::AlignJustify);
    EXPECT_EQ(coloured.font.pixelSize(), 19);
}

// The round trip has to keep what Qt's own toPlainText loses: which character ended a paragraph
// (\n, \r or U+2029) and the no-break space, which Qt gives back as a plain one. The separators
// carry keys of their own too, as in the last case, where three of them in a row make up the whole
// text.
TEST(RichTextDocument, LoadsAndReadsBackTheExactText)
{
    const TextAttributes h2 = attrs({{RichKey::Block, "h2"}, {RichKey::Align, "center"}});
    const TextAttributes ul = attrs({{RichKey::Block, "ul"}, {RichKey::Quote, true}});
    const TextAttributes b = attrs({{RichKey::Block, "p"}, {RichKey::Bold, true}, {RichKey::Color, "red"}});
    const TextAttributes p = attrs({{RichKey::Block, "p"}});
    const AttributedText cases[] = {
        AttributedText(),
        text({{"Title", h2}, {"\n", h2}, {"item\n\n", ul}, {"a\rb", p}, {"\u2029c\u00a0d", b}, {"\n", p}}),
        text({{"\r", b}, {"\r", p}, {"\n", p}}),
    };
    for (const AttributedText &t : cases) {
        QTextDocument document;
        RichTextDocument::load(document, t);
        EXPECT_EQ(RichTextDocument::read(document), t) << test::describe(t);
    }
}

TEST(RichTextDocument, DisplayCoversWholeParagraphsAndFollowsRemovedKeys)
{
    const TextAttributes p = attrs({{RichKey::Block, "p"}});
    const TextAttributes marked = attrs({{RichKey::Block, "p"}, {RichKey::Bg, "#fff3a3"}});
    QTextDocument document;
    RichTextDocument::load(document, text({{"one ", p}, {"two", marked}, {"\nthree", p}}));
    const RichTextStyle style = style19();
    // The range touches only the first word, yet the format at position 5, in "two", must change
    // as well: the display widens a range to whole paragraphs.
    RichTextDocument::applyDisplay(document, style, AttributedText::Range{1, 1});

    const auto formatAt = [&](int position) {
        QTextCursor c(&document);
        // A cursor reports the format of the character before it, so reading the character at a
        // position means standing one past it.
        c.setPosition(position + 1);
        return c.charFormat();
    };
    EXPECT_EQ(formatAt(5).background().color(), QColor(0xff, 0xf3, 0xa3)) << "the whole paragraph is styled";
    EXPECT_EQ(formatAt(0).foreground().color(), style.ink);
    // Position 9 is the "h" of "three". This load was given no format functions, so text the
    // display hasn't reached carries no foreground at all.
    EXPECT_FALSE(formatAt(9).hasProperty(QTextFormat::ForegroundBrush)) << "the next paragraph is not";
    EXPECT_DOUBLE_EQ(document.defaultTextOption().tabStopDistance(), 2.4 * 19);

    // Take the highlight away and derive again: the background goes too.
    QTextCursor c(&document);
    // Selects positions 4 to 7, the word "two".
    c.setPosition(4);
    c.setPosition(7, QTextCursor::KeepAnchor);
    QTextCharFormat plain = c.charFormat();
    RichTextDocument::setInlineAttributes(plain, {});
    // setCharFormat replaces the selection's format where mergeCharFormat would add to it, so the
    // emptied keys don't survive from the old one.
    c.setCharFormat(plain);
    RichTextDocument::applyDisplay(document, style);
    EXPECT_FALSE(formatAt(5).hasProperty(QTextFormat::BackgroundBrush));
    // With the highlight's key gone the keys are equal throughout, so the text must read back as a
    // single run.
    EXPECT_EQ(RichTextDocument::read(document), text({{"one two\nthree", p}}));
    // Qt takes a proportional line height in percent, so the style's 1.75 is 175 here.
    EXPECT_EQ(document.findBlock(0).blockFormat().lineHeight(), 175);
}

// Text put in already drawn as its keys say is found so by the display that
// follows a load: not one run or paragraph has its format set again.
// Setting every run of a long scene again cost as much as putting the text in.
TEST(RichTextDocument, TextLoadedInItsLookKeepsItsFormatsThroughTheDisplay)
{
    const TextAttributes p = attrs({{RichKey::Block, "p"}});
    const TextAttributes bold = attrs({{RichKey::Block, "p"}, {RichKey::Bold, true}});
    const TextAttributes marked = attrs({{RichKey::Block, "p"}, {RichKey::Bg, "#fff3a3"}});
    const TextAttributes red = attrs({{RichKey::Block, "h2"}, {RichKey::Color, "red"}});
    const AttributedText cases[] = {
        text({{"one paragraph\nand another\n", p}}),
        text({{"plain ", p}, {"bold", bold}, {" and ", p}, {"marked", marked}, {"\n", p}, {"a red title", red}}),
        text({{QStringLiteral("A long line of it. ").repeated(800), bold}, {"\nafter", p}}),
        text({{"a title", attrs({{RichKey::Block, "h1"}, {RichKey::Italic, true}})},
              {"\n\n", attrs({{RichKey::Block, "h1"}})},
              {"\nlast", p}}),
        text({{"an item\n", attrs({{RichKey::Block, "ol"}, {RichKey::Quote, true}})}, {"sup", attrs({{RichKey::Script, "sup"}})}}),
    };
    const RichTextStyle style = style19();
    for (const AttributedText &t : cases) {
        SCOPED_TRACE(test::describe(t));
        // One cache serves both the load and the display after it, so both passes draw on the same
        // derived formats.
        RichTextDocument::DisplayCache cache;
        QTextDocument document;
        RichTextDocument::load(
            document, t, [&](const TextAttributes &keys) { return RichTextDocument::displayCharFormat(keys, style, {}, cache); },
            [&](const TextAttributes &keys) { return RichTextDocument::displayBlockFormat(keys, style, {}, cache); });
        // Taken before applyDisplay. An index names an entry in this document's own format table,
        // so equal lists mean that each paragraph and run still points at the same format.
        const QList<int> loaded = test::formatIndexes(document);
        RichTextDocument::applyDisplay(document, style, std::nullopt, {}, &cache);
        EXPECT_EQ(test::formatIndexes(document), loaded);
        EXPECT_EQ(RichTextDocument::read(document), t);
    }
}

// A long text goes in a paragraph or so at a time, each slice a change of its
// own: what it leaves is what the load in one change leaves, block for block
// and run for run, its long paragraphs cut in pieces alike.
TEST(RichTextDocument, TextPutInASliceAtATimeIsTheTextLoadedAtOnce)
{
    const TextAttributes p = attrs({{RichKey::Block, "p"}});
    const TextAttributes bold = attrs({{RichKey::Block, "p"}, {RichKey::Bold, true}});
    const TextAttributes h1 = attrs({{RichKey::Block, "h1"}});
    const AttributedText cases[] = {
        text({{"one paragraph\nand another\n", p}, {"a title", h1}, {"\n\n", h1}, {"\nlast", p}}),
        text({{"before\n", p}, {QStringLiteral("A long line of it. ").repeated(2000), bold}, {"\nafter\r", p}}),
        text({{"\n\n\n", p}}),
    };
    // Holds formats by value because format indexes are numbered per document and mean nothing
    // between two of them.
    struct Shown
    {
        QTextBlockFormat block;
        std::vector<std::pair<QString, QTextCharFormat>> runs;
        bool operator==(const Shown &) const = default;
    };
    const auto shown = [](const QTextDocument &document) {
        std::vector<Shown> blocks;
        for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
            blocks.push_back({block.blockFormat(), {}});
            for (auto it = block.begin(); !it.atEnd(); ++it)
                blocks.back().runs.emplace_back(it.fragment().text(), it.fragment().charFormat());
        }
        return blocks;
    };
    const RichTextStyle style = style19();
    for (const AttributedText &t : cases) {
        SCOPED_TRACE(test::describe(t));
        RichTextDocument::DisplayCache cache;
        const RichTextDocument::FormatFor charFor = [&](const TextAttributes &keys) {
            return RichTextDocument::displayCharFormat(keys, style, {}, cache);
        };
        const RichTextDocument::BlockFormatFor blockFor = [&](const TextAttributes &keys) {
            return RichTextDocument::displayBlockFormat(keys, style, {}, cache);
        };
        QTextDocument atOnce;
        RichTextDocument::load(atOnce, t, charFor, blockFor);
        QTextDocument sliced;
        // Earlier content must be gone once the slices are in; the read below would show any that
        // stayed.
        sliced.setPlainText(QStringLiteral("what was there before"));
        RichTextDocument::Loading loading(sliced, t, charFor, blockFor);
        // Starts at 1 because the call that returns true and ends the loop puts in a slice as
        // well: false, false, true makes 3.
        int slices = 1;
        // With no time allowed, a call must still put something in, or this loop would never end.
        while (!loading.putIn(std::chrono::nanoseconds(0)))
            ++slices;
        // Guards the test itself: a text that went in with one call would prove nothing about
        // slicing.
        EXPECT_GT(slices, 1);
        EXPECT_EQ(RichTextDocument::read(sliced), t);
        EXPECT_TRUE(shown(sliced) == shown(atOnce));
    }
}

// A very long paragraph is held in pieces: they take the paragraph's space
// before and after, and its first-line indent, only where it has them.
TEST(RichTextDocument, PiecesOfALongParagraphLookLikeOne)
{
    // Two kinds, since the heading brings space before and after and the list item brings indents.
    for (const char *kind : {"h1", "ul"}) {
        SCOPED_TRACE(kind);
        const TextAttributes keys = attrs({{RichKey::Block, kind}});
        QTextDocument document;
        // The repeated sentence is 19 characters, so the first paragraph is 38,000 long.
        RichTextDocument::load(document, text({{QStringLiteral("A long line of it. ").repeated(2000) + "\nafter", keys}}));
        RichTextDocument::applyDisplay(document, style19());
        // One block is the "after" paragraph, so this asks for at least four pieces, enough to
        // have some with a neighbour on both sides.
        ASSERT_GT(document.blockCount(), 4);
        const QTextBlock first = document.firstBlock();
        // The document's last block is "after"; the one before it is the long paragraph's final
        // piece.
        const QTextBlock last = document.lastBlock().previous();
        // The format the paragraph would have if it weren't cut, which the pieces are measured
        // against.
        const QTextBlockFormat head = RichTextDocument::blockFormat(RichText::displayAttributes(keys, style19()));
        EXPECT_EQ(first.blockFormat().topMargin(), head.topMargin());
        EXPECT_EQ(first.blockFormat().textIndent(), head.textIndent());
        EXPECT_EQ(last.blockFormat().bottomMargin(), head.bottomMargin());
        // Runs from the second piece to the last and looks back at each one's predecessor, so
        // every join is checked from both sides: no bottom margin above it and no top margin or
        // first-line indent below it. The left margin stays on each piece, or the text would jump
        // sideways at a join.
        for (QTextBlock piece = first.next(); piece != last.next(); piece = piece.next()) {
            EXPECT_EQ(piece.previous().blockFormat().bottomMargin(), 0);
            EXPECT_EQ(piece.blockFormat().topMargin(), 0);
            EXPECT_EQ(piece.blockFormat().textIndent(), 0);
            EXPECT_EQ(piece.blockFormat().leftMargin(), head.leftMargin());
        }
    }
}

} // namespace
} // namespace ink
