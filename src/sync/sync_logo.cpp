/*
 * Draws a provider's badge: a rounded square filled by id with a white symbol in the middle. The
 * drawing is in a static method, so other widgets, such as SyncTile, can paint a badge without a
 * child widget; the widget itself passes its stored id and opacity to the same method.
 */
#include "sync/sync_logo.h"

#include "theme/color_from_hex.h"
#include "theme/font_family.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace ink {

SyncLogo::SyncLogo(const QString &id, QWidget *parent)
    : QWidget(parent), id_(id)
{
    setFixedSize(side, side);
    setAccessibleName(id);
}

void SyncLogo::setId(const QString &id)
{
    id_ = id;
    setAccessibleName(id);
    update();
}

void SyncLogo::setOpacity(qreal opacity)
{
    opacity_ = opacity;
    update();
}

// The gradient runs from corner to corner of rect, so rect must be in the same coordinates as the
// shape being filled. A new provider needs a branch here and in symbol, or it gets the grey house.
QBrush SyncLogo::fill(const QString &id, const QRectF &rect)
{
    if (id == QLatin1String("google")) {
        QLinearGradient gradient(rect.topLeft(), rect.bottomRight());
        gradient.setColorAt(0, colorFromHex(QStringLiteral("#0f9d58")));
        gradient.setColorAt(0.5, colorFromHex(QStringLiteral("#4285f4")));
        gradient.setColorAt(1, colorFromHex(QStringLiteral("#f4b400")));
        return gradient;
    }
    if (id == QLatin1String("dropbox"))
        return colorFromHex(QStringLiteral("#0061fe"));
    if (id == QLatin1String("icloud"))
        return colorFromHex(QStringLiteral("#3b9cf5"));
    if (id == QLatin1String("onedrive"))
        return colorFromHex(QStringLiteral("#0a64c8"));
    return colorFromHex(QStringLiteral("#6a7180"));
}

QString SyncLogo::symbol(const QString &id)
{
    if (id == QLatin1String("google"))
        return QStringLiteral("\u25B2");
    if (id == QLatin1String("dropbox"))
        return QStringLiteral("\u25C6");
    if (id == QLatin1String("icloud") || id == QLatin1String("onedrive"))
        return QStringLiteral("\u2601");
    return QStringLiteral("\u2302");
}

void SyncLogo::paint(QPainter &painter, const QPointF &at, const QString &id, qreal opacity)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // Multiplied, not replaced, so a painter already at 0.5 draws a badge of opacity 0.5 at 0.25.
    // The save and restore around the drawing give the caller back its own opacity, font and pen.
    painter.setOpacity(painter.opacity() * opacity);
    const QRectF box(at, QSizeF(side, side));
    QPainterPath shape;
    shape.addRoundedRect(box, 8, 8);
    painter.fillPath(shape, fill(id, box));
    // DejaVu Sans holds all four symbols; the interface font may hold none.
    painter.setFont(fontFamily(QStringLiteral("DejaVu Sans"), 14, false, false));
    painter.setPen(Qt::white);
    painter.drawText(box, Qt::AlignCenter, symbol(id));
    painter.restore();
}

void SyncLogo::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paint(painter, QPointF(0, 0), id_, opacity_);
}

} // namespace ink
