#pragma once

#include <QColor>
#include <QFont>
#include <QIcon>
#include <QPixmap>
#include <QRectF>
#include <QString>

class QPainter;

namespace ink {

// The symbols the screens name ("trophy.fill", "square.and.arrow.up", ...),
// drawn from the bundled icon set in any size and colour. A name the table does
// not know draws nothing. Weights of semibold and above use the bold outlines.
class SymbolIcon
{
public:
    static bool exists(const QString &name);

    // Draws the symbol fitted and centred in `rect`.
    static void paint(QPainter &painter, const QRectF &rect, const QString &name, const QColor &color,
                      QFont::Weight weight = QFont::Normal);

    // The symbol on a transparent square `side` logical pixels across; null for an
    // unknown name.
    static QPixmap pixmap(const QString &name, qreal side, const QColor &color, qreal devicePixelRatio = 1,
                          QFont::Weight weight = QFont::Normal);
    static QIcon icon(const QString &name, const QColor &color);

    // The square a symbol takes when drawn "in a font of `fontSize`", so that it
    // stands as tall as the letters beside it.
    static qreal sideForFontSize(qreal fontSize) { return fontSize * 1.2; }
};

} // namespace ink
