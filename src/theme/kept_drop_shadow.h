#pragma once

#include <QGraphicsDropShadowEffect>
#include <QImage>
#include <QPixmap>

namespace ink {

// A drop shadow that is blurred again only when the widget it falls from
// draws differently or the shadow itself changes. A widget over a moving page
// is repainted with the page on every frame while its own picture mostly
// stays the same: then the widget and its shadow are copied as they were.
class KeptDropShadow : public QGraphicsDropShadowEffect
{
    Q_OBJECT
public:
    using QGraphicsDropShadowEffect::QGraphicsDropShadowEffect;

protected:
    void draw(QPainter *painter) override;

private:
    struct Look {
        QImage source;
        QPoint at;
        QColor color;
        qreal blurRadius = 0;
        QPointF offset;
        bool operator==(const Look &) const = default;
    };

    Look look_;
    QPixmap shadowed_;  // the widget over its shadow, with a margin all round
    QPoint corner_;     // where `shadowed_` goes, in device coordinates
};

} // namespace ink
