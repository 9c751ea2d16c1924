#include "theme/window_pixels.h"

#include <QBackingStore>
#include <QGraphicsEffect>
#include <QWidget>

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

bool coveredAbove(const QWidget *widget, const QRect &area)
{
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
            QRectF reach = above->rect();
            if (const QGraphicsEffect *effect = above->graphicsEffect())
                reach = effect->boundingRectFor(reach);
            if (reach.translated(above->mapTo(window, QPoint(0, 0))).intersects(area))
                return true;
        }
    }
    return false;
}

bool drawnThroughEffect(const QWidget *widget)
{
    for (const QWidget *holder = widget->parentWidget(); holder; holder = holder->parentWidget()) {
        if (holder->graphicsEffect() && holder->graphicsEffect()->isEnabled())
            return true;
        if (holder->isWindow())
            break;
    }
    return false;
}

} // namespace ink
