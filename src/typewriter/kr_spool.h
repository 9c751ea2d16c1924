#pragma once

#include <QColor>
#include <QList>
#include <QPointF>

class QPainter;

namespace ink {

// One ribbon spool, 62 points across, turned by the machine's spin.
struct KRSpool {
    static constexpr double side = 62;

    QColor ink;
    bool plastic = false;
    double spin = 0;  // degrees

    struct Disc {
        double diameter;
        QColor color;
    };
    // The concentric discs, back to front.
    QList<Disc> discs() const;
    void paint(QPainter &p, QPointF centre) const;
};

}  // namespace ink
