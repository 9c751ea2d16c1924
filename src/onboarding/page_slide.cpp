#include "onboarding/page_slide.h"

#include <QPainter>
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
        if (arriving_)
            arriving_->show();
        deleteLater();
    });
    animation->start();
    show();
    raise();
}

void PageSlide::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    if (!reduce_) {
        const qreal travel = width() * t_;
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
