#pragma once

#include <QImage>
#include <QRectF>

class QPainter;

namespace ink {

// The two black shadows under every surface that stands for paper: a tight
// contact shadow one pixel down and a soft drop six pixels down, both stronger
// in a dark look. The blur is made once per corner radius and look, on a small
// sheet, and stretched by its even middle to any sheet: a board of hundreds of
// cards never blurs again when its width changes. The stretched pieces of
// each sheet size are kept as one picture, laid with one plain copy wherever
// the sheet sits on whole pixels. The sheet is painted over the shadow,
// opaque: what lies under its middle is left out.
class PaperShadow
{
public:
    // How far the shadow reaches past the sheet's edges; a view leaves this
    // much room around the sheet it draws.
    static constexpr int reach = 16;

    static void paint(QPainter &painter, const QRectF &sheet, qreal cornerRadius, bool dark);

    // The shadow of a sheet of this size, blurred as it is (what the
    // stretched one stands for).
    static QImage render(const QSizeF &sheet, qreal cornerRadius, bool dark);
    // Where render() puts the sheet's top-left corner.
    static constexpr int canvasMargin = 22;
};

} // namespace ink
