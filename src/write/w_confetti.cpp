/*
 * Scatters a fixed set of coloured pieces over a widget and lets them fall. The constructor draws
 * each piece's traits at random once; after that a piece's place follows from those traits and the
 * time since `start_` alone, with nothing moved from frame to frame. The timer, running only while
 * the widget is shown, does no more than ask for repaints.
 */
#include "write/w_confetti.h"

#include "platform/clock.h"
#include "platform/random_source.h"

#include <QPainter>
#include <cmath>

namespace ink {

namespace {

double between(double low, double high)
{
    // A unit of 0 gives `low`, and 0.25 between -60 and 60 gives -30.
    return low + RandomSource::unit() * (high - low);
}

} // namespace

WConfetti::WConfetti(const QDateTime &start, const QList<QColor> &colors, QWidget *parent)
    : QWidget(parent), start_(start)
{
    setObjectName(QStringLiteral("goalConfetti"));
    // Clicks go through to whatever lies beneath the falling pieces.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    pieces_.reserve(count);
    for (int i = 0; i < count; ++i) {
        Piece piece;
        piece.x = between(0, 1);
        piece.delay = between(0, 0.6);
        piece.speed = between(0.35, 0.75);
        piece.drift = between(-60, 60);
        piece.spin = between(-8, 8);
        // With no colours to choose from every piece is red, and the list is never indexed.
        piece.color = colors.isEmpty() ? QColor(Qt::red) : colors.at(int(RandomSource::below(colors.size())));
        piece.w = between(5, 9);
        piece.h = between(8, 14);
        pieces_.append(piece);
    }
    timer_.setInterval(frameMs);
    connect(&timer_, &QTimer::timeout, this, qOverload<>(&QWidget::update));
}

std::optional<WConfetti::Place> WConfetti::placeAt(const Piece &piece, double t, const QSizeF &size)
{
    const double e = t - piece.delay;
    // The piece's delay is not over yet, or `start_` still lies ahead: nothing to draw.
    if (e <= 0)
        return std::nullopt;
    // Pieces start 20 above the top and end 20 below the bottom, where even the largest, 9 by 14,
    // is out of sight at any angle. In a height of 600 at speed 0.5, y is 280 after one second,
    // and the piece is gone once e passes 640 / 300, about 2.13.
    const double y = size.height() * e * piece.speed - 20;
    if (y >= size.height() + 20)
        return std::nullopt;
    const double x = size.width() * piece.x + piece.drift * std::sin(3 * e + piece.spin);
    return Place{QPointF(x, y), e * piece.spin};
}

void WConfetti::paintAt(QPainter &painter, double seconds) const
{
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    for (const Piece &piece : pieces_) {
        const auto place = placeAt(piece, seconds, size());
        if (!place)
            continue;
        // Each piece turns about its own centre; without the restore its shift and turn would
        // carry over to the next.
        painter.save();
        painter.translate(place->centre);
        painter.rotate(qRadiansToDegrees(place->angle));
        painter.fillRect(QRectF(-piece.w / 2, -piece.h / 2, piece.w, piece.h), piece.color);
        painter.restore();
    }
}

void WConfetti::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // Time comes from the clock and not from counted frames, so late repaints make the fall
    // coarser but no slower.
    paintAt(painter, (Clock::nowMs() - start_.toMSecsSinceEpoch()) / 1000.0);
}

void WConfetti::showEvent(QShowEvent *event)
{
    timer_.start();
    QWidget::showEvent(event);
}

void WConfetti::hideEvent(QHideEvent *event)
{
    timer_.stop();
    QWidget::hideEvent(event);
}

} // namespace ink
