#include "companion/pet_canvas.h"

#include "companion/companion_drawing.h"
#include "companion/pet_bus.h"
#include "companion/pet_frame_clock.h"
#include "platform/clock.h"
#include "platform/system_appearance.h"

#include <QPainter>
#include <algorithm>

namespace ink {

PetCanvas::PetCanvas(int size, LookSource look, bool animated, QWidget *parent)
    : QWidget(parent), look_(std::move(look)), animated_(animated), purrAt_(PetBus::distantPast)
{
    setFixedSize(size, size);
    setAttribute(Qt::WA_TranslucentBackground);
    connect(&SystemAppearance::shared(), &SystemAppearance::reduceMotionChanged, this, [this] {
        followClock();
        update();
    });
}

PetCanvas::~PetCanvas()
{
    PetFrameClock::shared().remove(this);
}

void PetCanvas::setLook(LookSource look)
{
    look_ = std::move(look);
    update();
}

void PetCanvas::setChomp(bool chomp)
{
    if (chomp_ == chomp)
        return;
    chomp_ = chomp;
    update();
}

void PetCanvas::setPurrAt(qint64 ms)
{
    if (purrAt_ == ms)
        return;
    purrAt_ = ms;
    update();
}

bool PetCanvas::motion() const
{
    return animated_ && !SystemAppearance::shared().reduceMotion();
}

bool PetCanvas::lively(qint64 nowMs) const
{
    return frame(nowMs).lively(look());
}

PetFrame PetCanvas::frame(qint64 nowMs) const
{
    return PetFrame::build(petClock(nowMs), animated_, animated_ && SystemAppearance::shared().reduceMotion(),
                           chomp_, petClock(purrAt_));
}

void PetCanvas::paintEvent(QPaintEvent *)
{
    QPainter(this).drawPixmap(0, 0, picture());
}

QPixmap PetCanvas::picture()
{
    // A moving companion shows the frame of its clock's last tick (or the
    // petting that came after it), however often it is repainted in between.
    const qint64 at = motion() ? std::max(PetFrameClock::shared().frameMs(this), purrAt_) : Clock::nowMs();
    const qreal dpr = devicePixelRatioF();
    const PetLook look = this->look();
    const Shown shown{companionLookDrawn(look), tilt_, size() * dpr, dpr};
    const PetFrame now = frame(at);
    if (shown_ != shown) {
        shown_ = shown;
        kept_.clear();
    }
    const std::optional<PetPose> pose = companionPose(look, now);
    const auto same = std::find_if(kept_.begin(), kept_.end(), [&](const Kept &kept) {
        return pose ? kept.pose == pose : !kept.pose && kept.frame == now;
    });
    if (same == kept_.end())
        return draw(shown, look, now, pose);
    std::rotate(kept_.begin(), same, same + 1);
    return kept_.front().picture;
}

QPixmap PetCanvas::draw(const Shown &shown, const PetLook &look, const PetFrame &frame,
                        const std::optional<PetPose> &pose)
{
    // Quick motion keeps one picture, the frame on screen, in place of the
    // last frame drawn afresh.
    const auto afresh = std::find_if(kept_.begin(), kept_.end(), [](const Kept &kept) { return !kept.pose; });
    const qsizetype bytes = std::max(1, shown.pixels.width() * shown.pixels.height() * 4);
    QPixmap picture;
    if (!pose && afresh != kept_.end())
        picture = kept_.takeAt(afresh - kept_.begin()).picture;
    else if (kept_.size() >= std::max<qsizetype>(1, keptBytes / bytes))
        picture = kept_.takeLast().picture;
    else
        picture = QPixmap(shown.pixels);
    picture.setDevicePixelRatio(shown.dpr);
    picture.fill(Qt::transparent);
    QPainter keep(&picture);
    drawFigure(keep, look, frame);
    keep.end();
    ++drawn_;
    kept_.prepend({picture, pose, frame});
    return picture;
}

void PetCanvas::drawFigure(QPainter &painter, const PetLook &look, const PetFrame &frame) const
{
    if (tilt_ != 0) {
        painter.translate(width() / 2.0, height() / 2.0);
        painter.rotate(tilt_);
        painter.translate(-width() / 2.0, -height() / 2.0);
    }
    PetPainterSink sink(painter);
    PetPen pen(sink);
    pen.scaleBy(width() / 120.0, height() / 120.0);
    drawCompanion(pen, look, frame);
}

void PetCanvas::setTilt(qreal degrees)
{
    if (tilt_ == degrees)
        return;
    tilt_ = degrees;
    update();
}

void PetCanvas::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    followClock();
}

void PetCanvas::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    followClock();
}

void PetCanvas::followClock()
{
    if (isVisible() && motion())
        PetFrameClock::shared().add(this, [this] { return lively(Clock::nowMs()); }, [this] { return idleTicks(); },
                                    [this] { showFrame(); });
    else
        PetFrameClock::shared().remove(this);
}

int PetCanvas::idleTicks() const
{
    const int ticks = PetFrameClock::idleTicksFor(width());
    if (ticks > 1)
        return ticks;
    // A slow breath moves the writing page's figure about as far in two
    // ticks as a content one's in one: it skips the tick between, and so
    // wakes on the ticks of the smaller figures beside it, unless a blink or
    // an egg's wobble is under way by then, which keeps every frame it has.
    const PetFrame between = frame(PetFrameClock::shared().frameMs(this) + PetFrameClock::idleIntervalMs);
    return companionOnlyBreathingSlowly(look(), between) ? 2 : 1;
}

void PetCanvas::showFrame()
{
    if (!present_ || !present_())
        update();
    emit frameShown();
}

} // namespace ink
