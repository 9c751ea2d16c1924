/*
 * Switches one box layout between horizontal and vertical, depending on whether the children's
 * minimum widths fit side by side. Each resize hands the new width to fit(), which acts only when
 * the answer differs from isRow(); the layout's direction is the only record of the current state.
 */
#include "theme/scr_fit_row.h"

#include <QBoxLayout>
#include <QResizeEvent>
#include <algorithm>

namespace ink {

ScrFitRow::ScrFitRow(const QList<QWidget *> &children, int spacing, QWidget *parent)
    : QWidget(parent), box_(new QBoxLayout(QBoxLayout::LeftToRight, this)), children_(children)
{
    box_->setContentsMargins(0, 0, 0, 0);
    box_->setSpacing(spacing);
    for (QWidget *child : children_)
        box_->addWidget(child, 1, Qt::AlignTop);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
}

bool ScrFitRow::isRow() const
{
    return box_->direction() == QBoxLayout::LeftToRight;
}

int ScrFitRow::rowWidth() const
{
    // Three children of 100 with a spacing of 8 need 2 * 8 + 300 = 316. The max keeps an empty
    // list from counting a negative gap.
    int width = box_->spacing() * std::max<int>(0, int(children_.size()) - 1);
    for (const QWidget *child : children_)
        width += std::max(child->minimumWidth(), child->minimumSizeHint().width());
    return width;
}

// With the row's full width as the minimum, a parent layout would not make this narrow enough to
// stack.
QSize ScrFitRow::minimumSizeHint() const
{
    // Narrow enough to stack: the widest child alone.
    int width = 0;
    for (const QWidget *child : children_)
        width = std::max({width, child->minimumWidth(), child->minimumSizeHint().width()});
    return QSize(width, QWidget::minimumSizeHint().height());
}

void ScrFitRow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    fit(event->size().width());
}

void ScrFitRow::fit(int width)
{
    const bool row = width >= rowWidth();
    // Stopping here keeps ordinary resizes from requesting a new layout each time.
    if (row == isRow())
        return;
    box_->setDirection(row ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    // In a row the alignment leaves shorter children at their own height; stacked, each fills its
    // cell.
    const Qt::Alignment align = row ? Qt::Alignment(Qt::AlignTop) : Qt::Alignment();
    for (QWidget *child : children_)
        box_->setAlignment(child, align);
    updateGeometry();
}

} // namespace ink
