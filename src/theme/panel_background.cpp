/*
 * Paints a rounded paper card behind whatever its layout holds and keeps a drop shadow in step
 * with the theme. The padding is held in the widget's contents margins, so the layout itself has
 * none. A theme change recolours the shadow and repaints the card, which reads the current theme
 * as it paints.
 */
#include "theme/panel_background.h"

#include <QPainter>
#include <QVBoxLayout>
#include <cmath>

#include "theme/soft_shadow.h"
#include "theme/paper_card.h"
#include "theme/theme_context.h"

namespace ink {

PanelBackground::PanelBackground(qreal radius, qreal padding, QWidget *parent)
    : QWidget(parent)
    , radius_(radius)
    , shadow_(new SoftShadow(this))
{
    const int inset = int(std::lround(padding));
    setContentsMargins(inset, inset, inset, inset);
    shadow_->setBlurRadius(9);
    shadow_->setOffset(QPointF(0, 4));
    shadow_->setCornerRadius(radius);
    updateShadow();
    connect(&ThemeContext::shared(), &ThemeContext::themeChanged, this, [this] {
        updateShadow();
        update();
    });
}

QBoxLayout *PanelBackground::column(int spacing)
{
    auto *box = qobject_cast<QBoxLayout *>(layout());
    if (!box) {
        box = new QVBoxLayout(this);
        box->setContentsMargins(0, 0, 0, 0);
    }
    // Set on every call, so the last caller's spacing wins; setContent() puts it at 0.
    box->setSpacing(spacing);
    return box;
}

void PanelBackground::setContent(QWidget *content)
{
    column(0)->addWidget(content);
}

void PanelBackground::updateShadow()
{
    // Alpha comes to 64 in a dark look and 15 in a light one.
    shadow_->setColor(QColor(0, 0, 0, int(std::lround(255 * (ThemeContext::current().dark ? 0.25 : 0.06)))));
}

void PanelBackground::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    paintPaperCard(painter, QRectF(rect()), radius_, ThemeContext::current());
}

} // namespace ink
