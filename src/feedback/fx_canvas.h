#pragma once

#include <QBitArray>
#include <QBrush>
#include <QPainterPath>
#include <QPen>
#include <QRegion>
#include <QSize>
#include <functional>
#include <initializer_list>

#include "feedback/fx_stills.h"

class QPainter;

namespace ink {

// The painter the effects draw with, which also notes where they drew, in
// cells of a coarse grid, so that a frame repaints only those parts of the
// page rather than all of it.
class FXCanvas
{
public:
    static constexpr int cell = 40;

    // Without `stills`, the shapes meant to be kept are drawn afresh each time.
    FXCanvas(QPainter &painter, QSize area, FXStills *stills = nullptr);

    QPainter &painter() { return painter_; }
    void setOpacity(double opacity);
    void fill(const QPainterPath &path, const QBrush &brush);
    void stroke(const QPainterPath &path, const QPen &pen);
    // The same for a long, thin stroke (a stem): cheaper where it runs down
    // many rows, as its outline is filled in pieces straight onto the frame.
    void strokeThin(const QPainterPath &path, const QPen &pen);
    void fillEllipse(const QRectF &rect, const QBrush &brush);
    // `fill` with a large shape cut into bands and filled straight into the
    // frame: cheaper for shapes that cover little of their bands, such as a
    // ring or a thin arc drawn as an outline; shades within a rounding step.
    void fillInPlace(const QPainterPath &path, const QBrush &brush);
    // A sparkle (see fx_sparkle.h): a tall thin diamond crossed by a level bar.
    void fillSparkle(QPointF centre, double size, const QColor &colour);
    // The same for shapes that look the same from frame to frame: drawn once,
    // then copied from the stills, at the painter's opacity. Kept through
    // `keepSweeps` sweeps unasked for: a shape shown again every few seconds
    // (a bulb lit by a key) is not drawn anew each time.
    void fillStill(const QPainterPath &path, const QBrush &brush, int keepSweeps = 1);
    void strokeStill(const QPainterPath &path, const QPen &pen);
    // A group of pieces that looks the same from frame to frame (a lit bulb:
    // cap, glow, body and highlight): `paint` draws them within `local`, each
    // at its own opacity, and `look` names them (it must tell apart everything
    // `paint` draws). Kept as one image, the pieces composited once, and
    // copied at the painter's opacity: the same as drawing them one by one.
    void paintStill(const FXStills::Key &look, const QRectF &local, const std::function<void(QPainter &)> &paint,
                    int keepSweeps = 1);
    // The name of a kept look: a word, and the numbers that tell its kinds
    // apart (a size, a place, a colour's rgba).
    static FXStills::Key look(const char *word, std::initializer_list<double> numbers);
    // A small look drawn at many places each frame (a snowflake): `paint`
    // draws it around its own origin, within `local`, and `look` names it (it
    // must tell apart everything `paint` draws). Kept once per device scale,
    // opacity and quarter-pixel offset, with the opacity drawn in, and copied
    // in at `at`, so it lands within an eighth of a pixel. A look of one layer
    // (nothing in it drawn over another part of it) shown at many opacities,
    // like a halo glowing as the typing quickens, is kept once, `fading`:
    // drawn at full and copied in at the painter's opacity.
    void stamp(const FXStills::Key &look, const QRectF &local, QPointF at, const std::function<void(QPainter &)> &paint,
               bool fading = false);

    // The cells drawn into since the canvas was made.
    QRegion drawn() const;

private:
    void mark(const QRectF &local, double pad);
    void markStroke(const QPainterPath &path, const QPen &pen);
    void still(FXStills &stills, const QRectF &local, double pad, FXStills::Key key,
               const std::function<void(QPainter &)> &paint, int keepSweeps = 1);

    QPainter &painter_;
    QSize area_;
    FXStills *stills_;
    int columns_;
    int rows_;
    QBitArray cells_;
};

}  // namespace ink
