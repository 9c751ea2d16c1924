/*
 * Checks how text with attributes keeps its runs and how a single set of attributes is read and
 * written. Most tests build a text from pieces, change or cut it, and compare it with another text
 * built the same way, so equality covers characters and runs together. The rules they hold are
 * that runs are in order, adjacent equal runs are joined, and empty ones are dropped. Ranges are
 * given as a start and a length.
 */
#include "model/attributed_text.h"
#include "rich_text_support.h"

#include <gtest/gtest.h>

namespace ink {
namespace {

using test::attrs;
using test::text;

// Bold and heading are unequal sets, so neighbouring pieces carrying one each stay separate runs.
const TextAttributes bold = attrs({{RichKey::Bold, true}});
const TextAttributes heading = attrs({{RichKey::Block, "h1"}});

TEST(AttributedText, NeighbouringEqualRunsMergeAndRunsCoverTheText)
{
    // The empty heading piece between the bold and the plain text must leave no run behind.
    AttributedText t = text({{"ab", bold}, {"cd", bold}, {"", heading}, {"ef", {}}});
    ASSERT_EQ(t.runs().size(), 2);
    EXPECT_EQ(t.runs()[0], (AttributedText::Run{0, 4, bold}));
    EXPECT_EQ(t.runs()[1], (AttributedText::Run{4, 2, {}}));
    EXPECT_EQ(t.attributesAt(3), bold);
    // A run's end is exclusive: offset 4 already belongs to the run that starts there.
    EXPECT_EQ(t.attributesAt(4), TextAttributes{});
    EXPECT_EQ(t.attributesAt(6), TextAttributes{}) << "past the end has no attributes";
}

TEST(AttributedText, MidReplaceAndTruncateKeepAttributesOnTheirCharacters)
{
    const AttributedText t = text({{"one ", {}}, {"two", bold}, {" three", heading}});
    // Offsets 2 to 5 are "e tw", which crosses the border at 4, so the cut has to carry both runs,
    // shifted to start at 0.
    EXPECT_EQ(t.mid(2, 4), text({{"e ", {}}, {"tw", bold}}));
    EXPECT_EQ(t.mid(5), text({{"wo", bold}, {" three", heading}}));

    AttributedText r = t;
    r.replace(4, 3, text({{"2", heading}}));
    EXPECT_EQ(r, text({{"one ", {}}, {"2 three", heading}})) << "merges across the seam";

    AttributedText cut = t;
    cut.truncate(5);
    EXPECT_EQ(cut, text({{"one ", {}}, {"t", bold}}));
    // Cutting to nothing must remove the last run too, not leave one of length 0.
    cut.truncate(0);
    EXPECT_TRUE(cut.isEmpty());
    EXPECT_TRUE(cut.runs().isEmpty());
}

TEST(AttributedText, UpdatingAttributesSplitsAndRemergesRuns)
{
    AttributedText t(QStringLiteral("abcdef"));
    t.updateAttributes(2, 2, [](TextAttributes &a) { a.bold = true; });
    EXPECT_EQ(t, text({{"ab", {}}, {"cd", bold}, {"ef", {}}}));
    // Clearing bold makes all three runs equal again, and they must join into one.
    t.updateAttributes(0, 6, [](TextAttributes &a) { a.bold.reset(); });
    EXPECT_EQ(t.runs().size(), 1);
    t.setAttributes(4, 100, heading);
    EXPECT_EQ(t, text({{"abcd", {}}, {"ef", heading}})) << "a range past the end is cut";
}

TEST(AttributedText, ParagraphsAreSeparatedByLineFeedsOnly)
{
    // Ten characters: line feeds at 2 and 9, the carriage return at 5 and U+2029 at 6, so the
    // paragraphs start at 0, 3 and 10.
    const QString s = QString::fromUtf8("ab\ncd\r\u2029ef\n");
    const AttributedText u(s);
    struct Case { qsizetype start, length; AttributedText::Range expected; };
    const Case cases[] = {
        {0, 0, {0, 3}},   // first paragraph with its line feed
        {4, 0, {3, 7}},   // CR and U+2029 stay inside the paragraph
        {1, 3, {0, 10}},  // a range over a line feed takes both paragraphs
        {2, 1, {0, 3}},   // the line feed itself belongs to its paragraph
        {10, 0, {10, 0}}, // the empty paragraph after a final line feed
    };
    for (const Case &c : cases)
        EXPECT_EQ(u.paragraphRange(c.start, c.length), c.expected) << c.start << "+" << c.length;
}

TEST(TextAttributes, GenericAccessFollowsTheKeyTypes)
{
    TextAttributes a;
    a.setValue(RichKey::Bold, true);
    a.setValue(RichKey::Italic, QStringLiteral("yes"));
    a.setValue(RichKey::Color, 12);
    a.setValue(RichKey::Block, QStringLiteral("h2"));
    EXPECT_EQ(a.bold, true);
    EXPECT_EQ(a.italic, false) << "a Bool key given text is present but off";
    EXPECT_FALSE(a.color.has_value()) << "a text key given a number is absent";
    EXPECT_EQ(a.value(RichKey::Block).toString(), QStringLiteral("h2"));
    // An invalid QVariant removes the key, unlike a value of the wrong type for a Bool key, which
    // stays present as false.
    a.setValue(RichKey::Block, QVariant());
    EXPECT_FALSE(a.has(RichKey::Block));
    QStringList names;
    // Walks the keys by number, so the joined names pin down their order as well as their
    // spelling.
    for (int k = 0; k < richKeyCount; ++k)
        names << richKeyName(RichKey(k));
    EXPECT_EQ(names.join(QLatin1Char(' ')),
              QStringLiteral("krBlock krQuote krAlign krB krI krU krS krScript krColor krBg"));
    EXPECT_EQ(a.paragraphPart().bold, std::nullopt);
    // With the block removed above, what is left is inline only, so taking the inline part changes
    // nothing.
    EXPECT_EQ(a.inlinePart(), a);
}

} // namespace
} // namespace ink
