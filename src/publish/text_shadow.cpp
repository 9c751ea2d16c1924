/*
 * Draws lines of text over a blurred black shadow. draw() finds the rectangle worth painting and
 * builds a key from what shapes its pixels; on a new key makeStrip() sets the text on an image,
 * copies out its alpha, has blurAlpha() blur it and turns the result into a shadow image. The pair
 * stays in a thread-local strip, so a repeated key goes straight to the two drawImage calls.
 * Offset and opacity are applied while drawing and are not themselves in the key.
 */
#include "publish/text_shadow.h"

#include "publish/cover_renderer.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QRectF>
#include <QStringList>
#include <array>
#include <cmath>
#include <vector>

namespace ink::TextShadow {

namespace {

// Widths of three box passes whose sum of variances matches the deviation.
std::array<int, 3> boxWidths(double sigma)
{
    constexpr int passes = 3;
    // A box of odd width w has variance (w * w - 1) / 12; three equal boxes would need this width,
    // which is seldom a whole odd number.
    const double ideal = std::sqrt(12 * sigma * sigma / passes + 1);
    int lower = int(std::floor(ideal));
    // Odd widths keep a box centred on its pixel, so the ideal is bracketed by two neighbouring
    // odd numbers.
    if (lower % 2 == 0)
        --lower;
    const int upper = lower + 2;
    const double m = (12 * sigma * sigma - passes * lower * lower - 4 * passes * lower - 3 * passes)
        / (-4.0 * lower - 4);
    // Sigma 2 has the ideal 4.12, so lower is 3, upper 5 and m 1.5, rounded to 2: widths 3, 3, 5.
    // Sigma 0 gives 1, 1, 1, which blurs nothing.
    const int lowerCount = int(std::lround(m));
    std::array<int, 3> widths{};
    for (int i = 0; i < passes; ++i)
        widths[i] = i < lowerCount ? lower : upper;
    return widths;
}

// One horizontal box pass over a row; outside the row is clear.
void boxRow(const uchar *in, uchar *out, int count, int radius)
{
    const int width = 2 * radius + 1;
    int sum = 0;
    for (int i = 0; i <= radius && i < count; ++i)
        sum += in[i];
    for (int i = 0; i < count; ++i) {
        // Dividing by the full width at the ends too makes edges fade; the added half rounds to
        // nearest. With radius 1, the row 0 0 255 0 0 becomes 0 85 85 85 0.
        out[i] = uchar((sum + width / 2) / width);
        if (i + radius + 1 < count)
            sum += in[i + radius + 1];
        // This pixel's output was written earlier, so in and out must be different buffers.
        if (i - radius >= 0)
            sum -= in[i - radius];
    }
}

// One vertical box pass, row after row with a running sum per column, so
// memory is read in order.
void boxColumns(const uchar *in, uchar *out, int w, int h, int radius, std::vector<int> &sums)
{
    const int width = 2 * radius + 1;
    sums.assign(size_t(w), 0);
    for (int y = 0; y <= radius && y < h; ++y) {
        const uchar *row = in + size_t(y) * w;
        for (int x = 0; x < w; ++x)
            sums[x] += row[x];
    }
    for (int y = 0; y < h; ++y) {
        uchar *target = out + size_t(y) * w;
        for (int x = 0; x < w; ++x)
            target[x] = uchar((sums[x] + width / 2) / width);
        if (y + radius + 1 < h) {
            const uchar *entering = in + size_t(y + radius + 1) * w;
            for (int x = 0; x < w; ++x)
                sums[x] += entering[x];
        }
        if (y - radius >= 0) {
            const uchar *leaving = in + size_t(y - radius) * w;
            for (int x = 0; x < w; ++x)
                sums[x] -= leaving[x];
        }
    }
}

// Rows are blurred into scratch and columns back into alpha, so each round ends with its result in
// alpha, and a skipped width leaves alpha as it was.
void blurAlpha(std::vector<uchar> &alpha, int w, int h, double sigma)
{
    std::vector<uchar> scratch(alpha.size());
    std::vector<int> sums;
    for (const int boxWidth : boxWidths(sigma)) {
        const int radius = (boxWidth - 1) / 2;
        if (radius <= 0)
            continue;
        for (int y = 0; y < h; ++y)
            boxRow(alpha.data() + size_t(y) * w, scratch.data() + size_t(y) * w, w, radius);
        boxColumns(scratch.data(), alpha.data(), w, h, radius, sums);
    }
}

} // namespace

namespace {

// The text and its shadow for one set of lines, with where the strip lies
// relative to the first line's whole-pixel anchor.
struct Strip
{
    QString key;
    QRect area; // relative to the anchor
    QImage text;
    QImage shadow;
};

Strip makeStrip(const QFont &font, const QColor &color, const QList<Line> &lines, QPoint anchor, QRect area,
                double blur)
{
    Strip strip;
    strip.area = area.translated(-anchor);
    strip.text = CoverRenderer::canvas(area.width(), area.height());
    if (strip.text.isNull())
        return strip;
    {
        // The enclosing block ends the painter before the pixels are read.
        QPainter setter(&strip.text);
        setter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
        setter.setFont(font);
        setter.setPen(color);
        for (const Line &line : lines)
            setter.drawText(line.origin - QPointF(area.topLeft()), line.text);
    }
    const int w = strip.text.width(), h = strip.text.height();
    std::vector<uchar> alpha(size_t(w) * h);
    for (int y = 0; y < h; ++y) {
        const auto *row = reinterpret_cast<const QRgb *>(strip.text.constScanLine(y));
        for (int x = 0; x < w; ++x)
            alpha[size_t(y) * w + x] = uchar(qAlpha(row[x]));
    }
    blurAlpha(alpha, w, h, blur / 2);
    strip.shadow = QImage(w, h, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < h; ++y) {
        auto *row = reinterpret_cast<QRgb *>(strip.shadow.scanLine(y));
        for (int x = 0; x < w; ++x)
            row[x] = qRgba(0, 0, 0, alpha[size_t(y) * w + x]); // black, so premultiplied alike
    }
    return strip;
}

} // namespace

void draw(QPainter &painter, const QFont &font, const QColor &color, const QList<Line> &lines, QSizeF size,
          double blur, QPointF offset, double opacity)
{
    if (lines.isEmpty())
        return;
    const QImage probe = CoverRenderer::canvas(1, 1);
    const QFontMetricsF metrics(font, &probe);
    QRectF bounds;
    for (const Line &line : lines)
        bounds |= metrics.boundingRect(line.text).translated(line.origin);
    // Three deviations and a spare pixel: blur 10 gives 16, while its boxes of 9, 9 and 11 spread
    // 4 + 4 + 5 = 13.
    const double reach = 1.5 * blur + 1;
    // A shadow pixel lands at its place plus offset, so what shows on the canvas comes from the
    // canvas moved back by offset; the union also keeps the visible text.
    const QRectF visible(QPointF(0, 0), size);
    const QRect area = bounds.adjusted(-reach, -reach, reach, reach)
                           .intersected(visible | visible.translated(-offset))
                           .toAlignedRect();
    if (area.isEmpty())
        return;
    // Setting large text is the costly part and the preview redraws the same
    // title at every slider step: each thread keeps its last strip, reused
    // only when it would come out the same pixel for pixel.
    const QPoint anchor(int(std::floor(lines.front().origin.x())), int(std::floor(lines.front().origin.y())));
    // Origins count from the anchor: a title moved from x 120.25 to 150.25 keeps its fraction 0.25
    // and, unless clipped differently, its key. Seventeen digits keep different doubles apart.
    QStringList parts{font.key(), QString::number(color.rgba()), QString::number(blur, 'g', 17)};
    for (const Line &line : lines) {
        parts << line.text << QString::number(line.origin.x() - anchor.x(), 'g', 17)
              << QString::number(line.origin.y() - anchor.y(), 'g', 17);
    }
    const QRect relative = area.translated(-anchor);
    parts << QString::number(relative.x()) << QString::number(relative.y()) << QString::number(relative.width())
          << QString::number(relative.height());
    const QString key = parts.join(QChar(0x1f));
    thread_local Strip last;
    if (last.key != key) {
        last = makeStrip(font, color, lines, anchor, area, blur);
        last.key = key;
    }
    if (last.text.isNull())
        return;
    painter.save();
    // The shadow goes first so that the text covers it, and opacity returns to 1 because it
    // applies to the shadow alone.
    painter.setOpacity(opacity);
    painter.drawImage(QPointF(area.topLeft()) + offset, last.shadow);
    painter.setOpacity(1);
    painter.drawImage(area.topLeft(), last.text);
    painter.restore();
}

} // namespace ink::TextShadow
