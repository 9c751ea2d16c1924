/*
 * Gives the scrolling pages their see-through scroll area: makeScrollArea() builds it and watches
 * its viewport, eventFilter() turns viewport resizes into a minimum height for the held widget,
 * and event() calls recolour() when the brand or the parent changes.
 */
#include "onboarding/onb_scroll_page.h"

#include <QEvent>
#include <QScrollArea>

#include "theme/brand.h"

namespace ink {

OnbScrollPage::OnbScrollPage(QWidget *parent)
    : QWidget(parent)
{
}

QScrollArea *OnbScrollPage::makeScrollArea(QWidget *column, QWidget *held, qreal share, QWidget *parent)
{
    scroll_ = new QScrollArea(parent);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setWidgetResizable(true);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll_->setAutoFillBackground(false);
    scroll_->viewport()->setAutoFillBackground(false);
    scroll_->viewport()->installEventFilter(this);
    scroll_->setWidget(column);
    column->setAutoFillBackground(false); // after setWidget, which turns it on
    held_ = held;
    share_ = share;
    return scroll_;
}

bool OnbScrollPage::eventFilter(QObject *watched, QEvent *event)
{
    // With a viewport 600 high and a share of 0.5, held_ gets a minimum height of 300; int() drops
    // any fraction.
    if (scroll_ && watched == scroll_->viewport() && event->type() == QEvent::Resize)
        held_->setMinimumHeight(int(scroll_->viewport()->height() * share_));
    return QWidget::eventFilter(watched, event);
}

bool OnbScrollPage::event(QEvent *event)
{
    if (event->type() == Brand::changeEvent() || event->type() == QEvent::ParentChange)
        recolour();
    return QWidget::event(event);
}

} // namespace ink
