/*
 * Paints one tile for choosing a look and leaves its checked state to the owner. The preview takes
 * its colours from look_, while the frame, name and outline take theirs from the current theme. A
 * press emits the button's signals but does not change the check until setOn is called. The
 * padding and preview constants feed the size hints, previewRect and paintEvent alike, so a change
 * to one shifts them together.
 */
#include "theme/scr_look_tile.h"

#include <QFocusEvent>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include "theme/color_from_hex.h"
#include "theme/font_family.h"
#include "theme/scr_paint.h"
#include "theme/theme_context.h"

namespace ink {

namespace {
constexpr int pad = 6;
constexpr int gap = 6;
constexpr int previewHeight = 48;
constexpr int namePad = 2;
constexpr qreal glowRadius = 70;

QFont nameFont()
{
    return systemFont(12.5, QFont::DemiBold);
}
} // namespace

ScrLookTile::ScrLookTile(ThemeLook look, QWidget *parent) : QAbstractButton(parent), look_(std::move(look))
{
    // Checkable only so that assistive technology reads the chosen tile as
    // selected; a press never flips it (see nextCheckState).
    setCheckable(true);
    // The name is the button's text: what assistive technology reads, and
    // what the tile is sized to show whole.
    setText(name());
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setProperty("drawsOwnFocus", true);
    ScrPaint::followTheme(this);
}

void ScrLookTile::setOn(bool on)
{
    // setChecked sets the state directly and does not pass through nextCheckState, so the empty
    // override does not block it.
    setChecked(on);
    update();
}

void ScrLookTile::nextCheckState()
{
    // The owner passes the new choice in through setOn.
}

void ScrLookTile::focusInEvent(QFocusEvent *event)
{
    // Any reason but the mouse counts, so focus given by Tab, a shortcut or a call in code shows
    // the mark as well.
    keyboardFocus_ = event->reason() != Qt::MouseFocusReason;
    update();
    QAbstractButton::focusInEvent(event);
}

void ScrLookTile::focusOutEvent(QFocusEvent *event)
{
    // keyboardFocus_ may stay true here, since showsKeyboardFocus also asks for hasFocus; the
    // repaint takes the mark away.
    update();
    QAbstractButton::focusOutEvent(event);
}

QRectF ScrLookTile::focusMarkRect() const
{
    // The 1.5 wide dashes cover 2.75 to 4.25 from the edge: clear of the 2 wide chosen outline and
    // of the preview, which starts at 6.
    return QRectF(rect()).adjusted(3.5, 3.5, -3.5, -3.5);
}

QString ScrLookTile::name() const
{
    return look_.id == QLatin1String("system") ? QStringLiteral("Match my system") : look_.label;
}

QFont ScrLookTile::shownNameFont() const
{
    // The name is drawn in the tile's font with the name's own size and
    // weight, so it is measured in that too.
    return nameFont().resolve(font());
}

QSize ScrLookTile::sizeHint() const
{
    return QSize(std::max(120, minimumSizeHint().width()), minimumSizeHint().height());
}

QSize ScrLookTile::minimumSizeHint() const
{
    const QFontMetrics metrics(shownNameFont());
    // The one spare pixel keeps the name from being elided at this width: a name 100 wide gives 12
    // + 2 + 100 + 1 = 115, of which paintEvent leaves 115 - 12 - 2 = 101 for the text.
    return QSize(2 * pad + namePad + metrics.horizontalAdvance(name()) + 1,
                 pad + previewHeight + gap + metrics.height() + pad);
}

QRect ScrLookTile::previewRect() const
{
    return QRect(pad, pad, width() - 2 * pad, previewHeight);
}

void ScrLookTile::paintSwatch(QPainter &p, const QRectF &r) const
{
    const QList<QColor> &swatch = look_.swatch;
    if (look_.id == QLatin1String("system") && swatch.size() >= 2) {
        const qreal half = r.width() / 2;
        p.fillRect(QRectF(r.left(), r.top(), half, r.height()), swatch[0]);
        p.fillRect(QRectF(r.left() + half, r.top(), r.width() - half, r.height()), swatch[1]);
    } else if (look_.id == QLatin1String("rainbow") && !swatch.isEmpty()) {
        QLinearGradient gradient(r.topLeft(), r.bottomRight());
        // At least 1, so a single colour does not divide by zero; three colours land at 0, 0.5 and
        // 1.
        const qsizetype last = std::max<qsizetype>(1, swatch.size() - 1);
        for (qsizetype i = 0; i < swatch.size(); ++i)
            gradient.setColorAt(qreal(i) / last, swatch[i]);
        p.fillRect(r, gradient);
    } else if (look_.id == QLatin1String("neon") && swatch.size() >= 3) {
        p.fillRect(r, swatch[1]);
        const auto glow = [&](const QPointF &centre, const QColor &color, qreal opacity) {
            // Past its radius the gradient keeps its last colour, here fully transparent, so
            // filling the whole rectangle tints just the area round the centre.
            QRadialGradient gradient(centre, glowRadius);
            gradient.setColorAt(0, withOpacity(color, opacity));
            gradient.setColorAt(1, withOpacity(color, 0));
            p.fillRect(r, gradient);
        };
        glow(r.topLeft(), swatch[0], 0.8);
        glow(r.bottomRight(), swatch[2], 0.7);
    } else {
        // Also reached by the special looks when their swatch has too few colours; an empty swatch
        // gives grey.
        p.fillRect(r, swatch.isEmpty() ? QColor(0x8e, 0x8e, 0x93) : swatch[0]);
    }
}

void ScrLookTile::paintEvent(QPaintEvent *)
{
    const Theme &t = ThemeContext::current();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    ScrPaint::roundedBox(p, rect(), 12, t.paper, Qt::transparent, 0);

    const QRectF preview = previewRect();
    QPainterPath clip;
    clip.addRoundedRect(preview, 8, 8);
    p.save();
    p.setClipPath(clip);
    paintSwatch(p, preview);
    const QRectF dot(preview.right() - 8 - 12, preview.top() + 8, 12, 12);
    QPainterPath circle;
    circle.addEllipse(dot);
    p.fillPath(circle, look_.accent);
    p.strokePath(circle, QPen(withOpacity(Qt::white, 0.6), 2));
    const QRectF strip(preview.left() + 10, preview.bottom() - 8 - 16,
                       preview.width() - 10 - 24, 16);
    QPainterPath paper;
    paper.addRoundedRect(strip, 4, 4);
    p.fillPath(paper, look_.paper);
    // Drops the rounded clip, which would otherwise cut away the name and the outline.
    p.restore();

    const QFont font = shownNameFont();
    const QFontMetrics metrics(font);
    p.setFont(font);
    p.setPen(t.ink);
    const QRect nameRect(pad + namePad, pad + previewHeight + gap, width() - 2 * pad - namePad, metrics.height());
    p.drawText(nameRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
               metrics.elidedText(name(), Qt::ElideRight, nameRect.width()));

    // The outline goes last, centred on the edge as far as the widget allows.
    if (isOn())
        ScrPaint::roundedBox(p, rect(), 12, Qt::NoBrush, t.accent, 2);
    else
        ScrPaint::roundedBox(p, rect(), 12, Qt::NoBrush, t.line, 1);
    if (showsKeyboardFocus()) {
        p.setPen(QPen(t.ink, 1.5, Qt::DashLine));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(focusMarkRect(), 9, 9);
    }
}

} // namespace ink
