#include "feedback/fx_sparkle.h"

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QRgba64>
#include <QVarLengthArray>
#include <algorithm>
#include <array>
#include <cmath>

namespace ink {

namespace {

// Each channel of a premultiplied pixel times a / 255, rounded, as the raster
// engine does it.
quint32 byteMul(quint32 pixel, quint32 a)
{
    quint32 redBlue = (pixel & 0xff00ff) * a;
    redBlue = ((redBlue + ((redBlue >> 8) & 0xff00ff) + 0x800080) >> 8) & 0xff00ff;
    quint32 alphaGreen = ((pixel >> 8) & 0xff00ff) * a;
    alphaGreen = (alphaGreen + ((alphaGreen >> 8) & 0xff00ff) + 0x800080) & 0xff00ff00;
    return alphaGreen | redBlue;
}

// An edge running straight across a stretch `wide` columns, from row `start`
// to row `end` (rows counting down the page), and the area between it and a
// row boundary above it: what a row holds of the part below the edge is the
// difference of that depth at its top and at its bottom.
class Edge
{
public:
    Edge(double wide, double start, double end)
        : wide_(wide)
        , high_(std::min(start, end))
        , low_(std::max(start, end))
        , middle_((start + end) / 2)
        , taper_(low_ > high_ ? wide / (2 * (low_ - high_)) : 0)
    {
    }

