#pragma once

#include <QColor>
#include <QDateTime>
#include <QList>
#include <QTimer>
#include <QWidget>
#include <optional>

namespace ink {

// The goal confetti: 160 small rectangles that fall over the writing page
// from the moment a goal was reached. Every frame is a function of the time
// since `start`; the pieces are drawn at random once, from RandomSource, when
// the confetti is made. It never takes clicks and never ends by itself: its
// host removes it.
class WConfetti : public QWidget
{
    Q_OBJECT
public:
    struct Piece {
        double x;     // fraction of the width the piece swings about
        double delay; // seconds after start
        double speed; // fractions of the height per second
        double drift; // half the sideways swing, in pixels
        double spin;  // radians per second; also the phase of the swing
        QColor color;
        double w, h;
    };
    // Where a piece stands: its centre and its turn in radians.
    struct Place {
        QPointF centre;
        double angle;
    };
    static constexpr int count = 160;
    static constexpr int frameMs = 16;

    WConfetti(const QDateTime &start, const QList<QColor> &colors, QWidget *parent = nullptr);

    const QList<Piece> &pieces() const { return pieces_; }
    // The piece `seconds` after start on a canvas of `size`; nothing before
    // its delay and once it has fallen out.
    static std::optional<Place> placeAt(const Piece &piece, double seconds, const QSizeF &size);
    void paintAt(QPainter &painter, double seconds) const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    QDateTime start_;
    QList<Piece> pieces_;
    QTimer timer_;
};

} // namespace ink
