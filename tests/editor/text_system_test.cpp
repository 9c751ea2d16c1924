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
    const AttributedText got = ts.attributedText();
    EXPECT_EQ(got.string(), QStringLiteral("onX\r\nYwo")) << describe(got);
    EXPECT_TRUE(got.attributesAt(2).isBold());
    EXPECT_TRUE(got.attributesAt(3).isBold());
    EXPECT_FALSE(got.attributesAt(0).isBold());
    EXPECT_EQ(got.attributesAt(5).kind(), QStringLiteral("h1"));
    EXPECT_EQ(got.attributesAt(7).kind(), QStringLiteral("h1"));
    EXPECT_EQ(ts.length(), got.length());
    EXPECT_EQ(ts.paragraphRange({6, 0}), (TextSystem::Range{5, 3}));
}

TEST(DocumentTextSystem, ChangesKeysOverARangeAndReportsAttributeEdits)
{
    DocumentTextSystem ts;
    ts.setContents(text({{"alpha beta\ngamma", {}}}));
    QList<TextSystem::Edit> edits;
    ts.onProcessedEdit = [&](const TextSystem::Edit &e) { edits.append(e); };

    ts.addAttributes({2, 6}, bold);
    EXPECT_EQ(ts.runs({0, ts.length()}).size(), 3) << describe(ts.attributedText());
    EXPECT_TRUE(ts.attributesAt(7).isBold());
    EXPECT_FALSE(ts.attributesAt(8).isBold());

    // A paragraph key set on part of a paragraph reaches the whole paragraph.
    ts.addAttributes({1, 1}, heading);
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
    EXPECT_EQ(edits[0].range, (TextSystem::Range{2, 6}));
}

TEST(DocumentTextSystem, EditsTellWhetherParagraphsCameWentOrChangedKeys)
{
    const TextAttributes p = attrs({{RichKey::Block, "p"}});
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
    ts.beginEditing();
    ts.addAttributes({1, 1}, bold);
    ts.endEditing();
    EXPECT_TRUE(edits.isEmpty()) << "nothing reported inside a batch";
    ts.endEditing();

    ASSERT_EQ(edits.size(), 1);
    EXPECT_TRUE(edits[0].characters);
    EXPECT_EQ(edits[0].lengthChange, 2);
    EXPECT_EQ(edits[0].range, (TextSystem::Range{1, 10}));
    EXPECT_EQ(ts.string(), QStringLiteral("01234567abc9"));

    ts.endEditing(); // an unmatched end does nothing
    EXPECT_EQ(edits.size(), 1);
}

TEST(DocumentTextSystem, AskedChangeIsOneUndoStepAndMayBeRefused)
{
    DocumentTextSystem ts;
    ts.setContents(text({{"hello", {}}}));
    ts.document().clearUndoRedoStacks();
    int changed = 0;
    ts.onTextChanged = [&] { ++changed; };

    ASSERT_TRUE(ts.shouldChangeText({5, 0}, QStringLiteral(" world")));
    ts.replace({5, 0}, text({{" world", {}}}));
    ts.addAttributes({0, 5}, bold);
    ts.replace({0, 1}, text({{"H", bold}}));
    ts.didChangeText();
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(ts.string(), QStringLiteral("Hello world"));

    ts.undo();
    EXPECT_EQ(ts.attributedText(), text({{"hello", {}}})) << describe(ts.attributedText());
    EXPECT_FALSE(ts.canUndo());
    ts.redo();
    EXPECT_EQ(ts.string(), QStringLiteral("Hello world"));
    EXPECT_TRUE(ts.attributesAt(2).isBold());

    ts.shouldChange = [](TextSystem::Range r, const std::optional<QString> &s) {
        return !(s && s->contains(QLatin1Char('!'))) && r.start >= 0;
    };
    EXPECT_FALSE(ts.shouldChangeText({0, 0}, QStringLiteral("!")));
    EXPECT_TRUE(ts.shouldChangeText({0, 0}, std::nullopt));
    ts.didChangeText();
}

TEST(DocumentTextSystem, SelectionIsClampedAndReported)
{
    DocumentTextSystem ts;
    ts.setContents(text({{"abc", {}}}));
    int reports = 0;
    ts.onSelectionChanged = [&] { ++reports; };
    ts.setSelectedRange({2, 10});
    EXPECT_EQ(ts.selectedRange(), (TextSystem::Range{2, 1}));
    ts.setSelectedRange({2, 1});
    EXPECT_EQ(reports, 1) << "an unchanged selection is not reported";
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
    ts.setSelectedRange({1, 5});
    EXPECT_EQ(kept(), QList<int>{1}) << "a selection keeps the paragraph where it ends";
    ts.replace({0, 0}, text({{"x", {}}}));
    EXPECT_EQ(kept(), QList<int>{0}) << "typing keeps the paragraph typed in";
}

TEST(DocumentTextSystem, LaysOutLineFragmentsInTheContainer)
{
    DocumentTextSystem ts;
    ts.setContents(text({{QString(QStringLiteral("word ")).repeated(40) + QStringLiteral("\nlast"), {}}}));
    ts.setContainerWidth(120);

    const QRectF first = ts.lineFragmentRect(0);
    const QRectF wrapped = ts.lineFragmentRect(190);
    EXPECT_GT(first.height(), 0);
    EXPECT_GT(wrapped.top(), first.top()) << "long text wraps onto later lines";
    const QRectF lastLine = ts.lineFragmentRect(ts.length());
    EXPECT_GE(lastLine.top(), wrapped.bottom() - 0.5);
    EXPECT_NEAR(ts.usedRect().bottom(), lastLine.bottom(), 1.0);
    EXPECT_LE(ts.usedRect().width(), 120.5);

    const QRectF span = ts.boundingRect({0, 190});
    EXPECT_LE(span.top(), first.top());
    EXPECT_GE(span.bottom(), wrapped.bottom());

    EXPECT_TRUE(ts.extraLineFragmentRect().isNull());
    ts.replace({ts.length(), 0}, text({{"\n", {}}}));
    const QRectF extra = ts.extraLineFragmentRect();
    EXPECT_FALSE(extra.isNull());
    EXPECT_GE(extra.top(), lastLine.bottom() - 0.5);
}

} // namespace
} // namespace ink
