#pragma once

#include "companion/pet_pen.h"

#include <QList>
#include <QRectF>

namespace ink::test {

// Keeps every shape a drawing sends, in design units, for tests to look up.
class PetRecorder final : public PetSink
{
public:
    struct Shape {
        enum class Kind { Fill, Stroke, Text } kind;
        QRectF bounds; // the shape's bounds after its transform
        QColor color;
        PetStroke style;
        QString text;
    };
    QList<Shape> shapes;

    void fill(const QPainterPath &path, const QTransform &transform, const QColor &color) override
    {
        shapes.append({Shape::Kind::Fill, transform.map(path).boundingRect(), color, {}, {}});
    }
    void stroke(const QPainterPath &path, const QTransform &transform, const QColor &color,
                const PetStroke &style) override
    {
        shapes.append({Shape::Kind::Stroke, transform.map(path).boundingRect(), color, style, {}});
    }
    void text(const QString &text, const QFont &, const QPointF &baseline, const QTransform &transform,
              const QColor &color) override
    {
        shapes.append({Shape::Kind::Text, QRectF(transform.map(baseline), QSizeF()), color, {}, text});
    }

    // The shapes painted in `color` (its opacity ignored).
    QList<Shape> withColor(const QColor &color) const
    {
        QList<Shape> found;
        for (const Shape &shape : shapes)
            if (shape.color.rgb() == color.rgb())
                found.append(shape);
        return found;
    }
};

} // namespace ink::test
