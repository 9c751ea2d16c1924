#pragma once

class QBrush;
class QPainter;
class QPainterPath;
class QPen;

namespace ink {

// Fills and strokes (of a plain colour) that give the same picture as
// QPainter::fillPath and strokePath (within rounding and a tenth of a pixel of
// curve flattening), but keep a large shape on this thread. Qt's raster engine
// hands a fill of more than about a hundred spans (an antialiased shape a few
// dozen pixels tall) to its worker threads, whose wake-up costs many times the
// fill; such a shape is flattened once and filled a few device rows at a time
// through a small scratch band that is then copied in.
void fillBanded(QPainter &painter, const QPainterPath &path, const QBrush &brush);
// The same picture as fillBanded, with each band of rows cut out of the shape
// and filled straight into the painter's device instead of through the
// scratch band (no clearing and copying of pixels the shape does not cover);
// the opacity is applied once instead of twice, so shades may differ from
// fillBanded's by a rounding step.
void fillBandedInPlace(QPainter &painter, const QPainterPath &path, const QBrush &brush);
void strokeBanded(QPainter &painter, const QPainterPath &path, const QPen &pen);
// The same picture as strokeBanded for a long, thin stroke (a stem, a vine):
// its outline is filled in place, band by band as fillBandedInPlace does, so
// no band is cleared and copied and each fill maps only its own band's
// points; a gently turning polyline with round caps and joins (a stem) gets
// its outline built directly, the stroker's own shape without its cost.
void strokeInPieces(QPainter &painter, const QPainterPath &path, const QPen &pen);

} // namespace ink
