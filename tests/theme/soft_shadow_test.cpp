/*
 * Compares the shadow a SoftShadow widget paints with one that SoftShadow::render makes from the
 * whole rounded shape. Both are images of one size, and their channels may differ by 1 at most.
 * The sizes run from a sheet smaller than the blur's reach to a tall panel, and the target is
 * resized afterwards to see that the shadow follows it.
 */
#include "theme/soft_shadow.h"

#include <QPainter>
#include <QPainterPath>
#include <QWidget>
#include <gtest/gtest.h>

using namespace ink;

namespace {

QImage painted(QWidget &widget)
{
    QImage image(widget.size(), QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, so it has to be cleared before the widget is drawn over
    // it.
    image.fill(Qt::transparent);
    // Empty flags leave out the window background and the children, which render() would draw by
    // default, so the image holds the widget's own painting.
    widget.render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
    return image;
}

// The largest difference of one channel between two pictures of one size.
int largestDifference(const QImage &a, const QImage &b)
{
    // The loops run over the size of a, so b must be at least as large. A result of 0 means equal
    // pictures.
    int largest = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            largest = std::max({largest, std::abs(qAlpha(p) - qAlpha(q)), std::abs(qRed(p) - qRed(q)),
                                std::abs(qGreen(p) - qGreen(q)), std::abs(qBlue(p) - qBlue(q))});
        }
    }
    return largest;
}

} // namespace

TEST(SoftShadow, AnUprightShadowOfAnySizeHasTheWholeBlurredShape)
{
    const struct {
        QSize target;
        qreal blur, corner;
        QPointF offset;
    } cases[] = {
        {{340, 620}, 6, 14, {0, 3}},  // a tall panel
        {{620, 40}, 10, 4, {2, -1}},  // a wide strip
        {{12, 12}, 8, 6, {0, 0}},     // smaller than the blur's reach
        {{84, 126}, 6, 4, {0, 3}},    // the cover thumbnail
    };
    for (const auto &c : cases) {
        QWidget parent;
        parent.resize(800, 800);
        QWidget target(&parent);
        target.setGeometry(QRect(QPoint(80, 80), c.target));
        auto *shadow = new SoftShadow(&target);
        shadow->setColor(QColor(0, 0, 0, 46));
        shadow->setBlurRadius(c.blur);
        shadow->setOffset(c.offset);
        shadow->setCornerRadius(c.corner);
        parent.show(); // a hidden target keeps its resize events until it shows

        // How far the shadow widget reaches out beyond the target. In the widget's own coordinates
        // the target's corner lies at (margin, margin), and the expected shape is that rectangle
        // moved by the offset.
        const int margin = target.x() - shadow->x();
        QPainterPath shape;
        shape.addRoundedRect(QRectF(QPointF(margin, margin) + c.offset, QSizeF(c.target)), c.corner, c.corner);
        const QImage whole = SoftShadow::render(shadow->size(), shape, c.blur, QColor(0, 0, 0, 46));
        EXPECT_LE(largestDifference(painted(*shadow), whole), 1) << c.target.width() << "x" << c.target.height();

        // A taller panel draws the taller shadow.
        target.resize(c.target.width(), c.target.height() + 90);
        // The shape is built again from the target's new size. The margin still holds, since a
        // resize leaves the target's top left corner in place.
        QPainterPath taller;
        taller.addRoundedRect(QRectF(QPointF(margin, margin) + c.offset, QSizeF(target.size())), c.corner, c.corner);
        EXPECT_LE(largestDifference(painted(*shadow),
                                    SoftShadow::render(shadow->size(), taller, c.blur, QColor(0, 0, 0, 46))),
                  1);
    }
}
