/*
 * Wraps one content widget in a padded, rounded bubble: resizing fits the content inside the
 * padding, and painting asks the fill function for the colour of the current brand, so no colour
 * is stored here.
 */
#include "onboarding/chat_bubble.h"

#include <QPainter>
#include <QPainterPath>

namespace ink {

ChatBubble::ChatBubble(QWidget *content, std::function<QColor(Brand)> fill, QWidget *parent)
    : QWidget(parent), content_(content), fill_(std::move(fill))
{
    // Reparenting makes the bubble the owner of its content.
    content_->setParent(this);
}

void ChatBubble::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    content_->setGeometry(rect().adjusted(padding, padding, -padding, -padding));
}

void ChatBubble::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), radius, radius);
    painter.fillPath(shape, fill_(Brand::of(this)));
}

} // namespace ink
