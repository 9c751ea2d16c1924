/*
 * Paints a ribbon spool as filled circles laid over one another, largest first, so that a disc
 * shows as the ring its smaller successor leaves free. In plastic, the 49 disc on the 62 one
 * leaves a rim 6.5 wide.
 */
#include "typewriter/kr_spool.h"

#include <QPainter>

namespace ink {

QList<KRSpool::Disc> KRSpool::discs() const
{
    const QColor amber(0xff, 0xb3, 0x47), dark(0x14, 0x15, 0x18);
    if (plastic)
        return {{62, amber}, {49, ink}, {29, dark}, {19, amber}};
    return {{62, QColor(0x7d, 0x82, 0x8b)}, {55, dark}, {51, QColor(0xb0, 0x24, 0x2c)},
            {45, ink},                      {25, dark}, {11, QColor(0xd8, 0xda, 0xde)}};
}

void KRSpool::paint(QPainter &p, QPointF centre) const
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(centre);
    // Turned after the move to the centre, the spool spins about its own middle, not about the
    // painter's origin.
    p.rotate(spin);
    p.setPen(Qt::NoPen);
    for (const Disc &disc : discs()) {
        p.setBrush(disc.color);
        p.drawEllipse(QPointF(), disc.diameter / 2, disc.diameter / 2);
    }
    // A stripe across the hub, so that the turning shows.
    p.fillRect(QRectF(-1.5, 6 - side / 2, 3, 50), QColor(255, 255, 255, 64));
    p.restore();
}

}  // namespace ink
