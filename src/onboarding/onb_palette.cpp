/*
 * Supplies the colours, card painting and fonts that the first-run pages share. The colour
 * functions take the Brand and pick by its dark flag or pass on a brand colour, so callers must
 * ask again when the look changes.
 */
#include "onboarding/onb_palette.h"

#include <QPainter>
#include <QPainterPath>
#include <QWidget>
#include <algorithm>

#include "theme/color_from_hex.h"
#include "theme/font_family.h"

namespace ink::OnbPalette {

namespace {
QColor hex(const char *text)
{
    return colorFromHex(QString::fromLatin1(text));
}
} // namespace

QColor heading(Brand brand) { return brand.dark ? hex("#F4EFE6") : Brand::ink(); }
QColor secondary(Brand brand) { return brand.quietText(); }
QColor card(Brand brand) { return brand.dark ? hex("#202024") : Brand::paperWhite(); }
QColor tile(Brand brand) { return hex(brand.dark ? "#1D1B1E" : "#EFE7DA"); }
QColor hairline(Brand brand) { return withOpacity(brand.dark ? QColor(Qt::white) : Brand::ink(), 0.1); }
QColor accent(Brand brand) { return brand.dark ? hex("#F0544F") : Brand::red(); }
QColor warm(Brand brand) { return brand.kickerColor(); }
QColor success(Brand brand) { return brand.dark ? hex("#5FC98D") : Brand::green(); }
QColor bubble(Brand brand) { return brand.dark ? hex("#2A292E") : Brand::paperWhite(); }

} // namespace ink::OnbPalette

namespace ink {

// Opens its own painter on the widget, so it must be called from that widget's paint event and
// while no other painter is active on it.
void paintBrandCard(QWidget *widget, qreal radius)
{
    const Brand brand = Brand::of(widget);
    QPainter p(widget);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    // The half-pixel inset puts the 1-wide edge line fully inside the widget; on the outer border
    // half of it would be cut off.
    shape.addRoundedRect(QRectF(widget->rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
    p.fillPath(shape, OnbPalette::card(brand));
    p.setPen(QPen(OnbPalette::hairline(brand), 1));
    p.drawPath(shape);
}

QColor mixColors(const QColor &from, const QColor &to, qreal t)
{
    // A spring may carry `t` a little past either end; colours stop there.
    t = std::clamp(t, 0.0, 1.0);
    // Alpha is mixed like the other channels: from opaque to fully transparent, 0.25 gives an
    // alpha of 0.75.
    return QColor::fromRgbF(from.redF() + (to.redF() - from.redF()) * t,
                            from.greenF() + (to.greenF() - from.greenF()) * t,
                            from.blueF() + (to.blueF() - from.blueF()) * t,
                            from.alphaF() + (to.alphaF() - from.alphaF()) * t);
}

QFont brandFont(const QString &family, qreal size, QFont::Weight weight)
{
    QFont font = fontFamily(family, size, false, false);
    // Set last, so it replaces the weight that fontFamily() gave.
    font.setWeight(weight);
    return font;
}

} // namespace ink
