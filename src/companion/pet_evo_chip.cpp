/*
 * Paints a small fixed-size label whose look comes from two independent flags set once at
 * construction. labelFont() serves both measuring and painting, so the size hint fits the weight
 * in use.
 */
#include "companion/pet_evo_chip.h"

#include <QPainter>
#include <cmath>

#include "companion/rewards_paint.h"
#include "theme/font_family.h"
#include "theme/scr_paint.h"
#include "theme/theme_context.h"

namespace ink {

PetEvoChip::PetEvoChip(const QString &text, bool on, bool strong, QWidget *parent)
    : QWidget(parent), text_(text), on_(on), strong_(strong)
{
    setAccessibleName(text);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    ScrPaint::followTheme(this);
}

QFont PetEvoChip::labelFont() const
{
    return systemFont(11, on_ ? QFont::DemiBold : QFont::Normal);
}

QSize PetEvoChip::sizeHint() const
{
    const QFontMetricsF metrics(labelFont());
    // Eight pixels at each side and two above and below, around a text size rounded up so that
    // nothing is cut.
    return QSize(int(std::ceil(metrics.horizontalAdvance(text_))) + 16, int(std::ceil(metrics.height())) + 4);
}

void PetEvoChip::paintEvent(QPaintEvent *)
{
    const Theme &t = ThemeContext::current();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect());
    const qreal radius = box.height() / 2;
    // The fill goes first, so that the outline chosen by on_ lies over it.
    if (strong_) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(t.accent);
        painter.drawPath(RewardsPaint::capsule(box));
    }
    if (on_)
        ScrPaint::roundedBox(painter, box, radius, Qt::NoBrush, t.accent, 1);
    else
        ScrPaint::dashedBox(painter, box, radius, t.line, 1, 3, 2);
    painter.setFont(labelFont());
    // The fill decides first: on the accent only its own ink is used, whatever on_ says.
    painter.setPen(strong_ ? t.accentInk : on_ ? t.accent : t.muted);
    painter.drawText(box, Qt::AlignCenter, text_);
}

} // namespace ink
