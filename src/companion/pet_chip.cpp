/*
 * Sizes and paints a capsule around a text label, in one of two styles that PetBrandStyle picks
 * for the widget. labelFont() serves both sizeHint() and paintEvent(), so the text is measured in
 * the font it is drawn in. As its weight follows the on state, the ideal width can change when the
 * chip is switched.
 */
#include "companion/pet_chip.h"

#include <QPainter>
#include <cmath>

#include "companion/pet_brand_style.h"
#include "companion/rewards_paint.h"
#include "theme/font_family.h"
#include "theme/theme_context.h"

namespace ink {

namespace {

bool gradientLook(const Theme &t)
{
    return t.id == QLatin1String("rainbow") || t.id == QLatin1String("neon");
}

} // namespace

PetChip::PetChip(const QString &text, bool on, std::function<void()> action, QWidget *parent)
    : PetToggle(on, std::move(action), parent)
{
    setText(text);
    setAccessibleName(text);
}

QFont PetChip::labelFont() const
{
    if (PetBrandStyle::of(this)) {
        QFont font = fontFamily(QStringLiteral("Public Sans"), 13.5, false, false);
        font.setWeight(isOn() ? QFont::Bold : QFont::Medium);
        return font;
    }
    return systemFont(12.5, isOn() ? QFont::DemiBold : QFont::Medium);
}

QSize PetChip::sizeHint() const
{
    const bool brand = PetBrandStyle::of(this);
    const int padX = brand ? 12 : 10;
    const int padY = brand ? 7 : 5;
    const QFontMetricsF metrics(labelFont());
    // Rounded up so that a fraction of a pixel cuts nothing off: a label 40.2 wide takes 41 + 2 *
    // 10 = 61 outside the brand style.
    return QSize(int(std::ceil(metrics.horizontalAdvance(text()))) + 2 * padX,
                 int(std::ceil(metrics.height())) + 2 * padY);
}

bool PetChip::hitButton(const QPoint &pos) const
{
    // Half a pixel on tests the pixel's centre instead of its top left corner; clicks in the
    // corners outside the capsule do not count.
    return RewardsPaint::capsule(QRectF(rect())).contains(QPointF(pos) + QPointF(0.5, 0.5));
}

void PetChip::paintEvent(QPaintEvent *)
{
    const PetBrandStyle::Ground g = PetBrandStyle::ground(this);
    const Theme &t = ThemeContext::current();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect());
    QColor text = g.ink;
    if (isOn()) {
        QBrush fill = g.accent;
        // White stands on the brand accent and on the gradient; the theme's plain accent brings
        // its own ink.
        text = Qt::white;
        if (!g.brand && gradientLook(t)) {
            fill = RewardsPaint::gradAcross(box, t.grad);
        } else if (!g.brand) {
            text = t.accentInk;
        }
        painter.setPen(Qt::NoPen);
        painter.setBrush(fill);
        painter.drawPath(RewardsPaint::capsule(box));
    } else {
        painter.setPen(QPen(g.line, 1));
        painter.setBrush(g.paper);
        // Drawn half a pixel in, the outline's one pixel lies wholly inside the widget instead of
        // being half cut off.
        painter.drawPath(RewardsPaint::capsule(box.adjusted(0.5, 0.5, -0.5, -0.5)));
    }
    painter.setFont(labelFont());
    painter.setPen(text);
    painter.drawText(box, Qt::AlignCenter, this->text());
}

} // namespace ink
