#pragma once

#include <QBrush>
#include <QColor>
#include <QRect>
#include <QRectF>
#include <functional>

class QImage;
class QPainter;
class QRegion;
class QWidget;

namespace ink {

// Small pieces that every control of the kit draws with.
namespace ScrPaint {

// Calls `restyle` now and whenever the look changes, then repaints `widget`.
void followTheme(QWidget *widget, const std::function<void()> &restyle = {});

// Sets the colour of text that a label or a text field draws.
void setTextColor(QWidget *widget, const QColor &color);

// A rounded rectangle filled with `fill` and outlined with a line of `lineWidth`
// in `stroke`, the line kept inside `rect` so that nothing is cut at the edge.
void roundedBox(QPainter &painter, const QRectF &rect, qreal radius, const QBrush &fill,
                const QColor &stroke, qreal lineWidth = 1);

// A dashed outline of a rounded rectangle, drawn inside `rect`; `dash` and
// `gap` are lengths in pixels.
void dashedBox(QPainter &painter, const QRectF &rect, qreal radius, const QColor &stroke, qreal lineWidth,
               qreal dash, qreal gap);

// Whether `area` lies where a rounded rectangle's antialiased fill is whole and
// an outline of `lineWidth` along its edge does not reach: there, filling the
// area alone draws the pixels that filling and outlining the shape draws.
bool wellInside(const QRectF &area, const QRectF &box, qreal radius, qreal lineWidth);

// Draws `image` (or its `part`) pixel for pixel at `topLeft`, which lies on
// whole pixels. Widget painters smooth pictures by default, and a smoothed
// picture goes through the filtering path even where nothing scales it: many
// times slower, for the same pixels.
void unscaledImage(QPainter &painter, const QPointF &topLeft, const QImage &image, const QRect &part = {});

// Calls `paint` for each piece of `area` cut a few device rows at a time
// (`ratio` device pixels to the point). Qt's raster engine hands a fill or
// copy of 96 spans or more (rows, times the pieces of the clip along each)
// to its worker threads, whose wake-up costs far more than the work: a
// widget repainted under something that moves at every frame paid it each time.
void inRowBatches(const QRegion &area, qreal ratio, const std::function<void(const QRect &)> &paint);

} // namespace ScrPaint

} // namespace ink
