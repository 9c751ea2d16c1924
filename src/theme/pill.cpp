#include "theme/pill.h"

#include <QFontMetricsF>
#include <QPainter>
#include <cmath>

#include "theme/color_from_hex.h"
#include "theme/font_family.h"

namespace ink {

namespace {

constexpr qreal dot = 6;
constexpr qreal gap = 5;
constexpr qreal padX = 8;
constexpr qreal padY = 3;

} // namespace

Pill::Pill(const QString &text, const QColor &color, QWidget *parent)
    : QWidget(parent)
    , text_(text)
    , color_(color)
{
    setFont(systemFont(11.5, QFont::DemiBold));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void Pill::setText(const QString &text)
{
    text_ = text;
    updateGeometry();
    update();
}

void Pill::setColor(const QColor &color)
{
    color_ = color;
    update();
}

QSize Pill::sizeHint() const
{
    const QFontMetricsF metrics(font());
    const qreal width = padX + dot + gap + metrics.horizontalAdvance(text_) + padX;
    const qreal height = padY + std::max(dot, metrics.height()) + padY;
    return {int(std::ceil(width)), int(std::ceil(height))};
}

void Pill::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box(rect());
    const qreal radius = box.height() / 2;
    painter.setPen(Qt::NoPen);
    painter.setBrush(withOpacity(color_, 0.13));
    painter.drawRoundedRect(box, radius, radius);
    painter.setBrush(color_);
    painter.drawEllipse(QRectF(padX, box.center().y() - dot / 2, dot, dot));
    painter.setPen(color_);
    painter.setFont(font());
    painter.drawText(box.adjusted(padX + dot + gap, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, text_);
}

} // namespace ink
