/*
 * Stacks widgets in a column and paints a rounded frame behind them. Margins and spacing are
 * stored in the layout, so `restyle` sets them at construction and again when an event changes the
 * style. Colours and corner radius are instead asked for at each paint.
 */
#include "companion/pet_look_box.h"

#include <QPainter>
#include <QVBoxLayout>

#include "companion/pet_brand_style.h"
#include "theme/scr_paint.h"

namespace ink {

PetLookBox::PetLookBox(const QList<QWidget *> &content, QWidget *parent)
    : QWidget(parent), column_(new QVBoxLayout(this))
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    for (QWidget *widget : content)
        addWidget(widget);
    restyle();
    ScrPaint::followTheme(this);
}

void PetLookBox::addWidget(QWidget *widget)
{
    column_->addWidget(widget);
}

// Restyling does not consume the event; QWidget still gets it afterwards.
bool PetLookBox::event(QEvent *event)
{
    if (PetBrandStyle::restyles(event))
        restyle();
    return QWidget::event(event);
}

void PetLookBox::restyle()
{
    const bool brand = PetBrandStyle::of(this);
    const int inset = brand ? 16 : 12;
    column_->setContentsMargins(inset, inset, inset, inset);
    column_->setSpacing(brand ? 12 : 8);
}

void PetLookBox::paintEvent(QPaintEvent *)
{
    const PetBrandStyle::Ground g = PetBrandStyle::ground(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    ScrPaint::roundedBox(painter, QRectF(rect()), g.brand ? 18 : 14, g.paper, g.line, 1);
}

} // namespace ink
