#include "theme/kept_fade.h"

#include "theme/window_pixels.h"

#include <QBackingStore>
#include <QPaintEngine>
#include <QPainter>
#include <QWidget>
#include <QWindow>
#include <algorithm>

namespace ink {

KeptFade::KeptFade(QWidget *widget)
    : QGraphicsOpacityEffect(widget)
    , widget_(widget)
{
}

void KeptFade::setKeeping(bool keeping)
{
    keeping_ = keeping;
    if (keeping)
        return;
    dropPicture();
    // Frames put on the window straight left Qt's own opacity behind.
    setOpacity(shown_);
}

void KeptFade::dropPicture()
{
    offScreen_ = {};
    forgetKept();
}

void KeptFade::forgetKept()
{
    stopMixing();
    beneath_.clear();
    over_ = {};
    pixels_ = {};
}

void KeptFade::stopMixing()
{
    if (mixer_.isActive())
        mixer_.end();
}

void KeptFade::fadeTo(qreal opacity)
{
    shown_ = std::clamp(opacity, 0.0, 1.0);
    if (keeping_ && showOverBackdrop())
        return;
    if (qFuzzyCompare(this->opacity(), shown_))
        update();
    else
        setOpacity(shown_);
}

void KeptFade::finish()
{
    QWidget *widget = widget_;
    if (!widget)
        return;
    shown_ = 1;
    if (!(keeping_ && showOverBackdrop())) {
        widget->setGraphicsEffect(nullptr);
        return;
    }
    // The attribute alone, not setUpdatesEnabled, which repaints the widget as it turns updates back on.
    const bool wasDisabled = widget->testAttribute(Qt::WA_UpdatesDisabled);
    widget->setAttribute(Qt::WA_UpdatesDisabled, true);
    widget->setGraphicsEffect(nullptr);
    widget->setAttribute(Qt::WA_UpdatesDisabled, wasDisabled);
}

void KeptFade::draw(QPainter *painter)
{
    if (!keeping_ || shown_ >= 1) {
        if (opacity() < 1)
            ++drawnOffScreen_;
        QGraphicsOpacityEffect::draw(painter);
        return;
    }
    if (!drawOnWindow(*painter))
        drawKeptPicture(*painter);
}

bool KeptFade::drawOnWindow(QPainter &painter)
{
    QImage *window = widget_ ? backingImage(widget_->window()) : nullptr;
    if (!window || !beneath_.keep(painter, widget_, boundingRect())) {
        forgetKept();
        return false;
    }
    const QRect area = beneath_.area();
    if (over_.size() != area.size() || over_.format() != window->format())
        over_ = QImage(area.size(), window->format());
    const QRegion painted = painter.paintEngine()->systemClip() & area;
    const QRegion inKept = painted.translated(-area.topLeft());
    if (holdsEffects()) {
        // A widget within with an effect of its own paints through a painter
        // of its own on the window, which cannot begin while this one paints
        // there: the widget is drawn off screen, once, and over what is beneath.
        if (offScreen_.isNull()) {
            offScreen_ = sourcePixmap(Qt::DeviceCoordinates, &offScreenAt_, PadToEffectiveBoundingRect);
            ++drawnOffScreen_;
        }
        copyRegion(beneath_.pixels(), {}, over_, inKept);
        QPainter over(&over_);
        over.setClipRegion(inKept);
        over.drawPixmap(QRect(offScreenAt_ - area.topLeft(), offScreen_.size()), offScreen_, offScreen_.rect());
    } else {
        drawSource(&painter);
        copyRegion(*window, -area.topLeft(), over_, inKept);
    }
    mixOnto(*window, painted);
    return true;
}

bool KeptFade::holdsEffects() const
{
    const QList<QWidget *> within = widget_->findChildren<QWidget *>();
    return std::any_of(within.cbegin(), within.cend(), [](const QWidget *widget) {
        return widget->graphicsEffect() && widget->graphicsEffect()->isEnabled() && widget->isVisible();
    });
}

void KeptFade::drawKeptPicture(QPainter &painter)
{
    if (offScreen_.isNull()) {
        offScreen_ = sourcePixmap(Qt::DeviceCoordinates, &offScreenAt_, PadToEffectiveBoundingRect);
        ++drawnOffScreen_;
    }
    painter.save();
    painter.setWorldTransform(QTransform());
    painter.setOpacity(painter.opacity() * shown_);
    painter.drawPixmap(offScreenAt_, offScreen_);
    painter.restore();
}

void KeptFade::mixOnto(QImage &window, const QRegion &region)
{
    // The window's own pixels, unscaled for the screen: the kept area is in
    // them. The image over them is kept from frame to frame, and with it the
    // engine Qt makes to paint an image the first time it is painted, and
    // the painter that mixes there: begun at each frame, it made its state
    // and set its engine up again.
    QImage &pixels = pixels_;
    if (pixels.constBits() != window.constBits() || pixels.size() != window.size() ||
        pixels.bytesPerLine() != window.bytesPerLine() || pixels.format() != window.format()) {
        stopMixing();
        pixels = QImage(window.bits(), window.width(), window.height(), window.bytesPerLine(), window.format());
    }
    copyRegion(beneath_.pixels(), beneath_.area().topLeft(), pixels, region);
    if (!mixer_.isActive())
        mixer_.begin(&pixels);
    mixer_.setClipRegion(region);
    mixer_.setOpacity(shown_);
    mixer_.drawImage(beneath_.area().topLeft(), over_);
}

QRegion KeptFade::shownOnWindow(qreal dpr) const
{
    QRegion shown(beneath_.area());
    const QTransform toDevice = QTransform::fromScale(dpr, dpr);
    const QWidget *window = widget_->window();
    for (const QWidget *holder = widget_->parentWidget(); holder; holder = holder->parentWidget()) {
        const QPoint at = holder->mapTo(window, QPoint(0, 0));
        shown &= toDevice.map(QRegion(QRect(at, holder->size())));
        if (!holder->mask().isEmpty())
            shown &= toDevice.map(holder->mask().translated(at));
        if (holder == window)
            break;
    }
    return shown;
}

bool KeptFade::showOverBackdrop()
{
    if (!widget_ || !widget_->isVisible() || !widget_->updatesEnabled() || !isEnabled())
        return false;
    QWidget *window = widget_->window();
    const QImage *image = backingImage(window);
    QWindow *handle = window->windowHandle();
    if (!image || !handle || !handle->isExposed())
        return false;
    const qreal dpr = image->devicePixelRatio();
    const QRegion shown = shownOnWindow(dpr);
    const QRectF inWindowNow = boundingRect().translated(widget_->mapTo(window, QPoint(0, 0)));
    if (!beneath_.holds(*image, inWindowNow, shown))
        return false;
    const QRegion inWindow = QTransform::fromScale(1 / dpr, 1 / dpr).map(shown);
    if (!coveredAbove(widget_, inWindow.boundingRect()).isEmpty())
        return false;
    QImage *now = beginPaintOver(window, inWindow, beneath_.bits());
    if (!now)
        return false;
    mixOnto(*now, shown);
    QBackingStore *store = window->backingStore();
    store->endPaint();
    store->flush(inWindow, handle);
    ++shownOverBackdrop_;
    return true;
}

void KeptFade::sourceChanged(ChangeFlags flags)
{
    dropPicture();
    QGraphicsOpacityEffect::sourceChanged(flags);
}

} // namespace ink
