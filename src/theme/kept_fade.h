#pragma once

#include <QGraphicsOpacityEffect>
#include <QPixmap>

namespace ink {

// An opacity effect that, while it keeps, draws the widget off screen once
// and fades that picture: each frame of a fade drawn off screen anew has Qt
// walk every widget of the window first, which on a page of many scenes costs
// more than the fade. What the widget shows meanwhile (a companion's breath)
// waits for the fade's end; a new place or size, or `dropPicture`, draws it
// again.
class KeptFade : public QGraphicsOpacityEffect
{
    Q_OBJECT
public:
    using QGraphicsOpacityEffect::QGraphicsOpacityEffect;

    void setKeeping(bool keeping);
    void dropPicture() { kept_ = {}; }
    // The times the widget was drawn off screen for the fade.
    int drawnOffScreen() const { return drawnOffScreen_; }

protected:
    void draw(QPainter *painter) override;
    void sourceChanged(ChangeFlags flags) override;

private:
    bool keeping_ = false;
    QPixmap kept_;
    QPoint keptAt_;
    int drawnOffScreen_ = 0;
};

} // namespace ink
