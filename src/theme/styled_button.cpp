/*
 * Ties a push button's state to a shared ButtonStyle, which does the sizing and drawing. A press
 * or release moves the progress between 0 and 1, and each step of that change refreshes the shadow
 * and repaints; a theme change does the same without touching the progress. Styles call back into
 * the button for its label's size and drawing. The style must not be null, as it is used from
 * construction on.
 */
#include "theme/styled_button.h"

#include <QEasingCurve>
#include <QEvent>
#include <QFontMetricsF>
#include <QPainter>

#include "platform/symbol_icon.h"
#include "theme/soft_shadow.h"
#include "theme/theme_context.h"

namespace ink {

namespace {

constexpr qreal symbolGap = 6;

// A font sized in points reports a pixel size of -1; its size is then estimated from the line
// height, so a height of 20 gives 16.
qreal fontSize(const QFont &font)
{
    return font.pixelSize() > 0 ? font.pixelSize() : QFontMetricsF(font).height() * 0.8;
}

} // namespace

StyledButton::StyledButton(const QString &text, std::shared_ptr<const ButtonStyle> style, QWidget *parent)
    : QPushButton(text, parent)
{
    setAttribute(Qt::WA_Hover, false);
    pressAnimation_.setEasingCurve(QEasingCurve::OutCubic);
    connect(&pressAnimation_, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        press_ = value.toReal();
        style_->updateShadow(*this);
        update();
    });
    connect(this, &QAbstractButton::pressed, this, [this] { setPressed(true); });
    connect(this, &QAbstractButton::released, this, [this] { setPressed(false); });
    connect(&ThemeContext::shared(), &ThemeContext::themeChanged, this, [this] {
        style_->updateShadow(*this);
        update();
    });
    setButtonStyle(std::move(style));
}

void StyledButton::setButtonStyle(std::shared_ptr<const ButtonStyle> style)
{
    // Replaced before attach(): a font set there comes back through changeEvent(), which must
    // already meet the new style.
    style_ = std::move(style);
    style_->attach(*this);
    style_->updateShadow(*this);
    updateGeometry();
    update();
}

void StyledButton::setSymbol(const QString &name)
{
    symbol_ = name;
    updateGeometry();
    update();
}

SoftShadow &StyledButton::shadow()
{
    // The shadow is a child of the button's parent and can be destroyed on its own; the QPointer
    // then reads null and the next call makes another.
    if (!shadow_)
        shadow_ = new SoftShadow(this);
    return *shadow_;
}

void StyledButton::setPressed(bool down)
{
    const qreal target = down ? 1.0 : 0.0;
    pressAnimation_.stop();
    if (style_->pressDurationMs() <= 0) {
        press_ = target;
        style_->updateShadow(*this);
        update();
        return;
    }
    pressAnimation_.setDuration(style_->pressDurationMs());
    // Starts from the progress reached so far: a release at 0.4 runs from 0.4 to 0 without a jump,
    // over the full duration.
    pressAnimation_.setStartValue(press_);
    pressAnimation_.setEndValue(target);
    pressAnimation_.start();
}

QSizeF StyledButton::labelSize() const
{
    const QFontMetricsF metrics(font());
    const QString label = text();
    qreal width = label.isEmpty() ? 0 : metrics.horizontalAdvance(label);
    qreal height = metrics.height();
    if (SymbolIcon::exists(symbol_)) {
        const qreal side = SymbolIcon::sideForFontSize(fontSize(font()));
        // The gap counts only between a symbol and a text: a side of 16 and a text of 40.3 give
        // 62.3, rounded up to 63.
        width += side + (label.isEmpty() ? 0 : symbolGap);
        height = std::max(height, side);
    }
    return {std::ceil(width), std::ceil(height)};
}

void StyledButton::paintLabel(QPainter &painter, const QRectF &rect, const QColor &color) const
{
    const QSizeF size = labelSize();
    // In a rect from 0 to 100, a label 63 wide starts at 18.5; after a symbol of 16 and its gap,
    // the text starts at 40.5.
    qreal x = rect.center().x() - size.width() / 2;
    if (SymbolIcon::exists(symbol_)) {
        const qreal side = SymbolIcon::sideForFontSize(fontSize(font()));
        SymbolIcon::paint(painter, QRectF(x, rect.center().y() - side / 2, side, side), symbol_, color,
                          QFont::Weight(font().weight()));
        x += side + symbolGap;
    }
    if (text().isEmpty())
        return;
    painter.setFont(font());
    painter.setPen(color);
    painter.drawText(QRectF(x, rect.top(), rect.right() - x, rect.height()), Qt::AlignLeft | Qt::AlignVCenter,
                     text());
}

QSize StyledButton::sizeHint() const
{
    return style_->sizeHint(*this);
}

QSize StyledButton::minimumSizeHint() const
{
    return style_->sizeHint(*this);
}

void StyledButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    style_->paint(painter, *this);
}

void StyledButton::changeEvent(QEvent *event)
{
    // A style may size and draw by the font and the enabled state, so the layout asks for the size
    // hint again.
    if (event->type() == QEvent::EnabledChange || event->type() == QEvent::FontChange) {
        style_->updateShadow(*this);
        updateGeometry();
    }
    QPushButton::changeEvent(event);
}

} // namespace ink
