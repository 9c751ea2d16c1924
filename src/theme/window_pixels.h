#pragma once

#include <QImage>
#include <QRect>
#include <QRegion>

class QGraphicsEffect;
class QWidget;

namespace ink {

// The pixels of a window as its backing store holds them, for the effects
// that put a frame straight on the window over what they kept of it.

// The window's backing store, drawn into directly as an image; null where it
// is not one.
QImage *backingImage(const QWidget *window);

// Begins a paint of `region` straight into the window's backing store, for
// a frame drawn over pixels read from it at `bits`: the store's image, or
// null (the paint ended) where it hands over other pixels. Scaled for the
// screen, the store hands over a new image of the same pixels at each paint.
QImage *beginPaintOver(QWidget *window, const QRegion &region, const uchar *bits);

// Copies the rectangles of `region` (in `to`'s pixels) from `from`, whose
// first pixel stands at `fromAt` in `to`.
void copyRegion(const QImage &from, QPoint fromAt, QImage &to, const QRegion &region);

// The part of `area` of its window that the widgets shown over `widget` reach into.
QRegion coveredAbove(const QWidget *widget, const QRect &area);

// The graphics effect that the nearest widget holding `widget` within its
// window is drawn through (as the counter dock while it fades), or null: a
// frame put straight on the window would not show through it.
const QGraphicsEffect *effectDrawnThrough(const QWidget *widget);
inline bool drawnThroughEffect(const QWidget *widget) { return effectDrawnThrough(widget); }

} // namespace ink
