/*
 * Feeds short SVG path strings to PetSVGPath::parse and compares the elements that come back:
 * their count, kinds, control points and end points. Malformed text is expected to give a shorter
 * or empty path, not an error. Parsed results stay in a cache shared by the callers, so the tests
 * about the cache and about parallel readers clear it first.
 */
#include "companion/pet_svg_path.h"

#include <QtConcurrent>
#include <cmath>
#include <gtest/gtest.h>

namespace ink {
namespace {

using Kind = PetPath::Kind;

// An empty path also ends at (0, 0), so the end alone cannot prove that anything was parsed.
QPointF end(const PetPath &path)
{
    return path.elements.isEmpty() ? QPointF() : path.elements.last().to;
}

// A NaN coordinate compares false and so never counts as near.
bool near(QPointF a, QPointF b, double tolerance = 1e-3)
{
    return std::abs(a.x() - b.x()) < tolerance && std::abs(a.y() - b.y()) < tolerance;
}

TEST(PetSVGPath, CommandsEndWhereTheyShould)
{
    struct Case {
        const char *text;
        QPointF end;
        qsizetype elements;
    };
    // Extra pairs after M become lines, a missing coordinate reads as 0, and numbers before the
    // first command are dropped, so "1 2 3" leaves no elements. An arc with a zero radius, or one
    // that ends where it starts, still adds a single element after the move.
    const Case cases[] = {
        {"M0 0 L10 0 L10 10 Z", {0, 0}, 4},
        {"M0 0 10 0 10 10 z", {0, 0}, 4},
        {"m5 5 l5 0 l0 5", {10, 10}, 3},
        {"M5 5 h5 V10", {10, 10}, 3},
        {"M0,0L10,0", {10, 0}, 2},
        {"M0-1", {0, -1}, 1},
        {"5 5 M1 1", {1, 1}, 1},
        {"M1", {1, 0}, 1},
        {"1 2 3", {0, 0}, 0},
        {"M0 0 A0 5 0 0 1 10 0", {10, 0}, 2},
        {"M3 3 A5 5 0 0 1 3 3", {3, 3}, 2},
        {"M0 0 L1e999 5", {0, 5}, 2}, // not finite: read as 0
    };
    for (const Case &c : cases) {
        const PetPath path = PetSVGPath::parse(QString::fromLatin1(c.text));
        EXPECT_EQ(path.elements.size(), c.elements) << c.text;
        EXPECT_TRUE(near(end(path), c.end)) << c.text << " ends at " << end(path).x() << "," << end(path).y();
    }
    EXPECT_EQ(PetSVGPath::parse(QStringLiteral("M0 0 L10 0 L10 10 Z")),
              PetSVGPath::parse(QStringLiteral("M0 0 10 0 10 10 z")));
    const PetPath second = PetSVGPath::parse(QStringLiteral("M5 5 h5 m0 0 h1"));
    // Move, line, move, line: a relative move by 0 0 still starts a new subpath, at (10, 5) where
    // h5 ended.
    ASSERT_EQ(second.elements.size(), 4);
    EXPECT_EQ(second.elements[2].kind, Kind::Move);
    EXPECT_EQ(second.elements[2].to, QPointF(10, 5));
}

TEST(PetSVGPath, NumbersSplitWhereTheTextSays)
{
    // "1.5.5" is 1.5 then .5; "1e 2" leaves the e out; "-1-2" is two numbers.
    EXPECT_EQ(end(PetSVGPath::parse(QStringLiteral("M1.5.5"))), QPointF(1.5, 0.5));
    EXPECT_EQ(end(PetSVGPath::parse(QStringLiteral("M1e 2"))), QPointF(1, 2));
    EXPECT_EQ(end(PetSVGPath::parse(QStringLiteral("M-1-2"))), QPointF(-1, -2));
    EXPECT_EQ(end(PetSVGPath::parse(QStringLiteral("M1e2 2E-1"))), QPointF(100, 0.2));
    // A lone sign or dot is a number worth 0, not a skipped character.
    EXPECT_EQ(end(PetSVGPath::parse(QStringLiteral("M+ ."))), QPointF(0, 0));
    // With a sign after the e, "1e+" is taken as one number and reads as 0, unlike "1e 2" above,
    // which keeps its 1.
    EXPECT_EQ(end(PetSVGPath::parse(QStringLiteral("M1e+ 3"))), QPointF(0, 3));
    // Z takes no numbers, so the 7 is dropped and L starts afresh.
    EXPECT_EQ(end(PetSVGPath::parse(QStringLiteral("M2 3 Z 7 L4 4"))), QPointF(4, 4));
}

TEST(PetSVGPath, CurvesReflectOnlyAfterTheirOwnKind)
{
    const PetPath smooth = PetSVGPath::parse(QStringLiteral("M0 0 q5 -5 10 0 t10 0"));
    ASSERT_EQ(smooth.elements.size(), 3);
    EXPECT_EQ(smooth.elements[2].kind, Kind::Quad);
    // The control (5, -5) mirrored through the point (10, 0) is (2*10 - 5, 0 + 5) = (15, 5).
    EXPECT_EQ(smooth.elements[2].c1, QPointF(15, 5));
    EXPECT_EQ(smooth.elements[2].to, QPointF(20, 0));

    const PetPath afterLine = PetSVGPath::parse(QStringLiteral("M0 0 L10 0 T20 0"));
    // With no matching curve before it, the control falls on the current point (10, 0).
    EXPECT_EQ(afterLine.elements[2].c1, QPointF(10, 0));
    const PetPath sAfterQ = PetSVGPath::parse(QStringLiteral("M0 0 Q5 5 10 0 S15 5 20 0"));
    EXPECT_EQ(sAfterQ.elements[2].c1, QPointF(10, 0));
    const PetPath sAfterC = PetSVGPath::parse(QStringLiteral("M0 0 C0 5 5 5 10 0 S15 5 20 0"));
    // S mirrors the second control of C: (5, 5) through (10, 0) gives (15, -5).
    EXPECT_EQ(sAfterC.elements[2].c1, QPointF(15, -5));
}

TEST(PetSVGPath, ArcsAreCubicPiecesOfTheRightCircle)
{
    // A half circle of radius 5 is split into two quarters that meet at (5, -5). The handle of a
    // quarter is about 0.5523 * 5 = 2.761 long, hence c1 at y -2.761 and c2 at x 5 - 2.761 =
    // 2.239. The last end is compared exactly, as it must be the point given in the text.
    const PetPath up = PetSVGPath::parse(QStringLiteral("M0 0 A5 5 0 0 1 10 0"));
    ASSERT_EQ(up.elements.size(), 3);
    EXPECT_TRUE(near(up.elements[1].to, {5, -5}));
    EXPECT_TRUE(near(up.elements[1].c1, {0, -2.761}));
    EXPECT_TRUE(near(up.elements[1].c2, {2.239, -5}));
    EXPECT_EQ(up.elements[2].to, QPointF(10, 0));

    const PetPath down = PetSVGPath::parse(QStringLiteral("M0 0 A5 5 0 0 0 10 0"));
    EXPECT_TRUE(near(down.elements[1].to, {5, 5}));

    // Radii too small for the chord grow to half of it.
    const PetPath grown = PetSVGPath::parse(QStringLiteral("M0 0 A1 1 0 0 1 10 0"));
    EXPECT_TRUE(near(grown.elements[1].to, {5, -5}));

    // Radii that overflow on the way give a straight line, never a bad piece count.
    const PetPath huge = PetSVGPath::parse(QStringLiteral("M0 0 A1e308 1e308 0 1 1 1e308 -1e308"));
    for (const PetPath::Element &e : huge.elements)
        EXPECT_TRUE(std::isfinite(e.to.x()) && std::isfinite(e.to.y()));
}

TEST(PetSVGPath, CacheKeepsOneEntryPerTextAndEmptiesWhenFull)
{
    PetSVGPath::clearCache();
    const QString text = QStringLiteral("M0 0 C1 2 3 4 5 6");
    EXPECT_EQ(PetSVGPath::parse(text), PetSVGPath::parse(text));
    EXPECT_EQ(PetSVGPath::cacheSize(), 1);
    for (int i = 0; i < 4000; ++i)
        PetSVGPath::parse(QStringLiteral("M%1 0").arg(i));
    // The curve's text plus 4000 different moves. The cache is now full, so the next new text
    // empties it and is then stored alone, which leaves 1.
    EXPECT_EQ(PetSVGPath::cacheSize(), 4001);
    PetSVGPath::parse(QStringLiteral("M-1 -1"));
    EXPECT_EQ(PetSVGPath::cacheSize(), 1);
}

TEST(PetSVGPath, ParallelReadersAgree)
{
    PetSVGPath::clearCache();
    QList<int> indices(64);
    std::iota(indices.begin(), indices.end(), 0);
    // i % 4 + 1 gives just four texts for 64 jobs, so several threads can ask for the same
    // uncached entry at once.
    const QList<PetPath> paths = QtConcurrent::blockingMapped(indices, [](int i) {
        return PetSVGPath::parse(QStringLiteral("M0 0 A5 5 0 0 1 %1 0").arg(i % 4 + 1));
    });
    for (int i = 0; i < paths.size(); ++i)
        EXPECT_EQ(paths[i], PetSVGPath::parse(QStringLiteral("M0 0 A5 5 0 0 1 %1 0").arg(i % 4 + 1)));
}

} // namespace
} // namespace ink
