/*
 * Runs an opacity fade through a graphics effect that exists only until the animation finishes;
 * effect and animation both belong to the widget.
 */
#include "onboarding/fade_in.h"

#include <QGraphicsOpacityEffect>
#include <QVariantAnimation>
#include <QWidget>

namespace ink {

void fadeIn(QWidget *widget, int ms, std::function<void(double)> along)
{
    auto *fade = new QGraphicsOpacityEffect(widget);
    fade->setOpacity(0);
    widget->setGraphicsEffect(fade);
    auto *animation = new QVariantAnimation(widget);
    animation->setStartValue(0.0);
    animation->setEndValue(1.0);
    animation->setDuration(ms);
    animation->setEasingCurve(QEasingCurve::OutCubic);
    // With `fade` as the context object, the connection goes away with the effect, so the lambda
    // cannot touch a deleted one.
    QObject::connect(animation, &QVariantAnimation::valueChanged, fade, [fade, along](const QVariant &value) {
        fade->setOpacity(value.toReal());
        if (along)
            along(value.toReal());
    });
    QObject::connect(animation, &QVariantAnimation::finished, widget, [widget] { widget->setGraphicsEffect(nullptr); });
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

} // namespace ink
