#pragma once

#include "editor/kr_text_view.h"

#include <QBackingStore>
#include <QHash>
#include <QImage>
#include <QRect>
#include <algorithm>
#include <cstdlib>

namespace ink::bench {

// The pixels of a region of a window's picture that stand out from its most
// common colour, the paper's. A page showing text has thousands; a blank page
// has at most the caret, a line of one or two pixels.
inline int inkPixels(const QImage &picture, const QRect &region)
{
    const QImage image = picture.convertToFormat(QImage::Format_RGB32);
    const QRect area = region.intersected(image.rect());
    QHash<QRgb, int> counts;
    for (int y = area.top(); y <= area.bottom(); y += 4) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = area.left(); x <= area.right(); x += 4)
            ++counts[line[x]];
    }
    QRgb paper = 0;
    int most = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > most) {
            most = it.value();
            paper = it.key();
        }
    }
    const int paperGray = qGray(paper);
    int ink = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = area.left(); x <= area.right(); ++x)
            ink += std::abs(qGray(line[x]) - paperGray) > 60 ? 1 : 0;
    }
    return ink;
}

// Enough ink for a few words: far more than any caret.
constexpr int someWords = 400;
// Enough for a few letters: still more than a caret.
constexpr int someLetters = 150;

// The ink of the part of `rect` (in `widget`'s coordinates) that shows, in
// the window's picture as it was last painted and flushed.
inline int inkIn(QWidget *window, QWidget *widget, const QRect &rect)
{
    QBackingStore *store = window->backingStore();
    // Before the window's first paint its store has no picture yet.
    const QPaintDevice *device = store ? store->paintDevice() : nullptr;
    if (!device || device->devType() != QInternal::Image || !widget->isVisible())
        return 0;
    const QImage &picture = *static_cast<const QImage *>(device);
    const qreal ratio = picture.devicePixelRatio();
    const QRect shown = widget->visibleRegion().boundingRect().intersected(rect);
    if (shown.isEmpty())
        return 0;
    const QRectF inWindow(widget->mapTo(window, shown.topLeft()), shown.size());
    const QRectF pixels(inWindow.topLeft() * ratio, inWindow.size() * ratio);
    return inkPixels(picture, pixels.toAlignedRect());
}

// The ink of the scene text on screen: the most any shown part of a text view holds.
inline int sceneInk(QWidget *window)
{
    int most = 0;
    for (KRTextView *view : window->findChildren<KRTextView *>())
        most = std::max(most, inkIn(window, view->viewport(), view->viewport()->rect()));
    return most;
}

} // namespace ink::bench
