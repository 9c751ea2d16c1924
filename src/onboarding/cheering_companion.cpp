/*
 * Shows a companion figure that hops and tilts in a loop while the widget is visible. One looping
 * animation feeds pose(), which sets the figure's height and tilt from a single lift value, so the
 * two cannot drift apart. Showing starts the loop unless motion is reduced, and hiding stops it
 * and returns the figure to rest.
 */
#include "onboarding/cheering_companion.h"

#include <QEasingCurve>
#include <cmath>

#include "companion/companion_view.h"
#include "companion/pet_canvas.h"
#include "platform/system_appearance.h"

namespace ink {

CheeringCompanion::CheeringCompanion(int size, std::optional<QString> kind, std::optional<qint64> stage,
                                     std::optional<QString> hat, Store &store, QWidget *parent)
    : QWidget(parent)
{
    CompanionView::Options options;
    options.size = size;
    options.kind = std::move(kind);
    options.stage = stage;
    options.hat = std::move(hat);
    options.mood = QStringLiteral("stuffed");
    options.animated = true;
    options.showsBubble = false;
    options.pokable = false;
    figure_ = new CompanionView(options, this);
    figure_->setStore(&store);
    // The extra height is the room for the hop, so the figure is not clipped at the top.
    setFixedSize(size, size + hop);
    setFocusPolicy(Qt::NoFocus);

    // One leg of the hop eases in and out over 0.55 s; the way back is the
    // same leg played backwards, so the loop covers both over 1.1 s.
    hops_.setStartValue(0.0);
    // The animation itself runs evenly from 0 to 1 and back; the handler below eases the value, so
    // the easing applies to each leg and not to the loop as a whole.
    hops_.setKeyValueAt(0.5, 1.0);
    hops_.setEndValue(0.0);
    hops_.setDuration(2 * halfPeriodMs);
    hops_.setLoopCount(-1);
    connect(&hops_, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        pose(QEasingCurve(QEasingCurve::InOutSine).valueForProgress(value.toReal()));
    });
    pose(0);
}

void CheeringCompanion::pose(qreal lift)
{
    lift_ = lift;
    // The y axis points down: lift 0 puts the figure at y 10, lift 0.5 at 5 and lift 1 at 0.
    figure_->move(0, int(std::round(hop * (1 - lift))));
    figure_->canvas()->setTilt(angle());
}

void CheeringCompanion::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (SystemAppearance::shared().reduceMotion()) {
        hops_.stop();
        pose(0);
    } else if (hops_.state() != QAbstractAnimation::Running) {
        hops_.start();
    }
}

void CheeringCompanion::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    hops_.stop();
    pose(0);
}

} // namespace ink
