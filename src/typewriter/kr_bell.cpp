/*
 * Turns changes of a counter into two timed tracks, one for the swing and one for the gold, and
 * draws the bell as they stand at the time given. The caller passes the time in and asks moving()
 * whether more frames are needed.
 */
#include "typewriter/kr_bell.h"

#include <QPainter>

#include "platform/symbol_icon.h"

namespace ink {

namespace {
const QColor bellGold(0xff, 0xd8, 0x4a);
}

void KRBell::setRing(int ring, double now)
{
    if (rung_ && ring == ring_)
        return;
    // A first call with 5 only stores it; a later 6 rings.
    const bool first = !rung_;
    rung_ = true;
    ring_ = ring;
    if (first)
        return;  // the counter as found is no ring
    using K = KRKeyframe::Kind;
    // The times add up to 0.07 + 3 * 0.14 + 0.21 = 0.7 s, and the last key brings the bell back
    // upright.
    angle_.play({{K::cubic, 18, 0.07}, {K::cubic, -18, 0.14}, {K::cubic, 18, 0.14}, {K::cubic, -18, 0.14},
                 {K::cubic, 0, 0.21}},
                now);
    // The second key takes no time; it leaves the value at 0 once the gold is over.
    gold_.play({{K::hold, 1, 0.35}, {K::hold, 0, 0}}, now);
}

KRBellPose KRBell::pose(double now) const
{
    return {angle_.value(now), gold_.value(now)};
}

bool KRBell::moving(double now) const
{
    return angle_.moving(now) || gold_.moving(now);
}

QColor KRBell::colorAt(double now, const QColor &rest) const
{
    return pose(now).gold > 0.5 ? bellGold : rest;
}

void KRBell::paint(QPainter &p, QPointF centre, const QColor &rest, double now)
{
    const KRBellPose at = pose(now);
    p.save();
    p.setOpacity(p.opacity() * 0.8);
    p.translate(centre);
    p.rotate(at.angle);
    const double glyph = SymbolIcon::sideForFontSize(19);
    const QColor color = colorAt(now, rest);
    const qreal dpr = p.device() ? p.device()->devicePixelRatioF() * 2 : 2;  // sharp under the tilt
    // The angle is not part of the test: the picture is kept upright and turned by the painter, so
    // a swing makes no new one.
    if (picture_.isNull() || pictured_ != color || picture_.devicePixelRatio() != dpr) {
        picture_ = SymbolIcon::pixmap(QStringLiteral("bell"), glyph, color, dpr, QFont::Medium);
        pictured_ = color;
    }
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawPixmap(QPointF(-glyph / 2, -glyph / 2), picture_);
    p.restore();
}

}  // namespace ink
