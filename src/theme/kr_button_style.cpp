/*
 * Supplies the measures and the painting of a StyledButton, which keeps the label, the enabled
 * state and the press progress itself. Attaching sets the font that the label is measured in, the
 * size hint adds the padding around that label, and painting takes the same padding off again to
 * place it. Colours are read from the current theme at each paint.
 */
#include "theme/kr_button_style.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include "theme/font_family.h"
#include "theme/paper_card.h"
#include "theme/theme_context.h"

namespace ink {

namespace {

constexpr qreal cornerRadius = 10;
constexpr qreal pressedScale = 0.97;

} // namespace

QMarginsF KRButtonStyle::padding() const
{
    return small_ ? QMarginsF(9, 4, 9, 4) : QMarginsF(12, 7, 12, 7);
}

void KRButtonStyle::attach(StyledButton &button) const
{
    button.setFont(systemFont(small_ ? 12.5 : 14, QFont::Medium));
    button.setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // The focus ring reads this property, so its corners follow those of the painted box.
    button.setProperty("focusRingRadius", cornerRadius);
}

QSize KRButtonStyle::sizeHint(const StyledButton &button) const
{
    const QSizeF label = button.labelSize();
    const QMarginsF pad = padding();
    return QSizeF(label.width() + pad.left() + pad.right(), label.height() + pad.top() + pad.bottom())
        .toSize();
}

void KRButtonStyle::paint(QPainter &painter, const StyledButton &button) const
{
    const Theme &theme = ThemeContext::current();
    // A button that cannot be pressed says so.
    painter.setOpacity(button.isEnabled() ? 1 : 0.5);
    const QRectF box = QRectF(button.rect());
    // A progress of 0 leaves the full size, 0.5 gives 0.985 and 1 gives 0.97. Moving the centre to
    // the origin and back makes the box shrink around its middle, not towards its top left corner.
    const qreal scale = 1 - (1 - pressedScale) * button.pressProgress();
    painter.translate(box.center());
    painter.scale(scale, scale);
    painter.translate(-box.center());

    QColor textColor;
    if (primary_) {
        QPainterPath shape;
        shape.addRoundedRect(box, cornerRadius, cornerRadius);
        QLinearGradient gradient(box.topLeft(), box.topRight());
        // Spread evenly from left to right: three stops land at 0, 0.5 and 1. A single stop is
        // placed at 0, as the division would otherwise be by zero.
        const auto &stops = theme.grad;
        for (qsizetype i = 0; i < stops.size(); ++i)
            gradient.setColorAt(stops.size() == 1 ? 0 : qreal(i) / qreal(stops.size() - 1), stops[i]);
        painter.fillPath(shape, gradient);
        const bool vivid = theme.id == u"rainbow" || theme.id == u"neon";
        textColor = vivid ? QColor(Qt::white) : theme.accentInk;
    } else {
        paintPaperCard(painter, box, cornerRadius, theme);
        textColor = theme.ink;
    }
    button.paintLabel(painter, box - padding(), textColor);
}

StyledButton *KRButtonStyle::make(const QString &text, bool primary, bool small, QWidget *parent)
{
    return new StyledButton(text, std::make_shared<KRButtonStyle>(primary, small), parent);
}

} // namespace ink
