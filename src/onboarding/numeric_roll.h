#pragma once

#include <QFont>
#include <QList>
#include <QPointF>
#include <QString>

class QPainter;
class QRectF;

namespace ink {

// A count changing as numeric text that counts up: the characters of the two
// texts are lined up from their right ends; those that stay the same stay put,
// each one that changes rolls up and out while its successor rolls up into
// its place from below. The text stays centred as its width changes.
class NumericRoll
{
public:
    // One character as drawn: where its left end and baseline sit, relative
    // to the box's left end and the line's baseline, and how opaque it is.
    struct Glyph
    {
        QString text;
        QPointF at;
        qreal opacity = 1;
    };

    NumericRoll(const QString &from, const QString &to, const QFont &font);

    // The characters at `progress` (0: `from`, 1: `to`; a spring may pass 1
    // on its way) across a box `width` wide.
    QList<Glyph> glyphs(qreal progress, qreal width) const;
    // Draws them on the baseline centred in `box`.
    void paint(QPainter &painter, const QRectF &box, qreal progress) const;

private:
    QString from_, to_;
    QFont font_;
};

} // namespace ink
