#pragma once

#include <QGradientStops>
#include <QLinearGradient>
#include <QPointF>
#include <QString>
#include <QStringList>
#include <optional>

namespace ink {

// A linear gradient as the drawing needs it: colour stops, and the start and
// end points in unit coordinates of the shape it fills.
struct KRGradient {
    QGradientStops stops;
    QPointF start;
    QPointF end;

    // The gradient laid over `rect`.
    QLinearGradient in(const QRectF &rect) const;
};

// The colours of one typewriter model, each a hexadecimal text.
struct KRColors {
    QStringList body;                       // body gradient, top first
    std::optional<QList<double>> bodyStops;  // absent: automatic spacing
    double bodyAngle = 180;                 // 180 is vertical, anything else the diagonal
    QString face;
    QString top;
    QString rim;
    QString text;
    QString label;
    QStringList plate;  // badge plate gradient, top first
    QString plateInk;

    KRGradient bodyGradient() const;
    KRGradient plateGradient() const;
    // These colours recoloured by a finish; an unknown finish changes nothing.
    KRColors with(const QString &finish) const;

    bool operator==(const KRColors &) const = default;
};

}  // namespace ink
