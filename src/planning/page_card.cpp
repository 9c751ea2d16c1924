/*
 * Sizes a widget around a page-shaped sheet and turns clicks and keys on it into activated(). The
 * mouse handlers test against sheetRect(), so the clickable area moves with the lift and excludes
 * the outsets. A click needs both press and release of the left button on the sheet, with pressed_
 * carrying the first half to the second.
 */
#include "planning/page_card.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <cmath>

#include "theme/theme_context.h"

namespace ink {

PageCard::PageCard(QWidget *parent)
    : QWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setProperty("focusRingRadius", cornerRadius);
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    connect(&ThemeContext::shared(), &ThemeContext::themeChanged, this, qOverload<>(&QWidget::update));
}

QRectF PageCard::sheetRect() const
{
    return QRectF(rect().marginsRemoved(outsets)).translated(0, -lift_);
}

int PageCard::heightForWidth(int width) const
{
    const qreal sheetWidth = width - outsets.left() - outsets.right();
    // Only the sheet keeps the page ratio, so the outsets come off before the division and go back
    // on afterwards: width 260 leaves 240, 240 / (8.5 / 11) rounds to 311, and 11 + 15 more make
    // 337.
    return int(std::round(sheetWidth / pageAspect)) + outsets.top() + outsets.bottom();
}

QSize PageCard::sizeHint() const
{
    const int width = 240 + outsets.left() + outsets.right();
    return {width, heightForWidth(width)};
}

void PageCard::setLift(qreal lift)
{
    lift_ = lift;
    update();
}

void PageCard::mousePressEvent(QMouseEvent *event)
{
    pressed_ = event->button() == Qt::LeftButton && sheetRect().contains(event->position());
    if (!pressed_)
        QWidget::mousePressEvent(event);
}

void PageCard::mouseReleaseEvent(QMouseEvent *event)
{
    const bool click = pressed_ && event->button() == Qt::LeftButton && sheetRect().contains(event->position());
    pressed_ = false;
    if (click)
        emit activated();
    else
        QWidget::mouseReleaseEvent(event);
}

void PageCard::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        emit activated();
        break;
    default:
        QWidget::keyPressEvent(event);
    }
}

} // namespace ink
