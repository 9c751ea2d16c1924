/*
 * Drawing and theming helpers that hold no state of their own. followTheme ties a widget to theme
 * changes, while the box functions draw with the caller's painter and keep the line inside the
 * rectangle by moving the path in by half a line width. roundedBox, dashedBox and unscaledImage
 * put back the painter settings they change, so the caller's later drawing is not affected.
 */
#include "theme/scr_paint.h"

#include <QPainter>
#include <QPainterPath>
#include <QPalette>
#include <QRegion>
#include <QWidget>

#include "theme/theme_context.h"

#include <algorithm>

namespace ink {

void ScrPaint::followTheme(QWidget *widget, const std::function<void()> &restyle)
{
    if (restyle)
        restyle();
    // The widget is the connection's context, so the link ends with it. restyle is copied into the
    // handler, so what it refers to must live as long as the widget; a second call adds a second
    // handler.
    QObject::connect(&ThemeContext::shared(), &ThemeContext::themeChanged, widget,
                     [widget, restyle] {
                         if (restyle)
                             restyle();
                         widget->update();
                     });
}

void ScrPaint::setTextColor(QWidget *widget, const QColor &color)
{
    QPalette palette = widget->palette();
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(role, color);
    widget->setPalette(palette);
}

void ScrPaint::roundedBox(QPainter &painter, const QRectF &rect, qreal radius, const QBrush &fill,
                          const QColor &stroke, qreal lineWidth)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal inset = lineWidth / 2;
    // With radius 12 and a line of 2 the path sits 1 in at radius 11, so the line's outer edge
    // keeps the radius of 12.
    const QRectF outline = rect.adjusted(inset, inset, -inset, -inset);
    QPainterPath path;
    path.addRoundedRect(outline, radius - inset, radius - inset);
    painter.fillPath(path, fill);
    // Width 0 must not reach the pen: Qt draws such a pen as a hairline one pixel wide.
    if (stroke.alpha() > 0 && lineWidth > 0) {
        QPen pen(stroke, lineWidth);
        pen.setJoinStyle(Qt::MiterJoin);
        painter.strokePath(path, pen);
    }
    painter.restore();
}

void ScrPaint::dashedBox(QPainter &painter, const QRectF &rect, qreal radius, const QColor &stroke,
                         qreal lineWidth, qreal dash, qreal gap)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // Stroked inside the edge: the outline sits half a line width in.
    const qreal inset = lineWidth / 2;
    QPainterPath outline;
    outline.addRoundedRect(rect.adjusted(inset, inset, -inset, -inset), radius - inset, radius - inset);
    QPen pen(stroke, lineWidth);
    pen.setDashPattern({dash / lineWidth, gap / lineWidth}); // Qt counts dashes in line widths
    pen.setDashOffset(0);
    // The default square cap would lengthen each dash by a line width and eat into the gaps.
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::MiterJoin);
    pen.setMiterLimit(10);
    painter.strokePath(outline, pen);
    painter.restore();
}

bool ScrPaint::wellInside(const QRectF &area, const QRectF &box, qreal radius, qreal lineWidth)
{
    // Half the line reaches inwards, and the antialiased edge a pixel more
    // (two points, for drawings scaled down to half size).
    const qreal inset = lineWidth / 2 + 2;
    QPainterPath whole;
    whole.addRoundedRect(box.adjusted(inset, inset, -inset, -inset), std::max<qreal>(radius - inset, 0),
                         std::max<qreal>(radius - inset, 0));
    return whole.contains(area);
}

void ScrPaint::unscaledImage(QPainter &painter, const QPointF &topLeft, const QImage &image, const QRect &part)
{
    const bool smooth = painter.testRenderHint(QPainter::SmoothPixmapTransform);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(topLeft, image, part.isNull() ? image.rect() : part);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, smooth);
}

void ScrPaint::inRowBatches(const QRegion &area, qreal ratio, const std::function<void(const QRect &)> &paint)
{
    constexpr int rowsAtOnce = 88;
    // At ratio 2 this is 44 rows, so a rectangle 100 high goes in pieces of 44, 44 and 12. The
    // floor of 1 keeps the loop moving at a very large ratio.
    const int rows = std::max(1, int(rowsAtOnce / ratio));
    for (const QRect &rect : area)
        for (int top = rect.top(); top <= rect.bottom(); top += rows)
            paint(QRect(rect.left(), top, rect.width(), std::min(rows, rect.bottom() + 1 - top)));
}

} // namespace ink
