#include <QWidget>
#include <gtest/gtest.h>

#include "theme/centered_flow_layout.h"

using ink::CenteredFlowLayout;

TEST(CenteredFlowLayout, MeasuresAndPlacesTheWorkedExample)
{
    const QList<QSizeF> sizes{{40, 20}, {40, 30}, {30, 20}};
    EXPECT_EQ(CenteredFlowLayout::sizeThatFits(100.0, sizes, 8), QSizeF(88, 58));
    EXPECT_EQ(CenteredFlowLayout::placements(QRectF(0, 0, 100, 58), sizes, 8),
              QList<QPointF>({{6, 5}, {54, 0}, {35, 38}}));

    // The same through real widgets.
    QWidget host;
    auto *layout = new CenteredFlowLayout(8, &host);
    QList<QWidget *> chips;
    for (const QSizeF &size : sizes) {
        auto *chip = new QWidget(&host);
        chip->setFixedSize(size.toSize());
        layout->addWidget(chip);
        chips << chip;
    }
    EXPECT_EQ(layout->heightForWidth(100), 58);
    layout->setGeometry(QRect(0, 0, 100, 58));
    EXPECT_EQ(chips[0]->geometry(), QRect(6, 5, 40, 20));
    EXPECT_EQ(chips[1]->geometry(), QRect(54, 0, 40, 30));
    EXPECT_EQ(chips[2]->geometry(), QRect(35, 38, 30, 20));
}

TEST(CenteredFlowLayout, EdgeCases)
{
    EXPECT_EQ(CenteredFlowLayout::sizeThatFits(100.0, {}, 8), QSizeF(0, 0));
    EXPECT_TRUE(CenteredFlowLayout::placements(QRectF(0, 0, 100, 0), {}, 8).isEmpty());

    // No width proposed: one row.
    const QList<QSizeF> row{{40, 20}, {40, 30}, {30, 20}};
    EXPECT_EQ(CenteredFlowLayout::sizeThatFits(std::nullopt, row, 8), QSizeF(126, 30));

    // An item ending exactly at the limit stays on the row.
    EXPECT_EQ(CenteredFlowLayout::sizeThatFits(88.0, {{40, 20}, {40, 20}}, 8), QSizeF(88, 20));
    EXPECT_EQ(CenteredFlowLayout::sizeThatFits(87.0, {{40, 20}, {40, 20}}, 8), QSizeF(40, 48));

    // A single item wider than the limit is alone, measured at the limit and overhangs both sides.
    EXPECT_EQ(CenteredFlowLayout::sizeThatFits(100.0, {{160, 20}, {20, 20}}, 8), QSizeF(100, 48));
    EXPECT_EQ(CenteredFlowLayout::placements(QRectF(0, 0, 100, 48), {{160, 20}, {20, 20}}, 8),
              QList<QPointF>({{-30, 0}, {40, 28}}));

    // Placing follows the bounds, not the measured width.
    EXPECT_EQ(CenteredFlowLayout::placements(QRectF(10, 10, 200, 30), row, 8),
              QList<QPointF>({{47, 15}, {95, 10}, {143, 15}}));
}
