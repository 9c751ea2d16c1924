#pragma once

#include <QPainterPath>
#include <QRectF>

#include "typewriter/kr_colors.h"
#include "typewriter/kr_keyboard_layout.h"

class QPainter;

namespace ink {

// One drawn key cap in one of the catalogue's cap styles: stem, shadow, rim
// or outline, face and label, drawn round the cap's frame at rest.
struct KRKeyCap {
    KRCap cap;
    QString style;
    KRColors colors;
    double size = 0;
    bool down = false;
    bool stem = false;
    bool longStem = false;

    // The outline of a cap w × h centred on the origin.
    static QPainterPath shape(const KRCap &cap, const QString &style, double size, QSizeF box);
    double stemLength() const;
    // How far round its frame the cap draws: stem, shadow and rim.
    QRectF bounds() const;
    // Draws the cap at rest about its own centre, the origin.
    void paint(QPainter &p) const;
};

}  // namespace ink
