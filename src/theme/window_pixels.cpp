#include "theme/window_pixels.h"

#include <QBackingStore>
#include <QGraphicsEffect>
#include <QWidget>
#include <cstring>

namespace ink {

QImage *backingImage(const QWidget *window)
{
    QBackingStore *store = window->backingStore();
    QPaintDevice *device = store ? store->paintDevice() : nullptr;
    return device && device->devType() == QInternal::Image ? static_cast<QImage *>(device) : nullptr;
}

QImage *beginPaintOver(QWidget *window, const QRegion &region, const uchar *bits)
{
    QBackingStore *store = window->backingStore();
    store->beginPaint(region);
    QImage *image = backingImage(window);
    if (image && image->constBits() == bits)
        return image;
    store->endPaint();
    return nullptr;
}

void copyRegion(const QImage &from, QPoint fromAt, QImage &to, const QRegion &region)
{
    const int pixelBytes = to.depth() / 8;
    // The rows reached from the image's first: each scanLine() of a window's
    // image would ask it to detach.
    uchar *const bits = to.bits();
    const qsizetype stride = to.bytesPerLine();
    for (const QRect &rect : region) {
        for (int y = rect.top(); y <= rect.bottom(); ++y)
            std::memcpy(bits + y * stride + rect.left() * pixelBytes,
                        from.constScanLine(y - fromAt.y()) + (rect.left() - fromAt.x()) * pixelBytes,
                        size_t(rect.width()) * pixelBytes);
    }
}

QRegion coveredAbove(const QWidget *widget, const QRect &area)
{
    QRegion covered;
    const QWidget *window = widget->window();
    for (const QWidget *w = widget; w != window; w = w->parentWidget()) {
        const QObjectList &siblings = w->parentWidget()->children();
        for (qsizetype i = siblings.indexOf(w) + 1; i < siblings.size(); ++i) {
            // Asked at each frame a companion puts on the window, over a
            // window's worth of children: the flag is cheaper than a cast.
            if (!siblings.at(i)->isWidgetType())
                continue;
            const auto *above = static_cast<const QWidget *>(siblings.at(i));
            if (above->isWindow() || !above->isVisible())
                continue;
            // A widget with a mask (the counter dock's, around its cards)
            // paints within the mask alone.
            QRegion reach = above->mask().isEmpty() ? QRegion(above->rect()) : above->mask();
            if (const QGraphicsEffect *effect = above->graphicsEffect())
                reach = effect->boundingRectFor(above->rect()).toAlignedRect();
            covered += reach.translated(above->mapTo(window, QPoint(0, 0))) & area;
        }
    }
    return covered;
}

const QGraphicsEffect *effectDrawnThrough(const QWidget *widget)
{
    for (const QWidget *holder = widget->parentWidget(); holder; holder = holder->parentWidget()) {
        if (holder->graphicsEffect() && holder->graphicsEffect()->isEnabled())
            return holder->graphicsEffect();
        if (holder->isWindow())
            break;
    }
    return nullptr;
}

} // namespace ink
