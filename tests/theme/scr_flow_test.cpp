/*
 * Pins down how ScrFlow breaks items into lines: they go from left to right until the next one
 * would pass the width, and the next line starts below the tallest item of the line before. The
 * static sizeThatFits and placements are tested on bare sizes. The last test takes the same
 * numbers through real widgets, so arithmetic and layout can fail separately.
 */
#include <QLabel>
#include <QWidget>
#include <gtest/gtest.h>
#include <limits>

#include "theme/scr_flow.h"

namespace ink {
namespace {

constexpr qreal inf = std::numeric_limits<qreal>::infinity();

TEST(ScrFlow, SizeTable)
{
    const QList<QSizeF> three40 = {{40, 10}, {40, 10}, {40, 10}};
    const struct
    {
        const char *name;
        // No width means one line as wide as its items: 30 + 8 + 50 + 8 + 10 = 106. A given width
        // comes back unchanged, even when an item sticks out of it.
        std::optional<qreal> width;
        QList<QSizeF> sizes;
        qreal spacing, lineSpacing;
        QSizeF expected;
    } cases[] = {
        {"empty, no width", std::nullopt, {}, 8, 6, {0, 0}},
        {"empty, width", 300, {}, 8, 6, {300, 0}},
        {"no width: one line", std::nullopt, {{30, 10}, {50, 20}, {10, 5}}, 8, 6, {106, 20}},
        {"width 0: a line each", 0, {{30, 10}, {50, 20}, {10, 5}}, 8, 6, {0, 47}},
        {"infinite width", inf, three40, 8, 6, {inf, 10}},
        {"wraps past 128", 128, three40, 8, 6, {128, 26}},
        {"fits exactly in 136", 136, three40, 8, 6, {136, 10}},
        {"too wide item keeps its line", 20, {{100, 10}}, 8, 6, {20, 10}},
        {"lines as tall as their tallest", 60, {{20, 20}, {20, 30}, {50, 20}}, 8, 6, {60, 56}},
    };
    for (const auto &c : cases) {
        // Compared field by field: QSizeF's fuzzy equality fails on infinity.
        const QSizeF size = ScrFlow::sizeThatFits(c.width, c.sizes, c.spacing, c.lineSpacing);
        EXPECT_EQ(size.width(), c.expected.width()) << c.name;
        EXPECT_EQ(size.height(), c.expected.height()) << c.name;
    }
}

TEST(ScrFlow, PlacesLeftAlignedAndTopAligned)
{
    const QList<QPointF> points = ScrFlow::placements(
        QRectF(10, 5, 60, 200), {{20, 20}, {20, 30}, {50, 20}, {100, 4}, {5, 5}}, 8, 6);
    // The right edge is 10 + 60 = 70. The second item starts at 10 + 20 + 8 = 38 and ends at 58;
    // the third does not fit behind it and goes to 5 + 30 + 6 = 41. The one 100 wide gets a line
    // to itself at 67, and the last follows at 67 + 4 + 6 = 77.
    const QList<QPointF> expected = {{10, 5}, {38, 5}, {10, 41}, {10, 67}, {10, 77}};
    EXPECT_EQ(points, expected);
}

TEST(ScrFlow, ItemEndingAtTheEdgeStays)
{
    const QList<QPointF> points =
        ScrFlow::placements(QRectF(0, 0, 136, 50), {{40, 10}, {40, 10}, {40, 10}}, 8, 6);
    // The third item starts at 2 * (40 + 8) = 96 and ends at 136, right on the edge, which still
    // counts as fitting.
    EXPECT_EQ(points.last(), QPointF(96, 0));
}

TEST(ScrFlow, LaysOutWidgetsAtTheirIdealSize)
{
    QWidget host;
    auto *flow = new ScrFlow(8, 6, &host);
    QList<QWidget *> boxes;
    for (int w : {40, 40, 40}) {
        auto *box = new QWidget;
        // A bare QWidget has no size hint of its own; the fixed size gives the layout one.
        box->setFixedSize(w, 10);
        flow->addWidget(box);
        boxes.append(box);
    }
    EXPECT_EQ(flow->heightForWidth(128), 26);
    EXPECT_EQ(flow->sizeHint(), QSize(136, 10));
    host.resize(128, 26);
    flow->setGeometry(QRect(0, 0, 128, 26));
    EXPECT_EQ(boxes[0]->geometry(), QRect(0, 0, 40, 10));
    EXPECT_EQ(boxes[1]->geometry(), QRect(48, 0, 40, 10));
    EXPECT_EQ(boxes[2]->geometry(), QRect(0, 16, 40, 10));

    // A hidden widget takes no place in the line.
    boxes[1]->hide();
    flow->setGeometry(QRect(0, 0, 128, 26));
    // With the hidden box and its gap gone, the third starts at 40 + 8 = 48 and ends at 88, inside
    // 128, so it moves up to the first line.
    EXPECT_EQ(boxes[2]->geometry(), QRect(48, 0, 40, 10));
}

} // namespace
} // namespace ink
