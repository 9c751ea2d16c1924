#include "typewriter/kr_machine_picture.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include "theme/color_from_hex.h"
#include "typewriter/kr_model.h"

namespace ink {

namespace {

constexpr int pictureHeight = 58;

} // namespace

// A plain silhouette in the finish's colours: a body, a platen across the top
// and three rows of keys, enough to tell the finishes and models apart.
QPixmap krMachinePicture(const KRModel &model, const QString &finish, int width, qreal dpr)
{
    QPixmap picture(QSize(width, pictureHeight) * dpr);
    picture.setDevicePixelRatio(dpr);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    const KRColors colors = model.colors.with(finish);

    const QRectF platen(width * 0.12, 4, width * 0.76, 9);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(30, 30, 32));
    p.drawRoundedRect(platen, 4.5, 4.5);

    const QRectF body(2, 12, width - 4, pictureHeight - 14);
    const KRGradient gradient = colors.bodyGradient();
    QLinearGradient fill(body.left() + gradient.start.x() * body.width(), body.top() + gradient.start.y() * body.height(),
                         body.left() + gradient.end.x() * body.width(), body.top() + gradient.end.y() * body.height());
    fill.setStops(gradient.stops);
    QPainterPath shape;
    shape.moveTo(body.left() + body.width() * 0.1, body.top());
    shape.lineTo(body.right() - body.width() * 0.1, body.top());
    shape.lineTo(body.right(), body.bottom() - 6);
    shape.quadTo(body.right(), body.bottom(), body.right() - 6, body.bottom());
    shape.lineTo(body.left() + 6, body.bottom());
    shape.quadTo(body.left(), body.bottom(), body.left(), body.bottom() - 6);
    shape.closeSubpath();
    p.setBrush(fill);
    p.setPen(QPen(colorFromHex(colors.rim), 1));
    p.drawPath(shape);

    const QRectF deck(body.left() + body.width() * 0.14, body.top() + body.height() * 0.42, body.width() * 0.72,
                      body.height() * 0.44);
    p.setPen(Qt::NoPen);
    p.setBrush(colorFromHex(colors.face));
    p.drawRoundedRect(deck, 3, 3);
    const QColor cap = colorFromHex(colors.top);
    const QColor rim = colorFromHex(colors.rim);
    const int perRow = 9;
    const qreal pitch = deck.width() / perRow;
    const qreal radius = std::min(pitch, deck.height() / 3) * 0.32;
    for (int row = 0; row < 3; ++row) {
        const qreal y = deck.top() + deck.height() * (row + 0.5) / 3;
        for (int i = 0; i < perRow - (row == 2 ? 1 : 0); ++i) {
            const qreal x = deck.left() + pitch * (i + 0.5 + (row == 2 ? 0.5 : 0));
            p.setPen(QPen(rim, 0.8));
            p.setBrush(cap);
            p.drawEllipse(QPointF(x, y), radius, radius);
        }
    }
    return picture;
}

} // namespace ink
