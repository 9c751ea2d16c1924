/*
 * Paints a place as a button and sizes it from its fonts. The Face given at construction decides
 * the text, the outline, the colours and whether the tile can be pressed; it does not change
 * afterwards, so a new state needs a new tile. The badge is painted straight into the tile through
 * SyncLogo::paint.
 */
#include "sync/sync_tile.h"

#include "sync/sync_logo.h"
#include "theme/font_family.h"
#include "theme/scr_paint.h"
#include "theme/theme_context.h"

#include <QFontMetricsF>
#include <cmath>
#include <QPainter>

namespace ink {

namespace {
constexpr int inset = 12;
constexpr int gap = 10;
} // namespace

SyncTile::SyncTile(Panel panel, const Face &face, QWidget *parent)
    : QAbstractButton(parent), panel_(panel), face_(face)
{
    setObjectName(QStringLiteral("syncTile_") + face.id);
    setAccessibleName(face.label + QStringLiteral(", ") + face.sub);
    // The painted state line may be cut short, so the tooltip carries it in full.
    setToolTip(face.sub);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setProperty("focusRingRadius", 12);
    // The place in use cannot be chosen again.
    setEnabled(!face.on);
    ScrPaint::followTheme(this);
}

QFont SyncTile::labelFont() const
{
    return systemFont(13.5, QFont::DemiBold);
}

QFont SyncTile::subFont() const
{
    return systemFont(12);
}

// On the desktop panel the accent marks a missing place and on is not looked at; on the sandboxed
// panel it marks the places that can still be set up.
QColor SyncTile::subColor() const
{
    const Theme &t = ThemeContext::current();
    if (panel_ == Panel::desktop)
        return face_.missing ? t.accent : t.muted;
    return face_.on ? t.muted : t.accent;
}

QSize SyncTile::sizeHint() const
{
    const qreal text = QFontMetricsF(labelFont()).height() + 1 + QFontMetricsF(subFont()).height();
    // The taller of badge and text, plus the inset above and below. Text lines of 17 and 15 give
    // 17 + 1 + 15 = 33, so the tile is 33 + 24 = 57 high; shorter text leaves 28 + 24 = 52.
    const int height = int(std::ceil(std::max<qreal>(SyncLogo::side, text))) + 2 * inset;
    return {minimumWidth, height};
}

QSize SyncTile::minimumSizeHint() const
{
    return sizeHint();
}

void SyncTile::paintEvent(QPaintEvent *)
{
    const Theme &t = ThemeContext::current();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = rect();
    // The place in use is tested first, so it gets the accent outline even if it is also missing.
    if (face_.on) {
        ScrPaint::roundedBox(p, box, 12, t.accentSoft, t.accent, 1.5);
    } else if (panel_ == Panel::desktop && face_.missing) {
        ScrPaint::roundedBox(p, box, 12, t.panel, Qt::transparent, 0);
        ScrPaint::dashedBox(p, box, 12, t.line, 1, 5, 3);
    } else {
        ScrPaint::roundedBox(p, box, 12, t.panel, t.line, 1);
    }

    const qreal logoY = (height() - SyncLogo::side) / 2.0;
    const bool dimmed = panel_ == Panel::desktop && face_.missing;
    SyncLogo::paint(p, QPointF(inset, logoY), face_.id, dimmed ? 0.55 : 1);

    const QFontMetricsF labelMetrics(labelFont());
    const QFontMetricsF subMetrics(subFont());
    const qreal textX = inset + SyncLogo::side + gap;
    // The text starts at 12 + 28 + 10 = 50, so a tile 170 wide leaves 170 - 50 - 12 = 108 for it;
    // longer text is elided.
    const qreal textWidth = width() - textX - inset;
    const qreal textHeight = labelMetrics.height() + 1 + subMetrics.height();
    const qreal top = (height() - textHeight) / 2.0;
    p.setFont(labelFont());
    p.setPen(t.ink);
    p.drawText(QRectF(textX, top, textWidth, labelMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
               labelMetrics.elidedText(face_.label, Qt::ElideRight, textWidth));
    p.setFont(subFont());
    p.setPen(subColor());
    p.drawText(QRectF(textX, top + labelMetrics.height() + 1, textWidth, subMetrics.height()),
               Qt::AlignLeft | Qt::AlignVCenter, subMetrics.elidedText(face_.sub, Qt::ElideRight, textWidth));
}

} // namespace ink
