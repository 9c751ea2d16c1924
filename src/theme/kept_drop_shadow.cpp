#include "theme/kept_drop_shadow.h"

#include "theme/kept_fade.h"
#include "theme/scr_paint.h"
#include "theme/window_pixels.h"

#include <QBackingStore>
#include <QPainter>
#include <QWidget>
#include <QWindow>
#include <algorithm>

// Qt's own blur, the one its drop shadow uses (exported by Qt Widgets).
Q_DECL_IMPORT void qt_blurImage(QPainter *painter, QImage &image, qreal radius, bool quality, bool alphaOnly,
                                int transposed = 0);

namespace ink {

namespace {

// Runs `paint` on `painter` clipped to each band of a few device rows of
// `area`: a picture of more rows is handed to Qt's painting threads, whose
// wake-up costs more than the copy.
void inBands(QPainter &painter, const QRect &area, const std::function<void()> &paint)
{
    ScrPaint::inRowBatches(area, painter.device()->devicePixelRatio(), [&](const QRect &band) {
        painter.save();
        painter.setClipRect(band, Qt::IntersectClip);
        paint();
        painter.restore();
    });
}

// Drops the entries shown longest ago until those left and one more of
// `adding` bytes fit in `budget`.
template<typename Entry, typename BytesOf>
void makeRoom(QList<Entry> &kept, qsizetype adding, qsizetype budget, BytesOf bytesOf)
{
    qsizetype bytes = adding;
    for (const Entry &entry : std::as_const(kept))
        bytes += bytesOf(entry);
    while (!kept.isEmpty() && bytes > budget)
        bytes -= bytesOf(kept.takeLast());
}

} // namespace

void KeptDropShadow::draw(QPainter *painter)
{
    if (blurRadius() <= 0 && offset().isNull()) {
        drawSource(painter);
        return;
    }
    if (picture_) {
        drawOverPicture(painter);
        return;
    }
    QPoint at;
    const QPixmap source = sourcePixmap(Qt::DeviceCoordinates, &at, PadToEffectiveBoundingRect);
    ++drawnOffScreen_;
    if (source.isNull())
        return;
    const QImage &shadow = shadowFor({0, source.toImage(), color(), blurRadius(), offset()}, [&] { return source; });
    const QTransform restore = painter->worldTransform();
    painter->setWorldTransform(QTransform());
    inBands(*painter, QRect(at, source.deviceIndependentSize().toSize()), [&] {
        painter->drawImage(QPointF(at), shadow);
        painter->drawPixmap(QPointF(at), source);
    });
    painter->setWorldTransform(restore);
}

void KeptDropShadow::drawOverPicture(QPainter *painter)
{
    const QPixmap shown = picture_();
    // The picture on the canvas the widget would be drawn on for the shadow:
    // as large as the shadow reaches, the widget's rectangle where it stands.
    const QRect area = this->area();
    if (backdropOf_)
        keepBackdrop(*painter, area);
    const QImage &shadow = shadowOfPicture(shown, area);
    inBands(*painter, area, [&] { painter->drawImage(area.topLeft(), shadow); });
    // The widget's own painter joins this one and adds the widget's place to
    // this painter's transform, which already holds it.
    painter->save();
    painter->setWorldTransform(QTransform());
    drawSource(painter);
    painter->restore();
}

const QImage &KeptDropShadow::shadowOfPicture(const QPixmap &shown, const QRect &area)
{
    return shadowFor({shown.cacheKey(), {}, color(), blurRadius(), offset()}, [&] {
        QPixmap canvas(area.size() * shown.devicePixelRatio());
        canvas.setDevicePixelRatio(shown.devicePixelRatio());
        canvas.fill(Qt::transparent);
        QPainter(&canvas).drawPixmap(-area.topLeft(), shown);
        return canvas;
    });
}

QRect KeptDropShadow::area() const
{
    return boundingRectFor(sourceBoundingRect(Qt::LogicalCoordinates)).toAlignedRect();
}

void KeptDropShadow::keepBackdrop(QPainter &painter, const QRect &area)
{
    // The frames kept hold the backdrop as it was: only a change drops them,
    // not a paint elsewhere (the dock's fade) or a new image of the window
    // showing the same pixels beneath (the window grown back to its size).
    bool changed = false;
    backdrop_.keep(painter, backdropOf_, area, frames_.isEmpty() ? nullptr : &changed);
    if (changed)
        frames_.clear();
    // Painted over again, the companion shows whatever it shows now.
    onWindow_ = false;
}

bool KeptDropShadow::showPicture(QPoint pictureAt)
{
    if (!backdropOf_ || !picture_ || !backdropOf_->isVisible() || !backdropOf_->updatesEnabled() || !isEnabled())
        return false;
    QWidget *window = backdropOf_->window();
    const QImage *kept = backingImage(window);
    QWindow *handle = window->windowHandle();
    if (!kept || !handle || !handle->isExposed())
        return false;
    const QRect area = this->area();
    const QPoint origin = backdropOf_->mapTo(window, QPoint(0, 0));
    const QRect inWindow = area.translated(origin);
    if (!coveredAbove(backdropOf_, inWindow).isEmpty())
        return false;
    if (const QGraphicsEffect *effect = effectDrawnThrough(backdropOf_)) {
        // A fade of a picture of the widget's holder drawn off screen shows
        // that picture whatever the widget shows now: repainted, the widget
        // had the page beneath it painted again for the frame shown already.
        const auto *fade = qobject_cast<const KeptFade *>(effect);
        return fade && fade->fadesKeptPicture();
    }
    if (!backdrop_.holdsWhole(*kept, inWindow)) {
        // The widget repainted whole, with its shadow, keeps all of it anew.
        backdropOf_->update();
        return true;
    }
    QImage *image = beginPaintOver(window, inWindow, backdrop_.bits());
    if (!image)
        return false;
    QBackingStore *store = window->backingStore();
    const QPixmap shown = picture_();
    const Look look{shown.cacheKey(), {}, color(), blurRadius(), offset()};
    ++shownOverBackdrop_;
    // The frame the window shows already (a pose held over two frames).
    if (onWindow_ && frames_.front().look == look && frames_.front().pictureAt == origin + pictureAt) {
        store->endPaint();
        return true;
    }
    const QImage &frame = frameFor(look, shown, origin + pictureAt, inWindow);
    copyRegion(frame, backdrop_.area().topLeft(), *image, backdrop_.area());
    onWindow_ = true;
    store->endPaint();
    store->flush(inWindow, handle);
    return true;
}

const QImage &KeptDropShadow::frameFor(const Look &look, const QPixmap &shown, QPoint pictureAt,
                                       const QRect &inWindow)
{
    const auto kept = std::find_if(frames_.begin(), frames_.end(), [&](const Frame &frame) {
        return frame.look == look && frame.pictureAt == pictureAt;
    });
    if (kept != frames_.end()) {
        std::rotate(frames_.begin(), kept, kept + 1);
        return frames_.front().pixels;
    }
    const qreal dpr = backdrop_.pixels().devicePixelRatio();
    QImage pixels = backdrop_.pixels().copy();
    pixels.setDevicePixelRatio(dpr);
    const QImage &shadow = shadowOfPicture(shown, area());
    QPainter painter(&pixels);
    // The frame's first pixel stands where the backdrop's does in the window.
    painter.translate(-QPointF(backdrop_.area().topLeft()) / dpr);
    painter.drawImage(inWindow.topLeft(), shadow);
    painter.drawPixmap(pictureAt, shown);
    painter.end();
    ++framesDrawn_;
    makeRoom(frames_, pixels.sizeInBytes(), keptBytes_, [](const Frame &frame) { return frame.pixels.sizeInBytes(); });
    frames_.prepend({look, pictureAt, std::move(pixels)});
    return frames_.front().pixels;
}

const QImage &KeptDropShadow::shadowFor(Look look, const std::function<QPixmap()> &source)
{
    const auto kept = std::find_if(kept_.begin(), kept_.end(), [&](const Kept &k) { return k.look == look; });
    if (kept != kept_.end()) {
        std::rotate(kept_.begin(), kept, kept + 1);
        return kept_.front().shadow;
    }
    QImage shadow = shadowOf(source());
    ++blurred_;
    makeRoom(kept_, shadow.sizeInBytes(), keptBytes_, [](const Kept &k) { return k.shadow.sizeInBytes(); });
    kept_.prepend({std::move(look), std::move(shadow)});
    return kept_.front().shadow;
}

QImage KeptDropShadow::shadowOf(const QPixmap &source) const
{
    QImage shape(source.size(), QImage::Format_ARGB32_Premultiplied);
    shape.setDevicePixelRatio(source.devicePixelRatio());
    shape.fill(0);
    QPainter shapePainter(&shape);
    shapePainter.setCompositionMode(QPainter::CompositionMode_Source);
    shapePainter.drawPixmap(offset(), source);
    shapePainter.end();

    // Blurred without a painter, Qt's blur leaves the half-size picture it
    // blurred a wide shadow at; it is drawn back up here as Qt would draw it.
    const QSize full = shape.size();
    qt_blurImage(nullptr, shape, blurRadius(), false, true);
    const qreal grow = shape.size() == full ? 1 : 2;

    QImage shadow(full, QImage::Format_ARGB32_Premultiplied);
    shadow.setDevicePixelRatio(source.devicePixelRatio());
    shadow.fill(0);
    QPainter painter(&shadow);
    const QRect area(QPoint(0, 0), shadow.deviceIndependentSize().toSize());
    inBands(painter, area, [&] {
        painter.scale(grow, grow);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(QRect(QPoint(0, 0), shape.deviceIndependentSize().toSize()), shape);
    });
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    inBands(painter, area, [&] { painter.fillRect(area, color()); });
    return shadow;
}

} // namespace ink
