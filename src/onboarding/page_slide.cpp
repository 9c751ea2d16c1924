/*
 * Plays a page change from two still pictures. The constructor covers the parent and starts the
 * animation itself, each new value of t_ repaints both pictures, and the end reveals the arriving
 * widget. settle needs no instance and prepares a hidden view beforehand, because the pictures are
 * already fixed when the constructor receives them.
 */
#include "onboarding/page_slide.h"

#include <QCoreApplication>
#include <QLayout>
#include <QPainter>
#include <QResizeEvent>
#include <QVariantAnimation>

namespace ink {

PageSlide::PageSlide(const QPixmap &from, const QPixmap &to, bool forward, bool reduce, QWidget *arriving,
                     QWidget *parent)
    : QWidget(parent), from_(from), to_(to), forward_(forward), reduce_(reduce), arriving_(arriving)
{
    setObjectName(QStringLiteral("pageSlide"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(parent->rect());
    auto *animation = new QVariantAnimation(this);
    animation->setStartValue(0.0);
    animation->setEndValue(1.0);
    animation->setDuration(reduce ? fadeMs : slideMs);
    animation->setEasingCurve(reduce ? QEasingCurve::InOutQuad : QEasingCurve::OutCubic);
    connect(animation, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        t_ = value.toReal();
        update();
    });
    connect(animation, &QVariantAnimation::finished, this, [this] {
        // The guarded pointer is null if the arriving view was destroyed during the slide.
        if (arriving_)
            arriving_->show();
        // Deletion waits for the event loop because the animation, a child of this widget, is
        // still emitting its signal here.
        deleteLater();
    });
    animation->start();
    show();
    raise();
}

void PageSlide::settle(QWidget *hidden)
{
    hidden->ensurePolished();
    if (QLayout *layout = hidden->layout())
        layout->activate();
    if (hidden->testAttribute(Qt::WA_PendingMoveEvent)) {
        // Cleared before sending, so that showing the view later does not deliver the same event
        // again.
        hidden->setAttribute(Qt::WA_PendingMoveEvent, false);
        QMoveEvent move(hidden->pos(), hidden->pos());
        QCoreApplication::sendEvent(hidden, &move);
    }
    if (hidden->testAttribute(Qt::WA_PendingResizeEvent)) {
        hidden->setAttribute(Qt::WA_PendingResizeEvent, false);
        QResizeEvent resize(hidden->size(), QSize());
        QCoreApplication::sendEvent(hidden, &resize);
    }
    // The resize may have built new parts: they are among the children now.
    const QObjectList children = hidden->children();
    for (QObject *child : children) {
        auto *part = qobject_cast<QWidget *>(child);
        // isHidden is true only for parts hidden in their own right, so parts that are invisible
        // merely because the view is hidden are still settled.
        if (part && !part->isWindow() && !part->isHidden())
            settle(part);
    }
}

void PageSlide::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    if (!reduce_) {
        const qreal travel = width() * t_;
        // Going forward at width 400 and t_ 0.25, the old picture stands at -100 and the new one
        // at 300, edge to edge; going back mirrors both.
        const qreal direction = forward_ ? -1 : 1;
        p.setOpacity(1 - t_);
        p.drawPixmap(QPointF(direction * travel, 0), from_);
        p.setOpacity(t_);
        p.drawPixmap(QPointF(-direction * (width() - travel), 0), to_);
        return;
    }
    p.setOpacity(1 - t_);
    p.drawPixmap(0, 0, from_);
    p.setOpacity(t_);
    p.drawPixmap(0, 0, to_);
}

} // namespace ink
