/*
 * Paints a selectable card whose tint and border follow a spring between unselected (0) and
 * selected (1). setSelected changes the checked state at once and gives the spring a new target;
 * the spring's changes update progress_, from which the fill, border colour and border width are
 * worked out at each repaint. The shadow holds a colour of its own and is refreshed when the brand
 * changes.
 */
#include "onboarding/choice_card.h"

#include <QChildEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>

#include "onboarding/onb_palette.h"
#include "theme/color_from_hex.h"
#include "theme/soft_shadow.h"
#include "theme/spring.h"

namespace ink {

namespace {
constexpr qreal radius = 16;

} // namespace

ChoiceCard::ChoiceCard(bool selected, QWidget *parent)
    : QAbstractButton(parent)
    , row_(new QHBoxLayout(this))
    , progress_(selected ? 1 : 0)
    , selection_(new SpringValue(0.25, 0.825, this))
{
    setCheckable(true);
    setChecked(selected);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setProperty("focusRingRadius", radius);
    row_->setContentsMargins(16, 14, 16, 14);
    shadow_ = new SoftShadow(this);
    shadow_->setBlurRadius(6);
    shadow_->setOffset(QPointF(0, 2));
    shadow_->setCornerRadius(radius);
    // Jumping before the signal is connected starts the card in its final look, with no animation
    // on first show.
    selection_->jump(progress_);
    connect(selection_, &SpringValue::changed, this, [this] {
        progress_ = selection_->value();
        update();
    });
    updateShadow();
}

void ChoiceCard::setSelected(bool selected)
{
    if (selected == isChecked())
        return;
    setChecked(selected);
    selection_->setTarget(selected ? 1.0 : 0.0);
}

QColor ChoiceCard::fillColor() const
{
    const Brand brand = Brand::of(this);
    return mixColors(OnbPalette::card(brand), withOpacity(Brand::red(), brand.dark ? 0.16 : 0.07), progress_);
}

QColor ChoiceCard::borderColor() const
{
    const Brand brand = Brand::of(this);
    return mixColors(OnbPalette::hairline(brand), OnbPalette::accent(brand), progress_);
}

// The spring may swing past its target, so the clamp keeps the border between 1 and 2 pixels.
qreal ChoiceCard::borderWidth() const
{
    return 1 + std::clamp(progress_, 0.0, 1.0);
}

QSize ChoiceCard::sizeHint() const
{
    return row_->sizeHint();
}

void ChoiceCard::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // A stroke is centred on its path, so half its width is taken off every side: a 2-pixel border
    // needs an inset of 1 to stay within the card.
    const qreal inset = borderWidth() / 2;
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()).adjusted(inset, inset, -inset, -inset), radius, radius);
    p.fillPath(shape, fillColor());
    p.setPen(QPen(borderColor(), borderWidth()));
    p.drawPath(shape);
}

bool ChoiceCard::event(QEvent *event)
{
    if (event->type() == Brand::changeEvent())
        updateShadow();
    return QAbstractButton::event(event);
}

// Runs as the page adds the parts of the face. Qt lets the attribute cover a widget's own children
// too, so marking the direct children is enough.
void ChoiceCard::childEvent(QChildEvent *event)
{
    // The face only shows; the whole card takes the clicks.
    if (event->added() && event->child()->isWidgetType())
        static_cast<QWidget *>(event->child())->setAttribute(Qt::WA_TransparentForMouseEvents);
    QAbstractButton::childEvent(event);
}

void ChoiceCard::updateShadow()
{
    // The shadow has no opacity on a dark brand and 4 percent on a light one.
    shadow_->setColor(QColor::fromRgbF(0, 0, 0, Brand::of(this).dark ? 0 : 0.04));
}

} // namespace ink
