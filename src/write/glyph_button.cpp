/*
 * Lets glyphs of different origin share one button. symbol and text each measure their glyph and
 * wrap its drawing in a function, and the constructor keeps both. paintEvent centres a box of that
 * size and passes it on with the colour for the current state, so the drawing functions need not
 * know about on and off. That state is changed by setOn alone and is separate from
 * QAbstractButton's checked state.
 */
#include "write/glyph_button.h"

#include <QFontMetricsF>
#include <QPainter>
#include <cmath>

#include "platform/symbol_icon.h"
#include "theme/scr_paint.h"
#include "theme/theme_context.h"

namespace ink {

namespace {
constexpr qreal onRadius = 7;
} // namespace

GlyphButton::GlyphButton(QSizeF glyphSize, Draw draw, const QString &help, QWidget *parent)
    : QAbstractButton(parent), glyphSize_(glyphSize), draw_(std::move(draw))
{
    // Layouts keep the button at exactly its sizeHint.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setProperty("focusRingRadius", onRadius);
    setToolTip(help);
    setAccessibleName(help);
    setCursor(Qt::PointingHandCursor);
    ScrPaint::followTheme(this);
}

GlyphButton *GlyphButton::symbol(const QString &icon, qreal fontSize, const QString &help, QWidget *parent)
{
    const qreal side = SymbolIcon::sideForFontSize(fontSize);
    // The drawing function captures by value because it is called at each paint, long after these
    // arguments are gone.
    return new GlyphButton(
        QSizeF(side, side),
        [icon](QPainter &p, const QRectF &box, const QColor &color) {
            SymbolIcon::paint(p, box, icon, color, QFont::Medium);
        },
        help, parent);
}

GlyphButton *GlyphButton::text(const QString &text, const QFont &font, const QString &help, QWidget *parent)
{
    const QFontMetricsF fm(font);
    return new GlyphButton(
        QSizeF(fm.horizontalAdvance(text), fm.height()),
        [text, font](QPainter &p, const QRectF &box, const QColor &color) {
            p.setFont(font);
            p.setPen(color);
            p.drawText(box, Qt::AlignCenter, text);
        },
        help, parent);
}

void GlyphButton::setOn(bool on)
{
    if (on_ == on)
        return;
    on_ = on;
    update();
}

QColor GlyphButton::glyphColor() const
{
    const Theme &t = ThemeContext::current();
    return on_ ? t.bg : t.ink;
}

QSize GlyphButton::sizeHint() const
{
    // Each side is raised to the minimum on its own: a glyph of 12 by 34.2 gives a button of 30 by
    // 35.
    return QSize(int(std::ceil(std::max(side, glyphSize_.width()))), int(std::ceil(std::max(side, glyphSize_.height()))));
}

void GlyphButton::paintEvent(QPaintEvent *)
{
    const Theme &t = ThemeContext::current();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF frame(rect());
    // While off nothing is filled, and the ground behind the button shows through.
    if (on_)
        ScrPaint::roundedBox(p, frame, onRadius, t.ink, Qt::transparent, 0);
    // The centre is taken from a QRectF, 15 for a width of 30, where the integer QRect would
    // answer 14 and shift the glyph.
    const QRectF box(frame.center().x() - glyphSize_.width() / 2, frame.center().y() - glyphSize_.height() / 2,
                     glyphSize_.width(), glyphSize_.height());
    draw_(p, box, glyphColor());
}

} // namespace ink
