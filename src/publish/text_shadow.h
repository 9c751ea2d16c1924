#pragma once

#include <QColor>
#include <QFont>
#include <QList>
#include <QPointF>
#include <QSizeF>
#include <QString>

class QPainter;

namespace ink {

// A soft black shadow under lines of text, blurred over the lines' own bounds
// only, so a shadowed title costs a strip of the cover and not all of it.
namespace TextShadow {

struct Line
{
    QString text;
    QPointF origin; // start of the baseline
};

// Paints `lines` set in `font` and `color` over their black shadow, blurred
// like a Gaussian of deviation blur / 2, moved by `offset`, at `opacity`. The
// text is set once, on a strip at whole-pixel offset, and both the shadow and
// the text come from that strip; only what can land inside the canvas of
// `size` is worked out.
void draw(QPainter &painter, const QFont &font, const QColor &color, const QList<Line> &lines, QSizeF size,
          double blur, QPointF offset, double opacity);

} // namespace TextShadow
} // namespace ink
