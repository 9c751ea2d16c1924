/*
 * Copies the pixels a window's backing image holds under an area, and answers later whether that
 * copy still stands for the window. The copy, its area, the image it came from and the region read
 * so far are updated together.
 */
#include "theme/kept_backdrop.h"

#include "theme/window_pixels.h"

#include <QPaintEngine>
#include <QPainter>
#include <QWidget>
#include <cstring>

namespace ink {

bool KeptBackdrop::keep(QPainter &painter, const QWidget *widget, const QRectF &area, bool *changed)
{
    QImage *window = backingImage(widget->window());
    const QTransform &toDevice = painter.deviceTransform();
    // Rotated or sheared, the area would not map to an upright rectangle of pixels, and rows could
    // not be copied straight.
    if (!window || painter.paintEngine()->paintDevice() != window || toDevice.type() > QTransform::TxScale) {
        forgetWindow();
        return false;
    }
    // A shadow may reach past the window's edge.
    const QRect onDevice = toDevice.mapRect(area).toAlignedRect() & window->rect();
    const bool moved = area_ != onDevice || pixels_.format() != window->format()
                       || pixels_.devicePixelRatio() != window->devicePixelRatio();
    if (moved) {
        area_ = onDevice;
        pixels_ = QImage(onDevice.size(), window->format());
        pixels_.setDevicePixelRatio(window->devicePixelRatio());
    }
    if (moved || bits_ != window->constBits()) {
        // A new image of the window (it was resized, or painted elsewhere
        // since) is read anew; where the area stays, what it shows again is
        // told apart from what was kept by its pixels.
        bits_ = window->constBits();
        known_ = {};
    }
    bool differs = moved;
    // Only what this paint covers is read; the known region grows paint by paint until the whole
    // area is held.
    const QRegion painted = painter.paintEngine()->systemClip() & onDevice;
    const int pixelBytes = window->depth() / 8;
    for (const QRect &rect : painted) {
        for (int y = rect.top(); y <= rect.bottom(); ++y) {
            // With the area at x 10, a rectangle from x 14 and 4 bytes a pixel, the copy starts 16
            // bytes into its row and the window 56.
            uchar *kept = pixels_.scanLine(y - onDevice.top()) + (rect.left() - onDevice.left()) * pixelBytes;
            const uchar *now = window->constScanLine(y) + rect.left() * pixelBytes;
            const size_t bytes = size_t(rect.width()) * pixelBytes;
            // One difference settles the answer, so later rows are copied without comparing.
            if (changed && !differs)
                differs = std::memcmp(kept, now, bytes) != 0;
            std::memcpy(kept, now, bytes);
        }
    }
    known_ += painted;
    if (changed)
        *changed = differs;
    return true;
}

void KeptBackdrop::forgetWindow()
{
    bits_ = nullptr;
    known_ = {};
}

bool KeptBackdrop::holds(const QImage &window, const QRectF &inWindow, const QRegion &part) const
{
    // Rounded outwards and clipped as in `keep`, or equal areas would not match: at a ratio of
    // 1.5, 10 to 21 becomes 15 to 32.
    const qreal dpr = window.devicePixelRatio();
    return window.constBits() == bits_
           && (QTransform::fromScale(dpr, dpr).mapRect(inWindow).toAlignedRect() & window.rect()) == area_
           && (part - known_).isEmpty();
}

} // namespace ink
