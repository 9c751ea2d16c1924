/*
 * Checks how a stored target id becomes a scope of chapters and scenes, and how a stale pair of
 * target and scene is repaired before use. Novels come from shape strings in which a bar starts a
 * part, and results are flattened to id strings so that one comparison covers both content and
 * order. The number words and blank scenes of WriteKit are tested here too.
 */
#include "model/w_scope.h"
#include "model/write_kit.h"
#include "store/manuscript_fixture.h"

#include <gtest/gtest.h>

using namespace ink;
using ink::test::novel;

namespace {

// Lets the tables write a missing value as nullptr. An empty string would still be a value, not an
// absent one.
std::optional<QString> opt(const char *s)
{
    return s ? std::optional<QString>(QString::fromUtf8(s)) : std::nullopt;
}

QString ids(const QList<Scene> &scenes)
{
    QStringList out;
    for (const Scene &s : scenes)
        out << s.id;
    return out.join(QLatin1Char(' '));
}

QString ids(const QList<Chapter> &chapters)
{
    QStringList out;
    for (const Chapter &c : chapters)
        out << c.id;
    return out.join(QLatin1Char(' '));
}

} // namespace

TEST(WriteKit, NumberWords)
{
    // Words run from zero to twenty; 21 and negative numbers come back as digits.
    const std::pair<qint64, const char *> cases[] = {
        {0, "Zero"}, {1, "One"}, {2, "Two"}, {13, "Thirteen"}, {20, "Twenty"},
        {21, "21"}, {-1, "-1"}, {100, "100"}};
    for (const auto &[n, word] : cases)
        EXPECT_EQ(WriteKit::numWord(n), QString::fromUtf8(word)) << n;
}

TEST(WriteKit, BlankSceneIsEmptyWithAFreshId)
{
    const Scene a = WriteKit::blankScene();
    const Scene b = WriteKit::blankScene();
    // Only the length and the difference between two ids can be checked, since each call makes a
    // new one.
    EXPECT_EQ(a.id.size(), 12);
    EXPECT_NE(a.id, b.id);
    EXPECT_TRUE(a.title.isEmpty() && a.synopsis.isEmpty() && a.notes.isEmpty() && a.text.isEmpty());
    EXPECT_EQ(a.status, QStringLiteral("idea"));
    EXPECT_EQ(a.words, 0);
    EXPECT_FALSE(a.povId || a.html || a.hh);
    EXPECT_TRUE(a.extra.isEmpty());
}

TEST(WScope, ResolvesEveryKindOfTarget)
{
    const Project p = novel(QStringLiteral("A(a1 a2) |P1 B(b1) C(c1 c2) |P2 D()"));
    struct Case { const char *target; WScope::Mode mode; const char *items; const char *scenes; };
    // A part's items include its own divider, so P2 has items but no scenes. A scene target lists
    // its whole chapter as the item, while scenes() narrows to that scene: c2 gives C and c2,
    // without c1.
    const Case cases[] = {
        {"__book", WScope::Mode::Book, "A P1 B C P2 D", "a1 a2 b1 c1 c2"},
        {"P1", WScope::Mode::Part, "P1 B C", "b1 c1 c2"},
        {"P2", WScope::Mode::Part, "P2 D", ""},
        {"C", WScope::Mode::Chapter, "C", "c1 c2"},
        {"c2", WScope::Mode::Scene, "C", "c2"},
    };
    for (const Case &c : cases) {
        const auto scope = wScope(p, opt(c.target));
        // The lines below dereference the scope, so a failed lookup has to end the test here.
        ASSERT_TRUE(scope) << c.target;
        EXPECT_EQ(scope->mode, c.mode) << c.target;
        EXPECT_EQ(scope->target, QString::fromUtf8(c.target));
        EXPECT_EQ(ids(scope->items), QString::fromUtf8(c.items)) << c.target;
        EXPECT_EQ(ids(scope->scenes()), QString::fromUtf8(c.scenes)) << c.target;
    }
    EXPECT_FALSE(wScope(p, std::nullopt));
    EXPECT_FALSE(wScope(p, opt("nothing")));

    // The book target resolves even with no chapters, which makes it the one fallback that works
    // for an empty novel; an unknown id gives no scope.
    const auto empty = wScope(Project(), opt("__book"));
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->items.isEmpty());
    EXPECT_TRUE(empty->scenes().isEmpty());
}

TEST(WScope, FixedFocusRepairsTargetAndScene)
{
    // The focus and sid fields are the stored input, target and scene the repaired result. A null
    // scene means that none may be selected.
    struct Case { const char *shape; const char *focus; const char *sid; const char *target; const char *scene; };
    const Case cases[] = {
        // A valid pair stays.
        {"A(a1 a2) B(b1)", "A", "a2", "A", "a2"},
        {"A(a1 a2) B(b1)", "__book", "b1", "__book", "b1"},
        // A deleted target: the chapter of the still existing scene.
        {"A(a1 a2) B(b1)", "gone", "b1", "B", "b1"},
        // A scene outside the target: the target's first scene.
        {"A(a1 a2) B(b1)", "B", "a1", "B", "b1"},
        {"A(a1 a2) B(b1)", "B", nullptr, "B", "b1"},
        // Nothing known: the chapter of the first scene, the first chapter, the book.
        {"|P A() B(b1)", nullptr, "gone", "B", "b1"},
        {"|P A() B()", "gone", nullptr, "A", nullptr},
        {"|P", nullptr, nullptr, "__book", nullptr},
        {"", "x", "y", "__book", nullptr},
        // An empty scope shows no scene.
        {"A(a1) |P B()", "P", "a1", "P", nullptr},
    };
    for (const Case &c : cases) {
        const Project p = novel(QString::fromUtf8(c.shape));
        // The target is settled first and the scene then fitted to it: focus B with a1 keeps B and
        // moves to b1, whereas a lost focus with b1 takes its chapter B.
        const WFocus f = wFixedFocus(p, opt(c.focus), opt(c.sid));
        EXPECT_EQ(f.target, QString::fromUtf8(c.target)) << c.shape << " " << (c.focus ? c.focus : "-");
        EXPECT_EQ(f.sid, opt(c.scene)) << c.shape << " " << (c.focus ? c.focus : "-");
    }
}

TEST(WScope, ChapterIndexCountsPartDividers)
{
    // This is the position in the list, not the chapter number: B is at 2 behind A and the divider
    // P, and a caller can use it to index the list. An unknown id gives no value instead of 0,
    // which would mean A.
    const Project p = novel(QStringLiteral("A() |P B()"));
    EXPECT_EQ(wChapterIndex(p, QStringLiteral("B")), 2);
    EXPECT_EQ(wChapterIndex(p, QStringLiteral("P")), 1);
    EXPECT_EQ(wChapterIndex(p, QStringLiteral("x")), std::nullopt);
}
