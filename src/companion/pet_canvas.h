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
    // Shows each new frame of the clock without a repaint where `present`
    // can (it returns false where it cannot): the figure put straight on the
    // window over what it stands on, which Qt would paint again first.
    using Present = std::function<bool()>;
    void setPresent(Present present) { present_ = std::move(present); }
    // Turns the figure about its centre, clockwise in degrees.
    void setTilt(qreal degrees);
    qreal tilt() const { return tilt_; }
    // Animated, and the system does not ask for reduced motion.
    bool motion() const;
    PetFrame frame(qint64 nowMs) const;
    // Playing something quick (a trick, a purr, chewing) rather than idling.
    bool lively(qint64 nowMs) const;
    // The ticks of the frame clock's idle rate from the frame on screen to
    // the next idle frame.
    int idleTicks() const;
    // The look of the next frame.
    PetLook look() const { return look_ ? look_() : PetLook(); }
    // The bytes of pictures a canvas keeps: at the writing page's size, every
    // pose of a breath with its blinks, or of an egg's breath with its wobbles;
    // at twice the pixels, or on the celebration's large figure, a breath's.
    static constexpr qsizetype keptBytes = 4 << 20;

    // The figures drawn from their paths so far: a repaint that shows the
    // frame already drawn, or an idle pose drawn before, copies its picture.
    int drawn() const { return drawn_; }
    // The picture of the frame on screen, drawn now if it is new: the canvas
    // paints this, and its shadow is made from it.
    QPixmap picture();

signals:
    // A new frame of the clock is shown, repainted or put straight on the window.
    void frameShown();

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    // What every picture kept shows alike: the look as drawn, which stays
    // the same while words feed the companion.
    struct Shown {
        PetLook look;
        qreal tilt = 0;
        QSize pixels;
        qreal dpr = 1;
        bool operator==(const Shown &) const = default;
    };
    // A picture kept, with the idle pose it shows, or the frame drawn afresh.
    struct Kept {
        QPixmap picture;
        std::optional<PetPose> pose;
        PetFrame frame;
    };

    void followClock();
    void showFrame();
    // A picture of `look` for `frame`, on the pixmap of the picture least
    // recently shown once as many as are kept have been drawn.
    QPixmap draw(const Shown &shown, const PetLook &look, const PetFrame &frame, const std::optional<PetPose> &pose);
    void drawFigure(QPainter &painter, const PetLook &look, const PetFrame &frame) const;

    LookSource look_;
    Present present_;
    bool animated_;
    bool chomp_ = false;
    qint64 purrAt_;
    qreal tilt_ = 0;
    // The pictures drawn and what they show, the last shown first: the window
    // asks for the canvas again between two of its frames (a page moving
    // beneath it, an effect over it, the frames of a faster companion beside
    // it), and a companion at rest comes back to the poses of its last breath.
    // A frame of quick motion has one picture, drawn afresh for each frame.
    std::optional<Shown> shown_;
    QList<Kept> kept_;
    int drawn_ = 0;
};

} // namespace ink
