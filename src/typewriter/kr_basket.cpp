/*
 * Draws one bar and its slug as upright shapes, then turns them about the pivot once for each type
 * character but the lifted one.
 */
#include "typewriter/kr_basket.h"

#include <QLinearGradient>
#include <QPainter>

#include "typewriter/kr_body_shape.h"
#include "typewriter/kr_catalog.h"

namespace ink {

double KRBasket::angleOf(int index)
{
    const qsizetype n = KRCatalog::typeChars().size();
    // Spreads the bars evenly from -78 to 78 degrees; 53 of them would stand 156 / 52 = 3 degrees
    // apart. Dividing by n - 1 needs at least two characters.
    return -78 + 156.0 * index / double(n - 1);
}

QList<int> KRBasket::bars() const
{
    QList<int> indices;
    const QList<QChar> &chars = KRCatalog::typeChars();
    for (int i = 0; i < chars.size(); ++i)
        if (!lift || QString(chars[i]) != *lift)
            indices.append(i);
    return indices;
}

void KRBasket::paint(QPainter &p, const QRectF &frame) const
{
    const double length = 0.94 * frame.height();
    // Shapes and gradient have the pivot at (0, 0) and reach up into negative y, so the
    // translation and rotation below serve every bar, and the shine turns with it.
    QLinearGradient metal(0, -length, 0, 0);
    metal.setStops({{0, QColor(0xee, 0xf0, 0xf3)}, {0.55, QColor(0x9a, 0xa0, 0xa8)}, {1, QColor(0x43, 0x47, 0x4e)}});
    const QPainterPath bar = unevenRoundedRect(QRectF(-1.5, -length, 3, length), 1.5, 1.5);
    const QPainterPath slug = unevenRoundedRect(QRectF(-4, -length - 2, 8, 7), 1.5, 1.5);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    for (const int i : bars()) {
        p.save();
        p.translate(frame.center().x(), frame.bottom());
        p.rotate(angleOf(i));
        p.fillPath(bar, metal);
        p.fillPath(slug, QColor(0xc9, 0xcd, 0xd3));
        p.restore();
    }
    p.restore();
}

}  // namespace ink
