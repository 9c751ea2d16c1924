#pragma once

#include <QImage>
#include <QRectF>

class QPainter;

namespace ink {

// The two black shadows under every surface that stands for paper: a tight
// contact shadow one pixel down and a soft drop six pixels down, both stronger
// in a dark look. Keeps the blurred image until the sheet's size or the look
// changes.
class PaperShadow
{
public:
    // How far the shadow reaches past the sheet's edges; a view leaves this
    // much room around the sheet it draws.
    static constexpr int reach = 16;

    void paint(QPainter &painter, const QRectF &sheet, qreal cornerRadius, bool dark);

private:
    QImage cache_;
    QSizeF size_;
    qreal radius_ = -1;
    bool dark_ = false;
};

} // namespace ink
