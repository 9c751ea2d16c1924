#include "theme/banded_fill.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QRadialGradient>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <gtest/gtest.h>

namespace ink {
namespace {

// The largest difference of any channel between two images of one size, and
// how many pixels differ by more than a rounding step.
std::pair<int, int> difference(const QImage &a, const QImage &b)
{
    int worst = 0, many = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            const int d = std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                    std::abs(qBlue(p) - qBlue(q)), std::abs(qAlpha(p) - qAlpha(q))});
            worst = std::max(worst, d);
            many += d > 2;
        }
    return {worst, many};
}

QImage render(qreal ratio, bool banded, const std::function<void(QPainter &, bool)> &draw)
{
    QImage image(QSize(240, 200) * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(QColor("#fbf8f1"));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(7.3, 3.6);
    painter.scale(1.9, 1.7);
    draw(painter, banded);
    return image;
}

// A curved shape with an ellipse inside, a hole under odd-even filling.
QPainterPath blobWithHole()
{
    QPainterPath blob;
    blob.moveTo(20, 10);
    blob.cubicTo(90, -5, 120, 60, 80, 100);
    blob.quadTo(30, 120, 12, 70);
    blob.closeSubpath();
    blob.addEllipse(QRectF(40, 40, 30, 24));
    return blob;
}

// Shapes tall enough to go in bands look as drawn directly: nothing shifted,
// no seam between bands, gradients in place, at either pixel ratio.
TEST(BandedFill, LooksLikeThePaintersOwnFillAndStroke)
{
    QPainterPath blob = blobWithHole();
    QPainterPath ring;
    ring.addEllipse(QRectF(60, 20, 50, 80));
    QPen dashed(QColor(40, 60, 120, 200), 2.5, Qt::DashLine, Qt::RoundCap, Qt::RoundJoin);
    QPen plain(QColor("#1d3a8c"), 1.2);
    QRadialGradient glow(QPointF(85, 60), 40);
    glow.setColorAt(0, QColor(255, 210, 90, 220));
    glow.setColorAt(1, Qt::transparent);
    const auto draw = [&](QPainter &painter, bool banded) {
        for (const Qt::FillRule rule : {Qt::OddEvenFill, Qt::WindingFill}) {
            blob.setFillRule(rule);
            const QColor color = rule == Qt::OddEvenFill ? QColor(200, 80, 40, 180) : QColor(30, 140, 90, 90);
            banded ? fillBanded(painter, blob, color) : painter.fillPath(blob, color);
        }
        banded ? fillBanded(painter, ring, glow) : painter.fillPath(ring, glow);
        banded ? strokeBanded(painter, ring, dashed) : painter.strokePath(ring, dashed);
        banded ? strokeBanded(painter, blob, plain) : painter.strokePath(blob, plain);
    };
    for (const qreal ratio : {1.0, 2.0}) {
        const auto [worst, many] = difference(render(ratio, false, draw), render(ratio, true, draw));
        // Curves are flattened a little differently: a few edge pixels shade
        // differently, while a shifted band or a seam would change thousands.
        EXPECT_LE(worst, 40) << "pixel ratio " << ratio;
        EXPECT_LT(many, 240 * 200 * ratio * ratio / 100) << "pixel ratio " << ratio;
    }
}

// A long, thin stroke cut into pieces straight onto the painter shades as the
// banded one: the pieces meet at whole pixels without a seam or a doubled
// row, also where the stroke runs nearly level and where it crosses itself,
// at either pixel ratio; a gently turning polyline's outline, built without
// the stroker, has the stroker's caps and joins.
TEST(BandedFill, AThinStrokeInPiecesLooksLikeTheBandedOne)
{
    QPainterPath stem(QPointF(20, 112));
    for (int i = 1; i < 28; ++i)
        stem.lineTo(20 + 5 * std::sin(0.2 * i), 112 - 4 * i);
    QPainterPath tendril(QPointF(20, 112));
    for (int i = 1; i < 36; ++i)
        tendril.lineTo(20 + 9 * std::sin(0.4 * i), 112 - 3 * i);
    tendril.cubicTo(60, 0, 100, 10, 110, 8);
    tendril.lineTo(30, 60);
    const auto draw = [&](QPainter &painter, bool banded) {
        painter.setOpacity(0.85);
        for (const double width : {3.2, 1.0}) {
            QPen pen(QColor(60, 110, 50), width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
            banded ? strokeBanded(painter, tendril.translated(0, width * 5), pen)
                   : strokeInPieces(painter, tendril.translated(0, width * 5), pen);
            // The stem's outline is built directly under an even scale only.
            const QTransform world = painter.worldTransform();
            painter.setWorldTransform(QTransform(1.5, 0, 0, 1.5, 4.3 + width * 30, 20.6));
            banded ? strokeBanded(painter, stem, pen) : strokeInPieces(painter, stem, pen);
            painter.setWorldTransform(world);
        }
    };
    for (const qreal ratio : {1.0, 2.0}) {
        const auto [worst, many] = difference(render(ratio, true, draw), render(ratio, false, draw));
        // The banded stroke rounds twice (into its band, then over the page).
        EXPECT_LE(worst, 4) << "pixel ratio " << ratio;
        EXPECT_LT(many, 60 * ratio * ratio) << "pixel ratio " << ratio;
    }
}

// Filled in place, band by band, a shape looks as it does through the scratch
// band: the cuts between bands add no seam, holes stay holes under either
// fill rule, a gradient stays put, and a shape too busy for bands of rows
// (a wide, flat one) is still drawn whole.
TEST(BandedFill, InPlaceLooksLikeTheScratchBand)
{
    QPainterPath blob = blobWithHole();
    QPainterPath ring;
    ring.setFillRule(Qt::OddEvenFill);
    ring.addEllipse(QPointF(85, 60), 30.5, 30.5);
    ring.addEllipse(QPointF(85, 60), 29.5, 29.5);
    QPainterPath flat;
    flat.addEllipse(QRectF(-2, 30, 120, 9));
    QRadialGradient glow(QPointF(75, 50), 40, QPointF(70, 45), 4);
    glow.setColorAt(0, QColor(255, 210, 90, 220));
    glow.setColorAt(1, QColor(40, 90, 200, 60));
    const auto draw = [&](QPainter &painter, bool inPlace) {
        const auto fill = inPlace ? fillBandedInPlace : fillBanded;
        for (const Qt::FillRule rule : {Qt::OddEvenFill, Qt::WindingFill}) {
            blob.setFillRule(rule);
            fill(painter, blob, rule == Qt::OddEvenFill ? QColor(200, 80, 40, 180) : QColor(30, 140, 90, 90));
        }
        fill(painter, ring, glow);
        fill(painter, ring, QColor(20, 40, 160, 200));
        fill(painter, flat, QColor(120, 20, 90, 160));
    };
    for (const qreal ratio : {1.0, 2.0}) {
        const auto [worst, many] = difference(render(ratio, false, draw), render(ratio, true, draw));
        // The scratch band rounds each shade once more before it is copied:
        // a few pixels under stacked fills differ by that, while a seam along
        // a cut would shade a whole row across the blob.
        EXPECT_LE(worst, 4) << "pixel ratio " << ratio;
        EXPECT_LT(many, 30) << "pixel ratio " << ratio;
    }
}

} // namespace
} // namespace ink
