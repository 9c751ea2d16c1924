#pragma once

#include <QImage>
#include <QRect>
#include <QRegion>

class QPainter;
class QWidget;

namespace ink {

// What a window showed beneath a layer when Qt last painted there, read from
// its backing store, in its pixels, as the layer paints and before it draws:
// a new frame of the layer can then be put straight on the window over it,
// without Qt painting everything beneath again.
class KeptBackdrop
{
public:
    // Reads what the window of `widget` holds where `painter` paints now
    // within `area` (in the painter's coordinates). Painting elsewhere (a
    // grab, an effect's picture), what the window holds beneath is not known
    // from this paint: none of it counts as held, and false; the pixels last
    // read stay, for the next read to be told apart from. `changed`, where
    // asked, tells whether what is kept now differs from what was (another
    // area, or other pixels), however many paints or new images of the
    // window came between.
    bool keep(QPainter &painter, const QWidget *widget, const QRectF &area, bool *changed = nullptr);
    void clear() { *this = {}; }
    // Whether `inWindow` (in the window's coordinates) is all of the area
    // kept of `window` as it holds its pixels now, and `part` of it (in the
    // window's pixels) known.
    bool holds(const QImage &window, const QRectF &inWindow, const QRegion &part) const;
    // The same, with all of the area known.
    bool holdsWhole(const QImage &window, const QRect &inWindow) const { return holds(window, inWindow, area_); }
    // The backing store's pixels it was read from.
    const uchar *bits() const { return bits_; }
    // In the window's pixels.
    const QRect &area() const { return area_; }
    // At the window's device pixel ratio.
    const QImage &pixels() const { return pixels_; }

private:
    void forgetWindow();

    const uchar *bits_ = nullptr;
    QRect area_;
    QImage pixels_;
    QRegion known_; // the pixels read since the area was last set
};

} // namespace ink
