#pragma once

#include <QGraphicsDropShadowEffect>
#include <QImage>

namespace ink {

// A drop shadow blurred again only when the widget it falls from draws
// differently or the shadow itself changes. A widget over a moving page is
// repainted with the page on every frame while its own picture mostly stays
// the same: then its kept shadow is copied beneath it.
class KeptDropShadow : public QGraphicsDropShadowEffect
{
    Q_OBJECT
public:
    using QGraphicsDropShadowEffect::QGraphicsDropShadowEffect;

protected:
    void draw(QPainter *painter) override;

private:
    // The shadow of `source` as Qt's drop shadow draws it: the picture's
    // alpha, offset, blurred and filled with the colour.
    QImage shadowOf(const QPixmap &source) const;

    struct Look {
        QImage source;
        QColor color;
        qreal blurRadius = 0;
        QPointF offset;
        bool operator==(const Look &) const = default;
    };

    Look look_;
    QImage shadow_;
};

} // namespace ink
