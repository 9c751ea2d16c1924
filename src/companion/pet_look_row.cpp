/*
 * Lays out a caption beside a wrapping group of widgets and keeps the caption's font, size and
 * colour in step with the style. `restyle` runs at construction, on events that PetBrandStyle
 * picks out, and from the theme callback.
 */
#include "companion/pet_look_row.h"

#include <QHBoxLayout>
#include <QLabel>

#include "companion/pet_brand_style.h"
#include "companion/pet_flow_layout.h"
#include "theme/font_family.h"
#include "theme/scr_paint.h"

namespace ink {

PetLookRow::PetLookRow(const QString &label, const QList<QWidget *> &items, QWidget *parent)
    : QWidget(parent), caption_(new QLabel(label)), items_(new QWidget)
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    caption_->setTextFormat(Qt::PlainText);
    caption_->setWordWrap(true);
    caption_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Top alignment keeps the caption beside the first line when the items wrap onto more.
    row->addWidget(caption_, 0, Qt::AlignTop);
    auto *flow = new PetFlowLayout(4, std::nullopt, items_);
    flow->setContentsMargins(0, 0, 0, 0);
    for (QWidget *item : items)
        flow->addWidget(item);
    // Height for width tells the parent layout that a narrower row may need more height for its
    // wrapped lines.
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    items_->setSizePolicy(policy);
    row->addWidget(items_, 1);
    restyle();
    ScrPaint::followTheme(this, [this] { restyle(); });
}

bool PetLookRow::event(QEvent *event)
{
    if (PetBrandStyle::restyles(event))
        restyle();
    return QWidget::event(event);
}

// The fixed width lines up the captions of stacked rows. The height is just a minimum, so a
// caption that wraps can still grow.
void PetLookRow::restyle()
{
    const PetBrandStyle::Ground g = PetBrandStyle::ground(this);
    QFont font = g.brand ? fontFamily(QStringLiteral("Public Sans"), 13, false, false) : systemFont(12);
    font.setWeight(QFont::DemiBold);
    caption_->setFont(font);
    caption_->setFixedWidth(g.brand ? 66 : 56);
    caption_->setMinimumHeight(g.brand ? 34 : 28);
    ScrPaint::setTextColor(caption_, g.muted);
}

} // namespace ink