    double depthBelow(double row) const
    {
        if (row >= low_)
            return 0;
        if (row <= high_)
            return wide_ * (middle_ - row);
        return taper_ * (low_ - row) * (low_ - row);
    }

private:
    double wide_, high_, low_, middle_, taper_;
};

// Where the engine puts a corner: on a grid of 64ths of a device pixel.
double snapped(double v)
{
    return std::round(v * 64) / 64;
}

// A stretch of columns over which the top and bottom edges run straight.
struct Stretch {
    double left, right, topFrom, topTo, bottomFrom, bottomTo;
};

}  // namespace

bool fillSparkleDirect(QPainter &painter, QPointF centre, double size, const QColor &colour)
{
    if (!painter.isActive() || painter.device()->devType() != QInternal::Image
        || painter.compositionMode() != QPainter::CompositionMode_SourceOver || painter.hasClipping()
        || !painter.testRenderHint(QPainter::Antialiasing))
        return false;
    auto *image = static_cast<QImage *>(painter.device());
    const QTransform device = painter.deviceTransform();
    if (image->format() != QImage::Format_ARGB32_Premultiplied || !image->isDetached()
        || device.type() > QTransform::TxScale || device.m11() != device.m22() || device.m11() <= 0)
        return false;
    const double scale = device.m11();
    const QPointF at = device.map(centre);
    const double half = 2 * size * scale;       // the diamond's half height and the bar's half width
    const double waist = 0.5 * size * scale;    // the diamond's half width
    const double bar = 0.3 * scale;             // the bar's half height
    if (!(half > 0) || !std::isfinite(at.x()) || !std::isfinite(at.y()) || at.x() + half < 0 || at.y() + half < 0
        || at.x() - half > image->width() || at.y() - half > image->height())
        return true;
    // A sparkle blown up this far is rare: the engine fills it.
    if (half > 32)
        return false;
    // The engine adds up the area of both parts in each pixel (where they
    // cross, a pixel is covered through sooner) and caps it at full.
    const double middle = snapped(at.y());
    const double tip = snapped(at.y() - half), foot = snapped(at.y() + half);
    const double waistLeft = snapped(at.x() - waist), spine = snapped(at.x()), waistRight = snapped(at.x() + waist);
    const std::array<Stretch, 2> diamond = {{
        {waistLeft, spine, middle, tip, middle, foot},
        {spine, waistRight, tip, middle, foot, middle},
    }};
    const QRectF level(QPointF(snapped(at.x() - half), snapped(at.y() - bar)),
                       QPointF(snapped(at.x() + half), snapped(at.y() + bar)));

    // The engine's opacity is cut to 256ths and drawn into the colour.
    QRgba64 tint = colour.rgba64();
    const int opacity = int(painter.opacity() * 256);
    tint.setAlpha(quint16(tint.alpha() * opacity / 256));
    const quint32 pixel = tint.premultiplied().toArgb32();
    if (qAlpha(pixel) == 0)
        return true;

    const int left = std::max(int(std::floor(std::min(level.left(), waistLeft))), 0);
    const int right = std::min(int(std::floor(std::max(level.right(), waistRight))), image->width() - 1);
    const int top = std::max(int(std::floor(std::min(level.top(), tip))), 0);
    const int bottom = std::min(int(std::floor(std::max(level.bottom(), foot))), image->height() - 1);
    const int width = right - left + 1;
    const int height = bottom - top + 1;
    if (width <= 0 || height <= 0)
        return true;
    // Each pixel's area, in the box around both: most of the box is empty, so
    // each part is summed only over the pixels it crosses.
    const int barTop = int(std::floor(level.top())), barBottom = int(std::floor(level.bottom()));
    const int spineLeft = std::max(int(std::floor(waistLeft)), left);
    const int spineRight = std::min(int(std::floor(waistRight)), right);
    QVarLengthArray<double, 1024> areas(qsizetype(width) * height);
    std::fill(areas.begin(), areas.end(), 0.0);
    for (int y = std::max(barTop, top); y <= std::min(barBottom, bottom); ++y) {
        const double down = std::min(level.bottom(), y + 1.0) - std::max(level.top(), double(y));
        for (int x = left; x <= right; ++x) {
            const double across = std::min(level.right(), x + 1.0) - std::max(level.left(), double(x));
            if (across > 0 && down > 0)
                areas[(y - top) * width + x - left] += across * down;
        }
    }
    for (int x = spineLeft; x <= spineRight; ++x) {
        for (const Stretch &s : diamond) {
            const double from = std::max(s.left, double(x));
            const double to = std::min(s.right, double(x + 1));
            if (to <= from)
                continue;
            const double start = (from - s.left) / (s.right - s.left), end = (to - s.left) / (s.right - s.left);
            const auto along = [](double first, double last, double part) { return first + (last - first) * part; };
            const Edge upper(to - from, along(s.topFrom, s.topTo, start), along(s.topFrom, s.topTo, end));
            const Edge lower(to - from, along(s.bottomFrom, s.bottomTo, start), along(s.bottomFrom, s.bottomTo, end));
            const int first = std::max(int(std::floor(std::min(s.topFrom, s.topTo))), top);
            const int last = std::min(int(std::floor(std::max(s.bottomFrom, s.bottomTo))), bottom);
            // How much of the stretch lies below each row boundary.
            double above = lower.depthBelow(first) - upper.depthBelow(first);
            for (int y = first; y <= last; ++y) {
                const double below = lower.depthBelow(y + 1) - upper.depthBelow(y + 1);
                areas[(y - top) * width + x - left] += above - below;
                above = below;
            }
        }
    }
    uchar *const bits = image->bits();
    for (int y = top; y <= bottom; ++y) {
        auto *line = reinterpret_cast<quint32 *>(bits + y * image->bytesPerLine());
        const double *row = areas.data() + (y - top) * width;
        const bool crossed = y >= barTop && y <= barBottom;
        for (int x = crossed ? left : spineLeft; x <= (crossed ? right : spineRight); ++x) {
            // The engine's count comes out up to nearly one high where a
            // sloping edge crosses the pixel (it sums whole subpixel cells):
            // 0.9 of a count more keeps within one of it everywhere.
            const int coverage = std::min(int(row[x - left] * 256 + 0.9), 255);
            if (coverage <= 0)
                continue;
            const quint32 ink = coverage == 255 ? pixel : byteMul(pixel, quint32(coverage));
            line[x] = ink + byteMul(line[x], 255 - qAlpha(ink));
        }
    }
    return true;
}

}  // namespace ink
