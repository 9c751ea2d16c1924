/*
 * Checks the measures and wording of the manuscript page: its width and margins for a given space,
 * the lines above parts, chapters and scenes, and the scene that follows a title. The text
 * functions look entries up by id in a project whose parts and chapters stand in one list, so
 * numbers come from an entry's place there. The project is changed between checks, which makes
 * their order matter.
 */
#include "write/manuscript_layout.h"
#include "store/manuscript_fixture.h"

#include <gtest/gtest.h>

#include "support/qt_print.h"

using namespace ink;
using ink::test::novel;

TEST(ManuscriptMetrics, WidthMarginsAndInsets)
{
    // The rows fit a page 32 narrower than the space, kept between 200 and 644, with a margin of
    // 7% of the page but at least 20. A width of 500 gives 468 and 32.76; 250 gives 218, where 7%
    // would be only 15.26, so the margin is 20.
    const struct {
        qreal width;
        qreal page;
        qreal margin;
    } cases[] = {{200, 200, 20}, {1000, 644, 45.08}, {500, 468, 32.76}, {250, 218, 20}, {2000, 644, 45.08}};
    for (const auto &c : cases) {
        const ManuscriptMetrics m = ManuscriptMetrics::of(c.width, 800, false);
        EXPECT_DOUBLE_EQ(m.pageWidth, c.page) << c.width;
        EXPECT_NEAR(m.margin, c.margin, 1e-9) << c.width;
    }
    const ManuscriptMetrics typewriter = ManuscriptMetrics::of(800, 1000, true);
    EXPECT_DOUBLE_EQ(typewriter.topInset, 420);
    EXPECT_DOUBLE_EQ(typewriter.bottomInset, 400);
    EXPECT_DOUBLE_EQ(typewriter.outerGap, 0);
    const ManuscriptMetrics plain = ManuscriptMetrics::of(800, 1000, false);
    EXPECT_DOUBLE_EQ(plain.topInset, 56);
    EXPECT_DOUBLE_EQ(plain.outerGap, 28);
}

TEST(ManuscriptText, HeadersEyebrowsAndTitleWidths)
{
    Project p = novel(QStringLiteral("A(a1) B() |P C(c1) D(d1) |Q E()"));
    // Index 3 is C, because the part P takes up a place in the list after A and B. Parts do not
    // count as chapters, so C is still chapter 3.
    p.chapters[3].title = QStringLiteral("The Storm");
    EXPECT_EQ(ManuscriptText::partLine(p, QStringLiteral("Q")), QStringLiteral("PART TWO"));
    // No part stands at or before A, so the count is zero.
    EXPECT_EQ(ManuscriptText::partLine(p, QStringLiteral("A")), QStringLiteral("PART ZERO"));
    EXPECT_EQ(ManuscriptText::chapterLine(p, QStringLiteral("C")), QStringLiteral("CHAPTER 3"));
    EXPECT_EQ(ManuscriptText::chapterLine(p, QStringLiteral("gone")), QStringLiteral("CHAPTER 0"));

    // Without a title, and with no part before it, the eyebrow shrinks to the chapter number
    // alone.
    p.chapters[0].title.clear();
    EXPECT_EQ(ManuscriptText::sceneEyebrow(p, p.chapters[0]), QStringLiteral("Chapter 1"));
    EXPECT_EQ(ManuscriptText::sceneEyebrow(p, p.chapters[3]), QStringLiteral("Part One \u00B7 Chapter 3 \u00B7 The Storm"));

    Project many;
    for (int i = 0; i < 21; ++i)
        many.chapters.append(novel(QStringLiteral("|P%1").arg(i)).chapters);
    // The twenty-first part is numbered in digits, no longer in words.
    EXPECT_EQ(ManuscriptText::partLine(many, QStringLiteral("P20")), QStringLiteral("PART 21"));

    // The widths fit 8.8 times one and a half units per character, rounded down, with at least 14
    // units and at most 380 in all: 29 characters make 43 units, or 378.4.
    const struct {
        QString title;
        qreal width;
    } widths[] = {{QString(), 123.2},
                  {QStringLiteral("12345678"), 123.2},
                  {QString(20, QLatin1Char('x')), 264},
                  {QString(29, QLatin1Char('x')), 378.4},
                  {QString(30, QLatin1Char('x')), 380},
                  {QString(200, QLatin1Char('x')), 380},
                  // Characters as the reader sees them: an accent joined to its letter counts once.
                  {QString(20, QChar(0x00E9)).replace(QChar(0x00E9), QStringLiteral("e\u0301")), 264}};
    for (const auto &w : widths)
        EXPECT_NEAR(ManuscriptText::sceneTitleWidth(w.title), w.width, 1e-9) << w.title.size();

    // Return in a title goes on to the first scene at or after that entry.
    EXPECT_EQ(ManuscriptText::sceneAfterTitle(p, QStringLiteral("B")), QStringLiteral("c1"));
    EXPECT_EQ(ManuscriptText::sceneAfterTitle(p, QStringLiteral("P")), QStringLiteral("c1"));
    EXPECT_EQ(ManuscriptText::sceneAfterTitle(p, QStringLiteral("A")), QStringLiteral("a1"));
    // Only E follows Q, and it holds no scene, so the search ends with nothing.
    EXPECT_EQ(ManuscriptText::sceneAfterTitle(p, QStringLiteral("Q")), std::nullopt);
    EXPECT_EQ(ManuscriptText::sceneAfterTitle(p, QStringLiteral("gone")), std::nullopt);
}
