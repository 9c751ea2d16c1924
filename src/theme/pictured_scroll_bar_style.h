#pragma once

#include <QImage>
#include <QProxyStyle>

class QScrollBar;

namespace ink {

// Draws a scroll bar as the application's style does, once per look, and
// shows that picture again until the bar's size, position, state or palette
// changes. The style fills its tall groove and slider with gradients, line by
// line, handing each repaint of a page's full-height bar to a pool of
// threads; a page repainted at each keystroke or resize paid that every time.
class PicturedScrollBarStyle : public QProxyStyle
{
public:
    static void install(QScrollBar *bar);

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex *option, QPainter *painter,
                            const QWidget *widget) const override;

private:
    // Everything of the drawn bar that changes its picture.
    struct Look {
        QSize size;
        qreal pixelRatio = 1;
        qint64 palette = 0;
        State state;
        SubControls subControls;
        SubControls activeSubControls;
        Qt::LayoutDirection direction = Qt::LeftToRight;
        Qt::Orientation orientation = Qt::Vertical;
        int minimum = 0;
        int maximum = 0;
        int sliderPosition = 0;
        int singleStep = 0;
        int pageStep = 0;
        bool upsideDown = false;
        bool operator==(const Look &) const = default;
    };

    mutable Look look_;
    mutable QImage picture_;
};

} // namespace ink
