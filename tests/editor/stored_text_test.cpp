/*
 * Pins down how a scene's plain text and its stored HTML are brought together. The first test
 * checks when the HTML may be used at all; the others check how an edit of the plain text is
 * carried into the HTML beside it. Most results are compared after parsing, so characters and keys
 * are fixed but not the spelling of the markup. An edit needs the old text too: unless the HTML
 * reads back as it, the formatting is given up.
 */
#include "model/rich_text.h"
#include "model/scene.h"
#include "rich_text_support.h"

#include <gtest/gtest.h>

namespace ink {
namespace {

using test::attrs;
using test::text;

const TextAttributes P = attrs({{RichKey::Block, "p"}});
const TextAttributes H1 = attrs({{RichKey::Block, "h1"}});
const TextAttributes boldP = attrs({{RichKey::Block, "p"}, {RichKey::Bold, true}});

// The stamp is a parameter of its own, so that a case can pair a text with the stamp of another.
Scene sceneWith(const QString &plain, std::optional<QString> html, std::optional<QString> stamp)
{
    Scene s;
    s.text = plain;
    s.html = std::move(html);
    s.hh = std::move(stamp);
    return s;
}

TEST(Attributed, TrustsStoredHtmlOnlyUnderItsStampAndExactReadBack)
{
    const QString html = QStringLiteral("<p><b>Bold</b> move</p><h1>Two</h1>");
    const QString plain = QStringLiteral("Bold move\nTwo");
    const AttributedText formatted = RichText::parse(html);

    struct Case { const char *name; Scene scene; AttributedText expected; };
    // Only the second case may keep the formatting. In the last one the stamp fits the text, but
    // that text has two spaces after "Bold" where the HTML reads back with one.
    const Case cases[] = {
        {"no html", sceneWith("a", std::nullopt, std::nullopt), AttributedText("a", P)},
        {"matching stamp", sceneWith(plain, html, h32(plain)), formatted},
        {"stamp of an earlier text", sceneWith(plain, html, h32("Bold move")),
         AttributedText(plain, P)},
        {"no stamp", sceneWith(plain, html, std::nullopt), AttributedText(plain, P)},
        {"empty html", sceneWith(plain, QString(), h32(plain)), AttributedText(plain, P)},
        {"stamp matches but html reads back to other text",
         sceneWith("Bold  move\nTwo", html, h32("Bold  move\nTwo")),
         AttributedText("Bold  move\nTwo", P)},
    };
    for (const Case &c : cases)
        EXPECT_EQ(RichText::attributed(c.scene), c.expected) << c.name;
}

TEST(AppendEdit, KeepsTheFormattedPrefixAndAddsAPlainTail)
{
    const QString boldHtml = QStringLiteral("<p><b>Bold</b></p>");
    const QString headingHtml = QStringLiteral("<h1>Title</h1>");
    struct Case { const char *name; QString html, old, now; AttributedText expected; };
    // In the last case the new text begins with the very word the HTML holds, yet bold is lost,
    // because the old text is not what the HTML reads as.
    const Case cases[] = {
        {"a character after a bold word is not bold", boldHtml, "Bold", "Bold!",
         text({{"Bold", boldP}, {"!", P}})},
        {"a new line after a heading is a heading too", headingHtml, "Title", "Title\nMore",
         AttributedText("Title\nMore", H1)},
        {"deleting the end keeps the rest", boldHtml, "Bold", "Bo", AttributedText("Bo", boldP)},
        {"no common prefix gives body paragraphs", boldHtml, "Bold", "New\ntext",
         AttributedText("New\ntext", P)},
        {"html for another text gives up the formatting", boldHtml, "Other", "Bold!",
         AttributedText("Bold!", P)},
    };
    for (const Case &c : cases)
        EXPECT_EQ(RichText::parse(RichText::appendEdit(c.html, c.old, c.now)), c.expected) << c.name;
    // Compares the markup itself: the fallback must equal a plain conversion, trailing line feed
    // included.
    EXPECT_EQ(RichText::appendEdit(boldHtml, "Other", "a\n"), RichText::textToHTML("a\n"));
}

TEST(AppendEdit, TypingKeyByKeyGivesWhatEachEditGivesAlone)
{
    // Each key is handed the result of the one before, as the typewriter
    // does; the same edits on fresh copies of the stored text must agree.
    const TextAttributes quoteCentred = attrs({{RichKey::Block, "p"}, {RichKey::Quote, true},
                                                {RichKey::Align, "center"}});
    const TextAttributes listItem = attrs({{RichKey::Block, "ul"}});
    const AttributedText start = text({{"Bold", boldP}, {" then\n", P}, {"Title\n", H1},
                                       {"item\n", listItem}, {"quoted", quoteCentred}});
    // Each string is one edit and \b takes a character off the end. The last step removes "word"
    // and both line feeds, which leaves the text ending in "quoted!".
    const QStringList steps = {"!", "\n", "x", "\b", "\b", "\n\n", "word", "\b\b\b\b\b\b"};
    QStringList texts = {start.string()};
    QStringList chained = {RichText::html(start)};
    for (const QString &step : steps) {
        QString next = texts.last();
        for (QChar c : step) {
            if (c == QLatin1Char('\b'))
                next.chop(1);
            else
                next.append(c);
        }
        chained.append(RichText::appendEdit(chained.last(), texts.last(), next));
        texts.append(next);
    }
    for (qsizetype i = 1; i < texts.size(); ++i) {
        // Building from pointer and length gives the copy a buffer of its own; plain assignment
        // would share the chained string's.
        const QString copy(chained[i - 1].constData(), chained[i - 1].size());
        EXPECT_EQ(chained[i], RichText::appendEdit(copy, texts[i - 1], texts[i])) << i;
        EXPECT_EQ(RichText::parse(chained[i]).string(), texts[i]) << i;
    }
}

TEST(AppendEdit, NeverSplitsASurrogatePair)
{
    // U+1F600 and U+1F601 share their first UTF-16 unit.
    const QString old = QStringLiteral("x") + QString::fromUcs4(U"\U0001F600");
    const QString now = QStringLiteral("x") + QString::fromUcs4(U"\U0001F601");
    const QString html = RichText::html(text({{"x", boldP}, {QString::fromUcs4(U"\U0001F600"), boldP}}));
    // Compared unit by unit, the texts agree for two units, "x" and the high surrogate. The kept
    // prefix must stop at one, so the new character comes whole from the plain tail and is not
    // bold.
    const AttributedText result = RichText::parse(RichText::appendEdit(html, old, now));
    EXPECT_EQ(result.string(), now);
    EXPECT_EQ(result, text({{"x", boldP}, {QString::fromUcs4(U"\U0001F601"), P}}));
}

} // namespace
} // namespace ink
