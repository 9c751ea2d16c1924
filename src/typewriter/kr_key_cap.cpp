/*
 * Draws one key cap in layers from back to front, centred on the origin so that the caller places
 * it by the painter's transform alone. The layers share one outline function, called with a larger
 * box for the rim, its shadow and the lip. bounds works out the room the layers need, so anything
 * painted further out has to be allowed for there too.
 */
#include "typewriter/kr_key_cap.h"

#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>

#include "theme/color_from_hex.h"
#include "theme/font_family.h"
#include "typewriter/kr_body_shape.h"

namespace ink {

namespace {
QRectF centred(QSizeF box)
{
    return {-box.width() / 2, -box.height() / 2, box.width(), box.height()};
}

// The face a little brighter while the cap is down.
QColor lit(const QColor &color, bool down)
{
    if (!down)
        return color;
    // Capped at 1, as 0.95 would otherwise become 1.07; alpha stays as it is.
    return QColor::fromRgbF(std::min(1.0f, color.redF() + 0.12f), std::min(1.0f, color.greenF() + 0.12f),
                            std::min(1.0f, color.blueF() + 0.12f), color.alphaF());
}
}  // namespace

// The order of the tests matters: space comes before wide, and both before the square and electric
// corners. A style with no case of its own gets an ellipse.
QPainterPath KRKeyCap::shape(const KRCap &cap, const QString &style, double size, QSizeF box)
{
    const QRectF r = centred(box);
    const bool roundCaps = style == QLatin1String("glass") || style == QLatin1String("round");
    QPainterPath path;
    if (cap.space) {
        const double radius = roundCaps ? r.height() / 2 : 10;
        return unevenRoundedRect(r, std::min(radius, r.height() / 2), std::min(radius, r.height() / 2));
    }
    if (cap.wide) {
        const double radius = std::min(0.5 * size, r.height() / 2);
        return unevenRoundedRect(r, radius, radius);
    }
    if (style == QLatin1String("square"))
        return unevenRoundedRect(r, 0.24 * size, 0.24 * size);
    if (style == QLatin1String("electric"))
        return unevenRoundedRect(r, 0.18 * size, 0.18 * size);
    path.addEllipse(r);
    return path;
}

// Being down outweighs longStem. At size 50 the stem is 8 long when down, otherwise 31 with
// longStem and 21 without.
double KRKeyCap::stemLength() const
{
    if (down)
        return 0.16 * size;
    return longStem ? 0.62 * size : 0.42 * size;
}

QRectF KRKeyCap::bounds() const
{
    const QSizeF box = cap.rect.size();
    const KRCapStyle s = KRCapStyle::of(style);
    // The widest layer grows the box by 2 * rim + 4, which is rim + 2 on each side; one more is
    // left for the smoothed edge.
    const double around = s.rim + 3;
    double below = std::max(s.depthUp * size, 2.0) + around;
    // The stem starts half a size below the centre and is at most 0.62 of the size long. Taking
    // off half the box measures it from the frame's lower edge: at size 50 with a box 50 high that
    // is 25 + 31 - 25 + 1 = 32.
    if (stem)
        below = std::max(below, 0.5 * size + 0.62 * size - box.height() / 2 + 1);
    return centred(box).adjusted(-around, -around, around, below);
}

void KRKeyCap::paint(QPainter &p) const
{
    const QSizeF box = cap.rect.size();
    const KRCapStyle s = KRCapStyle::of(style);
    const QPainterPath outline = shape(cap, style, size, box);
    // The growth is for the whole width and height, so each side moves out by half of it.
    const auto scaled = [&](double grow) {
        return shape(cap, style, size, QSizeF(box.width() + grow, box.height() + grow));
    };
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);

    // Painted first, so that the cap covers the stem where they overlap.
    if (stem) {
        const double length = stemLength();
        QLinearGradient steel(-1.5, 0, 1.5, 0);
        steel.setStops({{0, QColor(0x5d, 0x61, 0x68)}, {0.5, QColor(0xd9, 0xdc, 0xe0)}, {1, QColor(0x5d, 0x61, 0x68)}});
        p.fillRect(QRectF(-1.5, 0.5 * size, 3, length), steel);
    }
    p.fillPath(outline.translated(0, s.depth(down, size)), QColor(0, 0, 0, 115));
    if (s.rim > 0) {
        p.fillPath(scaled(2 * s.rim + 4), QColor(0, 0, 0, 89));
        p.fillPath(scaled(2 * s.rim), colorFromHex(colors.rim));
    } else {
        p.strokePath(scaled(1), QPen(QColor(0, 0, 0, 64), 1));
    }

    const QRectF face = centred(box);
    const QColor top = lit(colorFromHex(colors.top), down), bottom = lit(colorFromHex(colors.face), down);
    const bool roundCaps = style == QLatin1String("glass") || style == QLatin1String("round");
    // This space bar has chrome colours of its own and ignores the top and face colours.
    if (cap.space && roundCaps) {
        QLinearGradient chrome(face.topLeft(), face.bottomLeft());
        chrome.setStops({{0, lit(QColor(0xf4, 0xf5, 0xf7), down)}, {1, lit(QColor(0x97, 0x9d, 0xa6), down)}});
        p.fillPath(outline, chrome);
    } else if (s.radial) {
        QRadialGradient glow(QPointF(face.center().x(), face.top() + 0.3 * face.height()),
                             0.72 * std::max(box.width(), box.height()));
        glow.setStops({{0, top}, {1, bottom}});
        p.fillPath(outline, glow);
    } else {
        QLinearGradient fill(face.topLeft(), face.bottomLeft());
        fill.setStops({{0, top}, {1, bottom}});
        p.fillPath(outline, fill);
    }
    if (s.sheen && !cap.space) {
        QLinearGradient sheen(face.topLeft(), face.bottomLeft());
        sheen.setStops({{0, QColor(255, 255, 255, 56)}, {0.45, QColor(255, 255, 255, 0)}});
        p.fillPath(outline, sheen);
    }
    if (s.lip) {
        QLinearGradient fade(face.left(), face.top() + 0.7 * face.height(), face.left(), face.bottom() + 2);
        fade.setStops({{0, QColor(0, 0, 0, 0)}, {1, QColor(0, 0, 0, 31)}});
        // Two taller and moved down by one, the lip keeps the face's top edge and ends 2 below its
        // bottom, where the fade ends too.
        const QPainterPath lip = shape(cap, style, size, QSizeF(box.width(), box.height() + 2)).translated(0, 1);
        p.strokePath(lip, QPen(QBrush(fade), 2));
    }
    if (!cap.label.isEmpty()) {
        const double fontSize = (cap.wide ? 0.26 : 0.36) * size;
        QFont font = systemFont(fontSize, QFont::Bold);
        if (cap.wide)
            font.setLetterSpacing(QFont::AbsoluteSpacing, 0.06 * fontSize);
        p.setFont(font);
        p.setPen(colorFromHex(colors.text));
        p.drawText(face, Qt::AlignCenter, cap.wide ? cap.label.toUpper() : cap.label);
    }
    p.restore();
}

}  // namespace ink
