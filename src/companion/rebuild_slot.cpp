#include "companion/rebuild_slot.h"

#include <QVBoxLayout>

namespace ink {

RebuildSlot::RebuildSlot(QWidget *parent) : QWidget(parent)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    setVisible(false);
}

void RebuildSlot::replace(QWidget *content)
{
    if (content_) {
        // Later: the old content may be the sender of the click that led here.
        content_->hide();
        layout()->removeWidget(content_);
        content_->deleteLater();
    }
    content_ = content;
    if (content)
        layout()->addWidget(content);
    setVisible(content != nullptr);
}

} // namespace ink
