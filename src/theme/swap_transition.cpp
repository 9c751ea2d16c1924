/*
 * Cross-fades two pictures of a widget in an overlay that is its sibling, driven by one spring
 * value from 0 to 1. The static calls gather the pictures and pass through start(), which ends any
 * transition already on the target before making the next. A dynamic property on the target holds
 * the running overlay, so it can be found again without a separate registry. Each spring change
 * repaints, and once the spring rests finish() gives the widget back, runs the callback and
 * deletes the overlay later.
 */
#include "theme/swap_transition.h"

#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QPainter>
#include <algorithm>

#include "platform/system_appearance.h"
#include "theme/spring.h"

namespace ink {

namespace {

const char *const runningProperty = "inkSwapTransition";

// The widget as it draws itself, on transparency: QWidget::grab would lay the
// window's background under it.
QPixmap picture(QWidget *widget)
{
    // The pixmap is sized in device pixels: a 100 by 40 widget at ratio 2 gets 200 by 80, yet
    // still draws as 100 by 40.
    const qreal ratio = widget->devicePixelRatioF();
    QPixmap out(widget->size() * ratio);
    out.setDevicePixelRatio(ratio);
    out.fill(Qt::transparent);
    widget->render(&out, QPoint(), QRegion(), QWidget::DrawChildren);
    return out;
}

} // namespace

SwapTransition::Motion SwapTransition::Motion::orFade() const
{
    return SystemAppearance::shared().reduceMotion() ? fade() : *this;
}

SwapTransition::SwapTransition(QWidget *target, const QPixmap &before, const QPixmap &after, const Motion &motion,
                               std::function<void()> done)
    : QWidget(target->parentWidget())
    , target_(target)
    , before_(before)
    , after_(after)
    , motion_(motion)
    , done_(std::move(done))
    , spring_(new SpringValue(motion.response, motion.damping, this))
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(target->geometry());
    target->installEventFilter(this);
    // over() finds this transition through the property, so it must be cleared wherever the effect
    // is removed.
    target->setProperty(runningProperty, QVariant::fromValue<QObject *>(this));
    // The widget keeps its place and its focus, but only the pictures show.
    auto *hidden = new QGraphicsOpacityEffect(target);
    hidden->setOpacity(0);
    target->setGraphicsEffect(hidden);
    // The jump comes before the connection, so the handler hears only the movement that follows.
    spring_->jump(0);
    connect(spring_, &SpringValue::changed, this, [this] {
        update();
        if (!spring_->moving())
            finish();
    });
    raise();
    show();
    // The target value comes after show(), because finish() returns at once while the overlay is
    // hidden and would leave the widget invisible if the spring settled immediately.
    spring_->setTarget(1);
}

SwapTransition::~SwapTransition()
{
    if (target_) {
        target_->removeEventFilter(this);
        // Deletion is deferred, so another transition may already run on the target; its property
        // and effect must then stay.
        if (target_->property(runningProperty).value<QObject *>() == this) {
            target_->setProperty(runningProperty, QVariant());
            target_->setGraphicsEffect(nullptr);
        }
    }
}

SwapTransition *SwapTransition::over(QWidget *target)
{
    return target ? qobject_cast<SwapTransition *>(target->property(runningProperty).value<QObject *>()) : nullptr;
}

QPixmap SwapTransition::look(QWidget *target)
{
    // A running transition answers with the picture it ends on, since the widget itself is drawn
    // at opacity 0. During a leave that picture is null.
    if (SwapTransition *running = over(target))
        return running->after_;
    return picture(target);
}

void SwapTransition::start(QWidget *target, const QPixmap &before, const QPixmap &after, const Motion &motion,
                           std::function<void()> done)
{
    if (SwapTransition *running = over(target))
        running->finish();
    // Checked after the earlier transition has finished, as its callback may have hidden the
    // target. With nothing to animate, the callback still runs, so a leaving widget is dealt with
    // either way.
    if (!target->parentWidget() || !target->isVisible()) {
        if (done)
            done();
        return;
    }
    new SwapTransition(target, before, after, motion, std::move(done));
}

void SwapTransition::swap(QWidget *target, const QPixmap &before, const Motion &motion)
{
    start(target, before, picture(target), motion, {});
}

void SwapTransition::enter(QWidget *target, const Motion &motion)
{
    start(target, QPixmap(), picture(target), motion, {});
}

void SwapTransition::leave(QWidget *target, const Motion &motion, std::function<void()> done)
{
    // The look is taken before start() ends a running transition, so the leave begins from the
    // picture that one was heading for.
    start(target, look(target), QPixmap(), motion, std::move(done));
}

double SwapTransition::progress() const
{
    return spring_->value();
}

void SwapTransition::finish()
{
    // Runs once: the first call hides the pictures and hands the widget back.
    if (isHidden())
        return;
    hide();
    if (target_) {
        target_->removeEventFilter(this);
        target_->setProperty(runningProperty, QVariant());
        target_->setGraphicsEffect(nullptr);
    }
    // The widget is handed back first, so the callback may hide it or start another transition on
    // it.
    if (done_)
        std::exchange(done_, {})();
    deleteLater();
}

bool SwapTransition::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == target_ && (event->type() == QEvent::Move || event->type() == QEvent::Resize))
        setGeometry(target_->geometry());
    return QWidget::eventFilter(watched, event);
}

void SwapTransition::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.setClipRect(rect());
    const qreal in = spring_->value();
    // `out` is how far a look is from its place: 0 in place, 1 fully out.
    const auto draw = [&](const QPixmap &look, qreal out) {
        if (look.isNull())
            return;
        p.save();
        // A spring that overshoots makes `out` negative, so opacity is clamped while scale and
        // rise follow the overshoot.
        p.setOpacity(std::clamp(1 - out, 0.0, 1.0));
        const QPointF centre = QRectF(rect()).center();
        // With a motion scale of 0.9, a look halfway out is drawn at 1 - 0.1 * 0.5 = 0.95 of its
        // size.
        const qreal scale = 1 - (1 - motion_.scale) * out;
        p.translate(centre.x(), centre.y() - motion_.rise * out * height());
        p.scale(scale, scale);
        // Moving the origin to the centre and back keeps the scaling centred instead of pulling
        // towards the top left corner.
        p.translate(-centre);
        p.drawPixmap(QRectF(rect()), look, QRectF(look.rect()));
        p.restore();
    };
    draw(before_, in);
    draw(after_, 1 - in);
}

} // namespace ink
