#pragma once

#include <QPixmap>
#include <QRect>
#include <QSize>

class QPainter;

namespace ink {

// What the typewriter stands on: the page colour with a soft shadow cast
// upward from under the machine. Drawn once per size and look, and handed out
// in pieces, so that the paper window can paint its part of it itself and
// repaint without the stage behind it.
class KRBackdrop
{
public:
    const QPixmap &whole(QSize stage, qreal dpr);
    // The part of the backdrop of a stage of `stage` size that lies under
    // `part`: the same picture again while neither the stage nor the part
    // has changed, so that a window handed it again can tell nothing changed.
    QPixmap piece(QSize stage, QRect part, qreal dpr);

    static void paint(QPainter &p, QSize stage);

private:
    QPixmap whole_;
    QPixmap piece_;
    QRect part_;
    QSize size_;
    qreal dpr_ = 0;
    QRgb bg_ = 0;
};

}  // namespace ink
