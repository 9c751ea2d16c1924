#pragma once

#include "companion/pet_look.h"

#include <QPixmap>
#include <QWidget>
#include <functional>
#include <optional>

namespace ink {

// A square that draws one companion frame by frame: the look comes from a
// function called once per frame, the frame from the clock and the switches.
class PetCanvas : public QWidget
{
    Q_OBJECT
public:
    using LookSource = std::function<PetLook()>;

    PetCanvas(int size, LookSource look, bool animated, QWidget *parent = nullptr);
    ~PetCanvas() override;

    void setLook(LookSource look);
    void setChomp(bool chomp);
    // The last petting, milliseconds since 1970.
    void setPurrAt(qint64 ms);
    // Turns the figure about its centre, clockwise in degrees.
    void setTilt(qreal degrees);
    qreal tilt() const { return tilt_; }
    // Animated, and the system does not ask for reduced motion.
    bool motion() const;
    PetFrame frame(qint64 nowMs) const;
    // Playing something quick (a trick, a purr, chewing) rather than idling.
    bool lively(qint64 nowMs) const;
    // The look of the next frame.
    PetLook look() const { return look_ ? look_() : PetLook(); }
    // The figures drawn from their paths so far: a repaint that shows the
    // frame already drawn copies its picture.
    int drawn() const { return drawn_; }
    // The picture of the frame on screen, drawn now if it is new: the canvas
    // paints this, and its shadow is made from it.
    QPixmap picture();

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void followClock();
    void drawFigure(QPainter &painter, const PetLook &look, const PetFrame &frame) const;

    LookSource look_;
    bool animated_;
    bool chomp_ = false;
    qint64 purrAt_;
    qreal tilt_ = 0;
    // The last drawing and what it showed: the window asks for the canvas
    // again between two of its frames (a page moving beneath it, an effect
    // over it, the frames of a faster companion beside it).
    struct Kept {
        QPixmap picture;
        PetLook look;
        PetFrame frame;
        std::optional<qreal> tilt; // none: nothing drawn yet
    };
    Kept kept_;
    int drawn_ = 0;
};

} // namespace ink
