#pragma once

#include <QFont>
#include <QRectF>
#include <QString>

class QPainter;

namespace ink {

// Numbers whose digits all take the width of the widest one, so a count that
// changes does not shift the text beside it. Qt 6.4 cannot switch on a font's
// tabular figures, so each digit is placed in a cell of its own.
namespace EvenDigits {

qreal width(const QFont &font, const QString &text);

// Draws `text` in the painter's font and pen, aligned inside `rect` by the
// horizontal and vertical flags of `alignment`.
void draw(QPainter &painter, const QRectF &rect, Qt::Alignment alignment, const QString &text);

} // namespace EvenDigits
} // namespace ink
