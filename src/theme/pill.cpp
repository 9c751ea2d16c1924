/*
 * Sizes and draws a capsule with a dot and a label. The widget goes through the same static
 * measure() and paint() that other views can call, and both rely on the same font and distances,
 * so a change to the horizontal layout has to be made in both.
 */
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
    setFont(pillFont());
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void Pill::setText(const QString &text)
{
    text_ = text;
    // The size hint depends on the text, so the layout has to ask again; a new colour needs only a
    // repaint.
    updateGeometry();
    update();
}

void Pill::setColor(const QColor &color)
{
    color_ = color;
    update();
}

QFont Pill::pillFont()
{
    return systemFont(11.5, QFont::DemiBold);
}

QSizeF Pill::measure(const QString &text)
{
    const QFontMetricsF metrics(pillFont());
    // Across: 8 of padding, 6 of dot, 5 of gap, the text, 8 of padding, so a text 40 wide gives
    // 67.
    return {padX + dot + gap + metrics.horizontalAdvance(text) + padX,
            padY + std::max(dot, metrics.height()) + padY};
}

void Pill::paint(QPainter &painter, const QRectF &box, const QString &text, const QColor &color)
{
    // The painter may belong to another view, so its pen, brush, font and hints are put back at
    // the end.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // Half the height as radius makes the ends full half circles.
    const qreal radius = box.height() / 2;
    painter.setPen(Qt::NoPen);
    painter.setBrush(withOpacity(color, 0.13));
    painter.drawRoundedRect(box, radius, radius);
    painter.setBrush(color);
    painter.drawEllipse(QRectF(box.left() + padX, box.center().y() - dot / 2, dot, dot));
    painter.setPen(color);
    painter.setFont(pillFont());
    painter.drawText(box.adjusted(padX + dot + gap, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, text);
    painter.restore();
}

QSize Pill::sizeHint() const
{
    const QSizeF size = measure(text_);
    // Rounded up, as cutting off the fraction would leave the text too little room.
    return {int(std::ceil(size.width())), int(std::ceil(size.height()))};
}

void Pill::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paint(painter, QRectF(rect()), text_, color_);
}

} // namespace ink
