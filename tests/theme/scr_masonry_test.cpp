/*
 * Tests ScrMasonry, which divides a width into equal columns and puts the next card under the
 * column that is shortest so far. arrange works on numbers alone and asks a callback for the card
 * heights; the last test sends the same arithmetic through a layout with real widgets.
 */
#include <QWidget>
#include <gtest/gtest.h>

#include "theme/scr_masonry.h"

namespace ink {
namespace {

QList<QRectF> framesOf(qreal width, const QList<qreal> &heights)
{
    return ScrMasonry::arrange(width, 250, 16, heights.size(), [&](qsizetype i, qreal) { return heights[i]; }).frames;
}

TEST(ScrMasonryArrangement, ColumnsForAWidth)
{
    const struct {
        qreal width;
        int columns;
        qreal columnWidth;
    } cases[] = {{800, 3, 256}, {500, 1, 500}, {100, 1, 100}, {532, 2, 258}};
    // Three columns of 250 with two gaps of 16 need 782, so 800 holds three, (800 - 32) / 3 = 256
    // wide. Two need 516, so 500 gets one column over its whole width, and 100 still gets one,
    // narrower than 250.
    for (const auto &c : cases) {
        const auto a = ScrMasonry::arrange(c.width, 250, 16, 0, [](qsizetype, qreal) { return 0.0; });
        EXPECT_EQ(a.columns, c.columns) << c.width;
        EXPECT_DOUBLE_EQ(a.columnWidth, c.columnWidth) << c.width;
        EXPECT_EQ(a.height, 0) << c.width;
    }
    const QList<QRectF> three = framesOf(800, {10, 10, 10});
    EXPECT_EQ(three[0].x(), 0);
    EXPECT_EQ(three[1].x(), 272);
    EXPECT_EQ(three[2].x(), 544);
}

TEST(ScrMasonryArrangement, EachCardGoesUnderTheShortestColumn)
{
    const QList<QRectF> frames = framesOf(800, {100, 50, 80, 40, 30});
    // The fourth card goes under the 50 high one, at 50 + 16 = 66, and ends at 106. The columns
    // then end at 100, 106 and 80, so the fifth goes to 80 + 16 = 96 in the third.
    const QList<QPointF> expected{{0, 0}, {272, 0}, {544, 0}, {272, 66}, {544, 96}};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(frames[i].topLeft(), expected[i]) << i;
    // Equal columns: the leftmost takes the next card.
    EXPECT_EQ(framesOf(800, {50, 50, 50, 10})[3].topLeft(), QPointF(0, 66));
    const auto a = ScrMasonry::arrange(800, 250, 16, 5, [](qsizetype i, qreal) { return QList<qreal>{100, 50, 80, 40, 30}[i]; });
    EXPECT_EQ(a.height, 126); // the tallest column: 96 + 30
}

TEST(ScrMasonryLayout, PlacesWidgetsWithTheirHeights)
{
    QWidget host;
    auto *layout = new ScrMasonry(250, 16, &host);
    layout->setContentsMargins(0, 0, 0, 0);
    const int heights[] = {100, 50, 80, 40};
    QList<QWidget *> items;
    for (int h : heights) {
        auto *w = new QWidget;
        // The height alone is fixed, which leaves the layout free to stretch the card to its
        // column, 256 here.
        w->setFixedHeight(h);
        layout->addWidget(w);
        items.append(w);
    }
    // The second column is the tallest: 50 + 16 + 40 = 106.
    EXPECT_EQ(layout->heightForWidth(800), 106);
    host.resize(800, 400);
    layout->setGeometry(QRect(0, 0, 800, 400));
    EXPECT_EQ(items[3]->geometry(), QRect(272, 66, 256, 40));
}

} // namespace
} // namespace ink
