/*
 * Exercises a text system that keeps keyed text in a QTextDocument, checking after each change
 * both what reads back and what the callbacks report. Contents are loaded first and the callbacks
 * usually attached afterwards, so that loading is not counted among the edits. Changes go through
 * character ranges, given as start and length. They may be grouped by beginEditing and endEditing
 * for a single report, or framed by shouldChangeText and didChangeText for a single undo step. The
 * later tests cover layout and very long paragraphs, whose division into several document blocks
 * must not show in text, keys or ranges.
 */
#include "editor/document_text_system.h"
#include "rich_text_support.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace ink {
namespace {

using test::attrs;
using test::describe;
using test::text;

const TextAttributes bold = attrs({{RichKey::Bold, true}});
const TextAttributes heading = attrs({{RichKey::Block, "h1"}});

TEST(DocumentTextSystem, ReplacesCharactersWithTheirKeys)
{
    DocumentTextSystem ts;
    ts.setContents(text({{"one\n", {}}, {"two", heading}}));
    // Line feed inside the inserted text opens a paragraph with the keys after it;
    // a carriage return stays an ordinary character.
    ts.replace({2, 3}, text({{"X\r", bold}, {"\n", {}}, {"Y", heading}}));
    // The replaced range held "e", the line feed and "t", so "on" and "wo" remain around the four
    // inserted characters.
    const AttributedText got = ts.attributedText();
    EXPECT_EQ(got.string(), QStringLiteral("onX\r\nYwo")) << describe(got);
    EXPECT_TRUE(got.attributesAt(2).isBold());
    EXPECT_TRUE(got.attributesAt(3).isBold());
    EXPECT_FALSE(got.attributesAt(0).isBold());
    EXPECT_EQ(got.attributesAt(5).kind(), QStringLiteral("h1"));
    // The "o" at 7 is old text, and shows that the whole new paragraph has the heading key, not
    // just the inserted "Y".
    EXPECT_EQ(got.attributesAt(7).kind(), QStringLiteral("h1"));
    EXPECT_EQ(ts.length(), got.length());
    // The last paragraph, "Ywo", starts at 5 and has no line feed to count. The carriage return at
    // 3 does not begin a paragraph.
    EXPECT_EQ(ts.paragraphRange({6, 0}), (TextSystem::Range{5, 3}));
}

TEST(DocumentTextSystem, ChangesKeysOverARangeAndReportsAttributeEdits)
{
    DocumentTextSystem ts;
    ts.setContents(text({{"alpha beta\ngamma", {}}}));
    QList<TextSystem::Edit> edits;
    ts.onProcessedEdit = [&](const TextSystem::Edit &e) { edits.append(e); };

    ts.addAttributes({2, 6}, bold);
    // Bold covers 2 to 7, which leaves a plain run before it and one after. The line feed at 10
    // does not split the latter, as both paragraphs have the same keys.
    EXPECT_EQ(ts.runs({0, ts.length()}).size(), 3) << describe(ts.attributedText());
    EXPECT_TRUE(ts.attributesAt(7).isBold());
    EXPECT_FALSE(ts.attributesAt(8).isBold());

    // A paragraph key set on part of a paragraph reaches the whole paragraph.
    ts.addAttributes({1, 1}, heading);
    // Only character 1 was asked for. Offset 9 is the last letter of that paragraph, and 12 lies
    // in the next one.
    EXPECT_EQ(ts.attributesAt(9).kind(), QStringLiteral("h1"));
    EXPECT_TRUE(ts.attributesAt(7).isBold()) << "adding keeps the other keys";
    EXPECT_EQ(ts.attributesAt(12).kind(), QStringLiteral("p"));

    ts.removeAttribute({0, ts.length()}, RichKey::Bold);
    EXPECT_FALSE(ts.attributesAt(4).isBold());
    EXPECT_EQ(ts.string(), QStringLiteral("alpha beta\ngamma"));

    ASSERT_EQ(edits.size(), 3);
    for (const auto &e : edits) {
        EXPECT_FALSE(e.characters);
        EXPECT_EQ(e.lengthChange, 0);
    }
    // Only the bold edit has its range checked; the heading was asked for on one character but
    // changed a whole paragraph.
    EXPECT_EQ(edits[0].range, (TextSystem::Range{2, 6}));
}

TEST(DocumentTextSystem, EditsTellWhetherParagraphsCameWentOrChangedKeys)
{
    const TextAttributes p = attrs({{RichKey::Block, "p"}});
    // The flag is about paragraphs, not about line feeds: inserting "x" at 4 adds none, but turns
    // the second paragraph from a heading into a body paragraph, so it counts.
    const struct {
        const char *name;
        std::function<void(DocumentTextSystem &)> edit;
        bool paragraphs;
    } cases[] = {
        {"typing inside a paragraph", [&](DocumentTextSystem &ts) { ts.replace({1, 0}, text({{"x", p}})); }, false},
        {"deleting inside a paragraph", [&](DocumentTextSystem &ts) { ts.replace({1, 1}, {}); }, false},
        {"a line feed opens a paragraph", [&](DocumentTextSystem &ts) { ts.replace({1, 0}, text({{"\n", p}})); },
         true},
        {"deleting a line feed joins two", [&](DocumentTextSystem &ts) { ts.replace({3, 1}, {}); }, true},
        {"text that starts a paragraph gives it its keys",
         [&](DocumentTextSystem &ts) { ts.replace({4, 0}, text({{"x", p}})); }, true},
        {"bold over a range", [&](DocumentTextSystem &ts) { ts.addAttributes({0, 2}, bold); }, false},
        {"a paragraph key", [&](DocumentTextSystem &ts) { ts.addAttributes({0, 1}, heading); }, true},
        {"new contents", [&](DocumentTextSystem &ts) { ts.setContents(text({{"new", p}})); }, true},
    };
    for (const auto &c : cases) {
        DocumentTextSystem ts;
        ts.setContents(text({{"one\n", p}, {"two", heading}}));
        // Starts empty for each case, so an edit that reports nothing fails here instead of
        // passing on a value left from the case before.
        std::optional<TextSystem::Edit> reported;
        ts.onProcessedEdit = [&](const TextSystem::Edit &e) { reported = e; };
        c.edit(ts);
        ASSERT_TRUE(reported) << c.name;
        EXPECT_EQ(reported->paragraphs, c.paragraphs) << c.name;
    }
}

TEST(DocumentTextSystem, BatchOfEditsIsReportedOnce)
{
    DocumentTextSystem ts;
    ts.setContents(text({{"0123456789", {}}}));
    QList<TextSystem::Edit> edits;
    ts.onProcessedEdit = [&](const TextSystem::Edit &e) { edits.append(e); };

    ts.beginEditing();
    ts.replace({8, 1}, text({{"abc", {}}}));
    // A nested batch: its end must not report, since the outer one is still open.
    ts.beginEditing();
    ts.addAttributes({1, 1}, bold);
    ts.endEditing();
    EXPECT_TRUE(edits.isEmpty()) << "nothing reported inside a batch";
    ts.endEditing();

    ASSERT_EQ(edits.size(), 1);
    EXPECT_TRUE(edits[0].characters);
    // Three characters took the place of one.
    EXPECT_EQ(edits[0].lengthChange, 2);
    // The range is the union of both edits in the new text: from the bold character at 1 to the
    // end of "abc" at 11, hence a length of 10.
    EXPECT_EQ(edits[0].range, (TextSystem::Range{1, 10}));
    EXPECT_EQ(ts.string(), QStringLiteral("01234567abc9"));

    ts.endEditing(); // an unmatched end does nothing
    EXPECT_EQ(edits.size(), 1);
}

TEST(DocumentTextSystem, AskedChangeIsOneUndoStepAndMayBeRefused)
{
    DocumentTextSystem ts;
    ts.setContents(text({{"hello", {}}}));
    // Empties the history, so that canUndo below speaks of the asked change alone.
    ts.document().clearUndoRedoStacks();
    int changed = 0;
    ts.onTextChanged = [&] { ++changed; };

    ASSERT_TRUE(ts.shouldChangeText({5, 0}, QStringLiteral(" world")));
    // Two replacements and a key change follow one question. They must give one onTextChanged and
    // be taken back by one undo.
    ts.replace({5, 0}, text({{" world", {}}}));
    ts.addAttributes({0, 5}, bold);
    ts.replace({0, 1}, text({{"H", bold}}));
    ts.didChangeText();
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(ts.string(), QStringLiteral("Hello world"));

    ts.undo();
    EXPECT_EQ(ts.attributedText(), text({{"hello", {}}})) << describe(ts.attributedText());
    // The single undo used up the whole history; had the three edits been separate steps, two
    // would be left.
    EXPECT_FALSE(ts.canUndo());
    ts.redo();
    EXPECT_EQ(ts.string(), QStringLiteral("Hello world"));
    EXPECT_TRUE(ts.attributesAt(2).isBold());

    // Refuses a replacement text with an exclamation mark. With nullopt there is no text to look
    // into, so that question is let through.
    ts.shouldChange = [](TextSystem::Range r, const std::optional<QString> &s) {
        return !(s && s->contains(QLatin1Char('!'))) && r.start >= 0;
    };
    EXPECT_FALSE(ts.shouldChangeText({0, 0}, QStringLiteral("!")));
    EXPECT_TRUE(ts.shouldChangeText({0, 0}, std::nullopt));
    // Closes the question that was accepted, even though no edit followed it; the refused one is
    // not closed.
    ts.didChangeText();
}

TEST(DocumentTextSystem, SelectionIsClampedAndReported)
{
    DocumentTextSystem ts;
    ts.setContents(text({{"abc", {}}}));
    int reports = 0;
    ts.onSelectionChanged = [&] { ++reports; };
    ts.setSelectedRange({2, 10});
    // The asked end, 12, is cut back to the text's length of 3, while the start stays.
    EXPECT_EQ(ts.selectedRange(), (TextSystem::Range{2, 1}));
    ts.setSelectedRange({2, 1});
    EXPECT_EQ(reports, 1) << "an unchanged selection is not reported";
    // The selection ended at 3, which is past the end of the new one-character text, so it has to
    // be pulled in without being set again.
    ts.setContents(text({{"a", {}}}));
    EXPECT_LE(ts.selectedRange().end(), 1);
    ts.setTypingAttributes(bold);
    EXPECT_EQ(ts.typingAttributes(), bold);
}

// The caret's paragraph is drawn with the caret at every blink and under every
// effect over it: only that one keeps its shaped glyphs, wherever the caret goes.
TEST(DocumentTextSystem, OnlyTheCaretsParagraphKeepsItsGlyphs)
{
    DocumentTextSystem ts;
    ts.setContents(text({{"one\ntwo\nthree", {}}}));
    // Lists the blocks whose layout has its glyph cache on. Comparing the whole list also proves
    // that the cache was switched off in the paragraph the caret left.
    const auto kept = [&] {
        QList<int> blocks;
        for (QTextBlock b = ts.document().begin(); b.isValid(); b = b.next())
            if (b.layout()->cacheEnabled())
                blocks << b.blockNumber();
        return blocks;
    };
    EXPECT_EQ(kept(), QList<int>{0}) << "a new text keeps the paragraph the caret stands in";
    ts.setSelectedRange({9, 0});
    EXPECT_EQ(kept(), QList<int>{2});
    // The selection runs from "one" to offset 6 in "two", so its end and not its start picks the
    // block.
    ts.setSelectedRange({1, 5});
    EXPECT_EQ(kept(), QList<int>{1}) << "a selection keeps the paragraph where it ends";
    // No selection is set here: the edit itself must move the cache from block 1 to block 0.
    ts.replace({0, 0}, text({{"x", {}}}));
    EXPECT_EQ(kept(), QList<int>{0}) << "typing keeps the paragraph typed in";
}

TEST(DocumentTextSystem, LaysOutLineFragmentsInTheContainer)
{
    DocumentTextSystem ts;
    ts.setContents(text({{QString(QStringLiteral("word ")).repeated(40) + QStringLiteral("\nlast"), {}}}));
    ts.setContainerWidth(120);

    const QRectF first = ts.lineFragmentRect(0);
    // The first paragraph has 200 characters before its line feed, so offset 190 is still in it,
    // near its end.
    const QRectF wrapped = ts.lineFragmentRect(190);
    EXPECT_GT(first.height(), 0);
    EXPECT_GT(wrapped.top(), first.top()) << "long text wraps onto later lines";
    // The offset equal to the length is past the last character and must still give the last line.
    const QRectF lastLine = ts.lineFragmentRect(ts.length());
    EXPECT_GE(lastLine.top(), wrapped.bottom() - 0.5);
    EXPECT_NEAR(ts.usedRect().bottom(), lastLine.bottom(), 1.0);
    EXPECT_LE(ts.usedRect().width(), 120.5);

    const QRectF span = ts.boundingRect({0, 190});
    EXPECT_LE(span.top(), first.top());
    EXPECT_GE(span.bottom(), wrapped.bottom());

    // The extra line exists only when the text ends in a line feed, so it is null until one is
    // appended.
    EXPECT_TRUE(ts.extraLineFragmentRect().isNull());
    ts.replace({ts.length(), 0}, text({{"\n", {}}}));
    const QRectF extra = ts.extraLineFragmentRect();
    EXPECT_FALSE(extra.isNull());
    EXPECT_GE(extra.top(), lastLine.bottom() - 0.5);
}

// A manuscript pasted without line breaks is one paragraph of tens of
// thousands of characters, laid out whole at each change. It is held in
// pieces, each laid out alone, that read back as the one paragraph: every
// edit below gives the text it gives without pieces, and the paragraph's
// range and keys stay those of the whole.
TEST(DocumentTextSystem, AVeryLongParagraphIsHeldInPiecesThatReadAsOne)
{
    const TextAttributes p = attrs({{RichKey::Block, "p"}});
    const QString paragraph = QStringLiteral("The quiet harbour lamp went out. ").repeated(2000).trimmed();
    const AttributedText contents = text({{"Before\n", heading}, {paragraph + QStringLiteral("\nAfter"), p}});
    // "Before" and its line feed take 7 characters. The offset called end is that of the long
    // paragraph's own line feed, and "After" starts one further on.
    const qsizetype start = 7;
    const qsizetype end = start + paragraph.size();
    const qsizetype late = end - 100;
    // Without pieces these contents would be three blocks, one for each paragraph.
    const auto heldInPieces = [](DocumentTextSystem &ts) { return ts.document().blockCount() > 6; };
    const auto paragraphKind = [](DocumentTextSystem &ts, qsizetype at) { return ts.attributesAt(at).kind(); };
    const AttributedText plainPaste = text({{paragraph + QStringLiteral("\n"), p}});
    const auto toHeading = [](TextAttributes &a) { a.setValue(RichKey::Block, QStringLiteral("h1")); };
    // The break that ends the piece before the late offset.
    DocumentTextSystem loaded;
    loaded.setContents(contents);
    // A break takes the place of one character, so document positions and text offsets are the
    // same and the break lies just before its block. Every case relies on the same contents being
    // divided at the same places.
    const qsizetype cut = loaded.document().findBlock(int(late)).position() - 1;
    ASSERT_GT(cut, start);

    // Each case makes one change twice: edit on the text system, same on a plain AttributedText
    // that knows no pieces. The loop compares the two, and check adds what that comparison cannot
    // show, such as paragraph ranges.
    const struct {
        const char *name;
        std::function<void(DocumentTextSystem &)> edit;
        std::function<void(AttributedText &)> same;
        std::function<void(DocumentTextSystem &)> check;
    } cases[] = {
        {"loading", [](DocumentTextSystem &) {}, [](AttributedText &) {},
         [&](DocumentTextSystem &ts) {
             EXPECT_TRUE(heldInPieces(ts));
             // The range reaches from the first piece to the line feed, which it includes, though
             // it was asked for inside a late piece.
             EXPECT_EQ(ts.paragraphRange({late, 0}), (TextSystem::Range{start, end + 1 - start}));
             for (QTextBlock b = ts.document().findBlock(int(start)).next(); b.position() < end; b = b.next()) {
                 EXPECT_EQ(ts.characterAt(b.position() - 1), QLatin1Char(' ')) << "a break between pieces";
                 EXPECT_EQ(ts.characterAt(b.position() - 2), QLatin1Char('.')) << "a piece ends a sentence";
             }
             EXPECT_EQ(ts.characterAt(end), QLatin1Char('\n'));
         }},
        {"a line feed typed in a late piece", [&](DocumentTextSystem &ts) { ts.replace({late, 0}, text({{"\n", p}})); },
         [&](AttributedText &t) { t.replace(late, 0, text({{"\n", p}})); },
         [&](DocumentTextSystem &ts) {
             EXPECT_EQ(ts.paragraphRange({late - 1, 0}), (TextSystem::Range{start, late + 1 - start}));
             // The old line feed has moved to end + 1, so the second half runs from late + 1 up to
             // and including it.
             EXPECT_EQ(ts.paragraphRange({late + 1, 0}), (TextSystem::Range{late + 1, end + 1 - late}));
         }},
        {"the break between two pieces deleted",
         [&](DocumentTextSystem &ts) { ts.replace({cut, 1}, {}); }, [&](AttributedText &t) { t.replace(cut, 1, {}); },
         [&](DocumentTextSystem &ts) { EXPECT_EQ(ts.paragraphRange({late, 0}), (TextSystem::Range{start, end - start})); }},
        {"the line feed before it deleted, which gives it the keys before",
         [&](DocumentTextSystem &ts) { ts.replace({start - 1, 1}, {}); },
         [&](AttributedText &t) {
             t.replace(start - 1, 1, {});
             // With the line feed gone, the joined paragraph starts at 0 and its own line feed
             // sits at end - 1, which makes end its length.
             t.updateAttributes(0, end, toHeading);
         },
         [&](DocumentTextSystem &ts) { EXPECT_EQ(paragraphKind(ts, late), QStringLiteral("h1")); }},
        {"a paragraph key set in a late piece", [&](DocumentTextSystem &ts) { ts.addAttributes({late, 1}, heading); },
         [&](AttributedText &t) { t.updateAttributes(start, end + 1 - start, toHeading); },
         [&](DocumentTextSystem &ts) {
             // The key was set on one character near the end and must reach the first piece as
             // well.
             EXPECT_EQ(paragraphKind(ts, start), QStringLiteral("h1"));
             EXPECT_EQ(paragraphKind(ts, end + 1), QStringLiteral("p")) << "the paragraph after";
         }},
        {"the paragraph pasted again, then undone",
         [&](DocumentTextSystem &ts) {
             ts.document().clearUndoRedoStacks();
             ASSERT_TRUE(ts.shouldChangeText({end + 1, 0}, plainPaste.string()));
             ts.replace({end + 1, 0}, plainPaste);
             ts.didChangeText();
             // The insertion works on a copy, because contents is still needed for the comparison
             // after the undo.
             EXPECT_EQ(ts.string(), QString(contents.string()).insert(end + 1, plainPaste.string()));
             // The count is higher than in heldInPieces, which the first long paragraph satisfies
             // by itself.
             EXPECT_GT(ts.document().blockCount(), 20) << "the paste is held in pieces too";
             ts.undo();
         },
         [](AttributedText &) {}, [&](DocumentTextSystem &ts) { EXPECT_FALSE(ts.canUndo()); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        DocumentTextSystem ts;
        ts.setContents(contents);
        c.edit(ts);
        // Starts from the same contents, untouched by the edit above.
        AttributedText expected = contents;
        c.same(expected);
        EXPECT_EQ(ts.attributedText(), expected);
        c.check(ts);
    }

    // A break stands for a space in that space's own format: a bold
    // paragraph is held in pieces too, and reads back bold throughout.
    DocumentTextSystem bolded;
    const AttributedText bold = text({{paragraph, attrs({{RichKey::Bold, true}})}});
    bolded.setContents(bold);
    EXPECT_GT(bolded.document().blockCount(), 1);
    // A break read back without bold would split the single run and make the two texts differ.
    EXPECT_EQ(bolded.attributedText(), bold);
}

} // namespace
} // namespace ink
