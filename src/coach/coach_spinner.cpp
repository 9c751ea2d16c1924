#include "coach/coach_spinner.h"

#include <QPainter>

#include "theme/theme_context.h"

namespace ink {

CoachSpinner::CoachSpinner(QWidget *parent) : QWidget(parent)
{
    setFixedSize(sizeHint());
    timer_.setInterval(50);
    connect(&timer_, &QTimer::timeout, this, [this] {
        angle_ = (angle_ + 30) % 360;
        update();
    });
}

void CoachSpinner::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const Theme &theme = ThemeContext::current();
    const QRectF box = QRectF(rect()).adjusted(2, 2, -2, -2);
    painter.setPen(QPen(theme.line, 2));
    painter.drawEllipse(box);
    QPen arc(theme.muted, 2);
    arc.setCapStyle(Qt::RoundCap);
    painter.setPen(arc);
    painter.drawArc(box, -angle_ * 16, 90 * 16);
}

void CoachSpinner::showEvent(QShowEvent *event)
{
    timer_.start();
    QWidget::showEvent(event);
}

void CoachSpinner::hideEvent(QHideEvent *event)
{
    timer_.stop();
    QWidget::hideEvent(event);
}

} // namespace ink
