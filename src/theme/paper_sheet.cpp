/*
 * Draws a slightly turned sheet with a margin rule behind upright content, with a shadow given the
 * same corner radius and rotation. Colours come from the Brand found for this widget: the paper is
 * looked up at each paint, while the shadow keeps its colour until updateShadow() sets it again.
 */
#include "theme/paper_sheet.h"

#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>
#include <QtMath>
#include <cmath>

#include "theme/brand.h"
#include "theme/color_from_hex.h"
#include "theme/soft_shadow.h"

namespace ink {

namespace {

constexpr qreal cornerRadius = 4;
constexpr qreal ruleInset = 16;

} // namespace

PaperSheet::PaperSheet(qreal rotation, QWidget *parent)
    : QWidget(parent)
    , rotation_(rotation)
    , shadow_(new SoftShadow(this))
{
    setContentsMargins(26, 22, 26, 22);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    shadow_->setBlurRadius(16);
    shadow_->setOffset(QPointF(0, 8));
    shadow_->setCornerRadius(cornerRadius);
    shadow_->setRotation(rotation);
    updateShadow();
}

QBoxLayout *PaperSheet::column(int spacing)
{
    auto *box = qobject_cast<QBoxLayout *>(layout());
    if (!box) {
        box = new QVBoxLayout(this);
        box->setContentsMargins(0, 0, 0, 0);
        box->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    }
    box->setSpacing(spacing);
    return box;
}

void PaperSheet::setContent(QWidget *content)
{
    column(0)->addWidget(content);
}

void PaperSheet::updateShadow()
{
    shadow_->setColor(Brand::of(this).sheetShadow());
}

bool PaperSheet::event(QEvent *event)
{
    // Brand::of() is asked per widget, so a new parent is treated like a change of brand.
    if (event->type() == Brand::changeEvent() || event->type() == QEvent::ParentChange) {
        updateShadow();
        update();
    }
    return QWidget::event(event);
}

void PaperSheet::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Turned, the sheet's corners would pass the widget's edges and be cut off:
    // draw it just small enough to stay inside.
    const qreal turn = qDegreesToRadians(rotation_);
    const qreal w = width();
    const qreal h = height();
    // A w by h box turned by t spans w * cos t + h * sin t across; half of what that exceeds w by
    // comes off each side, and likewise for the height. At 400 by 200 and 1 degree, dx is about
    // 1.8 and dy about 3.5.
    const qreal dx = (std::abs(std::sin(turn)) * h + (1 - std::cos(turn)) * w) / 2;
    const qreal dy = (std::abs(std::sin(turn)) * w + (1 - std::cos(turn)) * h) / 2;
    const QRectF box = QRectF(rect()).adjusted(dx, dy, -dx, -dy);
    // Moves the origin to the box's centre for the turn and back again; rotate() alone would swing
    // the sheet about the widget's top-left corner.
    painter.translate(box.center());
    painter.rotate(rotation_);
    painter.translate(-box.center());
    QPainterPath sheet;
    sheet.addRoundedRect(box, cornerRadius, cornerRadius);
    painter.fillPath(sheet, Brand::of(this).sheetPaper());
    // Painted under the same rotation, so the rule stays parallel to the sheet's left edge.
    painter.fillRect(QRectF(box.left() + ruleInset, box.top(), 1, box.height()), withOpacity(Brand::red(), 0.35));
}

} // namespace ink
