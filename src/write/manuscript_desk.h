#pragma once

#include "theme/bundled_column.h"

#include <QImage>

namespace ink {

class Store;

// The manuscript's scroll content: paints the paper sheet with its two
// shadows behind the sheet's widget, except in focus mode.
//
// The sheet of a long scene is thousands of points tall and is repainted
// strip by strip under everything drawn over the page (the typing effects
// repaint what lies beneath them at every frame). Antialiased fills of the
// sheet and its shadow bands were handed to Qt's worker threads at each of
// those repaints; instead, the sheet's top and bottom edges and a block of
// its even middle are drawn once per width and look, and copied in.
class ManuscriptDesk : public TallColumn
{
public:
    ManuscriptDesk(Store &store, BundledColumn *&sheet);

    // The sheet with its shadows as drawn afresh, for `page` (a whole sheet
    // or a stretch of a long one).
    static void paintSheet(QPainter &painter, const QRectF &page, bool dark, const QColor &paper);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    // The kept pieces: `top` ends and `bottom` starts where the sheet's
    // sides run straight; `middle` is a block of those straight rows.
    struct Pieces {
        int width = 0;
        qreal ratio = 0;
        bool dark = false;
        QRgb paper = 0;
        QImage top;
        QImage middle;
        QImage bottom;
    };

    const Pieces &pieces(int width, qreal ratio, bool dark, const QColor &paper);

    Store &store_;
    BundledColumn *&sheet_;
    Pieces pieces_;
};

} // namespace ink
