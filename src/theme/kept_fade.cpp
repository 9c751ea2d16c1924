#include "theme/kept_fade.h"

#include "theme/window_pixels.h"

#include <QBackingStore>
#include <QPaintEngine>
#include <QPainter>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <cstring>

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
    kept_ = {};
    backdrop_ = {};
    // Frames put on the window straight left Qt's own opacity behind.
    setOpacity(shown_);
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

void KeptFade::draw(QPainter *painter)
{
    if (!keeping_ || shown_ >= 1) {
        if (opacity() < 1)
            ++drawnOffScreen_;
        QGraphicsOpacityEffect::draw(painter);
        return;
    }
    if (kept_.isNull()) {
        kept_ = sourcePixmap(Qt::DeviceCoordinates, &keptAt_, PadToEffectiveBoundingRect);
        ++drawnOffScreen_;
    }
    keepBackdrop(*painter);
    painter->save();
    painter->setWorldTransform(QTransform());
    painter->setOpacity(painter->opacity() * shown_);
    painter->drawPixmap(keptAt_, kept_);
    painter->restore();
}

void KeptFade::keepBackdrop(QPainter &painter)
{
    QImage *window = widget_ ? backingImage(widget_->window()) : nullptr;
    // Drawn elsewhere (a grab, another effect's picture), what the window
    // holds beneath the widget is not known from this paint.
    if (!window || painter.device() != window || painter.deviceTransform().type() > QTransform::TxScale) {
        backdrop_ = {};
        return;
    }
    const QRect onDevice = QRect(keptAt_, kept_.size()) & window->rect();
    if (backdrop_.bits != window->constBits() || backdrop_.area != onDevice
        || backdrop_.pixels.format() != window->format())
        backdrop_ = {window->constBits(), onDevice, QImage(onDevice.size(), window->format()), {}};
    const QRegion painted = painter.paintEngine()->systemClip() & onDevice;
    const int pixelBytes = window->depth() / 8;
    for (const QRect &rect : painted) {
        for (int y = rect.top(); y <= rect.bottom(); ++y)
            std::memcpy(backdrop_.pixels.scanLine(y - onDevice.top()) + (rect.left() - onDevice.left()) * pixelBytes,
                        window->constScanLine(y) + rect.left() * pixelBytes, size_t(rect.width()) * pixelBytes);
    }
    backdrop_.known += painted;
}

QRegion KeptFade::shownOnWindow(const QRect &onDevice, qreal dpr) const
{
    QRegion shown(onDevice);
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
    if (kept_.isNull() || !widget_ || !widget_->isVisible() || !widget_->updatesEnabled() || !isEnabled())
        return false;
    QWidget *window = widget_->window();
    const QImage *image = backingImage(window);
    QWindow *handle = window->windowHandle();
    if (!image || !handle || !handle->isExposed() || image->constBits() != backdrop_.bits
        || backdrop_.area != (QRect(keptAt_, kept_.size()) & image->rect()))
        return false;
    const qreal dpr = image->devicePixelRatio();
    const QRegion shown = shownOnWindow(backdrop_.area, dpr);
    if (!(shown - backdrop_.known).isEmpty())
        return false;
    const QRegion inWindow = QTransform::fromScale(1 / dpr, 1 / dpr).map(shown);
    if (coveredAbove(widget_, inWindow.boundingRect()))
        return false;
    QImage frame = backdrop_.pixels.copy();
    {
        QPainter painter(&frame);
        painter.setOpacity(shown_);
        painter.drawPixmap(QRect(keptAt_ - backdrop_.area.topLeft(), kept_.size()), kept_, kept_.rect());
    }
    QImage *now = beginPaintOver(window, inWindow, backdrop_.bits);
    if (!now)
        return false;
    const int pixelBytes = now->depth() / 8;
    for (const QRect &rect : shown) {
        for (int y = rect.top(); y <= rect.bottom(); ++y)
            std::memcpy(now->scanLine(y) + rect.left() * pixelBytes,
                        frame.constScanLine(y - backdrop_.area.top()) + (rect.left() - backdrop_.area.left()) * pixelBytes,
                        size_t(rect.width()) * pixelBytes);
    }
    QBackingStore *store = window->backingStore();
    store->endPaint();
    store->flush(inWindow, handle);
    ++shownOverBackdrop_;
    return true;
}

void KeptFade::sourceChanged(ChangeFlags flags)
{
    kept_ = {};
    QGraphicsOpacityEffect::sourceChanged(flags);
}

} // namespace ink
